#include "cardfile/collection_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <variant>

#include "base/ascii.h"
#include "base/cp437.h"
#include "base/file_io.h"
#include "base/file_lookup.h"
#include "base/utf8.h"
#include "cardfile/card_sets.h"
#include "cardfile/checklist_row.h"
#include "cardfile/database_journal.h"

namespace vantrel {
namespace fs = std::filesystem;
namespace {

// More than any checklist of the twelve sets holds.
constexpr std::size_t kMostCollectionBytes = std::size_t{16} * 1024 * 1024;
// Links followed from the named file to the file itself, at most (as the
// system's own limit).
constexpr int kMostLinks = 40;
// The ending of the temporary file a change is written to.
constexpr std::string_view kPendingEnding = ".new";

// The card number of a row, with its set's marker: at most four digits.
std::optional<int> CardNumber(std::string_view text, int setNumber) {
  const MarkedDigits marked = WithoutMarker(text, setNumber);
  if (marked.stray != MarkedDigits::Stray::kNone) return std::nullopt;
  return ParseDigits(marked.digits, 4);
}

std::string LastNameForm(std::string_view name) {
  std::string out(TrimBlanks(name));
  if (!out.empty()) out.front() = AsciiUpper(out.front());
  return out;
}

// The collection's own words for a line of the checklist it cannot read.
CollectionFault FaultOfLine(const LineFault& fault) {
  if (fault.kind == LineFault::Kind::kQuote) return {"a quote out of place", fault.line};
  if (fault.fields > 6) {
    return {"at most 6 fields expected (" + std::string(kCopiesHeader) + "), found " +
                std::to_string(fault.fields),
            fault.line};
  }
  return {"5 fields expected (" + std::string(kChecklistHeader) + "), found " +
              std::to_string(fault.fields),
          fault.line};
}

// A row of any card the sets could hold: the database's limits are not the
// collection's, so rows it does not know are kept.
std::optional<CollectionFault> RowOf(std::string_view line, int lineNo, CollectionRow& row) {
  RowFields unquoted;
  OrLineFault<RowViews> split = SplitRowViews(line, lineNo, unquoted);
  if (const LineFault* fault = std::get_if<LineFault>(&split)) return FaultOfLine(*fault);
  const RowViews& f = std::get<RowViews>(split);
  const std::optional<int> copies = f.copies ? ParseCopies(*f.copies) : 1;
  const auto quoted = [](std::string_view text) { return "\"" + std::string(text) + "\""; };
  if (!copies) {
    return CollectionFault{"the copies " + quoted(*f.copies) + " are not a number from 0 to " +
                               std::to_string(kMostCopies),
                           lineNo};
  }
  const auto set = CardSetNamed(f.set);
  if (!set) return CollectionFault{"no card set is named " + quoted(f.set), lineNo};
  const auto year = ParseDigits(f.year, 4);
  if (!year) return CollectionFault{"the year " + quoted(f.year) + " is not a year", lineNo};
  const auto cardNo = CardNumber(f.card, set->SetNumber());
  if (!cardNo)
    return CollectionFault{"the card " + quoted(f.card) + " is not a card number", lineNo};
  if (f.lastName.empty()) return CollectionFault{"the last name is empty", lineNo};
  row.card = {LastNameForm(f.lastName),
              std::string(TrimBlanks(f.firstName)),
              set->SetNumber(),
              *year,
              *cardNo,
              lineNo};
  row.copies = *copies;
  row.copiesColumn = f.copies.has_value();
  row.text = std::string(line);
  return std::nullopt;
}

// A row as it was read, or as a row made here is written.
std::string TextOf(const CollectionRow& row) {
  if (!row.text.empty()) return row.text;
  return row.copiesColumn ? RowText(row.card) + "," + std::to_string(row.copies)
                          : RowText(row.card);
}

FileStamp StampOf(const struct stat& status) {
  return {true, status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

// The stamp of the file at `path` now; nothing when its status cannot be
// had (the file must then be read again).
std::optional<FileStamp> StampNow(const fs::path& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) == 0) return StampOf(status);
  if (errno == ENOENT) return FileStamp{};
  return std::nullopt;
}

// Whether a file modified at `modified` may still be written within the
// same tick of its file system's clock (two seconds on FAT) without its
// stamp changing.
bool RecentlyModified(const timespec& modified) {
  constexpr time_t kClockTick = 2;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return modified.tv_sec + kClockTick >= now.tv_sec;
}

// The file's bytes and its stamp as it was opened; an empty text for a file
// that is not there. A change after the stamp was taken gives the file
// another, so it is read again the next time; a file modified moments ago
// has no stamp to trust, as another write in the same tick would keep it.
std::optional<CollectionFault> ReadText(const fs::path& path, std::string& text,
                                        std::optional<FileStamp>& stamp) {
  text.clear();
  stamp = FileStamp{};
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    return CollectionFault{"cannot be read: " + ReasonText(errno)};
  }
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(fd);
    return CollectionFault{"is not a regular file"};
  }
  stamp = StampOf(status);
  if (RecentlyModified(status.st_mtim)) stamp.reset();
  if (status.st_size > 0 && static_cast<std::size_t>(status.st_size) <= kMostCollectionBytes)
    text.reserve(static_cast<std::size_t>(status.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      close(fd);
      return CollectionFault{"cannot be read: " + ReasonText(error)};
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    if (text.size() > kMostCollectionBytes) {
      close(fd);
      return CollectionFault{"is too large for a list of rookie cards"};
    }
  }
  close(fd);
  return std::nullopt;
}

template <typename T>
struct OrCollectionFault {
  std::optional<T> value;
  std::optional<CollectionFault> fault;
  explicit operator bool() const { return value.has_value(); }
};

// The file that `path` names through its links (itself when it is none),
// whether it exists or not; a link to nothing is a fault, so that a missing
// file behind a link is never shown as an empty collection nor made anew.
OrCollectionFault<fs::path> FileBehindLinks(const fs::path& path) {
  fs::path file = path;
  for (int hops = 0;; ++hops) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(file, ec);
    if (status.type() != fs::file_type::symlink) break;
    if (hops == kMostLinks)
      return {std::nullopt, CollectionFault{"its links go round in a circle"}};
    const fs::path to = fs::read_symlink(file, ec);
    if (ec) return {std::nullopt, CollectionFault{"the link cannot be read: " + ec.message()}};
    file = to.is_absolute() ? to : file.parent_path() / to;
  }
  if (file != path) {
    std::error_code ec;
    if (fs::symlink_status(file, ec).type() == fs::file_type::not_found) {
      return {std::nullopt,
              CollectionFault{"it is a link to " + file.string() + ", which is not there"}};
    }
  }
  return {file, std::nullopt};
}

// Why `file` in `folder` must not be replaced by a changed copy: one the
// user may not write or that is read-only (even to root), one with other
// names (a new file would carry only this one), a folder that takes no new
// file. Nothing for a file that is not there yet.
std::optional<CollectionFault> Replaceable(const fs::path& file, const fs::path& folder) {
  struct stat status {};
  if (lstat(file.c_str(), &status) != 0) {
    if (errno != ENOENT) return CollectionFault{"cannot be read: " + ReasonText(errno)};
  } else {
    if (!S_ISREG(status.st_mode)) return CollectionFault{"is not a regular file"};
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
      return CollectionFault{"it is read-only"};
    if (access(file.c_str(), W_OK) != 0)
      return CollectionFault{"you may not write it: " + ReasonText(errno)};
    if (status.st_nlink > 1) {
      return CollectionFault{"it has " + std::to_string(status.st_nlink) +
                             " names (hard links), which a mark would part"};
    }
  }
  if (access(folder.c_str(), W_OK | X_OK) != 0)
    return CollectionFault{"its folder takes no new file: " + ReasonText(errno)};
  return std::nullopt;
}

}  // namespace

bool operator==(const FileStamp& a, const FileStamp& b) {
  const auto same = [](const timespec& x, const timespec& y) {
    return x.tv_sec == y.tv_sec && x.tv_nsec == y.tv_nsec;
  };
  if (a.exists != b.exists) return false;
  return !a.exists || (a.device == b.device && a.inode == b.inode && a.size == b.size &&
                       same(a.modified, b.modified) && same(a.changed, b.changed));
}

CardRow OwnedCardOf(std::string_view lastNameCp437, std::string_view firstNameCp437, int setNumber,
                    int year, int cardNo) {
  return {LastNameForm(Cp437ToUtf8(TrimBlanks(lastNameCp437))),
          std::string(TrimBlanks(Cp437ToUtf8(TrimBlanks(firstNameCp437)))), setNumber, year,
          cardNo};
}

CollectionRow MadeRow(const CardRow& card, int copies) {
  CollectionRow row{card, copies, copies != 1, {}};
  row.card.line = 0;
  return row;
}

CollectionParse ParseCollection(std::string_view text) {
  CollectionParse parse;
  parse.style.byteOrderMark = text.starts_with(kByteOrderMark);
  if (parse.style.byteOrderMark) text.remove_prefix(kByteOrderMark.size());
  const std::vector<TextLine> lines = SplitLines(text);
  parse.rows.reserve(lines.size());
  for (const TextLine& line : lines) {
    const std::string_view trimmed = TrimBlanks(line.text);
    if (trimmed.empty()) continue;
    if (line.number == 1 && IsChecklistHeader(trimmed)) {
      const auto fields = SplitCsvFields(trimmed, line.number);
      parse.style.copiesHeader = std::holds_alternative<std::vector<std::string>>(fields) &&
                                 std::get<std::vector<std::string>>(fields).size() == 6;
      continue;
    }
    CollectionRow row;
    if (auto fault = RowOf(line.text, line.number, row)) {
      parse.fault = std::move(fault);
      return parse;
    }
    parse.rows.push_back(std::move(row));
  }
  // A file of mixed line ends is written with LF, as a new one is.
  const auto ended = [](const TextLine& line) { return line.end != TextLine::End::kNone; };
  const auto crlf = [](const TextLine& line) { return line.end == TextLine::End::kCrLf; };
  parse.style.crlf = std::any_of(lines.begin(), lines.end(), ended) &&
                     std::all_of(lines.begin(), lines.end(),
                                 [&](const TextLine& line) { return !ended(line) || crlf(line); });
  return parse;
}

bool HeaderNamesCopies(const std::vector<CollectionRow>& rows, const CollectionStyle& style) {
  return style.copiesHeader || std::any_of(rows.begin(), rows.end(), [](const CollectionRow& row) {
           return row.copiesColumn;
         });
}

std::string FormatCollection(const std::vector<CollectionRow>& rows, const CollectionStyle& style) {
  // The rows in card order, as a stable sort gives them. A file written
  // here is in that order already but for the rows a change added at its
  // end: those are sorted apart and merged in.
  std::vector<const CollectionRow*> order;
  order.reserve(rows.size());
  for (const CollectionRow& row : rows) order.push_back(&row);
  const auto byCard = [](const CollectionRow* a, const CollectionRow* b) {
    return a->card < b->card;
  };
  const auto sortedEnd = std::is_sorted_until(order.begin(), order.end(), byCard);
  std::stable_sort(sortedEnd, order.end(), byCard);
  std::inplace_merge(order.begin(), sortedEnd, order.end(), byCard);

  const std::string_view lineEnd = style.crlf ? "\r\n" : "\n";
  const bool copies = HeaderNamesCopies(rows, style);
  std::size_t size = kCopiesHeader.size() + 2 + kByteOrderMark.size();
  for (const CollectionRow& row : rows) size += row.text.size() + 2;
  std::string text(style.byteOrderMark ? kByteOrderMark : std::string_view());
  text.reserve(size);
  text.append(copies ? kCopiesHeader : kChecklistHeader).append(lineEnd);
  for (const CollectionRow* row : order) {
    if (row->text.empty()) {
      text.append(TextOf(*row));
    } else {
      text.append(row->text);
    }
    text.append(lineEnd);
  }
  return text;
}

std::optional<fs::path> CollectionPath(const std::optional<std::string>& named,
                                       const char* xdgDataHome, const char* home) {
  if (named && !named->empty()) return fs::path(*named);
  if (xdgDataHome != nullptr && *xdgDataHome == '/')
    return fs::path(xdgDataHome) / "vantrel" / kCollectionFileName;
  if (home == nullptr || *home == '\0') return std::nullopt;
  return fs::path(home) / ".local" / "share" / "vantrel" / kCollectionFileName;
}

std::optional<CollectionFault> Collection::Read(const fs::path& file, Contents& contents) const {
  std::string text;
  if (auto fault = ReadText(file, text, contents.stamp)) return fault;
  CollectionParse parse = ParseCollection(text);
  if (parse.fault) return parse.fault;
  contents.rows = std::move(parse.rows);
  contents.style = parse.style;
  return std::nullopt;
}

bool Collection::Unchanged(const fs::path& file) const {
  return stamp_ && StampNow(file) == *stamp_;
}

void Collection::Keep(Contents contents, bool read) {
  rows_ = std::move(contents.rows);
  style_ = contents.style;
  stamp_ = contents.stamp;
  if (read) ++readings_;
}

std::optional<CollectionFault> Collection::Load() {
  const OrCollectionFault<fs::path> file = FileBehindLinks(path_);
  if (!file) return file.fault;
  if (Unchanged(*file.value)) return std::nullopt;
  Contents contents;
  if (auto fault = Read(*file.value, contents)) return fault;
  Keep(std::move(contents), /*read=*/true);
  return std::nullopt;
}

int Collection::Copies(const CardRow& card) const {
  int copies = 0;
  for (const CollectionRow& row : rows_)
    if (row.card == card) copies += row.copies;
  return copies;
}

std::optional<CollectionFault> Collection::SetOwned(const CardRow& card, bool owned,
                                                    const std::function<bool()>& wait) {
  return Edit(
      [&](std::vector<CollectionRow>& rows) {
        const auto sameCard = [&card](const CollectionRow& row) { return row.card == card; };
        int copies = 0;
        for (const CollectionRow& row : rows)
          if (sameCard(row)) copies += row.copies;
        if ((copies > 0) == owned) return false;
        std::erase_if(rows, sameCard);
        if (owned) rows.push_back(MadeRow(card, 1));
        return true;
      },
      wait);
}

std::optional<CollectionFault> Collection::Edit(const RowsEdit& edit,
                                                const std::function<bool()>& wait) {
  // A link (a collection kept elsewhere) is followed: the file it names is
  // the one replaced, and its folder the one locked.
  const OrCollectionFault<fs::path> file = FileBehindLinks(path_);
  if (!file) return file.fault;
  const fs::path& target = *file.value;
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::error_code ec;
  if (!fs::exists(folder, ec)) {
    fs::create_directories(folder, ec);
    if (ec) return CollectionFault{"its folder cannot be made: " + ec.message()};
  }
  auto acquired = FolderLock::Acquire(folder, LockKind::kExclusive,
                                      wait ? wait : SleepingWait(kLockWaitSeconds));
  if (const auto* failure = std::get_if<LockFailure>(&acquired)) {
    // A file system without locks still takes the change, unguarded.
    if (failure->kind == LockFailure::Kind::kBusy) {
      return CollectionFault{"another program kept it locked for " +
                                 std::to_string(static_cast<int>(kLockWaitSeconds)) + " seconds",
                             0, CollectionFault::Kind::kNotSaved};
    }
    if (failure->kind == LockFailure::Kind::kFolder)
      return CollectionFault{"its folder cannot be opened: " + ReasonText(failure->error)};
  }
  // No other change is under way: what one left behind when it was killed
  // can go.
  RemoveStaleSiblings(target, kPendingEnding);
  if (auto fault = Replaceable(target, folder)) return fault;
  // The rows as the file has them: those kept, when no other program has
  // written it since.
  Contents contents;
  const bool read = !Unchanged(target);
  if (read) {
    if (auto fault = Read(target, contents)) return fault;
  } else {
    contents = {rows_, style_, stamp_};
  }
  if (!edit(contents.rows)) {
    if (read) Keep(std::move(contents), read);
    return std::nullopt;
  }
  try {
    PendingFile pending(target, FormatCollection(contents.rows, contents.style), /*synced=*/true);
    // The new file keeps the old one's permissions (a private list stays so).
    struct stat status {};
    if (stat(target.c_str(), &status) == 0) chmod(pending.Path().c_str(), status.st_mode & 07777);
    pending.Commit();
  } catch (const std::exception& e) {
    return CollectionFault{e.what(), 0, CollectionFault::Kind::kNotSaved};
  }
  // The file is new (a rename gives it its own inode), and under the lock
  // no other change comes between the rename and its stamp.
  const std::optional<FileStamp> written = StampNow(target);
  contents.style.copiesHeader = HeaderNamesCopies(contents.rows, contents.style);
  Keep(std::move(contents), read);
  stamp_ = written;
  return std::nullopt;
}

std::string CollectionFaultText(const fs::path& path, const CollectionFault& fault) {
  std::string text = path.filename().string();
  if (fault.line > 0) text += ", line " + std::to_string(fault.line);
  return text + ": " + fault.reason;
}

}  // namespace vantrel
