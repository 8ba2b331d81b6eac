// The text-file loader and its scrolling window, as the help window uses
// them: the file read into lines, then shown and scrolled by a few keys.
//
// Input: one byte whose low four bits count the keys, that many key bytes
// (each picks a key from kKeys), then the file's bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "screen/machine.h"
#include "shell/help_window.h"
#include "testing/headless_platform.h"
#include "widgets/text_file_viewer.h"

using namespace vantrel;

namespace {

constexpr std::string_view kKeys[] = {"{Up}",   "{Down}",  "{PgUp}",  "{PgDn}", "{Home}", "{End}",
                                      "{Left}", "{Right}", "{Enter}", "{Tab}",  "{F1}",   "x"};

void CheckLines(const TextFileLines& text, int maxLines) {
  const int n = std::abs(text.lineCount);
  if (n > maxLines) fuzz::Fail("more lines than asked for");
  if (text.lines.size() != static_cast<std::size_t>(n)) fuzz::Fail("line table and count differ");
  for (const std::string& line : text.lines) {
    if (line.size() > kMaxStoredLine) fuzz::Fail("a stored line longer than its limit");
    if (line.find_first_of("\r\n") != std::string::npos) fuzz::Fail("a line end inside a line");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input = fuzz::Bytes(data, size);
  std::string script;
  if (!input.empty()) {
    std::size_t keys = static_cast<unsigned char>(input[0]) & 0x0F;
    input.remove_prefix(1);
    for (; keys > 0 && !input.empty(); --keys) {
      script += kKeys[static_cast<unsigned char>(input[0]) % std::size(kKeys)];
      input.remove_prefix(1);
    }
  }
  script += "{Esc}";
  const auto& dir = fuzz::ScratchDir();
  fuzz::WriteFile(dir / "HELP.TXT", input);

  // Found in any letter case, and a table of the program's biggest count.
  CheckLines(LoadTextFile(dir, "help.txt", 32767), 32767);
  CheckLines(LoadTextFile(dir, "HELP.TXT", kHelpMostLines), kHelpMostLines);

  HeadlessPlatform host;
  Machine m{host};
  host.PushKeys(script);
  try {
    ViewTextFile(m, dir, "HELP.TXT", kHelpMostLines, kHelpWindow, kHelpRows);
  } catch (const ScriptExhausted&) {
    fuzz::Fail("the text window did not close on Esc");
  }
  return 0;
}
