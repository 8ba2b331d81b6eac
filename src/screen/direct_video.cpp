#include "screen/direct_video.h"

#include <algorithm>

namespace vantrel {

void FastPrint(Machine& m, int row, int column, Attribute attribute, std::string_view text) {
  if (text.empty()) return;
  auto& bytes = m.screen.Memory().bytes;
  // Off-screen starts write nothing; a text running past the last cell stops
  // there.
  int offset = TextScreen::Offset(row, column);
  if (row < 1 || column < 1 || column > kColumns || offset >= kScreenBytes) return;
  for (char ch : text) {
    if (offset >= kScreenBytes) break;
    bytes[offset] = static_cast<std::uint8_t>(ch);
    bytes[offset + 1] = attribute;
    offset += 2;
  }
}

void FillArea(Machine& m, Rect area, Attribute attribute) {
  DetectAdapter(m);
  // The rectangle is kept on the screen; an empty one writes nothing.
  const int top = std::max(area.top, 1);
  const int left = std::max(area.left, 1);
  const int bottom = std::min(area.bottom, kRows);
  const int right = std::min(area.right, kColumns);
  for (int r = top; r <= bottom; ++r) {
    for (int c = left; c <= right; ++c) {
      m.screen.SetChar(r, c, ' ');
      if (attribute != kKeepAttribute) m.screen.Set(r, c, ' ', attribute);
    }
  }
}

int DetectAdapter(Machine& m, AdapterProbe& probe) {
  VideoState& v = m.video;
  if (v.adapterKind != 0) return v.adapterKind;
  int kind = 0;
  if (probe.CrtcBaseLow() == 0xB4) {
    const std::uint8_t first = probe.ReadPort(0x3BA) & 0x80;
    for (int i = 0; i < 32768; ++i) {
      if ((probe.ReadPort(0x3BA) & 0x80) != first) {
        kind = 2;
        break;
      }
    }
  }
  if (kind == 0) {
    if (auto code = probe.DisplayCombination(); code && (*code == 7 || *code == 8)) {
      kind = *code - 1;
    }
  }
  if (kind == 0) {
    const AdapterProbe::EgaInfo ega = probe.EgaInformation();
    if (ega.bl != 0x10 && (ega.cl & 6) != 6) kind = ega.bh == 0 ? 5 : 4;
  }
  if (kind == 0) {
    kind = probe.CrtcBaseLow() == 0xB4 ? 1 : 3;
  }
  v.adapterKind = static_cast<std::int16_t>(kind);
  return kind;
}

int DetectAdapter(Machine& m) {
  if (m.video.adapterKind != 0) return m.video.adapterKind;
  PlatformAdapterProbe probe(m.platform);
  return DetectAdapter(m, probe);
}

}  // namespace vantrel
