// The card database's folder at start-up: another program's lock, a folder
// the program cannot use, and what it says of either on the screen, on
// stderr and in its exit status.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "record_files.h"
#include "shell/program.h"
#include "support/fixture_db.h"
#include "support/lock_holder.h"
#include "support/screen_text.h"
#include "support/unprivileged.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// A host that runs `onIdle` at its `after`-th idle wait.
struct HostThatActsWhileIdle : HeadlessPlatform {
  void Idle(double seconds) override {
    if (++idles == after && onIdle) std::exchange(onIdle, nullptr)();
    HeadlessPlatform::Idle(seconds);
  }
  int idles = 0;
  int after = 0;
  std::function<void()> onIdle;
};

struct ProgramRun {
  int status = -1;  // -1: the keys ran out (the program still runs)
  std::string err;  // what it wrote on stderr
  std::vector<TextScreen> frames;
};

ProgramRun RunProgram(HeadlessPlatform& host, const fs::path& folder, std::string_view keys) {
  host.RecordFrames(true);
  host.PushKeys(keys);
  Machine m(host);
  Program program(m, folder);
  ProgramRun run;
  testing::internal::CaptureStderr();
  try {
    run.status = program.Run();
  } catch (const ScriptExhausted&) {
  }
  run.err = testing::internal::GetCapturedStderr();
  for (const auto& frame : host.Frames()) {
    TextScreen s;
    s.Memory() = frame.display;
    run.frames.push_back(s);
  }
  return run;
}

constexpr std::string_view kWaiting = R"(
              ╔══════════════════════════════════════════════════╗
              ║  Another program is writing the card database.   ║
              ║                                                  ║
              ║  Waiting for it to finish ...                    ║
              ╚══════════════════════════════════════════════════╝)";

// While a build holds the folder, start-up says it waits, then goes on
// once the build is done.
TEST(DatabaseFolder, StartUpSaysItWaitsForAWriterAndGoesOnWhenItIsDone) {
  TempDir dir;
  test::WriteRecordFiles(dir, 3, 10, 10);
  test::LockHolder writer(dir, LockKind::kExclusive);
  ASSERT_TRUE(writer.Held());
  HostThatActsWhileIdle host;
  host.after = 5;
  host.onIdle = [&] { writer.Release(); };
  const ProgramRun run = RunProgram(host, dir, "x");
  EXPECT_EQ(run.status, -1) << run.err;
  ASSERT_FALSE(run.frames.empty());
  EXPECT_EQ(test::Rows(run.frames.front(), 10, 14), kWaiting);
  EXPECT_EQ(test::Text(run.frames.back(), 3, 34, 46), "V A N T R E L");
  EXPECT_EQ(run.err, "");
}

// A writer that keeps the folder for the whole wait is refused by name, and
// the run ends with status 1 and one line on stderr.
TEST(DatabaseFolder, AWriterThatKeepsTheFolderIsRefusedAfterTheWait) {
  TempDir dir;
  test::WriteRecordFiles(dir, 3, 10, 10);
  test::LockHolder writer(dir, LockKind::kExclusive);
  ASSERT_TRUE(writer.Held());
  HeadlessPlatform host;
  const ProgramRun run = RunProgram(host, dir, "x");
  EXPECT_EQ(run.status, kRefusedStatus);
  EXPECT_GE(host.Now(), kLockWaitSeconds);
  EXPECT_EQ(test::Rows(run.frames.front(), 10, 14), kWaiting);
  const std::string folder = dir.path().string();
  ASSERT_LT(folder.size(), 48u);
  // Centred as the box centres: half the text left of column 40.
  const std::string left(24 - folder.size() / 2, ' ');
  const std::string right(48 - folder.size() - left.size(), ' ');
  EXPECT_EQ(test::Rows(run.frames.back(), 8, 14), R"(
             ╔══[ File Error! ]═════════════════════════════════╗
             ║    This program cannot use the database folder   ║
             ║ )" + left + folder + right + R"( ║
             ║  Another program is writing the database there.  ║
             ║            Try again when it is done.            ║
             ║           Press any key to Exit to DOS           ║
             ╚══════════════════════════════════════════════════╝)");
  EXPECT_EQ(run.err, "vantrel: cannot use the database folder " + folder +
                         ": Another program is writing the database there."
                         " Try again when it is done.\n");
}

// A host on which a build takes the folder when the program takes the key
// `ch`, and ends at the program's third idle wait after that.
struct HostWithABuildAtAKey : HeadlessPlatform {
  std::optional<Key> PollKey() override { return Seen(HeadlessPlatform::PollKey()); }
  Key WaitKey() override { return *Seen(HeadlessPlatform::WaitKey()); }
  void Idle(double seconds) override {
    if (build && ++idlesWhileBuilding == 3) build.reset();
    HeadlessPlatform::Idle(seconds);
  }
  std::optional<Key> Seen(std::optional<Key> key) {
    if (key && *key == Key::Char(ch) && !built) {
      build.emplace(folder, LockKind::kExclusive);
      built = true;
    }
    return key;
  }
  fs::path folder;
  char ch = 0;
  bool built = false;
  std::optional<test::LockHolder> build;
  int idlesWhileBuilding = 0;
};

// A search waits for a build too, and says so on the status rows.
TEST(DatabaseFolder, ASearchSaysItWaitsForAWriter) {
  TempDir dir;
  test::WriteRecordFiles(dir, 3, 10, 10);
  HostWithABuildAtAKey host;
  host.folder = dir;
  host.ch = '1';
  const ProgramRun run = RunProgram(host, dir, "x1");
  EXPECT_EQ(run.status, -1) << run.err;
  ASSERT_TRUE(host.built);
  bool waited = false;
  for (const TextScreen& s : run.frames)
    waited |= test::Text(s, 23, 25, 56) == "Waiting for a database build ...";
  EXPECT_TRUE(waited);
  EXPECT_EQ(test::Text(run.frames.back(), 5, 7, 16), "Last name:");
}

// Readers share the folder: a `rookdb dump` in progress keeps nobody out.
TEST(DatabaseFolder, AnotherReaderDoesNotHoldUpStartUp) {
  TempDir dir;
  test::WriteRecordFiles(dir, 3, 10, 10);
  test::LockHolder reader(dir, LockKind::kShared);
  ASSERT_TRUE(reader.Held());
  HeadlessPlatform host;
  const ProgramRun run = RunProgram(host, dir, "x");
  EXPECT_EQ(run.status, -1) << run.err;
  EXPECT_NE(test::Rows(run.frames.front(), 10, 14), kWaiting);
  EXPECT_EQ(test::Text(run.frames.back(), 3, 34, 46), "V A N T R E L");
}

// A folder the program cannot use is named with the system's reason, never
// blamed on a journal or on a file missing from "the default directory".
TEST(DatabaseFolder, AFolderThatCannotBeUsedIsNamedWithTheReason) {
  TempDir dir;
  test::WriteBytes(dir / "plain", "x");
  fs::create_symlink("loop", dir / "loop");
  fs::create_directory(dir / "closed");
  test::WriteRecordFiles(dir / "closed", 3, 10, 10);
  struct Case {
    std::string folder;
    std::string reason;  // the box's reason line, centred
    bool unprivileged;   // permissions must bind
  };
  const Case cases[] = {
      {"missing", "It does not exist.", false},
      {"plain", "It is not a folder.", false},
      {"loop", "It cannot be read: Too many levels of symbolic links.", false},
      {"closed", "It cannot be read: Permission denied.", true},
  };
  fs::permissions(dir / "closed", fs::perms::owner_read);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    const fs::path folder = dir / c.folder;
    const auto shown = [&] {
      HeadlessPlatform host;
      const ProgramRun run = RunProgram(host, folder, "x");
      std::string seen = std::to_string(run.status) + "|" + run.err;
      for (int row = 9; row <= 13; ++row) seen += "|" + test::Text(run.frames.back(), row, 15, 64);
      return seen;
    };
    const std::string seen = c.unprivileged ? test::RunUnprivileged(dir, shown) : shown();
    EXPECT_NE(seen.find("1|vantrel: cannot use the database folder " + folder.string() + ": " +
                        c.reason + "\n|"),
              std::string::npos)
        << seen;
    EXPECT_NE(seen.find("|    This program cannot use the database folder   |"), std::string::npos)
        << seen;
    const std::string box = seen.substr(std::min(seen.find("\n|"), seen.size()));
    EXPECT_NE(box.find(c.reason.substr(0, 18)), std::string::npos) << "the box: " << seen;
    EXPECT_EQ(seen.find("ROOK.JNL"), std::string::npos) << seen;
    EXPECT_EQ(seen.find("default directory"), std::string::npos) << seen;
  }
  fs::permissions(dir / "closed", fs::perms::owner_all);
}

// A reason longer than the box's line goes on over the next, never cut.
TEST(DatabaseFolder, ALongReasonIsWrappedNotCut) {
  TempDir dir;
  test::WriteRecordFiles(dir, 3, 10, 10);
  fs::create_directory(dir / ".CARDMFG.DAT.0123456789abcdef.new");
  test::WriteBytes(dir / "ROOK.JNL",
                   "VANTREL DATABASE JOURNAL 1\n.CARDMFG.DAT.0123456789abcdef.new CARDMFG.DAT\n"
                   "END\n");
  HeadlessPlatform host;
  const ProgramRun run = RunProgram(host, dir, "x");
  EXPECT_EQ(run.status, kRefusedStatus);
  EXPECT_EQ(test::Rows(run.frames.back(), 8, 15), R"(
             ╔══[ File Error! ]═════════════════════════════════╗
             ║    This program cannot use the ROOK.JNL file.    ║
             ║    A database build was cut short, and what it   ║
             ║          left cannot be completed here:          ║
             ║ .CARDMFG.DAT.0123456789abcdef.new is not a plain ║
             ║                       file.                      ║
             ║           Press any key to Exit to DOS           ║
             ╚══════════════════════════════════════════════════╝)");
}

}  // namespace
}  // namespace vantrel
