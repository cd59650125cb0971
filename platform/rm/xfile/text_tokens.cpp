// Tokens of the text encoding: words, numbers, quoted strings, GUIDs in angle
// brackets and braces; ',' and ';' separate values and are passed over like
// white space, as are '#' and '//' comments.
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/rm/xfile/reader.h"

namespace rm::xfile {
namespace {

bool IsSpace(uint8_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }
bool IsDelimiter(uint8_t c) { return IsSpace(c) || std::strchr("{}()[]<>,;\"#", c); }
bool StartsNumber(uint8_t c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.'; }

class TextStream final : public Tokens {
 public:
  TextStream(const uint8_t* data, size_t size) : p_(data), size_(size), pos_(kHeaderBytes) {}

  Next Peek() override {
    SkipSpace();
    if (pos_ >= size_) return Next::End;
    const uint8_t c = p_[pos_];
    if (c == '{') return Next::OpenBrace;
    if (c == '}') return Next::CloseBrace;
    if (c == '<') return Next::Guid;
    if (c == '"' || StartsNumber(c)) return Next::Value;
    if (IsDelimiter(c)) return Next::Other;
    return WordAhead() == "template" ? Next::Template : Next::Name;
  }

  bool Word(std::string& out) override {
    if (Peek() != Next::Name) return Fail("a name expected");
    out = TakeWord();
    return true;
  }

  bool Open() override { return Punctuation('{', "'{' expected"); }
  bool Close() override { return Punctuation('}', "'}' expected"); }

  bool SkipGuid() override {
    if (Peek() != Next::Guid) return Fail("a GUID expected");
    const void* end = std::memchr(p_ + pos_, '>', size_ - pos_);
    if (!end) return Fail("unterminated GUID");
    pos_ = size_t(static_cast<const uint8_t*>(end) - p_) + 1;
    return true;
  }

  bool Integer(uint32_t& out) override { return Whole(out, false); }
  bool Bits(uint32_t& out) override { return Whole(out, true); }

  bool Float(float& out) override {
    if (Peek() != Next::Value || p_[pos_] == '"') return Fail("a number expected");
    std::string_view word = TakeWord();
    if (!word.empty() && word[0] == '+') word.remove_prefix(1);
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), out);
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(out))
      return Fail("malformed number '" + std::string(word.substr(0, 24)) + "'");
    return true;
  }

  bool String(std::string& out) override {
    if (Peek() != Next::Value || p_[pos_] != '"') return Fail("a string expected");
    const void* end = std::memchr(p_ + pos_ + 1, '"', size_ - pos_ - 1);
    if (!end) return Fail("unterminated string");
    const size_t close = size_t(static_cast<const uint8_t*>(end) - p_);
    out.assign(reinterpret_cast<const char*>(p_ + pos_ + 1), close - pos_ - 1);
    pos_ = close + 1;
    return true;
  }

  bool SkipTemplate() override {
    std::string name;
    TakeWord();  // "template"
    return Word(name) && Open() && SkipToClose();
  }

  bool SkipToClose() override {
    for (int depth = 1; depth > 0;) {
      switch (Peek()) {
        case Next::End:
          return Fail("the file ends inside an object");
        case Next::OpenBrace:
          if (++depth > kMaxDepth) return Fail("objects nested too deep");
          ++pos_;
          break;
        case Next::CloseBrace:
          --depth;
          ++pos_;
          break;
        case Next::Guid:
          if (!SkipGuid()) return false;
          break;
        default:
          if (p_[pos_] == '"') {
            std::string ignored;
            if (!String(ignored)) return false;
          } else if (IsDelimiter(p_[pos_])) {
            ++pos_;  // brackets and parentheses of template members
          } else {
            TakeWord();
          }
      }
    }
    return true;
  }

  size_t Offset() const override { return pos_; }
  size_t Remaining() const override { return size_ - pos_; }
  size_t SmallestValue() const override { return 2; }  // a digit and a separator

 private:
  void SkipSpace() {
    while (pos_ < size_) {
      const uint8_t c = p_[pos_];
      if (IsSpace(c) || c == ',' || c == ';') {
        ++pos_;
      } else if (c == '#' || (c == '/' && pos_ + 1 < size_ && p_[pos_ + 1] == '/')) {
        const void* end = std::memchr(p_ + pos_, '\n', size_ - pos_);
        pos_ = end ? size_t(static_cast<const uint8_t*>(end) - p_) : size_;
      } else {
        return;
      }
    }
  }

  std::string_view WordAhead() const {
    size_t end = pos_;
    while (end < size_ && !IsDelimiter(p_[end]) &&
           !(p_[end] == '/' && end + 1 < size_ && p_[end + 1] == '/'))
      ++end;
    return {reinterpret_cast<const char*>(p_ + pos_), end - pos_};
  }

  std::string_view TakeWord() {
    std::string_view word = WordAhead();
    pos_ += word.size();
    return word;
  }

  bool Punctuation(char c, const char* expected) {
    SkipSpace();
    if (pos_ >= size_ || p_[pos_] != c) return Fail(expected);
    ++pos_;
    return true;
  }

  // A whole number; negative ones only as the two's complement bits of a word.
  bool Whole(uint32_t& out, bool negative_allowed) {
    if (Peek() != Next::Value || p_[pos_] == '"') return Fail("a whole number expected");
    std::string_view word = TakeWord();
    const bool negative = !word.empty() && word[0] == '-';
    if (negative || (!word.empty() && word[0] == '+')) word.remove_prefix(1);
    uint64_t value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || word.empty())
      return Fail("malformed whole number '" + std::string(word.substr(0, 24)) + "'");
    if (negative && !negative_allowed && value != 0) return Fail("negative count or index");
    if (value > (negative ? (uint64_t(1) << 31) : UINT32_MAX))
      return Fail("whole number out of range");
    out = negative ? uint32_t(0u - uint32_t(value)) : uint32_t(value);
    return true;
  }

  const uint8_t* p_;
  size_t size_;
  size_t pos_;
};

}  // namespace

std::unique_ptr<Tokens> TextTokens(const uint8_t* data, size_t size) {
  return std::make_unique<TextStream>(data, size);
}

}  // namespace rm::xfile
