#pragma once
// Outside text (file contents, names, paths) made safe to print on a terminal.

#include <string>
#include <string_view>

namespace vantrel {

// `text` with every byte that could act on a terminal written as a \xHH
// escape: the control characters (C0, DEL and the C1 controls U+0080 to
// U+009F) and every byte that is not part of strict UTF-8. Everything else
// stays as it is, so printable text reads unchanged.
std::string TerminalSafe(std::string_view text);

}  // namespace vantrel
