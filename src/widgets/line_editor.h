#pragma once
// The one-field, append-only line editor: characters are added and removed at
// the end only, each tested against a character class.

#include <optional>
#include <string>

#include "platform/platform.h"
#include "screen/machine.h"
#include "screen/screen_values.h"

namespace vantrel {

enum class CharClass {
  kLetters = 1,
  kDigits = 2,
  kText = 3,    // letters, digits, blank and common punctuation
  kNumber = 4,  // digits and "./-+"
};

// The characters of a class; any other value has none.
std::string CharacterClass(CharClass charClass);

struct LineEditorOptions {
  CharClass accepts = CharClass::kText;
  int maxLength = 0;
  int minLength = 0;  // Enter is refused on a shorter text
  // A blank is refused in an empty field: the text cannot begin with one.
  bool noLeadingBlank = false;
  // The characters the field shows (0: maxLength); a longer text shows its
  // end, behind a mark that more stands before it.
  int width = 0;
};

// The field's state and the keys that edit it. Accepted characters are
// echoed at the cursor in the current console colours; every refused key
// beeps.
class LineEditor {
 public:
  enum class Outcome { kNone, kEntered, kCancelled };

  LineEditor(Machine& m, Position field, const LineEditorOptions& options);

  // Puts the visible cursor at the start of the field.
  void Begin();
  Outcome HandleKey(Key key);
  // One input: a key as HandleKey takes it; a right click leaves as Esc
  // does, and any other mouse event does nothing.
  Outcome HandleInput(const Input& input);
  const std::string& Text() const { return text_; }

 private:
  int Width() const;
  void ShowEnd();

  Machine& m_;
  Position field_;
  LineEditorOptions options_;
  std::string accepted_;
  std::string text_;
};

// Reads the field at `field`. Returns the text on Enter (once it has at least
// minLength characters), nothing on Esc. The cursor shows only while the
// field is being edited.
std::optional<std::string> EditLine(Machine& m, Position field, const LineEditorOptions& options);

}  // namespace vantrel
