#pragma once
// The command-line conventions both programs follow: short options ("-d
// DIR", "-dDIR", and flags together as "-qV"), long ones ("--data DIR" and
// "--data=DIR"), "--" to end the options, and operands anywhere among them.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

struct OptionRule {
  char shortName = 0;         // 0: a long option only
  std::string_view longName;  // without its dashes
  // Empty: a flag. Else the option takes a value, named so in the error
  // for a missing one ("--data needs the folder of a card database").
  std::string_view valueName = {};
};

struct ParsedOption {
  const OptionRule* rule = nullptr;
  std::string value;  // empty for a flag
};

struct ParsedArguments {
  std::vector<ParsedOption> options;  // in the order given
  std::vector<std::string> operands;
  std::string error;  // not empty: the arguments were wrong (escaped for a terminal)
};

// Parses `args` (without the program's name) against `rules`. An empty value
// counts as missing, whichever way it is written.
ParsedArguments ParseOptions(const std::vector<std::string>& args,
                             std::span<const OptionRule> rules);

}  // namespace vantrel
