#include "shell/collection_lookups.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "base/cp437.h"
#include "cardfile/cardmfg.h"
#include "cardfile/checklist_row.h"
#include "cardfile/text_forms.h"
#include "shell/database_faults.h"

namespace vantrel {
namespace {

// The bar of a share: filled cells, then the rest, as the screen draws it.
constexpr int kBarCells = 20;
constexpr char kFilledCell = '\xDB';
constexpr char kEmptyCell = '\xB0';

std::string ShareBar(int owned, int total) {
  const int filled = ShareCells(owned, total, kBarCells);
  return Cp437ToUtf8(std::string(static_cast<std::size_t>(filled), kFilledCell) +
                     std::string(static_cast<std::size_t>(kBarCells - filled), kEmptyCell));
}

// One line of the table: year (or a word), set (or a word), the counts, the
// share and its bar.
std::string SummaryLine(std::string_view year, std::string_view set, int owned, int total) {
  return Padded(std::string(year), 6) + Padded(std::string(set), 16) +
         RightAligned(std::to_string(owned), 6) + RightAligned(std::to_string(total), 7) +
         RightAligned(ShareText(owned, total), 7) + "  " + ShareBar(owned, total) + "\n";
}

std::string SummaryTable(const std::vector<SetSummary>& summary) {
  std::string text = Padded("Year", 6) + Padded("Card set", 16) + RightAligned("Owned", 6) +
                     RightAligned("Cards", 7) + RightAligned("Share", 7) + "\n";
  int owned = 0, total = 0;
  for (int year = kFirstYear; year <= kLastYear; ++year) {
    int yearOwned = 0, yearTotal = 0;
    for (const SetSummary& set : summary) {
      if (set.year != year) continue;
      text += SummaryLine(std::to_string(year), SetName(set.setNumber), set.owned, set.total);
      yearOwned += set.owned;
      yearTotal += set.total;
    }
    if (yearTotal == 0) continue;
    text += SummaryLine(std::to_string(year), "all sets", yearOwned, yearTotal) + "\n";
    owned += yearOwned;
    total += yearTotal;
  }
  return text + SummaryLine("", "all years", owned, total);
}

std::string SummaryCsv(const std::vector<SetSummary>& summary) {
  std::string text = "year,set,owned,total\n";
  for (const SetSummary& set : summary) {
    text += std::to_string(set.year) + "," + CsvField(SetName(set.setNumber)) + "," +
            std::to_string(set.owned) + "," + std::to_string(set.total) + "\n";
  }
  return text;
}

std::string SummaryJson(const std::vector<SetSummary>& summary) {
  std::string text = "[";
  for (std::size_t i = 0; i < summary.size(); ++i) {
    const SetSummary& set = summary[i];
    text += (i == 0 ? "\n  " : ",\n  ") + std::string("{\"year\": ") + std::to_string(set.year) +
            ", \"set\": " + JsonString(SetName(set.setNumber)) +
            ", \"owned\": " + std::to_string(set.owned) +
            ", \"total\": " + std::to_string(set.total) + "}";
  }
  return text + (summary.empty() ? "]\n" : "\n]\n");
}

// A card owned more than once, named as the collection names it.
struct Spare {
  CardRow card;
  int copies = 0;
  auto Order() const {
    return std::tie(card.year, card.setNumber, card.cardNo, card.lastName, card.firstName);
  }
};

std::vector<Spare> Spares(const LookupCollection& collection) {
  std::vector<Spare> spares;
  for (const auto& [key, copies] : collection.owned.All()) {
    if (copies < 2) continue;
    if (const std::optional<CardRow> row = collection.finder.RowOf(key))
      spares.push_back({*row, copies});
  }
  std::sort(spares.begin(), spares.end(),
            [](const Spare& a, const Spare& b) { return a.Order() < b.Order(); });
  return spares;
}

std::string SparesText(const std::vector<Spare>& spares) {
  std::string text;
  for (const Spare& spare : spares) {
    const CardRow& card = spare.card;
    const int extra = spare.copies - 1;
    text += Padded(SetName(card.setNumber), 16) + std::to_string(card.year) +
            RightAligned(MarkedCardNo(card.cardNo, card.setNumber), 6) +
            RightAligned(std::to_string(extra), 6) + (extra == 1 ? " spare   " : " spares  ") +
            (card.firstName.empty() ? card.lastName : card.firstName + " " + card.lastName) + "\n";
  }
  return text;
}

std::string SparesCsv(const std::vector<Spare>& spares) {
  std::string text = std::string(kChecklistHeader) + ",copies,spares\n";
  for (const Spare& spare : spares) {
    text += RowText(spare.card) + "," + std::to_string(spare.copies) + "," +
            std::to_string(spare.copies - 1) + "\n";
  }
  return text;
}

std::string SparesJson(const std::vector<Spare>& spares) {
  std::string text = "[";
  for (std::size_t i = 0; i < spares.size(); ++i) {
    const CardRow& card = spares[i].card;
    text += (i == 0 ? "\n  " : ",\n  ") + std::string("{\"last_name\": ") +
            JsonString(card.lastName) + ", \"first_name\": " + JsonString(card.firstName) +
            ", \"set\": " + JsonString(SetName(card.setNumber)) +
            ", \"year\": " + std::to_string(card.year) +
            ", \"card\": " + std::to_string(card.cardNo) +
            ", \"copies\": " + std::to_string(spares[i].copies) +
            ", \"spares\": " + std::to_string(spares[i].copies - 1) + "}";
  }
  return text + (spares.empty() ? "]\n" : "\n]\n");
}

}  // namespace

int PrintSummary(const Lookup& lookup, const std::filesystem::path& folder, LookupDatabase& db,
                 const LookupCollection& collection, std::ostream& out, std::ostream& err) {
  const OrFault<std::vector<YearSets>> pairs = ReadCardMfg(db.files);
  if (!pairs) {
    err << FaultLine(folder, pairs.Fault()) << "\n";
    return kLookupNothing;
  }
  const std::vector<SetSummary> summary = SummarizeCollection(db.tables, *pairs, collection.owned);
  switch (lookup.format) {
    case LookupFormat::kText:
      out << SummaryTable(summary);
      break;
    case LookupFormat::kCsv:
      out << SummaryCsv(summary);
      break;
    case LookupFormat::kJson:
      out << SummaryJson(summary);
      break;
  }
  if (!summary.empty()) return kLookupFound;
  err << "vantrel: the card database holds no card sets\n";
  return kLookupNothing;
}

int PrintDuplicates(const Lookup& lookup, const LookupCollection& collection, std::ostream& out,
                    std::ostream& err) {
  const std::vector<Spare> spares = Spares(collection);
  switch (lookup.format) {
    case LookupFormat::kText:
      out << SparesText(spares);
      break;
    case LookupFormat::kCsv:
      out << SparesCsv(spares);
      break;
    case LookupFormat::kJson:
      out << SparesJson(spares);
      break;
  }
  if (!spares.empty()) return kLookupFound;
  err << "vantrel: no card is owned more than once\n";
  return kLookupNothing;
}

}  // namespace vantrel
