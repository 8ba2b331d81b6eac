#include "base/option_parser.h"

#include "base/terminal_text.h"

namespace vantrel {
namespace {

std::string Unknown(std::string_view arg) {
  return "unknown argument \"" + TerminalSafe(arg) + "\"";
}

std::string Needs(const OptionSpec& spec) {
  return "--" + std::string(spec.longName) + " needs " + std::string(spec.valueName);
}

class Parser {
 public:
  Parser(const std::vector<std::string>& args, std::span<const OptionSpec> specs)
      : args_(args), specs_(specs) {}

  ParsedArguments Run() {
    bool optionsEnded = false;
    for (next_ = 0; next_ < args_.size() && parsed_.error.empty();) {
      const std::string& arg = args_[next_++];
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
    const std::string_view name = std::string_view(arg).substr(2, equals - 2);
    const OptionSpec* spec = nullptr;
    for (const OptionSpec& s : specs_)
      if (s.longName == name) spec = &s;
    if (!spec) return Fail(Unknown(arg));
    if (spec->valueName.empty()) {
      if (equals != std::string::npos) return Fail("--" + std::string(name) + " takes no value");
      return Add(*spec, {});
    }
    if (equals != std::string::npos) return Add(*spec, arg.substr(equals + 1));
    Add(*spec, next_ < args_.size() ? args_[next_++] : std::string());
  }

  void Shorts(const std::string& arg) {
    for (std::size_t i = 1; i < arg.size(); ++i) {
      const OptionSpec* spec = nullptr;
      for (const OptionSpec& s : specs_)
        if (s.shortName != 0 && s.shortName == arg[i]) spec = &s;
      if (!spec) return Fail(Unknown(arg));
      if (spec->valueName.empty()) {
        Add(*spec, {});
        continue;
      }
      // The rest of the argument is the value, or else the next argument.
      if (i + 1 < arg.size()) return Add(*spec, arg.substr(i + 1));
      return Add(*spec, next_ < args_.size() ? args_[next_++] : std::string());
    }
  }

  void Add(const OptionSpec& spec, std::string value) {
    if (!spec.valueName.empty() && value.empty()) return Fail(Needs(spec));
    parsed_.options.push_back({&spec, std::move(value)});
  }

  void Fail(std::string why) {
    if (parsed_.error.empty()) parsed_.error = std::move(why);
  }

  const std::vector<std::string>& args_;
  std::span<const OptionSpec> specs_;
  std::size_t next_ = 0;
  ParsedArguments parsed_;
};

}  // namespace

ParsedArguments ParseOptions(const std::vector<std::string>& args,
                             std::span<const OptionSpec> specs) {
  return Parser(args, specs).Run();
}

}  // namespace vantrel
