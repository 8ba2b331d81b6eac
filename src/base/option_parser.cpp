/*
 * Sorts command-line arguments into options and operands by a table of rules. Run walks the
 * arguments with next_ as its cursor; NextArgument moves the same cursor, so an argument taken as
 * a value is not parsed again. The first error ends the walk, and what was gathered before it is
 * still in the result. Parsed options point into the rules table, which must therefore outlive
 * them.
 */
#include "base/option_parser.h"

#include <algorithm>

#include "base/terminal_text.h"

namespace vantrel {
namespace {

std::string Unknown(std::string_view arg) {
  return "unknown argument \"" + TerminalSafe(arg) + "\"";
}

std::string Needs(const OptionRule& rule) {
  return "--" + std::string(rule.longName) + " needs " + std::string(rule.valueName);
}

class Parser {
 public:
  Parser(const std::vector<std::string>& args, std::span<const OptionRule> rules)
      : args_(args), rules_(rules) {}

  ParsedArguments Run() {
    bool optionsEnded = false;
    for (next_ = 0; next_ < args_.size() && parsed_.error.empty();) {
      const std::string& arg = args_[next_++];
      // A lone "-" is an operand, and so is whatever follows "--": "-- -x" gives the operand "-x".
      // Operands may stand between options.
      if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
        parsed_.operands.push_back(arg);
      } else if (arg == "--") {
        optionsEnded = true;
      } else if (arg.starts_with("--")) {
        Long(arg);
      } else {
        Shorts(arg);
      }
    }
    return std::move(parsed_);
  }

 private:
  void Long(const std::string& arg) {
    const auto equals = arg.find('=');
    // For "--width=80" `equals` is 7, so five characters, "width", are taken. Without "=" the
    // count is still huge after subtracting 2, and substr stops at the end.
    const std::string_view name = std::string_view(arg).substr(2, equals - 2);
    const OptionRule* rule = Find([&](const OptionRule& r) { return r.longName == name; });
    if (!rule) return Fail(Unknown(arg));
    if (rule->valueName.empty()) {
      if (equals != std::string::npos) return Fail("--" + std::string(name) + " takes no value");
      return Add(*rule, {});
    }
    if (equals != std::string::npos) return Add(*rule, arg.substr(equals + 1));
    Add(*rule, NextArgument());
  }

  void Shorts(const std::string& arg) {
    // Letters may be bundled: if v takes no value and o does, "-vofile" and "-vo file" both give
    // v, then o with "file".
    for (std::size_t i = 1; i < arg.size(); ++i) {
      const OptionRule* rule =
          Find([&](const OptionRule& r) { return r.shortName != 0 && r.shortName == arg[i]; });
      if (!rule) return Fail(Unknown(arg));
      if (rule->valueName.empty()) {
        Add(*rule, {});
        continue;
      }
      // The rest of the argument is the value, or else the next argument.
      if (i + 1 < arg.size()) return Add(*rule, arg.substr(i + 1));
      return Add(*rule, NextArgument());
    }
  }

  template <typename Matches>
  const OptionRule* Find(Matches matches) const {
    const auto found = std::ranges::find_if(rules_, matches);
    return found == rules_.end() ? nullptr : &*found;
  }

  // The argument after an option that takes it as its value; empty at the end.
  std::string NextArgument() { return next_ < args_.size() ? args_[next_++] : std::string(); }

  void Add(const OptionRule& rule, std::string value) {
    // A missing last argument, "--name=" and an empty argument all arrive here as an empty value
    // and get the same message.
    if (!rule.valueName.empty() && value.empty()) return Fail(Needs(rule));
    parsed_.options.push_back({&rule, std::move(value)});
  }

  void Fail(std::string why) {
    if (parsed_.error.empty()) parsed_.error = std::move(why);
  }

  const std::vector<std::string>& args_;
  std::span<const OptionRule> rules_;
  std::size_t next_ = 0;
  ParsedArguments parsed_;
};

}  // namespace

ParsedArguments ParseOptions(const std::vector<std::string>& args,
                             std::span<const OptionRule> rules) {
  return Parser(args, rules).Run();
}

}  // namespace vantrel
