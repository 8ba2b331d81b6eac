#include "cardfile/collection_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/unprivileged.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// A folder of its own under the system's temporary folder.
class CollectionFolder {
 public:
  // mkdtemp writes the chosen letters over the XXXXXX, so it needs the string's own writable
  // buffer and not a constant.
  CollectionFolder() {
    std::string name = (fs::temp_directory_path() / "vantrel-collection-XXXXXX").string();
    path_ = mkdtemp(name.data());
  }
  ~CollectionFolder() { fs::remove_all(path_); }
  CollectionFolder(const CollectionFolder&) = delete;
  CollectionFolder& operator=(const CollectionFolder&) = delete;
  fs::path File() const { return path_ / "collection.csv"; }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The stream is a temporary, closed at the end of the statement, so the bytes are in the file
// before the caller goes on to read it.
void Write(const fs::path& path, std::string_view text) {
  std::ofstream(path, std::ios::binary) << text;
}

const CardRow kGriffey{"Griffey Jr.", "Ken", 11, 1989, 1};
const CardRow kBonds{"Bonds", "Barry", 4, 1987, 604};

TEST(Collection, MarksAreWrittenSortedAndHandEditedRowsKeptAsTheyWere) {
  CollectionFolder folder;
  // Rows of another database, in a hand's own spelling: the set by its
  // code, a marker on the number, quotes, blanks, a CR LF, no header.
  const std::string handRows =
      "Zeile,Todd,7,1989,\"645\"\r\n"
      "\"Abbott, Jr.\", Jim ,upper deck,1989,755\n"
      "Alomar,Roberto,Topps Traded,1988,4T\n";
  Write(folder.File(), handRows);
  Collection collection(folder.File());
  ASSERT_EQ(collection.Load(), std::nullopt);
  // The quoted comma belongs to the last name, the blanks around the first name do not count, and
  // the set's name matches in lower case as number 11.
  EXPECT_TRUE(collection.Owns({"Abbott, Jr.", "Jim", 11, 1989, 755}));
  // The letter after the digits is passed over: "4T" is card 4.
  EXPECT_TRUE(collection.Owns({"Alomar", "Roberto", 10, 1988, 4}));
  ASSERT_EQ(collection.SetOwned(kGriffey, true), std::nullopt);
  ASSERT_EQ(collection.SetOwned(kBonds, true), std::nullopt);
  // The header is added and the rows come out sorted by last name. The hand-written rows keep
  // their quotes, blanks and set spelling; of the first one only the CR LF changes, to a plain LF.
  EXPECT_EQ(Read(folder.File()),
            "last_name,first_name,set,year,card\n"
            "\"Abbott, Jr.\", Jim ,upper deck,1989,755\n"
            "Alomar,Roberto,Topps Traded,1988,4T\n"
            "Bonds,Barry,Fleer,1987,604\n"
            "Griffey Jr.,Ken,Upper Deck,1989,1\n"
            "Zeile,Todd,7,1989,\"645\"\n");
  // Unmarked, the row goes; the file read afresh holds what was written.
  ASSERT_EQ(collection.SetOwned(kBonds, false), std::nullopt);
  Collection again(folder.File());
  ASSERT_EQ(again.Load(), std::nullopt);
  EXPECT_TRUE(again.Owns(kGriffey));
  EXPECT_FALSE(again.Owns(kBonds));
  // The three hand-written rows and the one mark that was not taken back.
  EXPECT_EQ(again.Rows().size(), 4U);
  // Nothing but the file is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

// A collection kept elsewhere behind a link, readable by its owner alone:
// the file behind the link is replaced, and stays private.
TEST(Collection, ALinkIsFollowedAndTheFilesPermissionsKept) {
  CollectionFolder folder;
  const fs::path real = folder.Path() / "owned.csv";
  Write(real, "Bonds,Barry,Fleer,1987,604\n");
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink(real, folder.File());
  Collection collection(folder.File());
  ASSERT_EQ(collection.Load(), std::nullopt);
  ASSERT_EQ(collection.SetOwned(kGriffey, true), std::nullopt);
  // Replacing the file by a rename onto the link's own path would turn the link into a plain file
  // and leave the real one unchanged, so both are checked.
  EXPECT_TRUE(fs::is_symlink(folder.File()));
  EXPECT_EQ(Read(real),
            "last_name,first_name,set,year,card\n"
            "Bonds,Barry,Fleer,1987,604\n"
            "Griffey Jr.,Ken,Upper Deck,1989,1\n");
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST(Collection, AMissingFileIsEmptyAndTheFirstMarkMakesItAndItsFolder) {
  CollectionFolder folder;
  const fs::path file = folder.Path() / "share" / "vantrel" / "collection.csv";
  Collection collection(file);
  ASSERT_EQ(collection.Load(), std::nullopt);
  EXPECT_TRUE(collection.Rows().empty());
  // Two folder levels, "share" and "vantrel", are missing here and have to be made before the
  // file.
  ASSERT_EQ(collection.SetOwned(kGriffey, true), std::nullopt);
  EXPECT_EQ(Read(file), "last_name,first_name,set,year,card\nGriffey Jr.,Ken,Upper Deck,1989,1\n");
}

TEST(Collection, ADamagedFileIsReportedWithItsLineAndNeverOverwritten) {
  struct Case {
    std::string_view text;
    int line;
    std::string_view reason;
  };
  const Case cases[] = {
      {"last_name,first_name,set,year,card\nBonds,Barry,Fleer,1987\n", 2,
       "5 fields expected (last_name,first_name,set,year,card), found 4"},
      {"Bonds,Barry,Fleer,1987,604\n\nBonds,Barry,Flier,1987,604\n", 3,
       "no card set is named \"Flier\""},
      {"Bonds,Barry,Fleer,87a,604\n", 1, "the year \"87a\" is not a year"},
      {"Bonds,Barry,Fleer,1987,60x\n", 1, "the card \"60x\" is not a card number"},
      {"\"Bonds,Barry,Fleer,1987,604\n", 1, "a quote out of place"},
      {"Bonds,Barry,Fleer,1987,604,two\n", 1, "the copies \"two\" are not a number from 0 to 9999"},
      {"Bonds,Barry,Fleer,1987,604,1,x\n", 1,
       "at most 6 fields expected (last_name,first_name,set,year,card,copies), found 7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CollectionFolder folder;
    Write(folder.File(), c.text);
    Collection collection(folder.File());
    const auto fault = collection.Load();
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->line, c.line);
    EXPECT_EQ(fault->reason, c.reason);
    // A change is refused for the same reason, and the file stays as it was.
    const auto refused = collection.SetOwned(kGriffey, true);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->line, c.line);
    EXPECT_EQ(Read(folder.File()), c.text);
  }
}

// Copies: a row without the column is one, a card on several rows counts
// each, a row of none counts none. An edit that gives a row other than one
// copy writes the column, and the header names it.
TEST(Collection, CopiesAreCountedAndWrittenInTheirColumn) {
  CollectionFolder folder;
  const CardRow zeile{"Zeile", "Todd", 7, 1989, 645};
  Write(folder.File(),
        "last_name,first_name,set,year,card\n"
        "Bonds,Barry,Fleer,1987,604\n"
        "Bonds,Barry,Fleer,1987,604, 2\n"
        "Zeile,Todd,Score,1989,645,0\n");
  Collection collection(folder.File());
  ASSERT_EQ(collection.Load(), std::nullopt);
  EXPECT_EQ(collection.Copies(kBonds), 3);
  EXPECT_FALSE(collection.Owns(zeile));
  ASSERT_EQ(collection.Edit([](std::vector<CollectionRow>& rows) {
    std::erase_if(rows, [](const CollectionRow& row) { return row.card == kBonds; });
    rows.push_back(MadeRow(kBonds, 4));
    rows.push_back(MadeRow(kGriffey, 1));
    return true;
  }),
            std::nullopt);
  EXPECT_EQ(Read(folder.File()),
            "last_name,first_name,set,year,card,copies\n"
            "Bonds,Barry,Fleer,1987,604,4\n"
            "Griffey Jr.,Ken,Upper Deck,1989,1\n"
            "Zeile,Todd,Score,1989,645,0\n");
  // An edit that changes nothing writes nothing.
  const auto before = fs::last_write_time(folder.File());
  ASSERT_EQ(collection.Edit([](std::vector<CollectionRow>&) { return false; }), std::nullopt);
  EXPECT_EQ(fs::last_write_time(folder.File()), before);
  // Without a row of other counts, the header stays the checklist's.
  Collection plain(folder.Path() / "plain.csv");
  ASSERT_EQ(plain.SetOwned(kGriffey, true), std::nullopt);
  EXPECT_EQ(Read(folder.Path() / "plain.csv"),
            "last_name,first_name,set,year,card\nGriffey Jr.,Ken,Upper Deck,1989,1\n");
}

TEST(Collection, AFileThatCannotBeReadIsReportedAndLeftAlone) {
  CollectionFolder folder;
  // A folder under the file's name makes reading fail for any user, root included, which taking
  // away permissions would not.
  fs::create_directory(folder.File());
  Collection collection(folder.File());
  const auto fault = collection.Load();
  ASSERT_TRUE(fault);
  EXPECT_EQ(CollectionFaultText(folder.File(), *fault), "collection.csv: is not a regular file");
  // True means that a fault came back, so the mark was refused.
  EXPECT_TRUE(collection.SetOwned(kGriffey, true));
  EXPECT_TRUE(fs::is_directory(folder.File()));
}

// A spreadsheet's "CSV UTF-8" starts with a byte-order mark, and a file
// from Windows has CR LF line ends: both are read, and kept by a mark.
TEST(Collection, AByteOrderMarkAndCrLfLineEndsAreReadAndKept) {
  CollectionFolder folder;
  Write(folder.File(),
        "\xEF\xBB\xBFlast_name,first_name,set,year,card\r\nBonds,Barry,Fleer,1987,604\r\n");
  Collection collection(folder.File());
  ASSERT_EQ(collection.Load(), std::nullopt);
  EXPECT_TRUE(collection.Owns(kBonds));
  ASSERT_EQ(collection.SetOwned(kGriffey, true), std::nullopt);
  EXPECT_EQ(Read(folder.File()),
            "\xEF\xBB\xBFlast_name,first_name,set,year,card\r\n"
            "Bonds,Barry,Fleer,1987,604\r\n"
            "Griffey Jr.,Ken,Upper Deck,1989,1\r\n");
}

// Files a mark must not replace: each is refused for marking, as a file
// that cannot be used, and stays as it was, every name of it included.
TEST(Collection, AFileTheUserMayNotReplaceIsRefusedAndLeftAsItWas) {
  struct Case {
    std::string_view name;
    std::function<void(const fs::path& file, const fs::path& folder)> make;
    std::string_view reason;
  };
  const Case cases[] = {
      {"read-only",
       [](const fs::path& file, const fs::path&) {
         fs::permissions(file,
                         fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       },
       "it is read-only"},
      {"hard link",
       [](const fs::path& file, const fs::path& folder) {
         fs::create_hard_link(file, folder / "also.csv");
       },
       "it has 2 names (hard links), which a mark would part"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CollectionFolder folder;
    const std::string text = "Bonds,Barry,Fleer,1987,604\n";
    Write(folder.File(), text);
    c.make(folder.File(), folder.Path());
    const auto inode = fs::hard_link_count(folder.File());
    Collection collection(folder.File());
    ASSERT_EQ(collection.Load(), std::nullopt);
    const auto fault = collection.SetOwned(kGriffey, true);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->kind, CollectionFault::Kind::kUnusable);
    EXPECT_EQ(fault->reason, c.reason);
    EXPECT_EQ(Read(folder.File()), text);
    EXPECT_EQ(fs::hard_link_count(folder.File()), inode);
  }
}

// A file of another user's that this one may read but not write.
TEST(Collection, AFileOfAnotherUserIsNotReplaced) {
  CollectionFolder folder;
  const fs::path mine = folder.Path() / "mine";
  fs::create_directory(mine);
  const fs::path file = mine / "collection.csv";
  Write(file, "Bonds,Barry,Fleer,1987,604\n");
  fs::permissions(mine, fs::perms::all);
  fs::permissions(folder.Path(),
                  fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  const std::string reason = test::RunUnprivileged(folder.Path() / "nothing-given", [&file] {
    Collection collection(file);
    if (collection.Load()) return std::string("not read");
    const auto fault = collection.SetOwned(kGriffey, true);
    return fault ? fault->reason : std::string("replaced");
  });
  if (geteuid() != 0) GTEST_SKIP() << "needs a file of another user";
  EXPECT_EQ(reason, "you may not write it: Permission denied");
  EXPECT_EQ(Read(file), "Bonds,Barry,Fleer,1987,604\n");
}

// What killed marks left beside the file goes at the next mark; other
// files of the folder stay.
TEST(Collection, TemporaryFilesOfKilledMarksAreRemovedAtTheNext) {
  CollectionFolder folder;
  Write(folder.File(), "Bonds,Barry,Fleer,1987,604\n");
  const std::vector<std::string> stale = {".collection.csv.1f2e3d.new", ".collection.csv.0.new"};
  const std::vector<std::string> kept = {".collection.csv.notours.new", ".owned.csv.1f2e.new",
                                         "collection.csv.new"};
  for (const auto& name : stale) Write(folder.Path() / name, "half a file");
  for (const auto& name : kept) Write(folder.Path() / name, "another file");
  Collection collection(folder.File());
  ASSERT_EQ(collection.Load(), std::nullopt);
  ASSERT_EQ(collection.SetOwned(kGriffey, true), std::nullopt);
  for (const auto& name : stale) EXPECT_FALSE(fs::exists(folder.Path() / name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(fs::exists(folder.Path() / name)) << name;
}

// A link to a file that is not there (a collection on a drive not mounted):
// said at once, never shown as empty, and no file is made behind it.
TEST(Collection, ALinkToNothingIsAFaultNotAnEmptyCollection) {
  CollectionFolder folder;
  const fs::path gone = folder.Path() / "drive" / "owned.csv";
  fs::create_symlink(gone, folder.File());
  Collection collection(folder.File());
  const auto fault = collection.Load();
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->reason, "it is a link to " + gone.string() + ", which is not there");
  EXPECT_EQ(collection.SetOwned(kGriffey, true), fault);
  EXPECT_FALSE(fs::exists(gone.parent_path()));
}

// The rows are kept between changes and the file read again only when it
// was written since: by another program, or moments before it was read (a
// write in the same tick of the file system's clock keeps its stamp).
TEST(Collection, TheFileIsReadAgainOnlyWhenItChanged) {
  CollectionFolder folder;
  const auto age = [&](std::chrono::seconds by) {
    fs::last_write_time(folder.File(), fs::last_write_time(folder.File()) - by);
  };
  Write(folder.File(), "Bonds,Barry,Fleer,1987,604\n");
  age(std::chrono::hours(1));
  Collection collection(folder.File());
  ASSERT_EQ(collection.Load(), std::nullopt);
  ASSERT_EQ(collection.Load(), std::nullopt);
  ASSERT_EQ(collection.SetOwned(kGriffey, true), std::nullopt);
  ASSERT_EQ(collection.SetOwned(kGriffey, false), std::nullopt);
  ASSERT_EQ(collection.Load(), std::nullopt);
  EXPECT_EQ(collection.Readings(), 1);

  // Another program's mark, through a new file renamed into place.
  Collection other(folder.File());
  ASSERT_EQ(other.SetOwned(kGriffey, true), std::nullopt);
  ASSERT_EQ(collection.Load(), std::nullopt);
  EXPECT_EQ(collection.Readings(), 2);
  EXPECT_TRUE(collection.Owns(kGriffey));

  // Written in place to the same size: its modification time tells.
  age(std::chrono::hours(1));
  ASSERT_EQ(collection.Load(), std::nullopt);
  const std::string text = Read(folder.File());
  Write(folder.File(), std::string(text).replace(text.find("Bonds"), 5, "Bondz"));
  age(std::chrono::hours(2));
  ASSERT_EQ(collection.SetOwned(kGriffey, false), std::nullopt);
  EXPECT_EQ(Read(folder.File()),
            "last_name,first_name,set,year,card\nBondz,Barry,Fleer,1987,604\n");

  // A file written moments before it was read is read at every change,
  // even when a second write in the same tick leaves its stamp as it was.
  Write(folder.File(), "Bonds,Barry,Fleer,1987,604\n");
  ASSERT_EQ(collection.Load(), std::nullopt);
  const auto modified = fs::last_write_time(folder.File());
  Write(folder.File(), "Bonds,Barry,Fleer,1987,605\n");
  fs::last_write_time(folder.File(), modified);
  ASSERT_EQ(collection.Load(), std::nullopt);
  EXPECT_TRUE(collection.Owns({"Bonds", "Barry", 4, 1987, 605}));
}

// Two programs with the file open mark at once: each change is made to the
// file as it is then, so every mark of both is kept.
TEST(Collection, ProgramsMarkingAtOnceKeepEveryMark) {
  CollectionFolder folder;
  Collection first(folder.File());
  Collection second(folder.File());
  ASSERT_EQ(first.Load(), std::nullopt);
  ASSERT_EQ(second.Load(), std::nullopt);
  ASSERT_EQ(first.SetOwned(kGriffey, true), std::nullopt);
  ASSERT_EQ(second.SetOwned(kBonds, true), std::nullopt);
  // When second was loaded the file did not exist yet. It knows this card only because its own
  // SetOwned took in what first had written.
  EXPECT_TRUE(second.Owns(kGriffey));

  // Processes marking side by side, each many cards of its own.
  constexpr int kWriters = 4;
  constexpr int kMarks = 25;
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // Each child opens the collection for itself, and its number as the first name keeps its 25
      // cards apart from those of the others.
      Collection mine(folder.File());
      bool ok = !mine.Load();
      for (int k = 0; k < kMarks && ok; ++k)
        ok = !mine.SetOwned({"Writer", std::to_string(w), 9, 1985, k + 1}, true);
      // _exit ends the child without running destructors. A normal return would destroy the
      // child's copy of folder and delete the files that the other processes are still using.
      _exit(ok ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (const pid_t pid : children) {
    int status = 0;
    // Every child has to be finished before the file is counted. A child whose Load or SetOwned
    // failed shows here as exit status 1.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  Collection all(folder.File());
  ASSERT_EQ(all.Load(), std::nullopt);
  // The two marks made before the fork and 4 * 25 from the children, 102 rows in all; a lost
  // update would leave fewer.
  EXPECT_EQ(all.Rows().size(), 2U + kWriters * kMarks);
  EXPECT_TRUE(all.Owns(kGriffey));
  EXPECT_TRUE(all.Owns(kBonds));
}

TEST(CollectionPath, TheNamedFileElseTheDataFolder) {
  EXPECT_EQ(CollectionPath(std::string("own.csv"), "/x", "/home/u"), fs::path("own.csv"));
  EXPECT_EQ(CollectionPath(std::nullopt, "/x", "/home/u"), fs::path("/x/vantrel/collection.csv"));
  // A relative data folder is passed over in favour of the home folder. With neither folder given
  // there is no path at all.
  EXPECT_EQ(CollectionPath(std::nullopt, "rel", "/home/u"),
            fs::path("/home/u/.local/share/vantrel/collection.csv"));
  EXPECT_EQ(CollectionPath(std::nullopt, nullptr, nullptr), std::nullopt);
}

}  // namespace
}  // namespace vantrel
