#include "cardfile/cardmfg.h"

namespace vantrel {
namespace {

// A cursor over CARDMFG.DAT's text, reading fields the way sequential text
// input does.
class FieldReader {
 public:
  // A Ctrl-Z ends a DOS text file; nothing after it is read.
  explicit FieldReader(std::string_view text) : text_(text.substr(0, text.find('\x1A'))) {}

  // True when only blanks and line ends are left.
  bool AtEnd() const {
    for (std::size_t i = pos_; i < text_.size(); ++i) {
      if (!IsBlank(text_[i]) && !IsLineEnd(text_[i])) return false;
    }
    return true;
  }

  // The next field; at the end of the text, an empty one.
  std::string Next() {
    while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
    std::string field;
    if (pos_ < text_.size() && text_[pos_] == '"') {
      ++pos_;
      while (pos_ < text_.size() && text_[pos_] != '"' && !IsLineEnd(text_[pos_])) {
        field += text_[pos_++];
      }
      if (pos_ < text_.size() && text_[pos_] == '"') ++pos_;
      while (pos_ < text_.size() && text_[pos_] != ',' && !IsLineEnd(text_[pos_])) ++pos_;
    } else {
      while (pos_ < text_.size() && text_[pos_] != ',' && !IsLineEnd(text_[pos_])) {
        field += text_[pos_++];
      }
      field = TrimBlanksRight(field);
    }
    SkipSeparator();
    return field;
  }

 private:
  static bool IsBlank(char c) { return c == ' ' || c == '\t'; }
  static bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

  static std::string TrimBlanksRight(const std::string& s) {
    std::size_t end = s.size();
    while (end > 0 && IsBlank(s[end - 1])) --end;
    return s.substr(0, end);
  }

  void SkipSeparator() {
    if (pos_ >= text_.size()) return;
    const bool crLf = text_.substr(pos_, 2) == "\r\n";
    if (crLf) {
      pos_ += 2;
    } else if (text_[pos_] == ',' || IsLineEnd(text_[pos_])) {
      ++pos_;
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

YearSetsList ParseYearSets(std::string_view text, std::size_t capacity) {
  YearSetsList list;
  FieldReader reader(text);
  while (!reader.AtEnd()) {
    if (list.Pairs.size() >= capacity) {
      list.Truncated = true;
      break;
    }
    YearSets pair;
    pair.YearText = reader.Next();
    pair.SetCodes = reader.Next();
    list.Pairs.push_back(std::move(pair));
  }
  return list;
}

std::string FormatYearSets(const std::vector<YearSets>& pairs) {
  std::string text;
  for (const auto& pair : pairs) text += pair.YearText + "," + pair.SetCodes + "\r\n";
  return text;
}

}  // namespace vantrel
