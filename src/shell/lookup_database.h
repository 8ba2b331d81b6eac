#pragma once
// What the shell's look-ups read: the card database, opened and loaded as
// start-up does but with nothing drawn, and the collection matched against
// its cards; and the pieces of their output that they share.

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "cardfile/collection_file.h"
#include "cards/card_tables.h"
#include "cards/database.h"
#include "cards/owned_cards.h"
#include "cards/queries.h"

namespace vantrel {

// The card database of a look-up, its files open while it lasts.
struct LookupDatabase {
  DataFiles files;
  CardTables tables;

  PlayerReader Reader() {
    return [this](std::int16_t recNo) { return ReadPlayerRecord(files, recNo); };
  }
};

// Opens and loads the database in `folder` under its shared lock, as the
// screens do; a journal set aside on the way is said on `err`.
std::optional<DataFileFault> OpenLookupDatabase(const std::filesystem::path& folder,
                                                LookupDatabase& db, std::ostream& err);

// The collection of a look-up, its rows matched to the database's cards.
struct LookupCollection {
  LookupCollection(const std::filesystem::path& path, LookupDatabase& db)
      : file(path), finder(db.tables, db.Reader()) {}

  Collection file;
  CardFinder finder;
  OwnedCards owned;
};

// Reads the collection file and matches its rows; the rows that name no card
// of the database are counted on `err`. False, with the fault said on
// `err` ("; `otherwise`" after it), when it cannot be used.
bool LoadLookupCollection(LookupCollection& collection, std::ostream& err,
                          std::string_view otherwise = {});

// The line that says what is wrong with the arguments, and the line after.
void WrongArguments(std::ostream& err, std::string_view what);

// The output's pieces: names of code page 437 in UTF-8, a set's name, a
// text padded or right-aligned to a width, a JSON string.
std::string Utf8(std::string_view cp437);
std::string SetName(int setNumber);
std::string Padded(std::string text, std::size_t width);
std::string RightAligned(const std::string& text, std::size_t width);
std::string JsonString(std::string_view text);

}  // namespace vantrel
