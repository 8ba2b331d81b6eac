#include "cardfile/cardmfg.h"

#include <istream>
#include <streambuf>

namespace vantrel {
namespace {

constexpr int kEnd = -1;
constexpr char kCtrlZ = '\x1A';  // a DOS text file ends here

bool IsBlank(int c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(int c) { return c == '\r' || c == '\n'; }

// Bytes of a text held in memory, up to its first Ctrl-Z.
class TextSource {
 public:
  explicit TextSource(std::string_view text) : text_(text.substr(0, text.find(kCtrlZ))) {}
  int Peek() const { return pos_ < text_.size() ? static_cast<unsigned char>(text_[pos_]) : kEnd; }
  void Take() { ++pos_; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Bytes of a stream, up to its end, its first Ctrl-Z or `maxBytes` bytes.
// A byte beyond those is looked at, never taken, and marks the text too
// large.
class StreamSource {
 public:
  StreamSource(std::streambuf* buffer, std::uintmax_t maxBytes)
      : buffer_(buffer), maxBytes_(maxBytes) {}
  int Peek() {
    if (buffer_ == nullptr) return kEnd;
    const int c = buffer_->sgetc();
    if (c == std::streambuf::traits_type::eof() || c == kCtrlZ) return kEnd;
    if (taken_ == maxBytes_) {
      tooLarge_ = true;
      return kEnd;
    }
    return c;
  }
  void Take() {
    buffer_->sbumpc();
    ++taken_;
  }
  bool TooLarge() const { return tooLarge_; }

 private:
  std::streambuf* buffer_;
  std::uintmax_t maxBytes_;
  std::uintmax_t taken_ = 0;
  bool tooLarge_ = false;
};

// Reads fields from a source byte by byte, the way sequential text input
// does, holding no more of the text than the field being read.
template <typename Source>
class FieldReader {
 public:
  explicit FieldReader(Source& source) : in_(source) {}

  // At the start of a pair: false when only blanks and line ends are left.
  // Otherwise they are passed over up to the next text, and the empty fields
  // their line ends stand for are counted, to be given out first.
  bool MoreFields() {
    if (emptyFields_ > 0) return true;
    bool afterCr = false;
    for (int c = in_.Peek(); c != kEnd; c = in_.Peek()) {
      if (c == '\r') {
        ++emptyFields_;
        afterCr = true;
      } else if (c == '\n') {
        if (!afterCr) ++emptyFields_;  // CR LF is one line end
        afterCr = false;
      } else if (IsBlank(c)) {
        afterCr = false;
      } else {
        return true;
      }
      in_.Take();
    }
    return false;
  }

  // The next field; at the end of the text, an empty one.
  std::string Next() {
    if (emptyFields_ > 0) {
      --emptyFields_;
      return {};
    }
    while (IsBlank(in_.Peek())) in_.Take();
    std::string field;
    if (in_.Peek() == '"') {
      in_.Take();
      for (int c = in_.Peek(); c != kEnd && c != '"' && !IsLineEnd(c); c = in_.Peek()) {
        field += static_cast<char>(c);
        in_.Take();
      }
      if (in_.Peek() == '"') in_.Take();
      // Whatever stands between the closing quote and the separator.
      for (int c = in_.Peek(); c != kEnd && c != ',' && !IsLineEnd(c); c = in_.Peek()) in_.Take();
    } else {
      for (int c = in_.Peek(); c != kEnd && c != ',' && !IsLineEnd(c); c = in_.Peek()) {
        field += static_cast<char>(c);
        in_.Take();
      }
      while (!field.empty() && IsBlank(field.back())) field.pop_back();
    }
    SkipSeparator();
    return field;
  }

 private:
  void SkipSeparator() {
    const int c = in_.Peek();
    if (c == '\r') {
      in_.Take();
      if (in_.Peek() == '\n') in_.Take();
    } else if (c == ',' || c == '\n') {
      in_.Take();
    }
  }

  Source& in_;
  std::size_t emptyFields_ = 0;
};

template <typename Source>
YearSetsList ReadPairs(Source& source, std::size_t capacity) {
  YearSetsList list;
  FieldReader<Source> reader(source);
  while (reader.MoreFields()) {
    if (list.pairs.size() >= capacity) {
      list.truncated = true;
      break;
    }
    YearSets pair;
    pair.yearText = reader.Next();
    pair.setCodes = reader.Next();
    list.pairs.push_back(std::move(pair));
  }
  return list;
}

}  // namespace

YearSetsList ParseYearSets(std::string_view text, std::size_t capacity) {
  TextSource source(text);
  return ReadPairs(source, capacity);
}

YearSetsList ReadYearSets(std::istream& in, std::size_t capacity, std::uintmax_t maxBytes) {
  StreamSource source(in.rdbuf(), maxBytes);
  YearSetsList list = ReadPairs(source, capacity);
  list.tooLarge = source.TooLarge();
  return list;
}

std::string FormatYearSets(const std::vector<YearSets>& pairs) {
  std::string text;
  for (const auto& pair : pairs) text += pair.yearText + "," + pair.setCodes + "\r\n";
  return text;
}

}  // namespace vantrel
