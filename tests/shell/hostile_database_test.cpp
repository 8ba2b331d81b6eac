// The whole program over broken and odd databases: started on the headless
// host, it loads, searches by name, by year and through a year's sets, then
// quits, on a bounded key script. Whatever the files hold, it never crashes
// or waits for ever, never shows a byte that is no glyph of its own screens,
// and either refuses the file by name in the file-error box or shows its
// normal screens, then ends with status 0.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/program.h"
#include "shell/record_files.h"
#include "support/fixture_db.h"
#include "support/screen_text.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::WriteBytes;

constexpr int kPlayers = 3;

// The base database: three players with index and year entries over them,
// their Fleer cards of 1985, and the sets of every year.
void WriteBase(const fs::path& dir) { test::WriteRecordFiles(dir, kPlayers, kPlayers, kPlayers); }

std::string Repeat(std::string_view piece, std::size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

std::string CardMfgWith(std::string_view year1985) {
  std::string text;
  for (int y = kFirstYear; y <= kLastYear; ++y)
    text += y == 1985 ? std::string(year1985) : std::to_string(y) + ",\r\n";
  return text;
}

void MakeFifo(const fs::path& path) {
  fs::remove(path);
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
}

void MakeFolder(const fs::path& path) {
  fs::remove(path);
  fs::create_directory(path);
}

// Everything the program itself puts on the screen: printable ASCII, the
// frame, shade and block glyphs, the arrows and the Enter symbol, and the
// blank of a cleared screen. The fixtures' names and numbers are ASCII, so
// any other byte came out of a file unchecked.
bool OwnGlyph(std::uint8_t c) {
  if (c >= 0x20 && c <= 0x7E) return true;
  if (c >= 0xB0 && c <= 0xDF) return true;
  switch (c) {
    case 0x00:
    case 0x10:
    case 0x11:
    case 0x12:
    case 0x18:
    case 0x19:
    case 0x1A:
    case 0x1B:
    case 0x1E:
    case 0x1F:
      return true;
    default:
      return false;
  }
}

TextScreen ScreenOf(const HeadlessPlatform::Frame& frame) {
  TextScreen s;
  s.Memory() = frame.display;
  return s;
}

// Title and load, a name search that picks its first match and closes it, a
// year search of 1985 through its sets and list, one of 1987, then quit.
// Enough Esc keys follow each search to leave it from any of its screens;
// the main menu ignores the rest.
constexpr std::string_view kScript =
    "q"
    "1Pla{Enter}{Enter}x{Esc}{Esc}{Esc}{Esc}"
    "21985{Enter}{Enter}{Down}{End}{Esc}{Esc}{Esc}{Esc}{Esc}"
    "21987{Enter}{Enter}{Esc}{Esc}{Esc}{Esc}{Esc}"
    "5Y";

struct ProgramRun {
  int status = -1;  // -1: the script ran out with the program still waiting
  std::vector<TextScreen> frames;
  std::size_t keysLeft = 0;
};

ProgramRun RunProgramOn(const fs::path& dir) {
  test::Rig rig;
  rig.host.RecordFrames(true);
  rig.host.PushKeys(kScript);
  Program program(rig.m, dir);
  ProgramRun run;
  try {
    run.status = program.Run();
  } catch (const ScriptExhausted&) {
    run.status = -1;
  }
  for (const auto& f : rig.host.Frames()) run.frames.push_back(ScreenOf(f));
  run.frames.push_back(rig.m.screen);
  run.keysLeft = rig.host.KeysLeft();
  return run;
}

bool ShowsFileError(const TextScreen& s) { return test::Text(s, 8, 17, 31) == "[ File Error! ]"; }

// The rows of the file-error box's text, joined.
std::string BoxText(const TextScreen& s) {
  std::string text;
  for (int row = 9; row <= 13; ++row) text += test::Text(s, row, 15, 64) + "\n";
  return text;
}

bool Shows(const TextScreen& s, std::string_view text) {
  for (int row = 1; row <= kRows; ++row)
    if (test::Text(s, row, 1, kColumns).find(text) != std::string::npos) return true;
  return false;
}

enum class Outcome {
  kRefused,          // the file-error box naming `file`, then the end
  kNormal,           // no file-error box; the searches ran and the user quit
  kNormalOrRefused,  // a large file the program may refuse for its size
};

struct Case {
  const char* what;
  std::function<void(const fs::path&)> damage;
  Outcome outcome;
  std::string_view file;  // named in the box (kRefused)
  std::string_view seen;  // shown on some screen (kNormal), or in the box
};

TEST(HostileDatabase, NeverCrashesHangsOrShowsGarbageAndRefusesByName) {
  using IE = IndexEntry;
  using YE = YearEntry;
  const IE key{PadField("Player", kNameKeyLength), 1};
  auto index = [](const std::vector<IE>& entries) {
    return [entries](const fs::path& d) { WriteBytes(d / "ROOK.IDX", test::IndexFile(entries)); };
  };
  auto years = [](const std::vector<YE>& entries) {
    return [entries](const fs::path& d) { WriteBytes(d / "YEAR.DAT", test::YearFile(entries)); };
  };
  auto bytes = [](const char* file, const std::string& content) {
    return [file, content](const fs::path& d) { WriteBytes(d / file, content); };
  };
  auto cardmfg = [&bytes](const std::string& content) { return bytes("CARDMFG.DAT", content); };
  auto cut = [](const char* file, std::uintmax_t by) {
    return
        [file, by](const fs::path& d) { fs::resize_file(d / file, fs::file_size(d / file) - by); };
  };
  PlayerRecord odd;
  odd.lastName = "Oddyears";
  odd.firstName = "Al";
  odd.Card(CardSet::kDonruss).year = 2050;
  odd.Card(CardSet::kDonruss).cardNo = -5;
  odd.Card(CardSet::kFleer).year = -1;
  odd.Card(CardSet::kFleer).cardNo = kMaxCardNo;
  odd.Card(CardSet::kFleerUpdate).year = 1985;
  odd.Card(CardSet::kFleerUpdate).cardNo = 0;
  odd.Card(CardSet::kDonrussRookies).year = 0;
  odd.Card(CardSet::kDonrussRookies).cardNo = -32768;
  const auto oddRecord = EncodePlayerRecord(odd);
  const std::string oddPlayer(oddRecord.begin(), oddRecord.end());
  std::string binary;
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 37 + 11) % 256);

  constexpr std::string_view kOnlyFleer = "Only Fleer Card Set";
  constexpr std::string_view kNo1985Sets = "No card sets are recorded for 1985.";
  const Case cases[] = {
      {"the base database", [](const fs::path&) {}, Outcome::kNormal, "", "Name: Test Player1"},

      // ROOK.IDX
      {"ROOK.IDX empty", bytes("ROOK.IDX", ""), Outcome::kNormal, "", "Name not found"},
      {"ROOK.IDX cut short", cut("ROOK.IDX", 5), Outcome::kRefused, "ROOK.IDX", "16-byte"},
      {"ROOK.IDX a partial record", bytes("ROOK.IDX", test::IndexFile({key}) + "Play"),
       Outcome::kRefused, "ROOK.IDX", "16-byte"},
      {"ROOK.IDX over capacity", index(std::vector<IE>(kNameIndexCapacity + 1, key)),
       Outcome::kRefused, "ROOK.IDX", "5001 entries"},
      {"ROOK.IDX record number 0", index({key, {key.nameKey, 0}}), Outcome::kRefused, "ROOK.IDX",
       "player record 0,"},
      {"ROOK.IDX record number -1", index({{key.nameKey, -1}}), Outcome::kRefused, "ROOK.IDX",
       "player record -1,"},
      {"ROOK.IDX record number past the end", index({key, {key.nameKey, kPlayers + 1}}),
       Outcome::kRefused, "ROOK.IDX", "player record 4,"},
      {"ROOK.IDX record number 32767", index({{key.nameKey, kMaxPlayers}}), Outcome::kRefused,
       "ROOK.IDX", "player record 32767,"},
      {"ROOK.IDX binary", bytes("ROOK.IDX", binary), Outcome::kRefused, "ROOK.IDX", "names player"},
      {"ROOK.IDX a folder", [](const fs::path& d) { MakeFolder(d / "ROOK.IDX"); },
       Outcome::kRefused, "ROOK.IDX", "a folder"},
      {"ROOK.IDX a pipe", [](const fs::path& d) { MakeFifo(d / "ROOK.IDX"); }, Outcome::kRefused,
       "ROOK.IDX", "not a plain file"},

      // ROOK.DAT
      {"ROOK.DAT empty", bytes("ROOK.DAT", ""), Outcome::kRefused, "ROOK.IDX", "no records"},
      {"ROOK.DAT cut short", cut("ROOK.DAT", 1), Outcome::kRefused, "ROOK.DAT", "76-byte"},
      {"ROOK.DAT a partial record", bytes("ROOK.DAT", test::PlayerFile(kPlayers) + "Player"),
       Outcome::kRefused, "ROOK.DAT", "76-byte"},
      {"ROOK.DAT years and numbers out of range",
       bytes("ROOK.DAT", oddPlayer + test::PlayerFile(kPlayers).substr(kPlayerRecordSize)),
       Outcome::kNormal, "", "Al Oddyears"},
      {"ROOK.DAT a folder", [](const fs::path& d) { MakeFolder(d / "ROOK.DAT"); },
       Outcome::kRefused, "ROOK.DAT", "a folder"},

      // YEAR.DAT
      {"YEAR.DAT empty", bytes("YEAR.DAT", ""), Outcome::kNormal, "", "Name: Test Player1"},
      {"YEAR.DAT cut short", cut("YEAR.DAT", 3), Outcome::kRefused, "YEAR.DAT", "8-byte"},
      {"YEAR.DAT over capacity", years(std::vector<YE>(kYearTableCapacity + 1, {1985, 1, 4, 1})),
       Outcome::kRefused, "YEAR.DAT", "10001 entries"},
      {"YEAR.DAT record number 0", years({{1985, 0, 4, 1}}), Outcome::kRefused, "YEAR.DAT",
       "player record 0,"},
      {"YEAR.DAT record number -32768", years({{1985, -32768, 4, 1}}), Outcome::kRefused,
       "YEAR.DAT", "player record -32768,"},
      {"YEAR.DAT record number past the end", years({{1985, kPlayers + 1, 4, 1}}),
       Outcome::kRefused, "YEAR.DAT", "player record 4,"},
      {"YEAR.DAT set codes out of range",
       years({{1985, 1, 0, 1}, {1985, 2, -1, 2}, {1985, 3, 99, 3}, {1985, 1, 32767, 4}}),
       Outcome::kNormal, "", kOnlyFleer},
      {"YEAR.DAT years out of range",
       years({{0, 1, 4, 1}, {-1, 2, 4, 2}, {2050, 3, 4, 3}, {32767, 1, 4, 4}}), Outcome::kNormal,
       "", kOnlyFleer},
      {"YEAR.DAT card numbers at their limits",
       years({{1985, 1, 4, -32768}, {1985, 2, 4, 0}, {1985, 3, 4, 32767}}), Outcome::kNormal, "",
       "Test Player3"},
      {"YEAR.DAT binary", bytes("YEAR.DAT", binary), Outcome::kRefused, "YEAR.DAT", "names player"},
      {"YEAR.DAT a pipe", [](const fs::path& d) { MakeFifo(d / "YEAR.DAT"); }, Outcome::kRefused,
       "YEAR.DAT", "not a plain file"},

      // CARDMFG.DAT
      {"CARDMFG.DAT empty", cardmfg(""), Outcome::kNormal, "", kNo1985Sets},
      {"CARDMFG.DAT junk", cardmfg("junk\r\n,,,\r\n\t \r\n;1985;4\r\n1985 4\r\n"), Outcome::kNormal,
       "", kNo1985Sets},
      {"CARDMFG.DAT quotes", cardmfg("\"1985\",\"4\"\r\n\"1987,\"\"4\r\n\"\r\n1986,\"4"),
       Outcome::kNormal, "", kOnlyFleer},
      {"CARDMFG.DAT unknown set codes", cardmfg(CardMfgWith("1985,Z#~\x7F\x01\r\n")),
       Outcome::kNormal, "", kNo1985Sets},
      {"CARDMFG.DAT no line end", cardmfg("1985,4"), Outcome::kNormal, "", kOnlyFleer},
      {"CARDMFG.DAT more pairs than the table holds",
       cardmfg(Repeat("1980,4\r\n", kYearSetsCapacity) + "1985,4\r\n"), Outcome::kNormal, "",
       kNo1985Sets},
      {"CARDMFG.DAT a very long code string",
       cardmfg(CardMfgWith("1985," + std::string(1 << 20, '4') + "\r\n")),
       Outcome::kNormalOrRefused, "CARDMFG.DAT", "[1985 Card Sets]"},
      {"CARDMFG.DAT a very long line without a line end",
       cardmfg("1985,4\r\n1987," + std::string(1 << 20, 'A')), Outcome::kNormalOrRefused,
       "CARDMFG.DAT", kOnlyFleer},
      {"CARDMFG.DAT binary", cardmfg(binary), Outcome::kNormal, "", kNo1985Sets},
      {"CARDMFG.DAT binary after the pairs", cardmfg("1985,4\r\n\x1A" + binary), Outcome::kNormal,
       "", kOnlyFleer},
      {"CARDMFG.DAT a folder", [](const fs::path& d) { MakeFolder(d / "CARDMFG.DAT"); },
       Outcome::kRefused, "CARDMFG.DAT", "a folder"},
      {"CARDMFG.DAT a pipe", [](const fs::path& d) { MakeFifo(d / "CARDMFG.DAT"); },
       Outcome::kRefused, "CARDMFG.DAT", "not a plain file"},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    WriteBase(dir);
    c.damage(dir);
    const ProgramRun run = RunProgramOn(dir);

    // The end: the exit to the shell, on a cleared screen.
    EXPECT_EQ(test::UniformAttr(run.frames.back(), 1, 1, kRows, kColumns), 0x07);

    // Nothing on any screen but the program's own glyphs.
    int strays = 0;
    for (const TextScreen& s : run.frames)
      for (int row = 1; row <= kRows; ++row)
        for (int column = 1; column <= kColumns; ++column)
          if (!OwnGlyph(s.Char(row, column)) && strays++ < 3)
            ADD_FAILURE() << "byte " << int{s.Char(row, column)} << " at " << row << "," << column
                          << ": " << test::Text(s, row, 1, kColumns);

    const TextScreen* box = nullptr;
    for (const TextScreen& s : run.frames)
      if (!box && ShowsFileError(s)) box = &s;
    const bool refused = box != nullptr;
    // A refusal ends the run with its own status.
    EXPECT_EQ(run.status, refused ? kRefusedStatus : 0);
    if (c.outcome == Outcome::kRefused) {
      EXPECT_TRUE(refused);
    } else if (c.outcome == Outcome::kNormal) {
      EXPECT_FALSE(refused) << BoxText(*box);
    }
    if (refused) {
      EXPECT_NE(BoxText(*box).find(std::string(c.file) + " file"), std::string::npos)
          << BoxText(*box);
      if (c.outcome == Outcome::kRefused) {
        EXPECT_NE(BoxText(*box).find(c.seen), std::string::npos) << BoxText(*box);
      }
    } else {
      // Every key used, the quit asked and answered, and the screen of the
      // row seen on the way.
      EXPECT_EQ(run.keysLeft, 0u);
      bool seen = false, quit = false;
      for (const TextScreen& s : run.frames) {
        seen = seen || Shows(s, c.seen);
        quit = quit || Shows(s, "Quit Program and Exit to DOS?");
      }
      EXPECT_TRUE(seen) << c.seen;
      EXPECT_TRUE(quit);
    }
  }
}

}  // namespace
}  // namespace vantrel
