#pragma once
// Whether a file exists and whether a printer is ready, and the bit helpers
// the printer test reads its status byte with.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/platform.h"

namespace vantrel {

// 1 when `name` (wildcards * and ? allowed, letter case aside) matches a file
// or directory, hidden ones included, in `dir`; 0 otherwise and for an empty
// name, which never touches the file system.
std::int16_t FileExists(const std::filesystem::path& dir, std::string_view name);

// Find-first attributes that admit every kind of entry: files, hidden,
// system, read-only and archived ones, and directories.
inline constexpr std::int16_t kAnyEntry = 63;

// The find-first stand-in (see FindEntry for how names match): failed is 1
// when nothing matches. Attribute bit 1 admits hidden entries, bit 4
// directories. On success `match` (when given) receives the name that
// matched, under which the file is then opened. When the folder cannot be
// read, `listError` (when given) receives why, as with FindEntry.
std::int16_t FindFirst(const std::filesystem::path& dir, std::string_view name,
                       std::int16_t attributes, std::string* match = nullptr,
                       std::error_code* listError = nullptr);

// 1 when printer 1 or 2 reports selected and not busy.
std::int16_t PrinterReady(Platform& platform, std::int16_t printer);

// Bit `bit` (0-15) of value: 1 or 0; any other bit number leaves result alone.
void TestBit(std::int16_t value, std::int16_t bit, std::int16_t& result);
void SplitWord(std::int16_t value, std::int16_t& high, std::int16_t& low);
std::string WordToBits(std::int16_t value);
std::int16_t BitsToWord(std::string_view text);

}  // namespace vantrel
