#include "shell/command_line.h"

#include <string_view>
#include <utility>

#include "base/option_parser.h"
#include "base/terminal_text.h"
#include "cardfile/card_sets.h"
#include "cardfile/checklist_row.h"
#include "cardfile/records.h"

namespace vantrel {

namespace {

enum Option {
  kHelp,
  kVersion,
  kQuiet,
  kMono,
  kNoMouse,
  kPrinter,
  kData,
  kFind,
  kNames,
  kList,
  kFormat,
  kCollection,
  kNoCollection,
  kMissing,
  kOwned,
  kSummary,
  kDuplicates,
  kImport,
  kDryRun,
};

constexpr OptionRule kOptions[] = {
    {'h', "help"},
    {'V', "version"},
    {'q', "quiet"},
    {0, "mono"},
    {0, "no-mouse"},
    {'p', "printer", "the name of a printer, a device or a file"},
    {'d', "data", "the folder of a card database"},
    {'f', "find", "a player's name"},
    {0, "names"},
    {'l', "list", "a year from 1981 to 1991"},
    {'F', "format", "text, csv or json"},
    {0, "collection", "the file of the cards owned"},
    {0, "no-collection"},
    {0, "missing"},
    {0, "owned"},
    {0, "summary"},
    {0, "duplicates"},
    {0, "import-collection", "a spreadsheet of the cards owned (CSV)"},
    {0, "dry-run"},
};

// The year of --list, 1981 to 1991.
std::optional<int> ListYear(std::string_view text) {
  const std::optional<int> year = text.size() == 4 ? ParseDigits(text, 4) : std::nullopt;
  if (!year || *year < kFirstYear || *year > kLastYear) return std::nullopt;
  return year;
}

// What the options say of a look-up, before it is made of them.
struct LookupArguments {
  std::optional<std::string> find, list, format, import;
  bool summary = false, duplicates = false, dryRun = false;
  Lookup::Cards cards = Lookup::Cards::kAll;
  bool bothKinds = false;  // --missing and --owned both
  bool names = false;      // --names
};

// The options that each ask for something else than the full screen, of
// those given.
std::vector<std::string_view> Asked(const LookupArguments& arguments) {
  std::vector<std::string_view> asked;
  if (arguments.names) asked.emplace_back("--names");
  if (arguments.find) asked.emplace_back("--find");
  if (arguments.list) asked.emplace_back("--list");
  if (arguments.summary) asked.emplace_back("--summary");
  if (arguments.duplicates) asked.emplace_back("--duplicates");
  if (arguments.import) asked.emplace_back("--import-collection");
  return asked;
}

// What is wrong with the options taken together; empty when nothing is.
std::string Conflict(const LookupArguments& arguments, const std::vector<std::string>& operands) {
  const std::vector<std::string_view> asked = Asked(arguments);
  if (asked.size() > 1)
    return std::string(asked[0]) + " and " + std::string(asked[1]) + " do not go together";
  const std::size_t setsAllowed = arguments.list ? 1 : 0;
  if (operands.size() > setsAllowed)
    return "unknown argument \"" + TerminalSafe(operands[setsAllowed]) + "\"";
  if (arguments.dryRun && !arguments.import) return "--dry-run goes with --import-collection";
  const std::string_view filter = arguments.cards == Lookup::Cards::kMissing ? "--missing"
                                  : arguments.cards == Lookup::Cards::kOwned ? "--owned"
                                                                             : "";
  const bool lists = asked.empty() || arguments.find || arguments.list;
  if (!filter.empty() && !lists)
    return std::string(filter) + " goes with --find or --list, or alone";
  if (arguments.format && arguments.import) return "--format does not go with --import-collection";
  if (arguments.format && arguments.names) return "--format does not go with --names";
  if (arguments.format && asked.empty() && filter.empty())
    return "--format goes with --find, --list, --missing, --owned, --summary or --duplicates";
  return {};
}

// The look-up the options ask for, if any; `error` says what is wrong.
std::optional<Lookup> LookupOf(const LookupArguments& arguments,
                               const std::vector<std::string>& operands, std::string& error) {
  const auto& [find, list, format, import, summary, duplicates, dryRun, cards, bothKinds, names] =
      arguments;
  error = Conflict(arguments, operands);
  if (!error.empty() || import) return std::nullopt;
  if (names) {
    Lookup lookup;
    lookup.kind = Lookup::Kind::kNames;
    return lookup;
  }
  Lookup lookup;
  lookup.cards = cards;
  if (format) {
    const auto named = LookupFormatNamed(*format);
    if (!named) {
      error = "--format is text, csv or json, not \"" + TerminalSafe(*format) + "\"";
      return std::nullopt;
    }
    lookup.format = *named;
  }
  if (summary || duplicates) {
    lookup.kind = summary ? Lookup::Kind::kSummary : Lookup::Kind::kDuplicates;
    return lookup;
  }
  if (!find && !list) {
    if (cards == Lookup::Cards::kAll) return std::nullopt;
    lookup.kind = Lookup::Kind::kDatabase;
    return lookup;
  }
  if (find) {
    // No last name begins with a blank: blanks before the name are none of
    // it. One after it is, as in the name field: "rose " is Rose, not Rosen.
    const std::size_t first = find->find_first_not_of(" \t");
    lookup.text = first == std::string::npos ? std::string() : find->substr(first);
    if (lookup.text.size() < 3) {
      error = "--find needs at least three letters of a last name";
      return std::nullopt;
    }
    return lookup;
  }
  lookup.kind = Lookup::Kind::kList;
  const std::optional<int> year = ListYear(*list);
  if (!year) {
    error = "--list needs a year from 1981 to 1991, not \"" + TerminalSafe(*list) + "\"";
    return std::nullopt;
  }
  lookup.year = *year;
  if (!operands.empty()) {
    const auto set = CardSetNamed(operands.front());
    if (!set) {
      error = "no card set is named \"" + TerminalSafe(operands.front()) +
              "\" (vantrel --help lists them)";
      return std::nullopt;
    }
    lookup.setNumber = Number(set->set);
  }
  return lookup;
}

// One option of the collection's look-ups and import into the look-up's
// arguments; false for any other option.
bool ApplyCollectionOption(ParsedOption& option, LookupArguments& lookup) {
  switch (static_cast<Option>(option.rule - kOptions)) {
    case kSummary:
      lookup.summary = true;
      return true;
    case kDuplicates:
      lookup.duplicates = true;
      return true;
    case kImport:
      lookup.import = std::move(option.value);
      return true;
    case kDryRun:
      lookup.dryRun = true;
      return true;
    case kMissing:
    case kOwned: {
      const auto chosen =
          option.rule - kOptions == kMissing ? Lookup::Cards::kMissing : Lookup::Cards::kOwned;
      lookup.bothKinds =
          lookup.bothKinds || (lookup.cards != Lookup::Cards::kAll && lookup.cards != chosen);
      lookup.cards = chosen;
      return true;
    }
    default:
      return false;
  }
}

// One option, into the command line or the look-up's arguments.
void Apply(ParsedOption& option, CommandLine& line, LookupArguments& lookup) {
  if (ApplyCollectionOption(option, lookup)) return;
  switch (static_cast<Option>(option.rule - kOptions)) {
    case kHelp:
      line.help = true;
      break;
    case kVersion:
      line.version = true;
      break;
    case kQuiet:
      line.settings.quiet = true;
      break;
    case kMono:
      line.settings.mono = true;
      break;
    case kNoMouse:
      line.settings.noMouse = true;
      break;
    case kPrinter:
      line.settings.printer = std::move(option.value);
      break;
    case kData:
      line.settings.data = std::move(option.value);
      break;
    case kFind:
      lookup.find = std::move(option.value);
      break;
    case kNames:
      lookup.names = true;
      break;
    case kList:
      lookup.list = std::move(option.value);
      break;
    case kFormat:
      lookup.format = std::move(option.value);
      break;
    case kCollection:
      line.settings.collection = std::move(option.value);
      break;
    case kNoCollection:
      line.settings.noCollection = true;
      break;
    default:  // the collection's, above
      break;
  }
}

// The text of --help.
constexpr std::string_view kUsage =
    R"(usage: vantrel [-d DIR] [-p NAME|DEVICE|FILE] [-q] [--mono] [--no-mouse]
               [--collection FILE | --no-collection]
       vantrel [-d DIR] --find TEXT [--format text|csv|json] [--missing|--owned]
       vantrel [-d DIR] --list YEAR [SET] [--format FORMAT] [--missing|--owned]
       vantrel [-d DIR] --missing|--owned|--summary|--duplicates [-F FORMAT]
       vantrel [-d DIR] --import-collection FILE [--dry-run]
       vantrel [-d DIR] --names
       vantrel --help | --version

Looks up baseball players' rookie cards of 1981 to 1991 in a card database
(ROOK.IDX, ROOK.DAT, YEAR.DAT, CARDMFG.DAT; HELP.TXT and INVOICE.TXT beside
them or in the installed database), on the full screen, or with --find or
--list on standard output. The database is read from the folder given with
--data, else from VANTREL_DATA, else from the settings file's data, else
from the current folder when it holds ROOK.IDX, else the one installed with
the program.

options:
  -d, --data DIR        read the card database from DIR
  -p, --printer NAME    print the registration form on the print spooler's
                        destination NAME (see lpstat -p)
  -p, --printer DEVICE  print it on a printer device such as /dev/usb/lp0
  -p, --printer FILE    print it into FILE (a path from /), made or replaced
  -q, --quiet           sound no tones
      --mono            show the screen without colour (as NO_COLOR does)
      --no-mouse        leave the mouse to the terminal (its own selection)
  -f, --find TEXT       print every player TEXT names, with his rookie cards:
                        three or more letters that begin his last name, or
                        his full name ("ken griffey", "Griffey, Ken"); case,
                        apostrophes, periods, hyphens and blanks aside
      --names           print the last names of the card database, one a line
  -l, --list YEAR [SET] print the rookie cards of YEAR, of one SET (its name
                        in any letter case, or its code) or of every set
  -F, --format FORMAT   text (a table, the default), csv (the checklist
                        rookdb build reads) or json
      --collection FILE mark the cards owned in FILE (a checklist CSV)
      --no-collection   mark nothing, whatever file is named
      --missing         look up only the cards not owned (a want list); alone,
                        those of the whole database by year and set
      --owned           look up only the cards owned; alone, all of them
      --summary         print the cards owned of each set of each year
      --duplicates      print the cards owned more than once, with the
                        spare copies (a trade list)
      --import-collection FILE
                        add the cards of a spreadsheet (CSV) to the
                        collection; every row must name one card
      --dry-run         with --import-collection: say what would be added
  -h, --help            show this text, the database folder it would use and
                        the settings file
  -V, --version         show the version
  --                    end the options

The sets: 1 Bowman, 2 Donruss, 3 Donruss Rookies, 4 Fleer, 5 Fleer Update,
6 Leaf, 7 Score, 8 Score Traded, 9 Topps, A Topps Traded, B Upper Deck,
C Upper Deck Ext. A look-up exits with 0 when it found something, 1 when it
found nothing (or cannot use the database or write its output), 2 for wrong
arguments.

Without --printer, printer 1 is the spooler's default destination (lpstat -d,
or LPDEST or PRINTER when set) and the printer devices /dev/lp* and
/dev/usb/lp* come after it.

The settings file ($XDG_CONFIG_HOME/vantrel/vantrel.conf, else
~/.config/vantrel/vantrel.conf) holds the long options of the full screen,
one a line and without their dashes (quiet, mono, no-mouse, data = DIR,
printer = NAME, collection = FILE, no-collection); "#" begins a comment.
The command line overrides it.

The collection: the cards owned, one a row of a checklist CSV with an
optional copies column, in the file named by --collection, else
VANTREL_COLLECTION, else the settings file's collection, else
$XDG_DATA_HOME/vantrel/collection.csv (or
~/.local/share/vantrel/collection.csv), which the first mark makes. The
display box and the year search's list mark cards owned with SPACE or INS
and count copies with + and -, C at the main menu shows the summary, and
--find and --list show the copies owned. --no-collection turns it off.
)";

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  ParsedArguments parsed = ParseOptions(args, kOptions);
  if (!parsed.error.empty()) {
    line.error = std::move(parsed.error);
    return line;
  }
  LookupArguments lookup;
  for (ParsedOption& option : parsed.options) Apply(option, line, lookup);
  if (lookup.bothKinds) {
    line.error = "--missing and --owned do not go together";
    return line;
  }
  line.lookup = LookupOf(lookup, parsed.operands, line.error);
  if (line.error.empty() && lookup.import)
    line.import = CommandLine::Import{*lookup.import, lookup.dryRun};
  return line;
}

std::string UsageText() { return std::string(kUsage); }

std::string VersionText() { return "vantrel " VANTREL_VERSION "\n"; }

}  // namespace vantrel
