#include "cards/database.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <compare>
#include <iterator>
#include <span>
#include <system_error>
#include <type_traits>

#include "base/file_lookup.h"
#include "base/terminal_text.h"
#include "widgets/frame.h"

namespace vantrel {
namespace {

// Record count as a length over a record size, rounded to the nearest whole
// number with a half going to the even neighbour.
std::int64_t RecordCount(std::uintmax_t length, int recordSize) {
  // 24 bytes over 16 are 1.5 and 40 over 16 are 2.5, and both give 2. ReadRecordFile rejects such
  // lengths before it uses the count, so the number it reads by is exact.
  return static_cast<std::int64_t>(
      std::nearbyint(static_cast<double>(length) / static_cast<double>(recordSize)));
}

std::string Str(std::int64_t v) { return std::to_string(v); }

DataFileFault Fault(std::string_view file, std::vector<std::string> problem) {
  return DataFileFault{std::string(file), false, std::move(problem)};
}

DataFileFault NotWholeRecords(std::string_view file, int recordSize) {
  return Fault(file, {"Its length is not a whole number of " + Str(recordSize) + "-byte",
                      "records: the file is damaged."});
}

DataFileFault TooManyRecords(std::string_view file, std::int64_t count, int capacity) {
  // Each string is one line of the fault, which allows 48 characters; with a five-digit count the
  // first is 9 + 5 + 26 = 40 long.
  return Fault(file, {"It holds " + Str(count) + " entries, but this program",
                      "can hold at most " + Str(capacity) + "."});
}

DataFileFault NoSuchPlayer(std::string_view file, std::int64_t record, std::int16_t recNo,
                           std::int64_t players) {
  return Fault(file, {"Entry " + Str(record) + " names player record " + Str(recNo) + ",",
                      players > 0 ? "but ROOK.DAT holds records 1 to " + Str(players) + "."
                                  : "but ROOK.DAT holds no records."});
}

DataFileFault Unreadable(std::string_view file) {
  return Fault(file, {"It cannot be read: the read failed."});
}

// At most 48 characters a line, however long the file.
DataFileFault CardMfgTooLong(std::optional<std::uintmax_t> length) {
  // `length` is empty when the limit was passed only while reading, where the full size is not
  // known.
  const std::string most = std::to_string(kCardMfgMaxBytes);
  return Fault(kCardMfgFile, {length ? "It is " + std::to_string(*length) + " bytes long."
                                     : "It is more than " + most + " bytes long.",
                              "A list of card sets is at most " + most + " bytes."});
}

// Opens `path` for reading; a fault when it is not a readable file.
std::optional<DataFileFault> OpenOne(const std::filesystem::path& path, std::string_view name,
                                     std::ifstream& stream, std::uintmax_t& length) {
  if (auto problem = OpenForReading(path, stream); !problem.empty())
    return Fault(name, std::move(problem));
  stream.seekg(0, std::ios::end);
  const auto end = stream.tellg();
  stream.seekg(0, std::ios::beg);
  // tellg gives -1 on failure. Closing the stream keeps AnyOpen from counting a file whose length
  // was not set.
  if (!stream || end < 0) {
    stream.close();
    return Unreadable(name);
  }
  length = static_cast<std::uintmax_t>(end);
  return std::nullopt;
}

bool ValidPlayer(std::int16_t recNo, std::int64_t players) {
  return recNo >= 1 && recNo <= players;
}

// The tables are read in blocks of whole records, each decoded from memory:
// a few reads for a file, not one stream call per record.
constexpr std::size_t kReadBlockBytes = std::size_t{32} * 1024;
static_assert(kReadBlockBytes % kIndexRecordSize == 0 && kReadBlockBytes % kYearRecordSize == 0,
              "a block holds whole records of both files");

// As many bytes of `stream` as it gives, up to `wanted`.
std::size_t ReadBlock(std::ifstream& stream, std::uint8_t* buffer, std::size_t wanted) {
  stream.read(reinterpret_cast<char*>(buffer), static_cast<std::streamsize>(wanted));
  return static_cast<std::size_t>(stream.gcount());
}

// The whole records at `bytes` as the entries they decode to, for a vector
// to take in one insert: each entry is decoded straight into its place,
// with no check of the room left and no copy.
template <std::size_t kRecordSize, typename Decode>
class DecodedRecords {
 public:
  using Record = std::span<const std::uint8_t, kRecordSize>;
  // NOLINTBEGIN(readability-identifier-naming): the names iterators give.
  using iterator_category = std::random_access_iterator_tag;
  using value_type = std::invoke_result_t<Decode, Record>;
  using difference_type = std::ptrdiff_t;
  using pointer = void;
  using reference = value_type;
  // NOLINTEND(readability-identifier-naming)

  DecodedRecords(const std::uint8_t* at, Decode decode) : at_(at), decode_(decode) {}
  value_type operator*() const { return decode_(Record(at_, kRecordSize)); }
  value_type operator[](difference_type n) const { return *(*this + n); }
  DecodedRecords& operator++() { return *this += 1; }
  DecodedRecords operator++(int) {
    DecodedRecords before = *this;
    ++*this;
    return before;
  }
  DecodedRecords& operator--() { return *this -= 1; }
  DecodedRecords& operator+=(difference_type n) {
    at_ += n * static_cast<difference_type>(kRecordSize);
    return *this;
  }
  DecodedRecords& operator-=(difference_type n) { return *this += -n; }
  DecodedRecords operator+(difference_type n) const { return DecodedRecords(*this) += n; }
  DecodedRecords operator-(difference_type n) const { return DecodedRecords(*this) -= n; }
  difference_type operator-(const DecodedRecords& other) const {
    return (at_ - other.at_) / static_cast<difference_type>(kRecordSize);
  }
  bool operator==(const DecodedRecords& other) const { return at_ == other.at_; }
  auto operator<=>(const DecodedRecords& other) const { return at_ <=> other.at_; }

 private:
  const std::uint8_t* at_;
  Decode decode_;
};

// Decodes the `count` records at `bytes` onto `table`, each one's
// playerRecNo checked against the `players` records of ROOK.DAT and passed to
// `onEntry`: how many name a record of it (all, or those before the first
// that does not).
template <std::size_t kRecordSize, typename Entry, typename Decode, typename OnEntry>
std::size_t DecodeRecords(const std::uint8_t* bytes, std::size_t count, std::int64_t players,
                          Decode decode, OnEntry& onEntry, std::vector<Entry>& table) {
  const std::size_t before = table.size();
  const DecodedRecords<kRecordSize, Decode> first(bytes, decode);
  table.insert(table.end(), first, first + static_cast<std::ptrdiff_t>(count));
  const Entry* entries = table.data() + before;
  for (std::size_t r = 0; r < count; ++r) {
    if (!ValidPlayer(entries[r].playerRecNo, players)) return r;
    onEntry(entries[r], before + r);
  }
  return count;
}

// A record file of `length` bytes read into `table`, at most `capacity`
// records, decoded and checked as above; `onProgress` is called when the
// record numbered progressThreshold has been. A file cut short since its
// length was taken fails at its first record that is not there, after the
// records before it.
template <std::size_t kRecordSize, typename Entry, typename Decode, typename OnEntry>
std::optional<DataFileFault> ReadRecordFile(std::ifstream& stream, std::uintmax_t length,
                                            std::string_view name, std::int64_t capacity,
                                            Decode decode, std::int64_t players,
                                            ProgressState& progress,
                                            const ProgressCallback& onProgress,
                                            std::vector<Entry>& table, OnEntry onEntry) {
  const std::int64_t n = RecordCount(length, kRecordSize);
  if (length % kRecordSize != 0) return NotWholeRecords(name, kRecordSize);
  if (n > capacity) return TooManyRecords(name, n, static_cast<int>(capacity));
  table.reserve(static_cast<std::size_t>(n));
  std::array<std::uint8_t, kReadBlockBytes> block;
  stream.clear();
  stream.seekg(0);
  std::int64_t next = 1;  // the number of the next record
  while (next <= n) {
    const std::size_t wanted =
        std::min(static_cast<std::size_t>(n - next + 1) * kRecordSize, block.size());
    const std::size_t got = ReadBlock(stream, block.data(), wanted);
    const std::size_t records = got / kRecordSize;
    for (std::size_t done = 0; done < records;) {
      // A run of records up to the next step, if it falls in this block.
      std::size_t run = records - done;
      const std::int64_t step = progress.progressThreshold;
      const bool stepping =
          onProgress && step >= next && step - next < static_cast<std::int64_t>(run);
      if (stepping) run = static_cast<std::size_t>(step - next + 1);
      const std::size_t decoded = DecodeRecords<kRecordSize>(block.data() + done * kRecordSize, run,
                                                             players, decode, onEntry, table);
      if (decoded < run) {
        return NoSuchPlayer(name, next + static_cast<std::int64_t>(decoded),
                            table[static_cast<std::size_t>(next - 1) + decoded].playerRecNo,
                            players);
      }
      next += static_cast<std::int64_t>(run);
      done += run;
      if (stepping) onProgress(progress);
    }
    if (got < wanted) return Unreadable(name);
  }
  return std::nullopt;
}

// A journal that cannot be completed here; the way out is rookdb's.
DataFileFault JournalFault(const std::filesystem::path& folder, const std::string& problem) {
  std::vector<std::string> lines{"A database build was cut short, and what it",
                                 "left cannot be completed here:"};
  std::string text = problem + ".";
  if (problem == "it is damaged")
    text += " rookdb set-aside " + folder.string() + " moves it aside.";
  for (std::string& line : WrapText(text, kErrorBoxLineWidth)) lines.push_back(std::move(line));
  return Fault(kJournalFile, std::move(lines));
}

}  // namespace

void AdvanceProgress(ProgressState& progress) {
  progress.progressThreshold =
      static_cast<std::int16_t>(progress.progressThreshold + kProgressStep);
  progress.progressColumn = static_cast<std::int16_t>(progress.progressColumn + 1);
  progress.progressPercent = progress.progressPercent + kProgressPercentStep;
}

DataFileFault FolderFault(const std::string& folder, int error) {
  DataFileFault fault;
  // `missing` stays false even for ENOENT, because it speaks of a file and not of the folder.
  fault.folder = folder;
  if (error == ENOENT) {
    fault.problem = {"It does not exist."};
  } else if (error == ENOTDIR) {
    fault.problem = {"It is not a folder."};
  } else {
    fault.problem = {"It cannot be read: " + ReasonText(error) + "."};
  }
  return fault;
}

DataFileFault UnreadablePlayer(std::int16_t playerRecNo) {
  return Fault(kPlayerFile, {"Player record " + Str(playerRecNo) + " cannot be read:",
                             "the file has changed or is damaged."});
}

DataFileFault DatabaseBusy(const std::filesystem::path& folder) {
  DataFileFault fault;
  fault.folder = folder.string();
  fault.problem = {"Another program is writing the database there.", "Try again when it is done."};
  return fault;
}

OpenedFiles OpenForSearch(const std::filesystem::path& folder, DataFiles& files,
                          const LockWait& wait, const std::optional<DatabaseStamp>& expected) {
  OpenedFiles opened;
  // No build renames a file while the four are opened and stamped.
  const SettledFolder settled = SettleFolder(folder, wait);
  opened.setAside = settled.recovery.setAside;
  if (settled.failure) {
    opened.fault = settled.failure->kind == LockFailure::Kind::kBusy
                       ? DatabaseBusy(folder)
                       : FolderFault(folder.string(), settled.failure->error);
    return opened;
  }
  if (!settled.Readable()) {
    opened.fault = JournalFault(folder, settled.recovery.problem);
    return opened;
  }
  const FolderListing listing = ListFolder(folder);
  opened.fault = OpenDataFiles(folder, listing, files);
  if (opened.fault) return opened;
  opened.stamp = StampDatabase(folder, listing);
  if (!expected) return opened;
  // The check follows the opening, so a replacement that lands in between
  // is caught too.
  for (std::size_t i = 0; i < kDataFiles.size(); ++i) {
    if (opened.stamp.files[i] == expected->files[i]) continue;
    opened.fault = Fault(kDataFiles[i], {"It was replaced while the program ran.",
                                         "Start the program again to use the new", "database."});
    break;
  }
  return opened;
}

std::string SetAsideLine(const std::filesystem::path& folder,
                         const std::vector<std::string>& setAside) {
  std::string line = "vantrel: " + (folder / kJournalFile).string() +
                     " of a build cut short no longer fitted the database, which was replaced "
                     "since; set aside:";
  for (const std::string& name : setAside) line += " " + name;
  return TerminalSafe(line) + "\n";
}

bool DataFiles::AnyOpen() const {
  return std::any_of(files_.begin(), files_.end(),
                     [](const OpenFile& f) { return f.stream.is_open(); });
}

void DataFiles::CloseAll() {
  for (OpenFile& f : files_) {
    if (f.stream.is_open()) f.stream.close();
    f.stream.clear();
  }
  playerImageBytes_ = 0;
  playerImageRead_ = false;
  singleReads_ = 0;
}

std::int64_t DataFiles::PlayerCount() const {
  return static_cast<std::int64_t>(Length(DataFile::kPlayers) / kPlayerRecordSize);
}

// The whole records of ROOK.DAT that a playerRecNo can address, in one read.
void DataFiles::ReadPlayerImage() {
  // Set before the read, so a failed read is not repeated at each lookup: ReadPlayerRecord finds
  // too few bytes and returns nothing until CloseAll or OpenDataFiles resets the flag.
  playerImageRead_ = true;
  playerImageBytes_ = 0;
  // This bounds the copy at 32767 * 76 = 2,490,292 bytes.
  const std::int64_t records = std::min<std::int64_t>(PlayerCount(), kMaxPlayers);
  const auto wanted = static_cast<std::size_t>(records) * kPlayerRecordSize;
  if (wanted > playerImageCapacity_) {
    // Left uninitialised, since the read fills it; bytes at or past playerImageBytes_ must not be
    // decoded.
    playerImage_ = std::make_unique_for_overwrite<std::uint8_t[]>(wanted);
    playerImageCapacity_ = wanted;
  }
  std::ifstream& rookDat = Handle(DataFile::kPlayers).stream;
  // Flags left by an earlier failed read would make the read below fail too.
  rookDat.clear();
  rookDat.seekg(0);
  rookDat.read(reinterpret_cast<char*>(playerImage_.get()), static_cast<std::streamsize>(wanted));
  const auto got = static_cast<std::size_t>(rookDat.gcount());
  // Drops a partial record at the end: 200 bytes become 200 - 48 = 152, two records.
  playerImageBytes_ = got - got % kPlayerRecordSize;
  rookDat.clear();
}

std::optional<PlayerRecord> DataFiles::ReadOnePlayer(std::int16_t playerRecNo) {
  ++singleReads_;
  std::ifstream& rookDat = Handle(DataFile::kPlayers).stream;
  std::array<std::uint8_t, kPlayerRecordSize> record;
  rookDat.clear();
  rookDat.seekg(static_cast<std::streamoff>(playerRecNo - 1) * kPlayerRecordSize);
  rookDat.read(reinterpret_cast<char*>(record.data()), kPlayerRecordSize);
  const bool whole = rookDat.gcount() == kPlayerRecordSize;
  rookDat.clear();
  // A file cut short since it was opened holds fewer records than counted.
  if (!whole) return std::nullopt;
  return DecodePlayerRecord(record);
}

std::optional<DataFileFault> OpenDataFiles(const std::filesystem::path& dir, DataFiles& files) {
  return OpenDataFiles(dir, ListFolder(dir), files);
}

std::optional<DataFileFault> OpenDataFiles(const std::filesystem::path& dir,
                                           const FolderListing& listing, DataFiles& files) {
  // The copy of ROOK.DAT belongs to the files opened before.
  files.playerImageRead_ = false;
  files.playerImageBytes_ = 0;
  files.singleReads_ = 0;
  for (std::size_t i = 0; i < kDataFiles.size(); ++i) {
    const std::string_view name = kDataFiles[i];
    DataFiles::OpenFile& file = files.files_[i];
    std::error_code listError;
    const auto path = FindDataFile(dir, listing, name, &listError);
    if (!path && listError) return Fault(name, UnlistableFolder(listError));
    if (!path) return DataFileFault{std::string(name), true, {}};
    // The record files are read in large blocks, or a record at a known
    // place: a buffer of the stream would only copy their bytes once more.
    if (!file.stream.is_open() && name != kCardMfgFile) file.stream.rdbuf()->pubsetbuf(nullptr, 0);
    if (auto fault = OpenOne(*path, name, file.stream, file.length)) return fault;
  }
  return std::nullopt;
}

OrFault<CardTables> ReadTables(DataFiles& files, ProgressState& progress,
                               const ProgressCallback& onProgress) {
  // Every playerRecNo is checked against ROOK.DAT as it is read, so no search
  // ever meets one outside it.
  if (files.Length(DataFile::kPlayers) % kPlayerRecordSize != 0)
    return NotWholeRecords(kPlayerFile, kPlayerRecordSize);
  const std::int64_t players = files.PlayerCount();
  std::vector<IndexEntry> nameIndex;
  std::vector<YearEntry> yearTable;
  progress.progressThreshold = kProgressStep;
  progress.progressColumn = kFirstProgressColumn;
  progress.progressPercent = 0;
  if (auto fault = ReadRecordFile<kIndexRecordSize>(
          files.Handle(DataFile::kIndex).stream, files.Length(DataFile::kIndex), kIndexFile,
          kNameIndexCapacity, [](auto record) { return IndexEntryOf(record); }, players, progress,
          onProgress, nameIndex, [](const IndexEntry&, std::size_t) {}))
    return *fault;
  // The bar goes on where it stands; the steps count from the year table's
  // first record. Each player's cards are indexed as the table is read; only
  // the records a playerRecNo can address are.
  progress.progressThreshold = kProgressStep;
  const std::uintmax_t yearLength = files.Length(DataFile::kYears);
  PlayerCardIndex cardsOf(static_cast<std::size_t>(std::min<std::int64_t>(players, kMaxPlayers)),
                          static_cast<std::size_t>(std::min<std::uintmax_t>(
                              yearLength / kYearRecordSize, kYearTableCapacity)));
  if (auto fault = ReadRecordFile<kYearRecordSize>(
          files.Handle(DataFile::kYears).stream, yearLength, kYearFile, kYearTableCapacity,
          [](auto record) { return YearEntryOf(record); }, players, progress, onProgress, yearTable,
          [add = cardsOf.Adding()](const YearEntry& entry, std::size_t position) {
            add(entry.playerRecNo, static_cast<std::uint16_t>(position));
          }))
    return *fault;
  return CardTables(std::move(nameIndex), std::move(yearTable), std::move(cardsOf));
}

int ProgressSteps(const DataFiles& files) {
  const auto steps = [&files](DataFile file, std::uintmax_t recordSize, std::uintmax_t capacity) {
    const std::uintmax_t length = files.Length(file);
    const std::uintmax_t records = length / recordSize;
    if (length % recordSize != 0 || records > capacity) return 0;
    return static_cast<int>(records / kProgressStep);
  };
  return steps(DataFile::kIndex, kIndexRecordSize, kNameIndexCapacity) +
         steps(DataFile::kYears, kYearRecordSize, kYearTableCapacity);
}

OrFault<CardTables> LoadDatabase(DataFiles& files, ProgressState& progress,
                                 const ProgressCallback& onProgress) {
  OrFault<CardTables> tables = ReadTables(files, progress, onProgress);
  // Done on a fault as well; the tables hold decoded copies and need no stream.
  files.CloseAll();
  return tables;
}

OrFault<std::vector<YearSets>> ReadCardMfg(DataFiles& files) {
  const std::uintmax_t length = files.Length(DataFile::kCardMfg);
  // Checks the size at opening; the same limit goes to ReadYearSets for a file that has grown
  // since.
  if (length > kCardMfgMaxBytes) return CardMfgTooLong(length);
  std::ifstream& cardMfg = files.Handle(DataFile::kCardMfg).stream;
  cardMfg.clear();
  cardMfg.seekg(0);
  // A closed stream ends here too, because seeking on it fails.
  if (!cardMfg) {
    cardMfg.clear();
    return Unreadable(kCardMfgFile);
  }
  YearSetsList list = ReadYearSets(cardMfg, kYearSetsCapacity, kCardMfgMaxBytes);
  cardMfg.clear();
  if (list.tooLarge) return CardMfgTooLong(std::nullopt);
  // `pairs` is a member, which a plain return would copy.
  return std::move(list.pairs);
}

std::optional<PlayerRecord> ReadPlayerRecord(DataFiles& files, std::int16_t playerRecNo) {
  if (!files.IsOpen(DataFile::kPlayers) || !ValidPlayer(playerRecNo, files.PlayerCount()))
    return std::nullopt;
  if (!files.playerImageRead_ && files.singleReads_ < kSinglePlayerReads)
    return files.ReadOnePlayer(playerRecNo);
  if (!files.playerImageRead_) files.ReadPlayerImage();
  const auto offset = static_cast<std::size_t>(playerRecNo - 1) * kPlayerRecordSize;
  // A file cut short since it was opened holds fewer records than counted.
  if (offset + kPlayerRecordSize > files.playerImageBytes_) return std::nullopt;
  return DecodePlayerRecord(
      std::span<const std::uint8_t>(files.playerImage_.get() + offset, kPlayerRecordSize));
}

}  // namespace vantrel
