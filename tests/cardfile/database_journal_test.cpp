/*
 * Checks how an interrupted replacement of database files is finished or refused, and how the
 * folder is locked meanwhile. A journal lists renames from temporary names to database files;
 * CompleteJournal carries them out, or leaves the targets alone and says why. The tests write
 * journals by hand or stop ReplaceDatabaseFiles part way, then compare the folder's names and
 * contents. The lock tests use LockHolder as the other program.
 */
#include "cardfile/database_journal.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <utility>
#include <variant>

#include "support/lock_holder.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

class JournalFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        fs::temp_directory_path() / ("vantrel-journal-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  void Write(const std::string& name, std::string_view bytes) const {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Sorted, because a directory is listed in no particular order and the tests compare whole
  // lists.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path dir_;
};

TEST_F(JournalFolder, CompletesTheRenamesLeftAndRemovesTheJournal) {
  // Killed after its first rename: ROOK.IDX is new, ROOK.DAT still to come.
  Write("ROOK.IDX", "new index");
  Write("ROOK.DAT", "old players");
  Write(".ROOK.DAT.2b.new", "new players");
  Write("ROOK.JNL",
        "VANTREL DATABASE JOURNAL 1\n.ROOK.IDX.1a.new ROOK.IDX\n.ROOK.DAT.2b.new ROOK.DAT\nEND\n");
  // The first entry's source is gone because that rename was already done. This counts as
  // finished, not as a fault, so recovery can run again after being stopped itself.
  const JournalRecovery r = CompleteJournal(dir_);
  EXPECT_TRUE(r.found);
  EXPECT_TRUE(r.completed) << r.problem;
  EXPECT_EQ(Names(), (std::vector<std::string>{"ROOK.DAT", "ROOK.IDX"}));
  EXPECT_EQ(Read("ROOK.DAT"), "new players");
  EXPECT_EQ(Read("ROOK.IDX"), "new index");
  // With the journal removed, a second run has nothing to find.
  EXPECT_FALSE(CompleteJournal(dir_).found);
}

TEST_F(JournalFolder, AJournalThatIsNotWholeOrNamesAnythingElseMovesNothing) {
  const std::string header = "VANTREL DATABASE JOURNAL 1\n";
  const std::string entry = ".ROOK.IDX.1a.new ROOK.IDX\n";
  // Each text departs from the one accepted form in a single way: the header, at least one entry,
  // then END with its line feed and nothing after it. An entry is a temporary name, one blank and
  // the database file it belongs to, with no path in either.
  const std::string cases[] = {
      "",
      header,
      header + entry,          // cut short before its end
      header + entry + "END",  // the last line unfinished
      header + "END\n",        // lists nothing
      "VANTREL DATABASE JOURNAL 2\n" + entry + "END\n",
      header + entry + "END\n" + entry,  // more after the end
      header + ".ROOK.IDX.1a.new HELP.TXT\nEND\n",
      header + ".ROOK.IDX.1a.new ../ROOK.IDX\nEND\n",
      header + ".ROOK.IDX.1a.new ROOK.JNL\nEND\n",
      header + "../.ROOK.IDX.1a.new ROOK.IDX\nEND\n",
      header + ".ROOK.DAT.1a.new ROOK.IDX\nEND\n",  // another file's name
      header + ".ROOK.IDX.1A.new ROOK.IDX\nEND\n",  // not what FreshSibling makes
      header + ".ROOK.IDX.1a.old ROOK.IDX\nEND\n",
      header + "HELP.TXT ROOK.IDX\nEND\n",
      header + entry + entry + "END\n",
      header + ".ROOK.IDX.1a.new  ROOK.IDX\nEND\n",
      header + ".ROOK.IDX.1a.new ROOK.IDX\r\nEND\r\n",
      header + std::string(5000, 'x') + "\n" + entry + "END\n",
  };
  // All files are written afresh for each text. The temporary files that the altered entries name
  // mostly exist, so a refusal comes from the journal's wording and not from a missing source.
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.substr(0, 80));
    Write("ROOK.IDX", "old");
    Write("HELP.TXT", "help");
    Write(".ROOK.IDX.1a.new", "new");
    Write(".ROOK.IDX.1A.new", "new");
    Write(".ROOK.DAT.1a.new", "new");
    Write("ROOK.JNL", text);
    const JournalRecovery r = CompleteJournal(dir_);
    EXPECT_TRUE(r.found);
    EXPECT_FALSE(r.completed);
    EXPECT_EQ(r.problem, "it is damaged");
    EXPECT_EQ(Read("ROOK.IDX"), "old");
    EXPECT_EQ(Read("HELP.TXT"), "help");
    EXPECT_EQ(Read(".ROOK.IDX.1a.new"), "new");
    // A damaged journal stays in place unchanged, as does the new file it may have been about.
    EXPECT_EQ(Read("ROOK.JNL"), text);
  }
}

TEST_F(JournalFolder, ARenameRefusedKeepsTheJournalAndSaysWhy) {
  Write(".ROOK.IDX.1a.new", "new");
  fs::create_directory(dir_ / "ROOK.IDX");  // a file cannot replace a folder
  Write("ROOK.JNL", "VANTREL DATABASE JOURNAL 1\n.ROOK.IDX.1a.new ROOK.IDX\nEND\n");
  const JournalRecovery r = CompleteJournal(dir_);
  EXPECT_TRUE(r.found);
  EXPECT_FALSE(r.completed);
  // The rename itself is still to be done, so more than the journal's removal is left.
  EXPECT_FALSE(r.onlyRemovalLeft);
  EXPECT_EQ(r.problem, "ROOK.IDX cannot be replaced: Is a directory");
  EXPECT_TRUE(fs::exists(dir_ / "ROOK.JNL"));
  EXPECT_TRUE(fs::exists(dir_ / ".ROOK.IDX.1a.new"));

  // Nor is anything but a file of the replacement's moved onto a target.
  fs::remove(dir_ / "ROOK.IDX");
  fs::remove(dir_ / ".ROOK.IDX.1a.new");
  // The journal is still there from the first part, but its source is now a folder. rename() would
  // move that onto the free name without complaint, so the kind of the source has to be checked
  // first.
  fs::create_directory(dir_ / ".ROOK.IDX.1a.new");
  EXPECT_EQ(CompleteJournal(dir_).problem, ".ROOK.IDX.1a.new is not a plain file");
  EXPECT_FALSE(fs::exists(dir_ / "ROOK.IDX"));
}

// rename() of two names of one file does nothing: reporting it done would
// leave the old file and then remove the new one as a leftover.
TEST_F(JournalFolder, ASourceThatIsAnotherNameOfItsTargetIsRefused) {
  Write("ROOK.IDX", "old");
  // The same file under two names, so the target's content alone could not show whether a rename
  // took place.
  fs::create_hard_link(dir_ / "ROOK.IDX", dir_ / ".ROOK.IDX.1a.new");
  Write("ROOK.JNL", "VANTREL DATABASE JOURNAL 1\n.ROOK.IDX.1a.new ROOK.IDX\nEND\n");
  const JournalRecovery r = CompleteJournal(dir_);
  EXPECT_FALSE(r.completed);
  EXPECT_EQ(r.problem, ".ROOK.IDX.1a.new is another name of ROOK.IDX");
  EXPECT_EQ(Names(), (std::vector<std::string>{".ROOK.IDX.1a.new", "ROOK.IDX", "ROOK.JNL"}));
}

// A build stopped once its journal is in place, then the folder's files put
// in place anew (a package removed and installed again): the journal no
// longer fits them, so it and its new files go aside and the files stay.
TEST_F(JournalFolder, AJournalOfFilesReplacedSinceIsSetAsideAndTheFilesKept) {
  struct Stopped {};
  // The first stop comes before any rename, the second after ROOK.IDX has been renamed but before
  // ROOK.DAT.
  for (const char* stopAt : {"journal", "rename ROOK.IDX"}) {
    SCOPED_TRACE(stopAt);
    // Clears what the round before set aside, which would otherwise be there beside this round's
    // files.
    for (const auto& name : Names()) fs::remove(dir_ / name);
    Write("ROOK.IDX", "old index");
    Write("ROOK.DAT", "old players");
    const NewFile files[] = {{"ROOK.IDX", "new index"}, {"ROOK.DAT", "new players"}};
    EXPECT_THROW(ReplaceDatabaseFiles(dir_, files,
                                      [&](std::string_view step) {
                                        if (step == stopAt) throw Stopped{};
                                      }),
                 Stopped);
    ASSERT_TRUE(fs::exists(dir_ / "ROOK.JNL"));
    for (const char* name : {"ROOK.IDX", "ROOK.DAT"}) {
      // Removing before writing makes a new file under the old name, as an installation would,
      // instead of changing the content of the existing one.
      fs::remove(dir_ / name);
      Write(name, std::string("installed ") + name);
    }
    const JournalRecovery r = CompleteJournal(dir_);
    EXPECT_FALSE(r.completed) << r.problem;
    // Stopped at the journal, both new files and the journal go aside, which makes 3. After the
    // first rename only the new ROOK.DAT and the journal are left, which makes 2. The journal
    // comes last in the list.
    ASSERT_EQ(r.setAside.size(), std::string(stopAt) == "journal" ? 3u : 2u);
    EXPECT_TRUE(r.setAside.back().starts_with(".ROOK.JNL.") &&
                r.setAside.back().ends_with(".aside"))
        << r.setAside.back();
    EXPECT_EQ(Read("ROOK.IDX"), "installed ROOK.IDX");
    EXPECT_EQ(Read("ROOK.DAT"), "installed ROOK.DAT");
    EXPECT_FALSE(fs::exists(dir_ / "ROOK.JNL"));
    for (const auto& name : r.setAside) EXPECT_TRUE(fs::exists(dir_ / name)) << name;
  }
}

TEST_F(JournalFolder, RemovesOnlyTheReplacementsOwnTemporaryFiles) {
  // Listed in sorted order, as the result is compared with it element by element; the same holds
  // for the old copies below.
  const std::vector<std::string> removed = {".ROOK.DAT.0.new", ".ROOK.IDX.1a2b.new",
                                            ".ROOK.JNL.9.new"};
  // An earlier rookdb's copies of the files it replaced: perhaps the only
  // copy of one, so named and never removed.
  const std::vector<std::string> old = {".CARDMFG.DAT.ffffffffffffffff.old", ".YEAR.DAT.c3.old"};
  // Each name misses the form by a little: a dot, a database file's name in capitals, a dot,
  // lowercase hexadecimal digits and ".new". The digits may be neither absent nor as many as 17,
  // and nothing may stand before or after.
  const std::vector<std::string> kept = {
      ".HELP.TXT.1a.new", ".ROOK.IDX.1A.new",  ".ROOK.IDX.1a.new.x",
      ".ROOK.IDX.1a.tmp", ".ROOK.IDX..new",    ".ROOK.IDX.12345678901234567.new",
      ".ROOK.IDX.new",    ".ROOK.IDXX.1a.new", ".realcards.csv.1a.new",
      ".rook.idx.1a.new", "ROOK.IDX",          "ROOK.IDX.1a.new",
      "x.ROOK.IDX.1a.new"};
  for (const auto& name : removed) Write(name, "x");
  for (const auto& name : old) Write(name, "x");
  for (const auto& name : kept) Write(name, "x");
  // A folder or a link of that form is not the replacement's either, and a
  // link's target is never reached.
  fs::create_directory(dir_ / ".ROOK.IDX.3c.new");
  // The link's relative target is looked up from the link's own folder, so it leads to the
  // HELP.TXT written next.
  fs::create_symlink("HELP.TXT", dir_ / ".ROOK.DAT.4d.new");
  Write("HELP.TXT", "help");

  const Leftovers found = RemoveLeftoverFiles(dir_);
  EXPECT_EQ(found.removed, removed);
  EXPECT_EQ(found.kept, old);
  std::vector<std::string> left = kept;
  left.insert(left.end(), old.begin(), old.end());
  left.insert(left.end(), {".ROOK.DAT.4d.new", ".ROOK.IDX.3c.new", "HELP.TXT"});
  std::sort(left.begin(), left.end());
  EXPECT_EQ(Names(), left);
  EXPECT_EQ(Read("HELP.TXT"), "help");
  // A second run removes nothing more, so the names left by the first are not taken up later.
  EXPECT_TRUE(RemoveLeftoverFiles(dir_).removed.empty());
}

using test::LockHolder;

// Tries for about a tenth of a second. The result is a temporary that ends with the call, so the
// caller learns whether the lock could be had but does not keep it.
bool Takes(const fs::path& dir, LockKind kind) {
  return std::holds_alternative<FolderLock>(FolderLock::Acquire(dir, kind, SleepingWait(0.1)));
}

TEST_F(JournalFolder, ReadersShareTheLockAndAWriterHoldsItAlone) {
  struct Case {
    LockKind held;
    LockKind wanted;
    bool taken;
  };
  constexpr Case kCases[] = {
      {LockKind::kShared, LockKind::kShared, true},
      {LockKind::kShared, LockKind::kExclusive, false},
      {LockKind::kExclusive, LockKind::kShared, false},
      {LockKind::kExclusive, LockKind::kExclusive, false},
  };
  for (const Case& c : kCases) {
    LockHolder other(dir_, c.held);
    ASSERT_TRUE(other.Held());
    EXPECT_EQ(Takes(dir_, c.wanted), c.taken)
        << static_cast<int>(c.held) << " then " << static_cast<int>(c.wanted);
    other.Release();
    // Asking again after the release shows that the refusal came from the other holder and not
    // from the folder.
    EXPECT_TRUE(Takes(dir_, c.wanted)) << "once the other program ends";
  }
}

TEST_F(JournalFolder, AWriterWaitsForTheReadersToFinish) {
  LockHolder reader(dir_, LockKind::kShared);
  ASSERT_TRUE(reader.Held());
  int waits = 0;
  // The function is called between attempts, and its result says whether to try again. The reader
  // lets go at the third call; the bound of 1000 calls of 10 ms ends the test after about ten
  // seconds if the lock never comes.
  const auto lock = FolderLock::Acquire(dir_, LockKind::kExclusive, [&] {
    if (++waits == 3) reader.Release();
    usleep(10000);
    return waits < 1000;
  });
  EXPECT_TRUE(std::holds_alternative<FolderLock>(lock));
  // The lock cannot be had before the third call, so a smaller count would mean the writer got in
  // beside the reader.
  EXPECT_GE(waits, 3);
}

TEST_F(JournalFolder, AFolderThatCannotBeOpenedIsNotLockedAndSaysWhy) {
  Write("HELP.TXT", "help");
  for (const auto& [dir, error] :
       {std::pair{dir_ / "missing", ENOENT}, std::pair{dir_ / "HELP.TXT", ENOTDIR}}) {
    // No waiting function is given, since a folder that cannot be opened is reported at once. The
    // system's error number comes back with it: ENOENT for a missing folder, ENOTDIR for a plain
    // file.
    const auto lock = FolderLock::Acquire(dir, LockKind::kExclusive, {});
    const auto* failure = std::get_if<LockFailure>(&lock);
    ASSERT_NE(failure, nullptr) << dir;
    EXPECT_EQ(failure->kind, LockFailure::Kind::kFolder);
    EXPECT_EQ(failure->error, error);
  }
}

}  // namespace
}  // namespace vantrel
