#pragma once
// The card database on disk: opening its four files, reading the name index
// and the year table into memory with the loading progress counted, and
// fetching player records and the list of card sets for the searches.
//
// Nothing here draws: a file that is missing, or that exists but cannot be
// used (cannot be opened or read, is not a whole number of records, holds
// more records than its table, or names a player that ROOK.DAT does not
// hold), comes back as a DataFileFault for the caller to show. So the tables
// only ever hold whole records that fit, and every PlayerRecNo in them
// addresses a record of ROOK.DAT.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cardfile/cardmfg.h"
#include "cardfile/data_files.h"
#include "cardfile/records.h"
#include "cards/card_tables.h"

namespace vantrel {

// The loading progress: the record number of the next step, the screen column
// of the next cell of the bar, and the percentage shown under it.
struct ProgressState {
  std::int16_t progressThreshold = 0;
  std::int16_t progressColumn = 0;
  float progressPercent = 0;
};

inline constexpr std::int16_t kProgressStep = 390;
inline constexpr std::int16_t kFirstProgressColumn = 27;
inline constexpr float kProgressPercentStep = 3.7f;

// One step on: the next threshold, the next column, 3.7 more per cent (in
// single precision, as the percentage shown depends on it).
void AdvanceProgress(ProgressState& progress);

// Called when the record just read is number ProgressThreshold; it is expected
// to advance the state (AdvanceProgress), or it is not called again.
using ProgressCallback = std::function<void(ProgressState&)>;

// The four data files while they are open. Destroying it closes them.
struct DataFiles {
  std::ifstream rookIdx;  // handle 2: fixed records of 16 bytes
  std::ifstream rookDat;  // handle 1: records of 76 bytes by number
  std::ifstream yearDat;  // handle 3: fixed records of 8 bytes
  std::ifstream cardMfg;  // handle 4: text
  // Byte lengths, taken when opened.
  std::uintmax_t rookIdxLength = 0;
  std::uintmax_t rookDatLength = 0;
  std::uintmax_t yearDatLength = 0;
  std::uintmax_t cardMfgLength = 0;
  // ROOK.DAT's records, read whole at the first ReadPlayerRecord after
  // opening: a search reads the file once, not once for every player. The
  // buffer outlives CloseAll, so later searches pay for the read alone, not
  // for fresh pages.
  std::unique_ptr<std::uint8_t[]> playerImage;
  std::size_t playerImageCapacity = 0;
  std::size_t playerImageBytes = 0;  // whole records read
  bool playerImageRead = false;

  bool AnyOpen() const;
  void CloseAll();
  // Whole records of ROOK.DAT, so the PlayerRecNo that can be read are
  // 1 to PlayerCount().
  std::int64_t PlayerCount() const;
};

// What is wrong with a data file: it is missing, or it cannot be used for the
// reason given in up to three lines of at most 48 characters.
struct DataFileFault {
  std::string fileName;
  bool missing = false;
  std::vector<std::string> problem;  // empty when missing

  friend bool operator==(const DataFileFault&, const DataFileFault&) = default;
};

// Looks for ROOK.IDX, ROOK.DAT, YEAR.DAT and CARDMFG.DAT in `dir`, in this
// order (FindDataFile), and opens each one found at once. Stops at the first
// that is missing or cannot be opened and returns what is wrong; the files
// opened before stay open.
std::optional<DataFileFault> OpenDataFiles(const std::filesystem::path& dir, DataFiles& files);

// Reads ROOK.IDX into NameIndex and YEAR.DAT into YearTable, record by record,
// calling `onProgress` at every 390th record of each file, and checks them as
// above. Returns the first fault found, if any; the tables then hold what was
// read before it. Does not close the files.
std::optional<DataFileFault> ReadTables(DataFiles& files, CardTables& tables,
                                        ProgressState& progress,
                                        const ProgressCallback& onProgress);

// ReadTables, then all files closed. After a fault the tables count no
// entries: nothing half read is kept.
std::optional<DataFileFault> LoadDatabase(DataFiles& files, CardTables& tables,
                                          ProgressState& progress,
                                          const ProgressCallback& onProgress);

// The pairs of the open CARDMFG.DAT, read from its start into `pairs` (at
// most kYearSetsCapacity). A file longer than kCardMfgMaxBytes is refused by
// its length before anything is read, and one that grows past it is never
// read beyond it.
std::optional<DataFileFault> ReadCardMfg(DataFiles& files, std::vector<YearSets>& pairs);

// Record `playerRecNo` of the open ROOK.DAT, or nothing when it lies outside
// the file or cannot be read. The first call after opening reads the whole
// file (the records a PlayerRecNo can address, at most kMaxPlayers) in one
// read; the records come from that copy until the files are closed.
std::optional<PlayerRecord> ReadPlayerRecord(DataFiles& files, std::int16_t playerRecNo);

// The fault of a player record that ReadPlayerRecord could not read: the
// file changed since start-up or is damaged.
DataFileFault UnreadablePlayer(std::int16_t playerRecNo);

}  // namespace vantrel
