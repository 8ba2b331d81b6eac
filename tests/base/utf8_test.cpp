/*
 * Checks strict UTF-8 decoding and, built on the same idea of strictness, the escaping of text for
 * a terminal. Both tests run a table of byte strings, and the name or the expected text tells
 * which row failed.
 */
#include "base/utf8.h"

#include <gtest/gtest.h>

#include "base/terminal_text.h"

namespace vantrel {
namespace {

TEST(Utf8, DecodesOnlyStrictUtf8) {
  struct Case {
    const char* name;
    std::string bytes;
    std::optional<char32_t> cp;  // nothing: refused
  };
  // The refused rows each break one rule. C0 AF would give 2F, which fits in one byte; ED A0 80
  // would give the surrogate D800; F4 90 80 80 would give 110000, one past the last code point.
  const Case cases[] = {
      {"ASCII", "A", U'A'},
      {"two bytes", "\xC3\xA9", U'\u00E9'},
      {"three bytes", "\xE2\x82\xAC", U'\u20AC'},
      {"four bytes", "\xF0\x9F\x98\x80", U'\U0001F600'},
      {"last code point", "\xF4\x8F\xBF\xBF", U'\U0010FFFF'},
      {"overlong two", "\xC0\xAF", std::nullopt},
      {"overlong three", "\xE0\x80\xAF", std::nullopt},
      {"overlong four", "\xF0\x80\x80\xAF", std::nullopt},
      {"surrogate", "\xED\xA0\x80", std::nullopt},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", std::nullopt},
      {"five-byte lead", "\xF8\x88\x80\x80\x80", std::nullopt},
      {"stray continuation", "\x80", std::nullopt},
      {"cut short", "\xE2\x82", std::nullopt},
      {"bad continuation", "\xC3\x41", std::nullopt},
  };
  for (const Case& c : cases) {
    std::size_t pos = 0;
    EXPECT_EQ(DecodeUtf8At(c.bytes, pos), c.cp) << c.name;
    // A decoded character moves pos past all its bytes, 3 for E2 82 AC, while a refused one leaves
    // pos at 0.
    EXPECT_EQ(pos, c.cp ? c.bytes.size() : 0u) << c.name;
    EXPECT_EQ(DecodeUtf8(c.bytes).has_value(), c.cp.has_value()) << c.name;
    if (c.cp) {
      EXPECT_EQ(EncodeUtf8(std::u32string(1, *c.cp)), c.bytes) << c.name;
    }
  }
}

TEST(TerminalSafe, EscapesControlsAndEveryByteThatIsNotStrictUtf8) {
  struct Case {
    std::string text, shown;
  };
  // C2 9B is well-formed but encodes the control U+009B, so both its bytes are escaped; C2 A0,
  // just past the control range, stays.
  const Case cases[] = {
      {"Van Dorrel, Ekko", "Van Dorrel, Ekko"},
      {"Jos\xC3\xA9 \xE2\x82\xAC", "Jos\xC3\xA9 \xE2\x82\xAC"},
      {"a\x1B[2Jb", "a\\x1B[2Jb"},
      {"tab\tnl\ndel\x7F", "tab\\x09nl\\x0Adel\\x7F"},
      {"c1 \xC2\x9B x", "c1 \\xC2\\x9B x"},
      {"\xC2\xA0", "\xC2\xA0"},
      {"bad \xFF", "bad \\xFF"},
      {"overlong \xC0\x9B", "overlong \\xC0\\x9B"},
      {"surrogate \xED\xA0\x80", "surrogate \\xED\\xA0\\x80"},
      {"beyond \xF4\x90\x80\x80", "beyond \\xF4\\x90\\x80\\x80"},
      {"cut \xE2\x82", "cut \\xE2\\x82"},
  };
  for (const Case& c : cases) EXPECT_EQ(TerminalSafe(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace vantrel
