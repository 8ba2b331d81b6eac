#pragma once
// Marking owned cards on the screens: the collection file behind the marks,
// the copies each card of the database has there, the box that says once
// why marking stopped, and where a set's lists are printed.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "cardfile/collection_file.h"
#include "cardfile/records.h"
#include "cards/card_tables.h"
#include "cards/owned_cards.h"
#include "cards/queries.h"
#include "screen/machine.h"
#include "widgets/frame.h"

namespace vantrel {

// The check mark of an owned card (code page 437).
inline constexpr char kOwnedMark = '\xFB';
// On the status rows while a mark waits for another program's change.
inline constexpr std::string_view kWaitingForCollectionNotice =
    "Waiting for the collection file ...";
// On the status rows after the mark that made the collection file, above
// where it is kept.
inline constexpr std::string_view kCollectionMadeNotice =
    "Marked. Your collection is kept in this file:";

// The mark of a card's copies on the screens: a blank for none, the check
// mark for one, the digit for 2 to 9 and "+" for more.
char CopiesMark(int copies);

// A list of a set's cards to print: how the boxes name it ("the want list"
// was not printed; part of the "list" reached the printer), the status rows
// while it waits to be printed, the print job's title and its text.
struct ListPrint {
  std::string_view what;
  std::string_view part;
  StatusTexts help;
  std::string title;
  std::string text;
};
// Prints a list as the registration form is printed: where it was printed
// (a printer's name), or nothing when it was not.
using ListPrinter = std::function<std::optional<std::string>(const ListPrint& list)>;

// A change of one card's copies.
enum class CopiesStep {
  kToggle,  // one copy owned, or none (asked first when there are more)
  kAdd,     // one copy more
  kRemove,  // one copy less
};

class CollectionMarks {
 public:
  // No marking, until Use.
  explicit CollectionMarks(Machine& m) : m_(m) {}

  // Marks through `collection`, already loaded, the cards of `tables`, whose
  // players `readPlayer` reads (while a search has the data files open:
  // Refresh matches the file's rows to the cards then). A
  // set's lists go to `printList` (none: they are not printed). The status
  // rows name the file as `shownPath` after the mark that made it.
  void Use(Collection& collection, const CardTables& tables, PlayerReader readPlayer,
           ListPrinter printList = {}, std::string shownPath = {});

  // False without a collection, and once a change could not be made: the
  // screens are then as without one.
  bool On() const { return owned_.has_value() && on_; }
  // The copies owned of a card, as last read or written.
  int Copies(const CardKey& card) const { return On() ? Owned().Copies(card) : 0; }
  const OwnedCards& Owned() const { return owned_ ? owned_->Owned() : kNoCards; }
  const std::filesystem::path& Path() const { return owned_->File().Path(); }

  bool CanPrint() const { return static_cast<bool>(printList_); }
  std::optional<std::string> Print(const ListPrint& list) const {
    return printList_ ? printList_(list) : std::nullopt;
  }
  // Reads the file again, for the marks another program made meanwhile; a
  // file that cannot be used now is said once and turns marking off.
  void Refresh();
  // Changes the copies of a card by one step; true when they changed. A
  // change that fails leaves the file as it was and says why in a box; a
  // file that cannot be used turns marking off, one change that could not
  // be written does not. A step that cannot be taken (no copy to take off)
  // sounds the refusal tone.
  bool Step(const CardKey& card, CopiesStep step);
  // Whether the status rows show the notice of the file just made, in place
  // of the screen's own texts; once asked, it is the screen's to put them
  // back.
  bool TakeNotice() { return std::exchange(notice_, false); }

 private:
  bool Write(const CardKey& card, const std::function<int(int)>& count, bool adding);

  Machine& m_;
  static inline const OwnedCards kNoCards{};
  std::optional<OwnedCollection> owned_;
  ListPrinter printList_;
  std::string shownPath_;
  bool on_ = true;
  bool notice_ = false;
};

// The box that says why the collection file cannot be used and that marking
// is off; the screen under it comes back when a key closes it.
void CollectionFaultBox(Machine& m, std::string_view faultText);

// Asks whether to take every one of `copies` copies of a card off: true for
// Yes. The screen under the question comes back.
bool ConfirmRemoveCopies(Machine& m, int copies);

}  // namespace vantrel
