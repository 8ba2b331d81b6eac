#include "shell/lookup_database.h"

#include <cstdio>

#include "base/cp437.h"
#include "base/terminal_text.h"
#include "cardfile/card_sets.h"
#include "shell/lookups.h"

namespace vantrel {

std::optional<DataFileFault> OpenLookupDatabase(const std::filesystem::path& folder,
                                                LookupDatabase& db, std::ostream& err) {
  const OpenedFiles opened = OpenForSearch(folder, db.files, SleepingWait(kLockWaitSeconds));
  if (!opened.setAside.empty()) err << SetAsideLine(folder, opened.setAside);
  if (opened.fault) return opened.fault;
  ProgressState progress;
  OrFault<CardTables> loaded = ReadTables(db.files, progress, {});
  if (!loaded) return loaded.Fault();
  db.tables = std::move(*loaded);
  return std::nullopt;
}

bool LoadLookupCollection(LookupCollection& collection, std::ostream& err,
                          std::string_view otherwise) {
  if (const auto fault = collection.file.Load()) {
    err << "vantrel: " << TerminalSafe(CollectionFaultText(collection.file.Path(), *fault))
        << (otherwise.empty() ? "" : "; ") << otherwise << "\n";
    return false;
  }
  collection.owned = OwnedCards(collection.file, collection.finder);
  if (const int unmatched = collection.owned.Unmatched(); unmatched > 0)
    err << "vantrel: " << TerminalSafe(UnmatchedRowsText(collection.file.Path(), unmatched))
        << "\n";
  return true;
}

void WrongArguments(std::ostream& err, std::string_view what) {
  err << "vantrel: " << what << "\n" << kTryHelpLine;
}

std::string Utf8(std::string_view cp437) { return Cp437ToUtf8(cp437); }

std::string SetName(int setNumber) {
  const auto set = CardSetByNumber(setNumber);
  return set ? std::string(set->name) : std::to_string(setNumber);
}

std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

std::string RightAligned(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace vantrel
