#pragma once
// A card database built from a checklist, loaded as at start-up, with a
// headless machine to run the searches on.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "cards/card_context.h"
#include "cards/queries.h"
#include "shell/database_faults.h"
#include "shell/program.h"
#include "support/fixture_db.h"
#include "support/screen_text.h"
#include "testing/headless_platform.h"

namespace vantrel::test {

// The cells of a rectangle as UTF-8, blanks kept, one line per row, each
// preceded by a newline.
inline std::string Block(const TextScreen& screen, int top, int left, int bottom, int right) {
  std::string out;
  for (int r = top; r <= bottom; ++r) {
    out += '\n';
    out += Text(screen, r, left, right);
  }
  return out;
}

class SearchRig {
  TempDir dir_;  // first: the context below names its folder

 public:
  explicit SearchRig(std::string_view checklist) : dir_(BuildFixtureDb(checklist)) { Load(); }
  explicit SearchRig(TempDir dir) : dir_(std::move(dir)) { Load(); }

  using Search = std::function<std::optional<DataFileFault>(CardContext&)>;
  // Runs `search` on the scripted keys. True when it returned by itself;
  // false when it was still waiting for a key as the script ran out (the
  // screen then shows where it stood, and the windows it left open are
  // forgotten, so that the next run has the whole window stack). A fault it
  // returns is refused and ends the run as the shell does it, with
  // exitStatus set.
  bool Run(const Search& search, std::string_view keys) {
    host.PushKeys(keys);
    try {
      if (const auto fault = search(context)) {
        RefuseDataFile(m, *fault);
        exitStatus = ExitToDos(m);
      }
    } catch (const ScriptExhausted&) {
      while (m.windows.Depth() > 0) m.windows.Pop();
      return false;
    }
    return true;
  }

  const TextScreen& screen() const { return m.screen; }

  // The first frame presented (from frame `from` on) that `shows` holds for;
  // frames are kept once RecordFrames is on. For the boxes that rotate a
  // prompt until a key comes, which the script must supply.
  std::optional<TextScreen> FrameWhere(const std::function<bool(const TextScreen&)>& shows,
                                       std::size_t from = 0) const {
    const auto i = FindFrame(shows, from);
    if (!i) return std::nullopt;
    return FrameAt(*i);
  }
  std::optional<std::size_t> FindFrame(const std::function<bool(const TextScreen&)>& shows,
                                       std::size_t from = 0) const {
    for (std::size_t i = from; i < host.Frames().size(); ++i)
      if (shows(FrameAt(i))) return i;
    return std::nullopt;
  }
  TextScreen FrameAt(std::size_t i) const {
    TextScreen s;
    s.Memory() = host.Frames().at(i).display;
    return s;
  }
  const std::filesystem::path& folder() const { return dir_.path(); }

  // What the name search finds for `typed` and the year search lists for a
  // set of a year, as their lists show it.
  MatchList FindNames(std::string_view typed) {
    return NameList(Find(
        [&](const PlayerReader& reader) { return CollectNameMatches(tables, typed, reader); }));
  }
  // The close names offered for `typed`, and the players of one of them.
  std::vector<std::string> CloseNames(std::string_view typed) {
    EXPECT_EQ(OpenDataFiles(dir_.path(), files), std::nullopt);
    OrFault<std::vector<std::string>> close = CloseLastNames(
        tables, typed, [this](std::int16_t recNo) { return ReadPlayerRecord(files, recNo); });
    files.CloseAll();
    EXPECT_TRUE(close);
    return close ? *close : std::vector<std::string>{};
  }
  MatchList LastNamed(std::string_view lastName) {
    return NameList(Find(
        [&](const PlayerReader& reader) { return CollectLastNamed(tables, lastName, reader); }));
  }
  MatchList FindSetPlayers(int year, int setNumber) {
    return SetList(Find([&](const PlayerReader& reader) {
                     return CollectSetPlayers(tables, year, setNumber, reader);
                   }),
                   setNumber);
  }

  HeadlessPlatform host;
  Machine m{host};
  CardTables tables;
  DataFiles files;
  SearchDatabase database{dir_.path(), tables, files};
  CollectionMarks marks{m};  // off until a test uses a collection
  CardContext context{m, database, marks};
  std::optional<int> exitStatus;  // once a run ended

 private:
  std::vector<PlayerMatch> Find(
      const std::function<OrFault<std::vector<PlayerMatch>>(const PlayerReader&)>& scan) {
    EXPECT_EQ(OpenDataFiles(dir_.path(), files), std::nullopt);
    OrFault<std::vector<PlayerMatch>> found =
        scan([this](std::int16_t recNo) { return ReadPlayerRecord(files, recNo); });
    files.CloseAll();
    EXPECT_TRUE(found);
    return found ? *found : std::vector<PlayerMatch>{};
  }

  void Load() {
    ProgressState progress;
    std::optional<DataFileFault> fault = OpenDataFiles(dir_.path(), files);
    OrFault<CardTables> loaded = fault ? *fault : LoadDatabase(files, progress, {});
    ASSERT_TRUE(loaded) << loaded.Fault().fileName;
    tables = std::move(*loaded);
    // The bottom information box the main loop leaves under every item:
    // red on cyan.
    FillScreen(m.screen, ' ', 0x34);
  }
};

}  // namespace vantrel::test
