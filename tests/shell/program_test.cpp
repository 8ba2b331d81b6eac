#include "shell/program.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "shell/record_files.h"
#include "support/fixture_db.h"
#include "support/screen_text.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using test::Rig;
using test::TempDir;

TextScreen ScreenOf(const HeadlessPlatform::Frame& frame) {
  TextScreen s;
  s.Memory() = frame.display;
  return s;
}

// A program on a headless host over a folder, run until it ends or its key
// script runs out.
struct ProgramRun {
  explicit ProgramRun(const fs::path& dir) : program(rig.m, dir) { rig.host.RecordFrames(true); }
  // The exit status, or -1 when the script ran out first.
  int Go() {
    try {
      return program.Run();
    } catch (const ScriptExhausted&) {
      return -1;
    }
  }
  const TextScreen& screen() { return rig.m.screen; }
  // Every frame shown with `text` on `row`, in order.
  std::vector<TextScreen> FramesWith(int row, std::string_view text) const {
    std::vector<TextScreen> found;
    for (const auto& f : rig.host.Frames()) {
      TextScreen s = ScreenOf(f);
      if (test::Text(s, row, 1, 80).find(text) != std::string::npos) found.push_back(s);
    }
    return found;
  }
  Rig rig;
  Program program;
};

int RedCells(const TextScreen& s) {
  int n = 0;
  for (int c = 1; c <= 80; ++c) n += s.Attr(20, c) == 0x44;
  return n;
}

// The loading frames: each shows one more red cell than the one before.
std::vector<TextScreen> LoadingSteps(const ProgramRun& run) {
  std::vector<TextScreen> steps;
  for (const TextScreen& s : run.FramesWith(18, "Loading data files, please wait."))
    if (RedCells(s) > 0) steps.push_back(s);
  return steps;
}

constexpr const char* kTitleRows = R"(
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░░╔═══════════════════════════════════╗░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░ ║           V A N T R E L           ║░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░ ╠═══════════════════════════════════╣░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░ ║                                   ║░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░ ║                                   ║░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░ ║                                   ║░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░ ║            1981 to 1991           ║░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░ ║                                   ║░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░ ║                                   ║░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░ ║                       Version 1.0 ║░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░ ╚═══════════════════════════════════╝░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░                                    ░░░░░░░░░░░░░░░░░░░░░░░░)";

TEST(Program, TitleScreenLoadsWithAStepPerRedCellThenRotatesThePrompt) {
  TempDir dir;
  test::WriteRecordFiles(dir, 50, 2000, 6000);
  ProgramRun run(dir);
  run.rig.host.PushKey(Key::Char('x'), run.rig.host.Now() + 1.5);
  EXPECT_EQ(run.Go(), -1);

  const auto steps = LoadingSteps(run);
  // 5 steps of ROOK.IDX and 15 of YEAR.DAT, each shown; then, every record
  // read, the bar's 7 cells left fill at the same pace.
  ASSERT_EQ(steps.size(), 27u);
  const char* percents[] = {" 4", " 7", "11", "15", "19", "22", "26", "30", "33",
                            "37", "41", "44", "48", "52", "56", "59", "63", "67",
                            "70", "74", "78", "81", "85", "89", "92", "96"};
  for (int i = 0; i < 26; ++i) {
    EXPECT_EQ(RedCells(steps[i]), i + 1);
    EXPECT_EQ(steps[i].Attr(20, 27 + i), 0x44) << i;
    EXPECT_EQ(test::Text(steps[i], 21, 39, 42), std::string(percents[i]) + " %") << i;
    EXPECT_EQ(test::UniformAttr(steps[i], 21, 39, 21, 40), 0x74) << i;
  }
  EXPECT_EQ(steps[19].Attr(20, 47), 0x70);  // the last step of the files
  EXPECT_EQ(test::Rows(steps.back(), 1, 13), kTitleRows);
  EXPECT_EQ(test::Rows(steps.back(), 17, 23), R"(
░░░░░░░░░░░░░░░░░░░░░╔═══════════════════════════════════╗░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░ ║  Loading data files, please wait. ║░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░ ║                                   ║░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░ ║                                   ║░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░ ║                100%               ║░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░ ╚═══════════════════════════════════╝░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░                                     ░░░░░░░░░░░░░░░░░░░░░░░)");
  EXPECT_EQ(RedCells(steps.back()), 27);
  EXPECT_EQ(test::UniformAttr(steps.back(), 20, 27, 20, 53), 0x44);
  EXPECT_EQ(test::UniformAttr(steps.back(), 3, 34, 3, 46), 0x70);

  // The window gone, "  Press any key  " turns on row 16 until the key.
  std::vector<TextScreen> prompts;
  for (const auto& f : run.rig.host.Frames()) {
    TextScreen s = ScreenOf(f);
    if (s.Attr(16, 33) == 0x4F) prompts.push_back(s);
  }
  ASSERT_GE(prompts.size(), 9u);
  EXPECT_EQ(test::Rows(prompts[0], 1, 25), std::string(kTitleRows) + R"(
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░  Press any key  ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░)");
  // 17 characters centred on column 41: 32.5, to the even 32.
  EXPECT_EQ(test::UniformAttr(prompts[0], 16, 32, 16, 48), 0x4F);
  EXPECT_EQ(test::Text(prompts[1], 16, 32, 48), " Press any key   ");
  // The key was taken by the prompt and did nothing else: the menu is up.
  EXPECT_EQ(run.rig.host.KeysLeft(), 0u);
  EXPECT_EQ(test::Text(run.screen(), 8, 36, 44), "Main Menu");
}

TEST(Program, KeyTypedDuringLoadingEndsThePromptAtItsFirstLook) {
  TempDir dir;
  test::WriteRecordFiles(dir, 5, 400, 400);
  ProgramRun run(dir);
  run.rig.host.PushKeys("q");
  EXPECT_EQ(run.Go(), -1);
  EXPECT_EQ(run.FramesWith(16, "Press any key").size(), 1u);
  EXPECT_EQ(test::Text(run.screen(), 8, 36, 44), "Main Menu");
}

// Files too short for a step show the empty bar while they load; once they
// are read the bar fills, and ends at 100 per cent.
TEST(Program, ShortFilesAddNoStepAndTheBarEndsFull) {
  TempDir dir;
  test::WriteRecordFiles(dir, 5, 389, 389);
  ProgramRun run(dir);
  run.rig.host.PushKeys("q");
  EXPECT_EQ(run.Go(), -1);
  const auto loading = run.FramesWith(18, "Loading data files, please wait.");
  ASSERT_EQ(loading.size(), 28u);  // the window drawn, then the 27 cells filled
  EXPECT_EQ(test::Text(loading[0], 20, 23, 57), "    ░░░░░░░░░░░░░░░░░░░░░░░░░░░    ");
  EXPECT_EQ(test::Text(loading[0], 21, 23, 57), "                   %               ");
  EXPECT_EQ(RedCells(loading[0]), 0);
  EXPECT_EQ(RedCells(loading.back()), 27);
  EXPECT_EQ(test::Text(loading.back(), 21, 38, 42), " 100%");
}

// The two databases the build makes: the bar ends at its 27th cell and 100
// per cent on both, the real one's 17 steps filled up once it is read.
TEST(Program, TheBarEndsFullOnTheSampleAndTheRealDatabase) {
  for (const char* checklist : {"sample.csv", "realcards.csv"}) {
    SCOPED_TRACE(checklist);
    const TempDir dir =
        test::BuildFixtureDb(test::ReadBytes(fs::path(VANTREL_SOURCE_DIR) / "data" / checklist));
    ProgramRun run(dir);
    run.rig.host.PushKeys("q");
    EXPECT_EQ(run.Go(), -1);
    const auto steps = LoadingSteps(run);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(RedCells(steps.back()), 27);
    EXPECT_EQ(test::Text(steps.back(), 21, 38, 42), " 100%");
  }
}

// Full tables take 12 + 25 steps: they are spread over the track's 27
// cells, so each pause shows one more cell and none passes without a change.
TEST(Program, FullTablesSpreadTheirStepsOverTheTrack) {
  TempDir dir;
  test::WriteRecordFiles(dir, 5, kNameIndexCapacity, kYearTableCapacity);
  ProgramRun run(dir);
  run.rig.host.PushKeys("q");
  EXPECT_EQ(run.Go(), -1);
  const auto steps = LoadingSteps(run);
  ASSERT_EQ(steps.size(), 27u);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(RedCells(steps[i]), static_cast<int>(i) + 1) << i;
    EXPECT_EQ(steps[i].Attr(20, 27 + static_cast<int>(i)), 0x44) << i;
  }
  EXPECT_EQ(test::Text(steps[0], 21, 38, 42), "  4 %");
  EXPECT_EQ(test::Text(steps[25], 21, 38, 42), " 96 %");
  EXPECT_EQ(test::Text(steps[26], 21, 38, 42), " 100%");
  EXPECT_EQ(test::UniformAttr(steps.back(), 20, 27, 20, 53), 0x44);
  // Each pause of the loading window presents a screen of its own.
  const std::vector<HeadlessPlatform::Frame>& frames = run.rig.host.Frames();
  const std::vector<double>& idles = run.rig.host.Idles();
  int pauses = 0;
  for (std::size_t i = 1; i < frames.size() && i < idles.size(); ++i) {
    if (idles[i] <= 0 || RedCells(ScreenOf(frames[i])) == 0) continue;
    if (test::Text(ScreenOf(frames[i]), 18, 25, 56) != "Loading data files, please wait.") continue;
    ++pauses;
    EXPECT_NE(frames[i].display.bytes, frames[i - 1].display.bytes) << i;
  }
  EXPECT_EQ(pauses, 27);
  EXPECT_EQ(test::Rows(steps.back(), 19, 21), R"(
░░░░░░░░░░░░░░░░░░░░ ║                                   ║░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░ ║                                   ║░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░ ║                100%               ║░░░░░░░░░░░░░░░░░░░░░░)");
  EXPECT_EQ(test::UniformAttr(steps.back(), 20, 54, 20, 57), 0x70);
  // The window gone, nothing of the bar stays on the title screen.
  const auto prompts = run.FramesWith(16, "Press any key");
  ASSERT_FALSE(prompts.empty());
  EXPECT_EQ(RedCells(prompts.front()), 0);
  std::string shade;
  for (int c = 0; c < 80; ++c) shade += "░";
  EXPECT_EQ(test::Text(prompts.front(), 20, 1, 80), shade);
  EXPECT_EQ(test::UniformAttr(prompts.front(), 20, 1, 20, 80), 0x17);
}

}  // namespace
}  // namespace vantrel
