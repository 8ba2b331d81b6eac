#include "base/terminal_text.h"

#include "base/utf8.h"

namespace vantrel {
namespace {

void AppendEscape(std::string& out, unsigned char byte) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0x0F];
}

bool IsControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp < 0xA0); }

}  // namespace

std::string TerminalSafe(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const auto cp = DecodeUtf8At(text, pos);
    if (!cp) {
      AppendEscape(out, static_cast<unsigned char>(text[start]));
      pos = start + 1;
    } else if (IsControl(*cp)) {
      for (std::size_t i = start; i < pos; ++i)
        AppendEscape(out, static_cast<unsigned char>(text[i]));
    } else {
      out.append(text.substr(start, pos - start));
    }
  }
  return out;
}

}  // namespace vantrel
