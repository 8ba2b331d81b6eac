#include "widgets/line_editor.h"

#include <string_view>
#include <variant>

#include "screen/effects.h"

namespace vantrel {
namespace {

constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kPunctuation = ";:, '[]()?!#$%&*<>{}\\";
constexpr std::string_view kNumberSigns = "./-+";
// Before the end of a text longer than the field: more stands before it.
constexpr char kMoreBefore = '\x11';  // a left-pointing triangle

}  // namespace

// A value outside the enumeration gives an empty set, with which the editor refuses every
// character.
std::string CharacterClass(CharClass charClass) {
  std::string set;
  switch (charClass) {
    case CharClass::kLetters:
      set = kLetters;
      break;
    case CharClass::kDigits:
      set = kDigits;
      break;
    case CharClass::kText:
      set.append(kLetters).append(kDigits).append(kPunctuation).append(kNumberSigns);
      break;
    case CharClass::kNumber:
      // Only the characters are checked, not their order: "1-2./" passes as a number.
      set.append(kDigits).append(kNumberSigns);
      break;
  }
  return set;
}

LineEditor::LineEditor(Machine& m, Position field, const LineEditorOptions& options)
    : m_(m), field_(field), options_(options), accepted_(CharacterClass(options.accepts)) {}

void LineEditor::Begin() {
  m_.console.Locate(field_.row, field_.column);
  m_.console.ShowCursor(true);
}

LineEditor::Outcome LineEditor::HandleKey(Key key) {
  Console& con = m_.console;
  const bool isChar = !key.Extended();
  // Backspace and Left arrow take back the last character; on an empty field
  // they beep and blank the first column.
  if ((isChar && key.ch == kBackspaceKey) || (!isChar && key.scan == scan::kLeft)) {
    if (static_cast<int>(text_.size()) > Width()) {
      text_.pop_back();
      ShowEnd();
      return Outcome::kNone;
    }
    int target = field_.column;
    if (con.CursorColumn() > field_.column) {
      target = con.CursorColumn() - 1;
    } else {
      Beep(m_);
    }
    con.Locate(field_.row, target);
    con.Print(" ");
    con.Locate(field_.row, target);
    if (!text_.empty()) text_.pop_back();
    return Outcome::kNone;
  }
  if (isChar && key.ch == kEnterKey && static_cast<int>(text_.size()) >= options_.minLength) {
    con.ShowCursor(false);
    return Outcome::kEntered;
  }
  if (isChar && key.ch == kEscKey) {
    con.ShowCursor(false);
    return Outcome::kCancelled;
  }
  const bool full = static_cast<int>(text_.size()) >= options_.maxLength;
  const bool leadingBlank = options_.noLeadingBlank && text_.empty() && key.ch == ' ';
  const bool acceptable = isChar && key.ch != 0 && !leadingBlank &&
                          accepted_.find(static_cast<char>(key.ch)) != std::string::npos;
  if (full || !acceptable) {
    Beep(m_);
    return Outcome::kNone;
  }
  const char ch = static_cast<char>(key.ch);
  text_ += ch;
  if (static_cast<int>(text_.size()) > Width()) {
    ShowEnd();
  } else {
    con.Print(std::string_view(&ch, 1));
  }
  return Outcome::kNone;
}

int LineEditor::Width() const { return options_.width > 0 ? options_.width : options_.maxLength; }

// The field's cells from its start: the text, or of a longer one the mark
// and its end; the cursor stands behind it.
void LineEditor::ShowEnd() {
  const auto width = static_cast<std::size_t>(Width());
  std::string shown = text_;
  if (shown.size() > width) shown = kMoreBefore + text_.substr(text_.size() - (width - 1));
  m_.console.Locate(field_.row, field_.column);
  m_.console.Print(shown);
}

LineEditor::Outcome LineEditor::HandleInput(const Input& input) {
  if (const Key* key = std::get_if<Key>(&input)) return HandleKey(*key);
  // The wheel has nothing to scroll in a field: only the right click's Esc
  // is taken.
  const std::optional<Key> key = KeyOfMouse(std::get<MouseEvent>(input));
  if (key == Key::Char(kEscKey)) return HandleKey(*key);
  return Outcome::kNone;
}

// HandleKey has hidden the cursor on both ways out, but what was typed stays on the screen, even
// after Esc.
std::optional<std::string> EditLine(Machine& m, Position field, const LineEditorOptions& options) {
  LineEditor editor(m, field, options);
  editor.Begin();
  for (;;) {
    switch (editor.HandleInput(m.platform.WaitInput())) {
      case LineEditor::Outcome::kEntered:
        return editor.Text();
      case LineEditor::Outcome::kCancelled:
        return std::nullopt;
      case LineEditor::Outcome::kNone:
        break;
    }
  }
}

}  // namespace vantrel
