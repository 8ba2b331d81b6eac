// The whole program on the in-memory host: start-up on a card database, then
// keys through the menu, both searches, help and printing.
//
// Input: ROOK.IDX, ROOK.DAT, YEAR.DAT, CARDMFG.DAT and the keys, cut at
// "~~~~"; fewer parts leave the later files missing. A key byte below 0x20
// or from 0x7F on picks a key from kNamedKeys; any other is that character.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "cardfile/data_files.h"
#include "fuzz_support.h"
#include "shell/program.h"
#include "testing/headless_platform.h"

using namespace vantrel;

namespace {

constexpr std::string_view kNamedKeys[] = {
    "{Enter}", "{Esc}",  "{Up}",  "{Down}", "{Left}", "{Right}", "{Home}", "{End}",
    "{PgUp}",  "{PgDn}", "{Ins}", "{Del}",  "{Bs}",   "{Tab}",   "{F1}",   "{F10}"};

std::string ReadSource(const char* name) {
  std::ifstream in(std::string(VANTREL_SOURCE_DIR "/data/") + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = fuzz::SplitInput(fuzz::Bytes(data, size), "~~~~", kDataFiles.size() + 1);
  const auto& dir = fuzz::ScratchDir();
  static const bool textFiles = [&dir] {
    fuzz::WriteFile(dir / "HELP.TXT", ReadSource("HELP.TXT"));
    fuzz::WriteFile(dir / "INVOICE.TXT", ReadSource("INVOICE.TXT"));
    return true;
  }();
  (void)textFiles;
  for (std::size_t i = 0; i < kDataFiles.size(); ++i) {
    std::filesystem::remove(dir / kDataFiles[i]);
    if (i < parts.size()) fuzz::WriteFile(dir / kDataFiles[i], parts[i]);
  }

  HeadlessPlatform host;
  if (parts.size() > kDataFiles.size()) {
    for (const char c : parts.back()) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x20 || byte >= 0x7F || c == '{') {
        host.PushKeys(kNamedKeys[byte % std::size(kNamedKeys)]);
      } else {
        host.PushKey(Key::Char(byte));
      }
    }
  }
  try {
    RunProgram(host, dir);
  } catch (const ScriptExhausted&) {
    // The program waits for another key: it held on that far.
  }
  return 0;
}
