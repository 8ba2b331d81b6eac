#pragma once
// The collector's own cards: a checklist of the cards he owns, one a row
// (`last_name,first_name,set,year,card`, and an optional sixth column, the
// copies: a row without it is one copy, and a card on several rows counts
// each), kept sorted so a person can read and edit it and `rookdb build` can
// read it. Every change is read, made and written back under a lock on the
// file's folder, through a synced file renamed into place, so two programs
// that mark at once both keep their marks. Rows the database does not know
// are kept as they were written.

#include <sys/stat.h>
#include <sys/types.h>

#include <compare>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cardfile/checklist_row.h"

namespace vantrel {

inline constexpr std::string_view kCollectionFileName = "collection.csv";

// A card as the collection names it: a checklist row, names in UTF-8,
// trimmed, the last name's first letter in capitals; of a record's names
// (code page 437, trailing blanks allowed).
CardRow OwnedCardOf(std::string_view lastNameCp437, std::string_view firstNameCp437, int setNumber,
                    int year, int cardNo);

// A row of the file: the card, the copies it counts, whether it has the
// copies column, and the row's text as read (without its line end), written
// back unchanged; empty for a row made here.
struct CollectionRow {
  CardRow card;
  int copies = 1;
  bool copiesColumn = false;
  std::string text;
};

// The row the collection writes for `copies` of `card`: the five columns for
// one copy, the copies column after them for any other count.
CollectionRow MadeRow(const CardRow& card, int copies);

// Why a collection file cannot be used, or why one change of it was not
// made.
struct CollectionFault {
  enum class Kind {
    kUnusable,  // the file cannot be read, parsed or replaced: no marking
    kNotSaved,  // this change failed (a lock held too long, a full disk)
  };
  std::string reason;
  int line = 0;  // from 1; 0 for the file as a whole
  Kind kind = Kind::kUnusable;
  friend bool operator==(const CollectionFault&, const CollectionFault&) = default;
};

// How a file is written, so that a rewrite keeps it: a byte-order mark at
// its start (spreadsheets write one), CR LF line ends (every line's), a
// header that names the copies column.
struct CollectionStyle {
  bool byteOrderMark = false;
  bool crlf = false;
  bool copiesHeader = false;
  friend bool operator==(const CollectionStyle&, const CollectionStyle&) = default;
};

// The rows of a collection file's text, or the first row that is not a
// card (a wrong field count, an unknown set, a year, number or count of
// copies that is not one). A byte-order mark, blank lines and a header line
// are skipped.
struct CollectionParse {
  std::vector<CollectionRow> rows;
  std::optional<CollectionFault> fault;
  CollectionStyle style;
};
CollectionParse ParseCollection(std::string_view text);

// The file's text: the header, then the rows sorted by card, one each. The
// header names the copies column when the file's did or a row has one
// (HeaderNamesCopies).
bool HeaderNamesCopies(const std::vector<CollectionRow>& rows, const CollectionStyle& style);
std::string FormatCollection(const std::vector<CollectionRow>& rows,
                             const CollectionStyle& style = {});

// The collection file's path: `named` when given (--collection, then
// VANTREL_COLLECTION, then the settings file), else
// $XDG_DATA_HOME/vantrel/collection.csv, or ~/.local/share/vantrel/ when
// XDG_DATA_HOME is unset, empty or not absolute. Nothing without a folder.
std::optional<std::filesystem::path> CollectionPath(const std::optional<std::string>& named,
                                                    const char* xdgDataHome, const char* home);

// What a file's status says of its contents: the same stamp twice means the
// file was not written between (a rename into place gives a new inode, a
// write a new modification time).
struct FileStamp {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};
  friend bool operator==(const FileStamp& a, const FileStamp& b);
};

// The owned cards of one file. Its rows are kept between changes: a file
// whose stamp has not changed since it was last read or written is not
// read again (one modified moments before it was read always is).
class Collection {
 public:
  explicit Collection(std::filesystem::path path) : path_(std::move(path)) {}

  const std::filesystem::path& Path() const { return path_; }

  // Reads the file again when it has changed; a missing file is an empty
  // collection, but a link to nothing is a fault (a collection kept on a
  // drive not mounted, say).
  std::optional<CollectionFault> Load();
  // Counts the times the rows were read anew from the file: while it stays,
  // the rows changed only as Edit changed them.
  int Readings() const { return readings_; }

  // The copies of `card` the rows count, by the card as they name it.
  int Copies(const CardRow& card) const;
  bool Owns(const CardRow& card) const { return Copies(card) > 0; }

  // Changes the file: reads it again under the folder's lock, lets `edit`
  // change its rows (true when it changed them) and writes them back (the
  // folder is made when it is missing). The rows `edit` leaves are kept as
  // the file had them, and so are its byte-order mark and line ends. A file
  // that cannot be read or parsed, one the user may not write (read-only)
  // and one of several names (hard links, which a new file in its place
  // would part) are never replaced: their fault is kUnusable. A change that
  // could not be written is kNotSaved, and the file is as it was. Temporary
  // files that a killed change left beside the file are removed. `wait`
  // runs between two tries of a lock another program holds.
  using RowsEdit = std::function<bool(std::vector<CollectionRow>& rows)>;
  std::optional<CollectionFault> Edit(const RowsEdit& edit, const std::function<bool()>& wait = {});

  // Edit for one card named exactly as `card`: one copy of it owned (its
  // rows made one) or none.
  std::optional<CollectionFault> SetOwned(const CardRow& card, bool owned,
                                          const std::function<bool()>& wait = {});

  // The rows as last read or written.
  const std::vector<CollectionRow>& Rows() const { return rows_; }

 private:
  // The file's rows, style and stamp, read again only when the stamp of
  // `file` (the file behind the links) differs from the one kept.
  struct Contents {
    std::vector<CollectionRow> rows;
    CollectionStyle style;
    std::optional<FileStamp> stamp;  // none: read again the next time
  };
  std::optional<CollectionFault> Read(const std::filesystem::path& file, Contents& contents) const;
  bool Unchanged(const std::filesystem::path& file) const;
  void Keep(Contents contents, bool read);

  std::filesystem::path path_;
  std::vector<CollectionRow> rows_;
  CollectionStyle style_;
  std::optional<FileStamp> stamp_;  // of the file rows_ were read from or written to
  int readings_ = 0;
};

// "FILE, line N: why" or "FILE: why".
std::string CollectionFaultText(const std::filesystem::path& path, const CollectionFault& fault);

}  // namespace vantrel
