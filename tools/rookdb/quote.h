#pragma once
// Text from the files in rookdb's messages: a short, escaped prefix of it, so
// that a hostile field (a 10 MB name, control characters) gives a short line
// that is safe on a terminal.

#include <cstddef>
#include <string>
#include <string_view>

namespace vantrel::rookdb {

// Longer than any real field (a release name, a player's full name), so real
// messages show their fields whole.
inline constexpr std::size_t kShownFieldBytes = 48;

// The first kShownFieldBytes bytes of `text` (cut before a UTF-8 character,
// never inside one), with "..." when that is not all of it, escaped by
// TerminalSafe.
std::string ClipField(std::string_view text);

// ClipField in double quotes.
std::string QuoteField(std::string_view text);

}  // namespace vantrel::rookdb
