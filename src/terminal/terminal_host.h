#pragma once
// The program's way into a real terminal.

#include <functional>
#include <memory>

#include "platform/platform.h"
#include "platform/printer_channel.h"

namespace vantrel {

// Runs `program` on the terminal of stdin/stdout and returns the exit status:
// the program's own, 128 + the signal when SIGTERM, SIGHUP or SIGINT ended it,
// 2 when stdin or stdout is not a terminal (said on stderr, the terminal left
// untouched), 1 when the terminal cannot be used or the program failed with
// an exception. The terminal is restored on every way out, and what was
// written to stderr meanwhile is shown after it. The program's printers are
// `printers` (none when null).
int RunInTerminal(const std::function<int(Platform&)>& program,
                  std::unique_ptr<PrinterChannel> printers = nullptr);

}  // namespace vantrel
