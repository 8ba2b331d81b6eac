#pragma once
// Code page 437, the PC's character set, and its Unicode glyphs. Control codes
// 1-31 and 127 map to the symbols the PC screen shows for them, so a screen
// byte never becomes a control character on the way to a terminal.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// The glyph of a screen byte; 0 and 255 show as a blank (U+0020 / U+00A0).
char32_t Cp437ToUnicode(std::uint8_t byte);

// The byte whose glyph is `cp`; accepts the printable ASCII range and every
// glyph of the table, nothing else.
std::optional<std::uint8_t> UnicodeToCp437(char32_t cp);

// A close ASCII stand-in for a glyph, for terminals without UTF-8.
char Cp437ToAscii(std::uint8_t byte);

// The glyphs of screen bytes as UTF-8.
std::string Cp437ToUtf8(std::string_view bytes);

}  // namespace vantrel
