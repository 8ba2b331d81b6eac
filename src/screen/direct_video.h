#pragma once
// Writes straight into display memory: neither the cursor nor the console
// colours change.

#include <cstdint>
#include <optional>
#include <string_view>

#include "screen/machine.h"
#include "screen/screen_values.h"

namespace vantrel {

// Consecutive cells from (row, column) in one attribute; continues on the next
// row past column 80 and stops at the end of the screen.
void FastPrint(Machine& m, int row, int column, Attribute attribute, std::string_view text);

// The FillArea attribute that keeps each cell's own.
inline constexpr Attribute kKeepAttribute = 255;

// Blanks the rectangle (the part of it on the screen) in `attribute`.
void FillArea(Machine& m, Rect area, Attribute attribute);

// The hardware questions behind the adapter decision, answered by the host.
class AdapterProbe {
 public:
  virtual ~AdapterProbe() = default;
  virtual std::uint8_t CrtcBaseLow() = 0;  // low byte of BIOS word 0040:0063
  virtual std::uint8_t ReadPort(std::uint16_t port) = 0;
  // Active display code (BL) when the display-combination service answers.
  virtual std::optional<std::uint8_t> DisplayCombination() = 0;
  struct EgaInfo {
    std::uint8_t bh, bl, cl;
  };
  virtual EgaInfo EgaInformation() = 0;  // returns BL = 0x10 when absent
};

// The probe a terminal answers: a colour terminal is a VGA-class colour
// display, one without colour a VGA-class monochrome display.
class PlatformAdapterProbe : public AdapterProbe {
 public:
  explicit PlatformAdapterProbe(Platform& p) : colour_(p.ColourDisplay()) {}
  std::uint8_t CrtcBaseLow() override { return colour_ ? 0xD4 : 0xB4; }
  std::uint8_t ReadPort(std::uint16_t) override { return 0; }
  std::optional<std::uint8_t> DisplayCombination() override {
    return static_cast<std::uint8_t>(colour_ ? 8 : 7);
  }
  EgaInfo EgaInformation() override { return {0, 0x10, 0}; }

 private:
  bool colour_;
};

// Adapter kind 1-7, decided on the first call and remembered in VideoState.
int DetectAdapter(Machine& m, AdapterProbe& probe);
int DetectAdapter(Machine& m);

}  // namespace vantrel
