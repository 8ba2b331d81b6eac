#include "cards/database.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <system_error>

#include "base/file_lookup.h"

namespace vantrel {
namespace {

// Record count as a length over a record size, rounded to the nearest whole
// number with a half going to the even neighbour.
std::int64_t RecordCount(std::uintmax_t length, int recordSize) {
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
  if (!stream || end < 0) {
    stream.close();
    return Unreadable(name);
  }
  length = static_cast<std::uintmax_t>(end);
  return std::nullopt;
}

template <std::size_t N>
bool ReadRecord(std::ifstream& stream, std::array<std::uint8_t, N>& buffer) {
  stream.read(reinterpret_cast<char*>(buffer.data()), N);
  return stream.gcount() == static_cast<std::streamsize>(N);
}

bool ValidPlayer(std::int16_t recNo, std::int64_t players) {
  return recNo >= 1 && recNo <= players;
}

// The whole records of ROOK.DAT that a PlayerRecNo can address, in one read.
void ReadPlayerImage(DataFiles& files) {
  files.playerImageRead = true;
  files.playerImageBytes = 0;
  const std::int64_t records = std::min<std::int64_t>(files.PlayerCount(), kMaxPlayers);
  const auto wanted = static_cast<std::size_t>(records) * kPlayerRecordSize;
  if (wanted > files.playerImageCapacity) {
    files.playerImage = std::make_unique_for_overwrite<std::uint8_t[]>(wanted);
    files.playerImageCapacity = wanted;
  }
  files.rookDat.clear();
  files.rookDat.seekg(0);
  files.rookDat.read(reinterpret_cast<char*>(files.playerImage.get()),
                     static_cast<std::streamsize>(wanted));
  const auto got = static_cast<std::size_t>(files.rookDat.gcount());
  files.playerImageBytes = got - got % kPlayerRecordSize;
  files.rookDat.clear();
}

}  // namespace

void AdvanceProgress(ProgressState& progress) {
  progress.progressThreshold =
      static_cast<std::int16_t>(progress.progressThreshold + kProgressStep);
  progress.progressColumn = static_cast<std::int16_t>(progress.progressColumn + 1);
  progress.progressPercent = progress.progressPercent + kProgressPercentStep;
}

bool DataFiles::AnyOpen() const {
  return rookIdx.is_open() || rookDat.is_open() || yearDat.is_open() || cardMfg.is_open();
}

void DataFiles::CloseAll() {
  for (std::ifstream* f : {&rookIdx, &rookDat, &yearDat, &cardMfg}) {
    if (f->is_open()) f->close();
    f->clear();
  }
  playerImageBytes = 0;
  playerImageRead = false;
}

std::int64_t DataFiles::PlayerCount() const {
  return static_cast<std::int64_t>(rookDatLength / kPlayerRecordSize);
}

std::optional<DataFileFault> OpenDataFiles(const std::filesystem::path& dir, DataFiles& files) {
  // The copy of ROOK.DAT belongs to the files opened before.
  files.playerImageRead = false;
  files.playerImageBytes = 0;
  struct Entry {
    std::string_view name;
    std::ifstream& stream;
    std::uintmax_t& length;
  };
  const Entry entries[] = {
      {kIndexFile, files.rookIdx, files.rookIdxLength},
      {kPlayerFile, files.rookDat, files.rookDatLength},
      {kYearFile, files.yearDat, files.yearDatLength},
      {kCardMfgFile, files.cardMfg, files.cardMfgLength},
  };
  for (const Entry& e : entries) {
    std::error_code listError;
    const auto path = FindDataFile(dir, e.name, &listError);
    if (!path && listError) return Fault(e.name, UnlistableFolder(listError));
    if (!path) return DataFileFault{std::string(e.name), true, {}};
    if (auto fault = OpenOne(*path, e.name, e.stream, e.length)) return fault;
  }
  return std::nullopt;
}

std::optional<DataFileFault> ReadTables(DataFiles& files, CardTables& tables,
                                        ProgressState& progress,
                                        const ProgressCallback& onProgress) {
  // Every PlayerRecNo is checked against ROOK.DAT as it is read, so no search
  // ever meets one outside it.
  if (files.rookDatLength % kPlayerRecordSize != 0)
    return NotWholeRecords(kPlayerFile, kPlayerRecordSize);
  const std::int64_t players = files.PlayerCount();

  const std::int64_t n = RecordCount(files.rookIdxLength, kIndexRecordSize);
  if (files.rookIdxLength % kIndexRecordSize != 0)
    return NotWholeRecords(kIndexFile, kIndexRecordSize);
  if (n > kNameIndexCapacity) return TooManyRecords(kIndexFile, n, kNameIndexCapacity);
  tables.nameIndexCount = static_cast<std::int16_t>(n);
  progress.progressThreshold = kProgressStep;
  progress.progressColumn = kFirstProgressColumn;
  progress.progressPercent = 0;
  std::array<std::uint8_t, kIndexRecordSize> indexRecord;
  for (int i = 1; i <= n; ++i) {
    if (!ReadRecord(files.rookIdx, indexRecord)) return Unreadable(kIndexFile);
    tables.nameIndex[i] = DecodeIndexEntry(indexRecord);
    if (!ValidPlayer(tables.nameIndex[i].playerRecNo, players))
      return NoSuchPlayer(kIndexFile, i, tables.nameIndex[i].playerRecNo, players);
    if (i == progress.progressThreshold && onProgress) onProgress(progress);
  }

  const std::int64_t m = RecordCount(files.yearDatLength, kYearRecordSize);
  if (files.yearDatLength % kYearRecordSize != 0)
    return NotWholeRecords(kYearFile, kYearRecordSize);
  if (m > kYearTableCapacity) return TooManyRecords(kYearFile, m, kYearTableCapacity);
  tables.yearTableCount = static_cast<std::int16_t>(m);
  progress.progressThreshold = kProgressStep;
  std::array<std::uint8_t, kYearRecordSize> yearRecord;
  for (int i = 1; i <= m; ++i) {
    if (!ReadRecord(files.yearDat, yearRecord)) return Unreadable(kYearFile);
    tables.yearTable[i] = DecodeYearEntry(yearRecord);
    if (!ValidPlayer(tables.yearTable[i].playerRecNo, players))
      return NoSuchPlayer(kYearFile, i, tables.yearTable[i].playerRecNo, players);
    if (i == progress.progressThreshold && onProgress) onProgress(progress);
  }
  return std::nullopt;
}

std::optional<DataFileFault> LoadDatabase(DataFiles& files, CardTables& tables,
                                          ProgressState& progress,
                                          const ProgressCallback& onProgress) {
  auto fault = ReadTables(files, tables, progress, onProgress);
  files.CloseAll();
  if (fault) {
    tables.nameIndexCount = 0;
    tables.yearTableCount = 0;
  }
  return fault;
}

std::optional<DataFileFault> ReadCardMfg(DataFiles& files, std::vector<YearSets>& pairs) {
  pairs.clear();
  if (files.cardMfgLength > kCardMfgMaxBytes) return CardMfgTooLong(files.cardMfgLength);
  files.cardMfg.clear();
  files.cardMfg.seekg(0);
  if (!files.cardMfg) {
    files.cardMfg.clear();
    return Unreadable(kCardMfgFile);
  }
  YearSetsList list = ReadYearSets(files.cardMfg, kYearSetsCapacity, kCardMfgMaxBytes);
  files.cardMfg.clear();
  if (list.tooLarge) return CardMfgTooLong(std::nullopt);
  pairs = std::move(list.pairs);
  return std::nullopt;
}

std::optional<PlayerRecord> ReadPlayerRecord(DataFiles& files, std::int16_t playerRecNo) {
  if (!files.rookDat.is_open() || !ValidPlayer(playerRecNo, files.PlayerCount()))
    return std::nullopt;
  if (!files.playerImageRead) ReadPlayerImage(files);
  const auto offset = static_cast<std::size_t>(playerRecNo - 1) * kPlayerRecordSize;
  // A file cut short since it was opened holds fewer records than counted.
  if (offset + kPlayerRecordSize > files.playerImageBytes) return std::nullopt;
  return DecodePlayerRecord(
      std::span<const std::uint8_t>(files.playerImage.get() + offset, kPlayerRecordSize));
}

DataFileFault UnreadablePlayer(std::int16_t playerRecNo) {
  return Fault(kPlayerFile, {"Player record " + Str(playerRecNo) + " cannot be read:",
                             "the file has changed or is damaged."});
}

}  // namespace vantrel
