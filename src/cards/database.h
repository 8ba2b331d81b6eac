#pragma once
// The card database on disk: opening its four files, reading the name index
// and the year table into memory with the loading progress counted, and
// fetching player records and the list of card sets for the searches.
//
// Nothing here draws: a file that is missing, or that exists but cannot be
// used (cannot be opened or read, is not a whole number of records, holds
// more records than its table, or names a player that ROOK.DAT does not
// hold), comes back as a DataFileFault for the caller to show. So the tables
// only ever hold whole records that fit, and every playerRecNo in them
// addresses a record of ROOK.DAT.

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cardfile/cardmfg.h"
#include "cardfile/data_files.h"
#include "cardfile/database_journal.h"
#include "cardfile/records.h"
#include "cards/card_tables.h"
#include "cards/data_fault.h"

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

// Called when the record just read is number progressThreshold; it is expected
// to advance the state (AdvanceProgress), or it is not called again.
using ProgressCallback = std::function<void(ProgressState&)>;

// The four data files, in the order of kDataFiles.
enum class DataFile { kIndex, kPlayers, kYears, kCardMfg };

// The four data files while they are open. Destroying it closes them.
class DataFiles {
 public:
  bool IsOpen(DataFile file) const { return Handle(file).stream.is_open(); }
  bool AnyOpen() const;
  void CloseAll();
  // The byte length of a file, taken when it was opened.
  std::uintmax_t Length(DataFile file) const { return Handle(file).length; }
  // Whole records of ROOK.DAT, so the playerRecNo that can be read are
  // 1 to PlayerCount().
  std::int64_t PlayerCount() const;

 private:
  friend std::optional<DataFileFault> OpenDataFiles(const std::filesystem::path& dir,
                                                    const FolderListing& listing, DataFiles& files);
  friend OrFault<CardTables> ReadTables(DataFiles& files, ProgressState& progress,
                                        const ProgressCallback& onProgress);
  friend OrFault<std::vector<YearSets>> ReadCardMfg(DataFiles& files);
  friend std::optional<PlayerRecord> ReadPlayerRecord(DataFiles& files, std::int16_t playerRecNo);

  struct OpenFile {
    std::ifstream stream;
    std::uintmax_t length = 0;
  };
  OpenFile& Handle(DataFile file) { return files_[static_cast<std::size_t>(file)]; }
  const OpenFile& Handle(DataFile file) const { return files_[static_cast<std::size_t>(file)]; }
  void ReadPlayerImage();
  std::optional<PlayerRecord> ReadOnePlayer(std::int16_t playerRecNo);

  std::array<OpenFile, 4> files_;
  // ROOK.DAT's records, read whole once a search has read a few records one
  // by one: a search of many players reads the file once, not once for
  // every player, and one of a few reads only theirs. The buffer outlives
  // CloseAll, so later searches pay for the read alone, not for fresh
  // pages.
  std::unique_ptr<std::uint8_t[]> playerImage_;
  std::size_t playerImageCapacity_ = 0;
  std::size_t playerImageBytes_ = 0;  // whole records read
  bool playerImageRead_ = false;
  int singleReads_ = 0;  // records read one by one since opening
};

// Looks for ROOK.IDX, ROOK.DAT, YEAR.DAT and CARDMFG.DAT in `dir`, in this
// order (FindDataFile), and opens each one found at once. Stops at the first
// that is missing or cannot be opened and returns what is wrong; the files
// opened before stay open.
std::optional<DataFileFault> OpenDataFiles(const std::filesystem::path& dir, DataFiles& files);
// The same by a listing of `dir` already read.
std::optional<DataFileFault> OpenDataFiles(const std::filesystem::path& dir,
                                           const FolderListing& listing, DataFiles& files);

// What opening the data files for one reading gave.
struct OpenedFiles {
  std::optional<DataFileFault> fault;  // none: the four files are open
  DatabaseStamp stamp;                 // the files as they were opened
  // A journal that no longer fitted the folder's files (they were replaced
  // since), set aside on the way with the files it names (SetAsideLine).
  std::vector<std::string> setAside;
};

// The one way the program opens its database, at start-up, for each search
// and for a look-up: takes the folder's shared lock (`wait` runs between two
// tries while a writer holds it), completes a replacement cut short or sets
// its journal aside, and opens the four files from one listing of the
// folder. The lock is let go on return; the files stay open. A folder that
// cannot be read, a journal that cannot be completed, or another program
// that keeps the folder locked is a fault of the database; so are files
// that are not the `expected` ones (a database replaced while the program
// runs: the tables loaded at start-up belong to the files it opened).
OpenedFiles OpenForSearch(const std::filesystem::path& folder, DataFiles& files,
                          const LockWait& wait,
                          const std::optional<DatabaseStamp>& expected = std::nullopt);

// The fault of a database another program keeps locked for writing.
DataFileFault DatabaseBusy(const std::filesystem::path& folder);

// The line for stderr that says a journal and the files it names were set
// aside (`setAside`, as OpenForSearch gives them).
std::string SetAsideLine(const std::filesystem::path& folder,
                         const std::vector<std::string>& setAside);

// Reads ROOK.IDX into the name index and YEAR.DAT into the year table, each
// from its start in blocks of whole records decoded from memory, calling
// `onProgress` at every 390th record of each file, checks them as above and
// indexes each player's cards in the year table as it is read. The first
// fault found ends the reading: nothing half read is kept. Does not close
// the files.
OrFault<CardTables> ReadTables(DataFiles& files, ProgressState& progress,
                               const ProgressCallback& onProgress);

// The steps of the loading progress that reading the open files gives: one
// at every 390th record of ROOK.IDX and of YEAR.DAT, of each that holds
// whole records within its table's capacity (another is refused before its
// first record is read).
int ProgressSteps(const DataFiles& files);

// ReadTables, then all files closed.
OrFault<CardTables> LoadDatabase(DataFiles& files, ProgressState& progress,
                                 const ProgressCallback& onProgress);

// The pairs of the open CARDMFG.DAT, read from its start (at most
// kYearSetsCapacity). A file longer than kCardMfgMaxBytes is refused by its
// length before anything is read, and one that grows past it is never read
// beyond it.
OrFault<std::vector<YearSets>> ReadCardMfg(DataFiles& files);

// Record `playerRecNo` of the open ROOK.DAT, or nothing when it lies outside
// the file or cannot be read. The first kSinglePlayerReads calls after
// opening read their record alone; the next reads the whole file (the
// records a playerRecNo can address, at most kMaxPlayers) in one read, and
// the records come from that copy until the files are closed.
inline constexpr int kSinglePlayerReads = 8;
std::optional<PlayerRecord> ReadPlayerRecord(DataFiles& files, std::int16_t playerRecNo);

}  // namespace vantrel
