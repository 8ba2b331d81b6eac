#include "quote.h"

#include "base/terminal_text.h"

namespace vantrel::rookdb {

std::string ClipField(std::string_view text) {
  if (text.size() <= kShownFieldBytes) return TerminalSafe(text);
  std::size_t cut = kShownFieldBytes;
  // Back to the start of a UTF-8 sequence (at most three continuation bytes).
  for (int i = 0; i < 3 && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80; ++i)
    --cut;
  return TerminalSafe(text.substr(0, cut)) + "...";
}

std::string QuoteField(std::string_view text) { return "\"" + ClipField(text) + "\""; }

}  // namespace vantrel::rookdb
