#include "widgets/line_editor.h"

#include <string_view>

#include "screen/effects.h"

namespace vantrel {
namespace {

constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kPunctuation = ";: '[]()?!#$%&*<>{}\\";
constexpr std::string_view kNumberSigns = "./-+";

constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kEsc = 27;

}  // namespace

std::string CharacterClass(int charClass) {
  std::string set;
  switch (charClass) {
    case 1:
      set = kLetters;
      break;
    case 2:
      set = kDigits;
      break;
    case 3:
      set.append(kLetters).append(kDigits).append(kPunctuation).append(kNumberSigns);
      break;
    case 4:
      set.append(kDigits).append(kNumberSigns);
      break;
    default:
      break;
  }
  return set;
}

std::string EditLine(Machine& m, int row, int column, int charClass, int maxLength,
                     int minLength) {
  const std::string accepted = CharacterClass(charClass);
  std::string text;
  Console& con = m.console;
  con.Locate(row, column);
  con.ShowCursor(true);
  for (;;) {
    const Key key = m.platform.WaitKey();
    const bool isChar = !key.Extended();
    // Backspace and Left arrow take back the last character; on an empty
    // field they beep and blank the first column.
    if ((isChar && key.ch == kBackspace) || (!isChar && key.scan == scan::kLeft)) {
      int target = column;
      if (con.CursorColumn() > column) {
        target = con.CursorColumn() - 1;
      } else {
        Beep(m);
      }
      con.Locate(row, target);
      con.Print(" ");
      con.Locate(row, target);
      if (!text.empty()) text.pop_back();
      continue;
    }
    if (isChar && key.ch == kEnter && static_cast<int>(text.size()) >= minLength) {
      con.ShowCursor(false);
      return text;
    }
    if (isChar && key.ch == kEsc) {
      con.ShowCursor(false);
      return std::string(1, static_cast<char>(kEsc));
    }
    const bool full = static_cast<int>(text.size()) >= maxLength;
    const bool acceptable =
        isChar && key.ch != 0 && accepted.find(static_cast<char>(key.ch)) != std::string::npos;
    if (full || !acceptable) {
      Beep(m);
      continue;
    }
    const char ch = static_cast<char>(key.ch);
    con.Print(std::string_view(&ch, 1));
    text += ch;
  }
}

}  // namespace vantrel
