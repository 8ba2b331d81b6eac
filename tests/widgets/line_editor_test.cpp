/*
 * Tests the one-line text entry at two levels. EditLine runs a whole edit against scripted input:
 * keys are queued on the headless host first, then the call consumes them until Enter or Esc ends
 * it. LineEditor is driven directly, with Begin before the first key, so its outcomes and text can
 * be checked between keys. Refused keys are observed through the tones the host records, and the
 * echo through the screen memory and recorded frames.
 */
#include "widgets/line_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/screen_text.h"

namespace vantrel {
namespace {

using test::Rig;

// A refused key is recognised by its tone, 200 hertz for 2 ticks. Tones of another pitch or length
// are not counted, so a result of 0 does not by itself mean silence.
int Beeps(const HeadlessPlatform& host) {
  return static_cast<int>(
      std::count_if(host.Tones().begin(), host.Tones().end(),
                    [](const auto& t) { return t.hertz == 200 && t.ticks == 2; }));
}

TEST(CharacterClass, HoldsExactlyTheListedCharacters) {
  // The comma is for a name typed "Griffey, Ken".
  const std::string punctuation = ";:, '[]()?!#$%&*<>{}\\";
  EXPECT_EQ(punctuation.size(), 21u);
  struct Case {
    int charClass;
    std::size_t count;
  };
  // 87 is 52 letters, 10 digits, the 21 punctuation characters above and the four in "./-+"; 14 is
  // the digits plus those four. The values 0 and 5 must give an empty set.
  const Case cases[] = {{1, 52}, {2, 10}, {3, 87}, {4, 14}, {0, 0}, {5, 0}};
  for (const Case& c : cases) {
    const std::string set = CharacterClass(static_cast<CharClass>(c.charClass));
    EXPECT_EQ(set.size(), c.count) << c.charClass;
    std::string sorted = set;
    std::sort(sorted.begin(), sorted.end());
    // After sorting, equal characters are neighbours, so unique returns the end only if the set
    // holds no duplicate.
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end()) << c.charClass;
  }
  const std::string three = CharacterClass(CharClass::kText);
  for (char ch : punctuation + "./-+azAZ09") EXPECT_NE(three.find(ch), std::string::npos) << ch;
  for (char ch : std::string("\"=@^_`|~\t")) EXPECT_EQ(three.find(ch), std::string::npos) << ch;
  EXPECT_EQ(CharacterClass(CharClass::kNumber), "0123456789./-+");
}

TEST(EditLine, KeySequences) {
  struct Case {
    const char* keys;
    CharClass charClass;
    int maxLength, minLength;
    std::optional<std::string> result;  // nothing: Esc
    int beeps;
  };
  constexpr CharClass kLetters = CharClass::kLetters, kDigits = CharClass::kDigits,
                      kText = CharClass::kText, kNumber = CharClass::kNumber;
  // Each refused key costs one beep, including Enter on a text that is still too short. Left
  // erases like Backspace, so "smi", Left, "th" gives "smth". Erasing an empty text is refused
  // too: in the row ending in "c" the first Backspace, the Left after it and the third of the
  // later Backspaces make the 3 beeps.
  const Case cases[] = {
      {"{Esc}", kText, 15, 3, std::nullopt, 0},
      {"{Esc}", kDigits, 4, 0, std::nullopt, 0},
      {"{Enter}", kDigits, 4, 0, "", 0},
      {"ab{Enter}{Enter}c{Enter}", kText, 15, 3, "abc", 2},
      {"a b{Enter}", kText, 15, 3, "a b", 0},
      {"1a .-2{Enter}", kDigits, 4, 0, "12", 4},
      {"1.-{Enter}", kNumber, 4, 0, "1.-", 0},
      {"19911{Enter}", kDigits, 4, 0, "1991", 1},
      {"19911{Bs}{Bs}88{Enter}", kDigits, 4, 0, "1988", 1},
      {"smi{Left}th{Enter}", kText, 15, 3, "smth", 0},
      {"{Up}{Down}{Right}{Home}{End}{Del}{Tab}{F1}x{Enter}", kLetters, 5, 1, "x", 8},
      {"{Bs}{Left}ab{Bs}{Bs}{Bs}c{Enter}", kLetters, 5, 0, "c", 3},
      {"a\"b,c=d@e^f_g`h|i~j{Enter}", kText, 15, 0, "ab,cdefghij", 8},
      // The mouse: a right click is Esc; clicks and the wheel do nothing.
      {"ab{RightClick 5,18}", kText, 15, 3, std::nullopt, 0},
      {"ab{Click 5,18}{Click 5,20}{WheelDown}{WheelUp}c{Enter}", kText, 15, 3, "abc", 0},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.host.PushKeys(c.keys);
    EXPECT_EQ(
        EditLine(rig.m, {5, 18},
                 {.accepts = c.charClass, .maxLength = c.maxLength, .minLength = c.minLength}),
        c.result)
        << c.keys;
    EXPECT_EQ(Beeps(rig.host), c.beeps) << c.keys;
    // An edit that ended too early, say at an Enter it should have refused, would leave input in
    // the queue.
    EXPECT_EQ(rig.host.KeysLeft(), 0u) << c.keys;
    // Hidden on both ways out.
    EXPECT_FALSE(rig.m.console.CursorVisible()) << c.keys;
  }
}

// The editor's state machine on its own: Esc is an outcome, not a text.
TEST(LineEditor, KeysGiveOutcomesAndTheText) {
  Rig rig;
  LineEditor editor(rig.m, {5, 18},
                    {.accepts = CharClass::kDigits, .maxLength = 4, .minLength = 2});
  editor.Begin();
  EXPECT_EQ(editor.HandleKey(Key::Char('1')), LineEditor::Outcome::kNone);
  EXPECT_EQ(editor.HandleKey(Key::Char(13)), LineEditor::Outcome::kNone);  // too short
  EXPECT_EQ(editor.HandleKey(Key::Char('9')), LineEditor::Outcome::kNone);
  EXPECT_EQ(editor.Text(), "19");
  EXPECT_EQ(editor.HandleKey(Key::Char(13)), LineEditor::Outcome::kEntered);
  EXPECT_EQ(editor.HandleKey(Key::Char(27)), LineEditor::Outcome::kCancelled);
  // The one beep is from Enter after a single digit, below the minimum of 2.
  EXPECT_EQ(Beeps(rig.host), 1);
  EXPECT_EQ(rig.host.Presents(), 0);
}

// Seven codes, seven beeps. Code 10 is refused although 13 is Enter, and with a minimum length of
// 0 the final Enter accepts the empty text.
TEST(EditLine, CodesAbove127AndControlsAreRefused) {
  Rig rig;
  for (int ch : {1, 7, 10, 127, 128, 200, 255})
    rig.host.PushKey(Key::Char(static_cast<std::uint8_t>(ch)));
  rig.host.PushKeys("{Enter}");
  EXPECT_EQ(
      EditLine(rig.m, {5, 18}, {.accepts = CharClass::kText, .maxLength = 15, .minLength = 0}), "");
  EXPECT_EQ(Beeps(rig.host), 7);
}

TEST(EditLine, EchoesAndErasesInTheField) {
  Rig rig;
  test::FillScreen(rig.screen(), '.', 0x17);
  rig.m.console.SetColours(0, 7);
  rig.m.console.Locate(5, 18);
  rig.m.console.Print(std::string(17, ' '));
  rig.host.RecordFrames(true);
  rig.host.PushKeys("smi{Bs}th{Enter}");
  EXPECT_EQ(
      EditLine(rig.m, {5, 18}, {.accepts = CharClass::kText, .maxLength = 15, .minLength = 3}),
      "smth");
  EXPECT_EQ(test::Rows(rig.screen(), 4, 6),
            "\n" + std::string(80, '.') + "\n" + std::string(17, '.') + "smth" +
                std::string(13, ' ') + std::string(46, '.') + "\n" + std::string(80, '.'));
  // 0x70 is colour 0 on background 7, as set before the field was printed; the echo and the erased
  // column must keep it.
  EXPECT_EQ(test::UniformAttr(rig.screen(), 5, 18, 5, 34), 0x70);
  // After "smi" and Backspace the erased column is blank before t covers it.
  const auto& frames = rig.host.Frames();
  // One frame for each wait: six keys and Enter make 7. Frame 0 precedes the first key, so frame 4
  // shows the screen after "s", "m", "i" and Backspace.
  ASSERT_EQ(frames.size(), 7u);
  TextScreen afterBackspace;
  afterBackspace.Memory() = frames[4].display;
  EXPECT_EQ(test::Text(afterBackspace, 5, 18, 21), "sm  ");
  EXPECT_EQ(frames[4].display.cursorColumn, 20);
  // The cursor shows at every wait and is hidden on the way out.
  for (const auto& f : frames) EXPECT_TRUE(f.display.cursorVisible);
  EXPECT_FALSE(rig.m.console.CursorVisible());
  EXPECT_EQ(rig.m.console.CursorColumn(), 22);
}

// A field narrower than the text it takes shows the end of a longer text
// behind a mark, the cursor behind the last character; Backspace brings the
// beginning back.
TEST(EditLine, ALongerTextScrollsWithinTheFieldsWidth) {
  Rig rig;
  rig.m.console.SetColours(0, 7);
  rig.m.console.Locate(5, 18);
  rig.m.console.Print(std::string(17, ' '));
  LineEditor editor(rig.m, {5, 18},
                    {.accepts = CharClass::kText, .maxLength = 30, .minLength = 3, .width = 15});
  editor.Begin();
  // Feeds the queued keys to the one editor and stops when the queue is empty, so it does not wait
  // for input that will not come.
  const auto type = [&](std::string_view keys) {
    rig.host.PushKeys(keys);
    while (rig.host.KeysLeft() > 0) editor.HandleInput(rig.host.WaitInput());
  };
  struct Step {
    std::string_view keys;
    std::string field;  // columns 18 to 34
    int cursorColumn;
  };
  // The steps build on each other, so their order matters. At 16 characters the mark takes one of
  // the 15 columns and the last 14 characters fill the rest, which hides "St".
  const Step steps[] = {
      {"Stottlemyre Jr.", "Stottlemyre Jr.  ", 33},  // 15: all of it
      {",", "\u25C4ottlemyre Jr.,  ", 33},
      {" Mel", "\u25C4emyre Jr., Mel  ", 33},
      {"{Bs}{Bs}{Bs}{Bs}", "\u25C4ottlemyre Jr.,  ", 33},
      {"{Bs}", "Stottlemyre Jr.  ", 33},
      {"{Bs}", "Stottlemyre Jr   ", 32},
  };
  for (const Step& step : steps) {
    type(step.keys);
    EXPECT_EQ(test::Text(rig.screen(), 5, 18, 34), step.field) << step.keys;
    EXPECT_EQ(rig.m.console.CursorColumn(), step.cursorColumn) << step.keys;
  }
  type("., Mel Senior Sr. Jr. Tony Leo");  // 30 characters in all, then refused
  EXPECT_EQ(editor.Text(), "Stottlemyre Jr., Mel Senior Sr");
  EXPECT_EQ(test::Text(rig.screen(), 5, 18, 34), "\u25C4 Mel Senior Sr  ");
  EXPECT_EQ(test::UniformAttr(rig.screen(), 5, 18, 5, 34), 0x70);
  // The text stood at 14 characters, so 16 of the 30 typed here fit and the other 14 beep.
  EXPECT_EQ(Beeps(rig.host), 14);
}

}  // namespace
}  // namespace vantrel
