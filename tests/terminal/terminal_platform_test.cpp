// The terminal host on a pseudo-terminal: what it writes and how it reads.

#include "terminal/terminal_platform.h"

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include <curses.h>

#include "terminal/terminal_host.h"
#include "terminal/terminal_keys.h"
#include "terminal/terminal_signals.h"
#include "testing/pty_capture.h"

namespace vantrel {
namespace {

class TerminalPlatformTest : public ::testing::Test {
 protected:
  void TearDown() override {
    std::setlocale(LC_ALL, "C");
    unsetenv("ESCDELAY");
  }

  // A host on the capture's terminal; the locale decides UTF-8.
  std::unique_ptr<TerminalPlatform> Open(const char* locale = "C.UTF-8",
                                         const char* type = "xterm-256color",
                                         TerminalChoices choices = {}) {
    if (std::setlocale(LC_ALL, locale) == nullptr) return nullptr;
    auto host = std::make_unique<TerminalPlatform>(
        TerminalPlatform::Options{pty.TerminalFd(), pty.TerminalFd(), type, choices});
    host->Attach(display);
    return host;
  }

  void Fill(std::uint8_t ch, std::uint8_t attr) {
    for (int i = 0; i < kScreenBytes; i += 2) {
      display.bytes[i] = ch;
      display.bytes[i + 1] = attr;
    }
  }
  void Set(int row, int column, std::uint8_t ch, std::uint8_t attr) {
    const int at = ((row - 1) * kColumns + column - 1) * 2;
    display.bytes[at] = ch;
    display.bytes[at + 1] = attr;
  }

  PtyCapture pty{80, 25};
  DisplayMemory display;
};

// Decodes UTF-8; code points of malformed bytes are returned as 0xFFFD.
std::u32string DecodeUtf8(const std::string& bytes) {
  std::u32string out;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= bytes.size() + (extra == 0 ? 1 : 0)) {
      out += U'\uFFFD';
      ++i;
      continue;
    }
    char32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k)
      cp = cp << 6 | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
    out += cp;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

// Control characters a terminal program legitimately sends: escape
// sequences, cursor motion, and the shifts into the line-drawing set.
bool AllowedControl(char32_t c) {
  return c == 0x1B || c == '\r' || c == '\n' || c == '\b' || c == '\t' || c == 0x0E || c == 0x0F;
}

void ExpectNoStrayControls(const std::u32string& text) {
  for (char32_t c : text) {
    const bool control = c < 0x20 || (c >= 0x7F && c < 0xA0);
    if (control) {
      EXPECT_TRUE(AllowedControl(c)) << "control character " << std::hex << std::uint32_t{c};
    }
  }
}

TEST_F(TerminalPlatformTest, NoScreenByteReachesTheTerminalAsAControlCharacter) {
  for (const char* locale : {"C.UTF-8", "C"}) {
    auto host = Open(locale);
    ASSERT_TRUE(host) << locale;
    for (int i = 0; i < 256; ++i) Set(1 + i / 80, 1 + i % 80, static_cast<std::uint8_t>(i), 0x1E);
    host->Present();
    const std::string out = pty.Take();
    host.reset();
    pty.Take();
    if (std::string(locale) == "C") {
      for (char c : out) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << "without UTF-8";
    }
    const std::u32string text = DecodeUtf8(out);
    EXPECT_EQ(text.find(U'\uFFFD'), std::u32string::npos) << locale;
    ExpectNoStrayControls(text);
    if (std::string(locale) == "C.UTF-8") {
      EXPECT_NE(text.find(U"\u263A\u263B\u2665"), std::u32string::npos);  // bytes 1-3
      EXPECT_NE(text.find(U"\u2302"), std::u32string::npos);              // byte 127
    }
  }
}

TEST_F(TerminalPlatformTest, OnlyChangedCellsAreSent) {
  auto host = Open();
  ASSERT_TRUE(host);
  Fill(0xB0, 0x17);
  host->Present();
  const std::size_t full = pty.Take().size();
  host->Present();
  const std::size_t unchanged = pty.Take().size();
  Set(12, 40, 'A', 0x4E);
  host->Present();
  const std::string one = pty.Take();
  EXPECT_GT(full, 2000u);
  EXPECT_LT(unchanged, 16u);
  EXPECT_LT(one.size(), 64u) << one;
  EXPECT_NE(one.find('A'), std::string::npos);
}

TEST_F(TerminalPlatformTest, GivesTheTerminalBack) {
  termios before{};
  ASSERT_EQ(tcgetattr(pty.TerminalFd(), &before), 0);
  {
    auto host = Open();
    ASSERT_TRUE(host);
    termios during{};
    tcgetattr(pty.TerminalFd(), &during);
    EXPECT_EQ(during.c_lflag & (ICANON | ECHO), 0u);
    host->Present();
  }
  termios after{};
  tcgetattr(pty.TerminalFd(), &after);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  const std::string out = pty.Take();
  EXPECT_NE(out.find("\x1b[?1049l"), std::string::npos) << "leaves the alternate screen";
  EXPECT_NE(out.find("\x1b[?25h"), std::string::npos) << "shows the cursor";
}

// The next key the host gives, or nothing when none comes within five seconds.
std::optional<Key> NextKey(TerminalPlatform& host) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (;;) {
    if (auto key = host.PollKey()) return key;
    if (std::chrono::steady_clock::now() >= end) return std::nullopt;
    host.Idle(0.05);
  }
}

// The bytes as the test writes them, escapes visible.
std::string Visible(std::string_view bytes) {
  std::string out;
  for (char c : bytes) out += c == '\x1b' ? std::string("ESC") : std::string(1, c);
  return out;
}

// A terminal without an alternate screen is cleared at the end, so that the
// program's last screen does not stay around the shell's prompt; one with an
// alternate screen is not. Padding notation is for delays, never sent.
TEST_F(TerminalPlatformTest, WithoutAnAlternateScreenTheEndClearsTheTerminal) {
  struct Case {
    const char* type;
    bool cleared;
  };
  for (const Case c : {Case{"vt100", true}, Case{"linux", true}, Case{"xterm-256color", false}}) {
    {
      auto host = Open("C.UTF-8", c.type);
      ASSERT_TRUE(host);
      Fill('x', 0x07);
      host->Present();
      pty.Take();
    }
    const std::string out = pty.Take();
    EXPECT_EQ(out.ends_with("\x1b[H\x1b[J"), c.cleared) << c.type << ": " << Visible(out);
    EXPECT_EQ(out.find("$<"), std::string::npos) << c.type << ": " << Visible(out);
  }
}

TEST_F(TerminalPlatformTest, DecodesTypedKeys) {
  auto host = Open();
  ASSERT_TRUE(host);
  const Key unknown = Key::Ext(kScanUnknownKey);
  struct Case {
    const char* typed;
    std::vector<Key> expected;
  };
  // xterm's sequences with the keypad in application mode.
  const Case cases[] = {
      {"\x1bOA", {Key::Ext(72)}},
      {"\x1bOB", {Key::Ext(80)}},
      {"\x1bOH", {Key::Ext(71)}},
      {"\x1b[5~", {Key::Ext(73)}},
      {"\x1b[3~", {Key::Ext(83)}},
      {"\x1bOP", {Key::Ext(59)}},
      {"\x1b[21~", {Key::Ext(68)}},
      {"\x1b[24~", {Key::Ext(134)}},
      // The cursor keys in the form of the other cursor mode, which the
      // description does not list.
      {"\x1b[A", {Key::Ext(72)}},
      {"\x1b[D", {Key::Ext(75)}},
      {"\x1b[H", {Key::Ext(71)}},
      {"\x1b[F", {Key::Ext(79)}},
      {"a", {Key::Char('a')}},
      {"xy", {Key::Char('x'), Key::Char('y')}},
      {"\xc3\xa9", {Key::Char(130)}},
      {"\xe2\x82\xac", {unknown}},
      {"\x7f", {Key::Char(8)}},
      {"\r", {Key::Char(13)}},
      {"\t", {Key::Char(9)}},
      {"\x1b", {Key::Char(27)}},
      // Ctrl and Alt with a cursor key give the PC's codes; Shift, or two
      // modifiers, one key that no screen takes.
      {"\x1b[1;5D", {Key::Ext(115)}},
      {"\x1b[1;5A", {Key::Ext(141)}},
      {"\x1b[5;5~", {Key::Ext(132)}},
      {"\x1b[1;3B", {Key::Ext(160)}},
      {"\x1b[1;2A", {unknown}},
      {"\x1b[1;2D", {unknown}},
      {"\x1b[1;6C", {unknown}},
      {"\x1b[1;2P", {unknown}},  // Shift+F1, F13 to the terminal
      {"\x1bOE", {unknown}},     // the keypad's centre
      // Esc with what the terminal sends along with it is one key: Alt with
      // that key, or an escape sequence the terminal description lacks.
      {"\0331", {Key::Ext(120)}},
      {"\033b", {Key::Ext(48)}},
      {"\033B", {Key::Ext(48)}},
      {"\x1bO", {Key::Ext(24)}},
      {"\x1b\xc3\xa9", {unknown}},
      {"\x1b\x01", {unknown}},
      {"\x1b\x1b", {unknown}},
      {"a\033bc", {Key::Char('a'), Key::Ext(48), Key::Char('c')}},
      {"\x1b[1;9X", {unknown}},
      {"\x1b[99~q", {unknown, Key::Char('q')}},
      {"\x1b[", {unknown}},
      {"\x1bOz", {unknown}},
      {"\x1bO2Q", {unknown}},
      {"\x1b\x1b[A", {unknown}},  // Alt+Up from terminals that prefix the key with Esc
      {"\x1b[<0;12;5M", {}},      // a mouse report: a mouse event, which is no key
  };
  for (const Case& c : cases) {
    pty.Type(c.typed);
    std::vector<Key> got;
    while (got.size() < c.expected.size()) {
      const std::optional<Key> key = NextKey(*host);
      if (!key) break;
      got.push_back(*key);
    }
    EXPECT_EQ(got, c.expected) << "typed " << Visible(c.typed);
    // Nothing more came of it.
    pty.Type("\r");
    EXPECT_EQ(NextKey(*host), Key::Char(13)) << "after " << Visible(c.typed);
  }
  // Esc, and a key typed after the Esc was taken: two keys.
  pty.Type("\x1b");
  EXPECT_EQ(NextKey(*host), Key::Char(27));
  pty.Type("b");
  EXPECT_EQ(NextKey(*host), Key::Char('b'));
  EXPECT_EQ(host->PollKey(), std::nullopt);
}

// The user's ESCDELAY stands when it is a number of milliseconds; otherwise
// an Esc waits 25 ms for the rest of a sequence.
TEST_F(TerminalPlatformTest, EscDelayComesFromTheEnvironment) {
  struct Case {
    const char* value;  // null: unset
    int expected;
  };
  const Case cases[] = {
      {nullptr, 25}, {"300", 300}, {"0", 0}, {"", 25}, {"abc", 25}, {"-5", 25}, {"40ms", 25},
  };
  for (const Case& c : cases) {
    if (c.value) {
      setenv("ESCDELAY", c.value, 1);
    } else {
      unsetenv("ESCDELAY");
    }
    auto host = Open();
    ASSERT_TRUE(host);
    EXPECT_EQ(host->EscDelayMs(), c.expected) << (c.value ? c.value : "unset");
    host.reset();
    pty.Take();
  }
}

// Within ESCDELAY after an Esc that came alone, the rest of a key's sequence
// joins it; a key typed then does not.
TEST_F(TerminalPlatformTest, EscWaitsForTheRestOfASequence) {
  setenv("ESCDELAY", "1000", 1);
  auto host = Open();
  ASSERT_TRUE(host);
  struct Case {
    const char* later;
    std::vector<Key> expected;
  };
  const Case cases[] = {
      {"OA", {Key::Ext(72)}},
      {"[1;5D", {Key::Ext(115)}},
      {"b", {Key::Char(27), Key::Char('b')}},
      {"\x1b", {Key::Char(27), Key::Char(27)}},
  };
  for (const Case& c : cases) {
    pty.Type("\x1b");
    std::thread typist([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      pty.Type(c.later);
    });
    std::vector<Key> got;
    while (got.size() < c.expected.size()) {
      const std::optional<Key> key = NextKey(*host);
      if (!key) break;
      got.push_back(*key);
    }
    typist.join();
    EXPECT_EQ(got, c.expected) << "ESC, then " << Visible(c.later);
  }
}

TEST_F(TerminalPlatformTest, IdleEndsWhenAKeyArrives) {
  auto host = Open();
  ASSERT_TRUE(host);
  std::thread typist([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    pty.Type("k");
  });
  const auto start = std::chrono::steady_clock::now();
  host->Idle(30.0);
  const auto waited = std::chrono::steady_clock::now() - start;
  typist.join();
  EXPECT_LT(waited, std::chrono::seconds(10));
  EXPECT_EQ(host->PollKey(), Key::Char('k'));
}

TEST_F(TerminalPlatformTest, IdleSleepsOnWhenTheKeyWasAlreadyWaiting) {
  auto host = Open();
  ASSERT_TRUE(host);
  pty.Type("k");
  EXPECT_EQ(host->WaitKey(), Key::Char('k'));
  pty.Type("a");
  ASSERT_TRUE(host->PollKey());  // reads the input, so nothing new is left
  pty.Type("b");
  host->PollKey();
  const auto start = std::chrono::steady_clock::now();
  pty.Type("c");
  host->Idle(0.0);  // reads "c" into the queue
  host->Idle(0.2);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(190));
  EXPECT_EQ(host->PollKey(), Key::Char('c'));
}

TEST_F(TerminalPlatformTest, SmallTerminalShowsANoticeUntilLargeEnough) {
  pty.Resize(60, 20);
  auto host = Open();
  ASSERT_TRUE(host);
  Fill('Z', 0x07);
  host->Present();
  std::string out = pty.Take();
  EXPECT_NE(out.find("needs 80 x 24, this terminal is 60 x 20"), std::string::npos) << out;
  EXPECT_EQ(out.find('Z'), std::string::npos);
  // Keys typed while the screen cannot be seen are dropped.
  pty.Type("x");
  host->Idle(0.05);
  pty.Resize(100, 30);
  host->Present();
  out = pty.Take();
  EXPECT_NE(out.find("ZZZZ"), std::string::npos);
  EXPECT_EQ(host->PollKey(), std::nullopt);
}

// While the notice shows, q and Esc end the program as a user's quit would,
// and Ctrl-C as SIGINT does; any other key is dropped.
TEST_F(TerminalPlatformTest, TheNoticeSaysHowToLeaveAndItsKeysLeave) {
  struct Case {
    const char* typed;
    int signal;  // 0: the user's quit
  };
  for (const Case c : {Case{"q", 0}, Case{"Q", 0}, Case{"\x1b", 0}, Case{"\x03", SIGINT}}) {
    pty.Resize(60, 20);
    auto host = Open();
    ASSERT_TRUE(host);
    host->Present();
    EXPECT_NE(pty.Take().find("press q to quit"), std::string::npos);
    pty.Type("x");
    pty.Type(c.typed);
    int ended = -1;
    try {
      host->Idle(5.0);
      host->PollKey();
    } catch (const QuitAtSizeNotice&) {
      ended = 0;
    } catch (const TerminalClosed& closed) {
      ended = closed.signal;
    }
    EXPECT_EQ(ended, c.signal) << Visible(c.typed);
    host.reset();
    pty.Take();
  }
}

// Mouse reports are asked for where the user wants them and the terminal
// description declares a mouse, and turned off at the end.
TEST_F(TerminalPlatformTest, MouseReportsOnlyWhereWantedAndOffAtTheEnd) {
  struct Case {
    const char* type;
    bool wanted;
    bool on;
  };
  for (const Case c : {Case{"xterm-256color", true, true}, Case{"xterm-256color", false, false},
                       Case{"vt100", true, false}}) {
    auto host = Open("C.UTF-8", c.type, {.mouse = c.wanted});
    ASSERT_TRUE(host);
    host->Present();
    EXPECT_EQ(host->Mouse(), c.on) << c.type;
    const std::string started = pty.Take();
    EXPECT_EQ(started.find(kMouseOn) != std::string::npos, c.on) << c.type << Visible(started);
    host.reset();
    const std::string ended = pty.Take();
    EXPECT_EQ(ended.find(kMouseOff) != std::string::npos, c.on) << c.type << Visible(ended);
    EXPECT_EQ(ended.find(kMouseOn), std::string::npos) << c.type;
  }
}

// A mouse event is an input of its own, at the cell of the screen under it
// wherever the screen stands; outside the screen it is nothing. A wait for
// a key lets mouse events pass. (Ncurses takes the start of a whole report
// for xterm's mouse key; the host joins the rest to it.)
TEST_F(TerminalPlatformTest, MouseEventsAtTheirCellOfTheScreen) {
  pty.Resize(120, 40);  // the screen 20 columns and 7 rows in
  auto host = Open("C.UTF-8", "xterm-256color", {.mouse = true});
  ASSERT_TRUE(host);
  host->Present();
  pty.Take();
  struct Case {
    const char* typed;
    std::optional<MouseEvent> event;
  };
  const Case cases[] = {
      {"\x1b[<0;21;8M", MouseEvent{.button = MouseButton::kLeft, .row = 1, .column = 1}},
      {"\x1b[<2;100;32m",
       MouseEvent{.button = MouseButton::kRight, .released = true, .row = 25, .column = 80}},
      {"\x1b[<65;50;20M", MouseEvent{.button = MouseButton::kWheelDown, .row = 13, .column = 30}},
      {"\x1b[<0;20;8M", std::nullopt},
      {"\x1b[<0;101;8M", std::nullopt},
      {"\x1b[<0;21;7M", std::nullopt},
      {"\x1b[<0;21;33M", std::nullopt},
  };
  for (const Case& c : cases) {
    pty.Type(c.typed);
    pty.Type("k");
    std::vector<Input> got;
    for (int tries = 0; tries < 200 && (got.empty() || got.back() != Input{Key::Char('k')});
         ++tries) {
      host->Idle(0.01);
      while (const std::optional<Input> input = host->PollInput()) got.push_back(*input);
    }
    std::vector<Input> expected;
    if (c.event) expected.emplace_back(*c.event);
    expected.emplace_back(Key::Char('k'));
    EXPECT_EQ(got, expected) << Visible(c.typed);
  }
  pty.Type("\x1b[<0;50;20M\x1b[<0;50;20mz");
  EXPECT_EQ(host->WaitKey(), Key::Char('z'));
}

// A terminal without SGR reports sends X10's. Where the description names
// that form for the mouse key (tmux's), ncurses takes the report's start for
// it; where it names SGR's (xterm's), it gives the report as characters.
// Either way the report is a mouse event at its cell of the screen, its
// release, read apart, is of the button pressed, and no character of it is a
// key, not even a byte from 128 up, which is no character in the locale.
TEST_F(TerminalPlatformTest, X10MouseReportsOnEitherDescription) {
  using enum MouseButton;
  pty.Resize(120, 40);  // the screen 20 columns and 7 rows in
  for (const auto& [locale, type] :
       {std::pair{"C.UTF-8", "tmux-256color"}, std::pair{"C.UTF-8", "xterm-256color"},
        std::pair{"C", "tmux-256color"}}) {
    auto host = Open(locale, type, {.mouse = true});
    ASSERT_TRUE(host) << type;
    host->Present();
    pty.Take();
    struct Case {
      const char* typed;
      std::optional<MouseEvent> event;
    };
    const Case cases[] = {
        {"\x1b[M P,", MouseEvent{.button = kLeft, .row = 5, .column = 28}},
        {"\x1b[M#P,", MouseEvent{.button = kLeft, .released = true, .row = 5, .column = 28}},
        {"\x1b[M\"5(", MouseEvent{.button = kRight, .row = 1, .column = 1}},
        {"\x1b[M#5(", MouseEvent{.button = kRight, .released = true, .row = 1, .column = 1}},
        {"\x1b[MaR4", MouseEvent{.button = kWheelDown, .row = 13, .column = 30}},
        {"\x1b[32;21;8M", MouseEvent{.button = kLeft, .row = 1, .column = 1}},
        {"\x1b[M 4(", std::nullopt},  // beside the screen
        {"\x1b[M \x82,", MouseEvent{.button = kLeft, .row = 5, .column = 78}},
    };
    for (const Case& c : cases) {
      pty.Type(c.typed);
      std::vector<Input> got;
      host->Idle(0.05);
      pty.Type("k");
      for (int tries = 0; tries < 200 && (got.empty() || got.back() != Input{Key::Char('k')});
           ++tries) {
        while (const std::optional<Input> input = host->PollInput()) got.push_back(*input);
        host->Idle(0.01);
      }
      std::vector<Input> expected;
      if (c.event) expected.emplace_back(*c.event);
      expected.emplace_back(Key::Char('k'));
      EXPECT_EQ(got, expected) << locale << ", " << type << ": " << Visible(c.typed);
    }
  }
}

// A signal sent while the host waits wakes it at once: SIGWINCH repaints,
// SIGTERM ends the wait with TerminalClosed.
TEST_F(TerminalPlatformTest, SignalsWakeTheWait) {
  SignalRelay relay;
  auto host = Open();
  ASSERT_TRUE(host);
  Fill('Z', 0x07);
  host->Present();
  pty.Take();
  std::thread sender([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    pty.Resize(60, 10);
    kill(getpid(), SIGWINCH);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    kill(getpid(), SIGTERM);
  });
  int ended = 0;
  try {
    host->WaitKey();
  } catch (const TerminalClosed& closed) {
    ended = closed.signal;
  }
  sender.join();
  EXPECT_EQ(ended, SIGTERM);
  EXPECT_NE(pty.Take().find("this terminal is 60 x 10"), std::string::npos);
  // It stays ended: every later wait says so too.
  EXPECT_THROW(host->Idle(0.01), TerminalClosed);
  EXPECT_THROW(host->PollKey(), TerminalClosed);
}

// A screen without runs of one character, so that a repaint sends every
// cell, and the text of one of its rows.
void FillDistinct(DisplayMemory& display) {
  for (int i = 0; i < kScreenBytes; i += 2) {
    display.bytes[i] = static_cast<std::uint8_t>('A' + i / 2 % 23);
    display.bytes[i + 1] = 0x1E;
  }
}
std::string DistinctRow(int row) {
  std::string text;
  for (int c = 0; c < kColumns; ++c)
    text += static_cast<char>('A' + ((row - 1) * kColumns + c) % 23);
  return text;
}

// Collects the terminal's output until it holds `text`, for up to ten seconds.
bool WaitForOutput(PtyCapture& pty, std::string& out, std::string_view text) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (out.find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    out += pty.Take();
  }
  return true;
}

// The program's next change of state (waitpid's status), or -1 when it
// has none within ten seconds.
int WaitChild(pid_t pid) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG | WUNTRACED) == 0) {
    if (std::chrono::steady_clock::now() >= end) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return status;
}

// The screen demo (a program on the terminal host) on the capture's terminal,
// in a process group of its own; with `orphaned`, in a session of its own
// too, so that the group is orphaned. Its signals take their default
// actions, but `ignored`, which it inherits as the test set it. It is killed
// if the test leaves it running.
class DemoProcess {
 public:
  DemoProcess(const PtyCapture& pty, bool orphaned, int ignored = 0) {
    std::string program = std::string(VANTREL_BINARY_DIR) + "/tests/vantrel_screen_demo";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    for (int fd : {0, 1, 2}) posix_spawn_file_actions_adddup2(&files, pty.TerminalFd(), fd);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Stops, continues and the rest as they are by default, whatever the
    // tests inherited.
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int sig = 1; sig < NSIG; ++sig) {
      if (sig != ignored && sig != SIGKILL && sig != SIGSTOP) sigaddset(&defaults, sig);
    }
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(
        &attributes, static_cast<short>(POSIX_SPAWN_SETSIGDEF |
                                        (orphaned ? POSIX_SPAWN_SETSID : POSIX_SPAWN_SETPGROUP)));
    posix_spawnattr_setpgroup(&attributes, 0);
    // A fatal signal leaves no core file behind.
    rlimit core{};
    getrlimit(RLIMIT_CORE, &core);
    const rlimit noCore{0, core.rlim_max};
    setrlimit(RLIMIT_CORE, &noCore);
    char* argv[] = {program.data(), nullptr};
    char term[] = "TERM=xterm-256color";
    char locale[] = "LC_ALL=C.UTF-8";
    char* envp[] = {term, locale, nullptr};
    if (posix_spawn(&pid_, program.c_str(), &files, &attributes, argv, envp) != 0) pid_ = -1;
    setrlimit(RLIMIT_CORE, &core);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
  }
  ~DemoProcess() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  DemoProcess(const DemoProcess&) = delete;
  DemoProcess& operator=(const DemoProcess&) = delete;

  pid_t Pid() const { return pid_; }
  // Its next change of state; once it has ended, there is nothing to kill.
  int Wait() {
    const int status = WaitChild(pid_);
    if (status != -1 && !WIFSTOPPED(status)) pid_ = -1;
    return status;
  }

 private:
  pid_t pid_ = -1;
};

constexpr std::string_view kDemoTitle = "Screen demo: press keys, Esc ends";

bool SameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::equal(a.c_cc, a.c_cc + NCCS, b.c_cc);
}

// Ctrl-Z: the terminal as it was before the program (settings, main screen,
// cursor, cursor keys), the process stopped; once continued, the program
// takes the terminal again, draws the whole screen, reads keys (Ctrl-Z was
// none), and a fatal signal gives the terminal back once more.
TEST_F(TerminalPlatformTest, CtrlZStopsWithTheTerminalGivenBack) {
  termios before{};
  ASSERT_EQ(tcgetattr(pty.TerminalFd(), &before), 0);
  DemoProcess demo(pty, false);
  ASSERT_GT(demo.Pid(), 0);
  std::string out;
  ASSERT_TRUE(WaitForOutput(pty, out, kDemoTitle));
  out.clear();
  pty.Type("\x1a");
  int status = demo.Wait();
  ASSERT_TRUE(status != -1 && WIFSTOPPED(status)) << "status " << status;
  EXPECT_EQ(WSTOPSIG(status), SIGTSTP);
  termios stopped{};
  tcgetattr(pty.TerminalFd(), &stopped);
  EXPECT_TRUE(SameSettings(stopped, before));
  out += pty.Take();
  EXPECT_NE(out.find("\x1b[?1049l"), std::string::npos) << "leaves the alternate screen";
  EXPECT_NE(out.find("\x1b[?25h"), std::string::npos) << "shows the cursor";
  EXPECT_NE(out.find("\x1b[?1l"), std::string::npos) << "cursor keys in normal mode";
  EXPECT_NE(out.find(kMouseOff), std::string::npos) << "the mouse reports off";

  out.clear();
  kill(demo.Pid(), SIGCONT);
  EXPECT_TRUE(WaitForOutput(pty, out, kDemoTitle));
  EXPECT_NE(out.find("\x1b[?1049h"), std::string::npos) << "the alternate screen again";
  EXPECT_NE(out.find(kMouseOn), std::string::npos) << "the mouse reports on again";
  pty.Type("a");
  EXPECT_TRUE(WaitForOutput(pty, out, "Key #1: 97"));
  termios running{};
  tcgetattr(pty.TerminalFd(), &running);
  EXPECT_EQ(running.c_lflag & (ICANON | ECHO), 0u);

  out.clear();
  kill(demo.Pid(), SIGQUIT);
  status = demo.Wait();
  ASSERT_TRUE(status != -1 && WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(WTERMSIG(status), SIGQUIT);
  termios after{};
  tcgetattr(pty.TerminalFd(), &after);
  EXPECT_TRUE(SameSettings(after, before));
  out += pty.Take();
  EXPECT_NE(out.find("\x1b[?1049l"), std::string::npos) << "leaves the alternate screen";
  EXPECT_NE(out.find(kMouseOff), std::string::npos) << "the mouse reports off";
}

// Every signal whose default action ends a process ends the program by that
// same signal, with the terminal as it was before it first: its settings,
// the main screen, the cursor shown, the cursor keys in normal mode, the
// mouse reports off. A signal that whoever started the program ignores stays
// ignored.
TEST_F(TerminalPlatformTest, SignalsThatEndTheProgramGiveTheTerminalBackFirst) {
  termios before{};
  ASSERT_EQ(tcgetattr(pty.TerminalFd(), &before), 0);
  const int signals[] = {SIGTERM, SIGHUP,  SIGINT,  SIGPIPE,   SIGALRM,  SIGUSR1, SIGUSR2,
                         SIGXFSZ, SIGXCPU, SIGPROF, SIGVTALRM, SIGIO,    SIGPWR,  SIGSTKFLT,
                         SIGTRAP, SIGSYS,  SIGSEGV, SIGQUIT,   SIGRTMIN, SIGRTMAX};
  for (int sig : signals) {
    const std::string name = sigabbrev_np(sig) ? sigabbrev_np(sig) : std::to_string(sig);
    DemoProcess demo(pty, false);
    ASSERT_GT(demo.Pid(), 0);
    std::string out;
    ASSERT_TRUE(WaitForOutput(pty, out, kDemoTitle)) << name;
    out.clear();
    kill(demo.Pid(), sig);
    const int status = demo.Wait();
    ASSERT_NE(status, -1) << name << ": still running";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << name << ": status " << status;
    termios after{};
    tcgetattr(pty.TerminalFd(), &after);
    EXPECT_TRUE(SameSettings(after, before)) << name;
    out += pty.Take();
    EXPECT_NE(out.find("\x1b[?1049l"), std::string::npos) << name << ": the alternate screen";
    EXPECT_NE(out.find("\x1b[?25h"), std::string::npos) << name << ": the cursor";
    EXPECT_NE(out.find("\x1b[?1l"), std::string::npos) << name << ": the cursor keys";
    EXPECT_NE(out.find(kMouseOff), std::string::npos) << name << ": the mouse reports";
    // The next case starts from the same settings, whatever this one left.
    tcsetattr(pty.TerminalFd(), TCSANOW, &before);
  }

  // Ignored before the program starts: still running after it, and a key
  // still reaches it.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction saved {};
  sigaction(SIGUSR1, &ignore, &saved);
  DemoProcess demo(pty, false, SIGUSR1);
  sigaction(SIGUSR1, &saved, nullptr);
  ASSERT_GT(demo.Pid(), 0);
  std::string out;
  ASSERT_TRUE(WaitForOutput(pty, out, kDemoTitle));
  kill(demo.Pid(), SIGUSR1);
  pty.Type("a");
  EXPECT_TRUE(WaitForOutput(pty, out, "Key #1: 97"));
  kill(demo.Pid(), SIGTERM);
  const int status = demo.Wait();
  ASSERT_TRUE(status != -1 && WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

// Running out of memory, and an exception no code may catch: the terminal
// as it was before the program (mouse reports off), and then one line that
// says why it ended.
TEST_F(TerminalPlatformTest, FailuresGiveTheTerminalBackAndSayWhy) {
  struct Case {
    const char* key;
    std::string_view line;
    int signal;  // 0: exit status 1
  };
  const Case cases[] = {
      {"M", kOutOfMemoryLine.substr(0, kOutOfMemoryLine.size() - 1), 0},
      {"T", "vantrel: stopped by an unexpected error", SIGABRT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    termios before{};
    ASSERT_EQ(tcgetattr(pty.TerminalFd(), &before), 0);
    DemoProcess demo(pty, false);
    ASSERT_GT(demo.Pid(), 0);
    std::string out;
    ASSERT_TRUE(WaitForOutput(pty, out, kDemoTitle));
    out.clear();
    pty.Type(c.key);
    const int status = demo.Wait();
    ASSERT_NE(status, -1);
    if (c.signal == 0) {
      ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
      EXPECT_EQ(WEXITSTATUS(status), 1);
    } else {
      ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
      EXPECT_EQ(WTERMSIG(status), c.signal);
    }
    termios after{};
    tcgetattr(pty.TerminalFd(), &after);
    EXPECT_TRUE(SameSettings(after, before));
    out += pty.Take();
    const auto restored = out.find("\x1b[?1049l");
    const auto said = out.find(c.line);
    ASSERT_NE(restored, std::string::npos) << "leaves the alternate screen";
    EXPECT_NE(out.find(kMouseOff), std::string::npos) << "the mouse reports off";
    ASSERT_NE(said, std::string::npos) << Visible(out);
    EXPECT_GT(said, restored) << "said after the terminal was given back";
    EXPECT_EQ(out.find("Key #"), std::string::npos) << "the key did nothing else";
  }
}

// In an orphaned process group a stop does not happen: the program takes
// the terminal back at once and reads on.
TEST_F(TerminalPlatformTest, CtrlZInAnOrphanedProcessGroupCarriesOn) {
  DemoProcess demo(pty, true);
  ASSERT_GT(demo.Pid(), 0);
  std::string out;
  ASSERT_TRUE(WaitForOutput(pty, out, kDemoTitle));
  out.clear();
  pty.Type("\x1a");
  EXPECT_TRUE(WaitForOutput(pty, out, "\x1b[?1049l"));
  EXPECT_TRUE(WaitForOutput(pty, out, kDemoTitle));
  pty.Type("a");
  EXPECT_TRUE(WaitForOutput(pty, out, "Key #1: 97"));
  pty.Type("\x1b");
  const int status = demo.Wait();
  ASSERT_TRUE(status != -1 && WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A SIGCONT (after a SIGSTOP, which cannot be caught) draws the whole screen
// again: while the process stood, the terminal was anyone's.
TEST_F(TerminalPlatformTest, ContinueRepaints) {
  SignalRelay relay;
  auto host = Open();
  ASSERT_TRUE(host);
  FillDistinct(display);
  host->Present();
  pty.Take();
  std::thread sender([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    kill(getpid(), SIGCONT);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    pty.Type("k");
  });
  EXPECT_EQ(host->WaitKey(), Key::Char('k'));
  sender.join();
  EXPECT_NE(pty.Take().find(DistinctRow(12)), std::string::npos);
}

TEST_F(TerminalPlatformTest, TonesRingTheBellOncePerBurst) {
  struct Case {
    const char* type;
    std::string expected;
  };
  const Case cases[] = {
      {"xterm-256color", "\a"},
      // The Linux console takes the pitch and length first.
      {"linux", "\x1b[10;200]\x1b[11;110]\a"},
  };
  for (const Case& c : cases) {
    auto host = Open("C.UTF-8", c.type);
    ASSERT_TRUE(host);
    host->Present();
    pty.Take();
    host->Tone(200, 2);
    host->Tone(1000, 1);
    host->Tone(1500, 1);
    EXPECT_EQ(pty.Take(), c.expected) << c.type;
    host.reset();
    pty.Take();
  }
}

// Whether `out` holds a select-graphic-rendition sequence that sets a
// colour: 30-49 (39 and 49, the default colours, too), 90-107, or the
// extended forms 38 and 48.
bool HasColourSequence(std::string_view out) {
  for (std::size_t at = out.find("\x1b["); at != std::string_view::npos;
       at = out.find("\x1b[", at + 1)) {
    const std::size_t end = out.find_first_not_of("0123456789;", at + 2);
    if (end == std::string_view::npos || out[end] != 'm') continue;
    std::string_view params = out.substr(at + 2, end - at - 2);
    while (!params.empty()) {
      const std::size_t semicolon = params.find(';');
      const std::string_view param = params.substr(0, semicolon);
      int value = 0;
      for (char c : param) value = value * 10 + (c - '0');
      if ((value >= 30 && value <= 49) || (value >= 90 && value <= 107)) return true;
      params = semicolon == std::string_view::npos ? "" : params.substr(semicolon + 1);
    }
  }
  return false;
}

// The monochrome choice on a terminal of 256 colours: not one colour is set
// from the first byte to the last, and the video attributes stand in.
TEST_F(TerminalPlatformTest, MonochromeSendsNoColour) {
  for (const bool monochrome : {false, true}) {
    {
      auto host = Open("C.UTF-8", "xterm-256color", {.monochrome = monochrome});
      ASSERT_TRUE(host);
      EXPECT_EQ(host->Depth() == ColourDepth::kMonochrome, monochrome);
      for (int i = 0; i < 256; ++i) Set(1 + i / 80, 1 + i % 80, 'x', static_cast<std::uint8_t>(i));
      host->Present();
    }
    const std::string out = pty.Take();
    EXPECT_EQ(HasColourSequence(out), !monochrome) << Visible(out);
    if (monochrome) {
      EXPECT_NE(out.find("\x1b[0;7m"), std::string::npos) << "reverse video: " << Visible(out);
    }
  }
}

// Quiet: no bell and no pitch for the Linux console, however many tones.
TEST_F(TerminalPlatformTest, QuietSoundsNoTone) {
  for (const char* type : {"xterm-256color", "linux"}) {
    {
      auto host = Open("C.UTF-8", type, {.quiet = true});
      ASSERT_TRUE(host);
      host->Present();
      pty.Take();
      host->Tone(200, 2);
      host->Tone(1000, 1);
      EXPECT_EQ(pty.Take(), "") << type;
    }
    const std::string out = pty.Take();
    EXPECT_EQ(out.find('\a'), std::string::npos) << type;
    EXPECT_EQ(out.find("\x1b[10"), std::string::npos) << type << ": " << Visible(out);
  }
}

TEST_F(TerminalPlatformTest, TimerTicksAtEighteenPointTwoPerSecond) {
  auto host = Open();
  ASSERT_TRUE(host);
  const float t = host->Timer();
  EXPECT_GE(t, 0.0f);
  EXPECT_LT(t, 86400.0f);
  const double ticks = static_cast<double>(t) * 18.2;
  EXPECT_NEAR(ticks, std::round(ticks), 0.2);
}

TEST_F(TerminalPlatformTest, ColourAndPrinterAnswers) {
  auto colour = Open("C.UTF-8", "xterm-256color");
  ASSERT_TRUE(colour);
  EXPECT_EQ(colour->Depth(), ColourDepth::k256);
  EXPECT_FALSE(colour->PrinterReady(1));
  EXPECT_FALSE(colour->PrinterWrite(1, "x", "t").printed);
  colour.reset();
  auto mono = Open("C.UTF-8", "vt100");
  ASSERT_TRUE(mono);
  EXPECT_EQ(mono->Depth(), ColourDepth::kMonochrome);
}

// An unknown type is named, escaped; without one, the message names the
// variable that should give it.
TEST_F(TerminalPlatformTest, UnknownTerminalTypeIsAnError) {
  std::setlocale(LC_ALL, "C.UTF-8");
  struct Case {
    const char* type;  // given to the host; empty: $TERM
    const char* term;  // null: TERM unset
    const char* message;
  };
  const Case cases[] = {
      {"no-such-terminal\x1b", "xterm",
       "vantrel: cannot use the terminal type \"no-such-terminal\\x1B\""},
      {"", "no-such-terminal", "vantrel: cannot use the terminal type \"no-such-terminal\""},
      {"", nullptr, "vantrel: the terminal type is unknown: TERM is not set"},
      {"", "", "vantrel: the terminal type is unknown: TERM is not set"},
  };
  const char* saved = std::getenv("TERM");
  const std::string term = saved ? saved : "";
  for (const Case& c : cases) {
    if (c.term) {
      setenv("TERM", c.term, 1);
    } else {
      unsetenv("TERM");
    }
    try {
      TerminalPlatform host(TerminalPlatform::Options{pty.TerminalFd(), pty.TerminalFd(), c.type});
      ADD_FAILURE() << "the terminal was taken: " << c.message;
    } catch (const TerminalError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  if (saved) {
    setenv("TERM", term.c_str(), 1);
  } else {
    unsetenv("TERM");
  }
}

// The lowest free descriptor, found by duplicating `openFd`; it moves up while
// a copy of the terminal is left open.
int LowestFreeDescriptor(int openFd) {
  const int fd = dup(openFd);
  if (fd >= 0) close(fd);
  return fd;
}

// "dumb" is refused only once newterm has put the terminal into its own mode
// (no canonical input, no echo) on copies of its descriptors; the refusal
// must put the settings back and close the copies.
TEST_F(TerminalPlatformTest, RefusedTerminalIsLeftAsItWas) {
  std::setlocale(LC_ALL, "C.UTF-8");
  termios before{};
  ASSERT_EQ(tcgetattr(pty.TerminalFd(), &before), 0);
  const int freeBefore = LowestFreeDescriptor(pty.TerminalFd());
  ASSERT_GE(freeBefore, 0);
  try {
    TerminalPlatform host(TerminalPlatform::Options{pty.TerminalFd(), pty.TerminalFd(), "dumb"});
    ADD_FAILURE() << "a terminal without cursor addressing was taken";
  } catch (const TerminalError& e) {
    EXPECT_STREQ(e.what(), "vantrel: the terminal type \"dumb\" cannot place the cursor");
  }
  EXPECT_EQ(LowestFreeDescriptor(pty.TerminalFd()), freeBefore)
      << "a copy of the terminal is still open";
  termios after{};
  ASSERT_EQ(tcgetattr(pty.TerminalFd(), &after), 0);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
  EXPECT_EQ(after.c_cflag, before.c_cflag);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  for (std::size_t i = 0; i < NCCS; ++i) EXPECT_EQ(after.c_cc[i], before.c_cc[i]) << "c_cc " << i;
  EXPECT_EQ(cfgetispeed(&after), cfgetispeed(&before));
  EXPECT_EQ(cfgetospeed(&after), cfgetospeed(&before));
}

}  // namespace
}  // namespace vantrel
