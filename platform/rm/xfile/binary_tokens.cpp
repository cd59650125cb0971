// Tokens of the binary encoding: a 16-bit code, then the payload the code
// implies. Numbers come in integer and float lists; a list may run across
// several members, so its items are handed out one at a time.
#include <cmath>
#include <cstring>

#include "platform/rm/xfile/reader.h"

namespace rm::xfile {
namespace {

enum Code : uint16_t {
  kName = 1,
  kString = 2,
  kInteger = 3,
  kGuid = 5,
  kIntegerList = 6,
  kFloatList = 7,
  kOpenBrace = 10,
  kCloseBrace = 11,
  kComma = 19,
  kSemicolon = 20,
  kTemplate = 31,
};

class BinaryStream final : public Tokens {
 public:
  BinaryStream(const uint8_t* data, size_t size, size_t float_bytes)
      : p_(data), size_(size), pos_(kHeaderBytes), float_bytes_(float_bytes) {}

  Next Peek() override {
    if (list_left_ > 0) return Next::Value;
    for (;;) {
      if (pos_ >= size_) return Next::End;
      if (size_ - pos_ < 2) return Next::Other;
      switch (CodeAhead()) {
        case kComma:
        case kSemicolon:
          pos_ += 2;
          continue;
        case kName:
          return Next::Name;
        case kString:
        case kInteger:
        case kIntegerList:
        case kFloatList:
          return Next::Value;
        case kGuid:
          return Next::Guid;
        case kOpenBrace:
          return Next::OpenBrace;
        case kCloseBrace:
          return Next::CloseBrace;
        case kTemplate:
          return Next::Template;
        default:
          return Next::Other;
      }
    }
  }

  bool Word(std::string& out) override {
    if (Peek() != Next::Name) return Fail("a name expected");
    return Counted(out);
  }

  bool Open() override { return Punctuation(Next::OpenBrace, "'{' expected"); }
  bool Close() override { return Punctuation(Next::CloseBrace, "'}' expected"); }

  bool SkipGuid() override {
    if (Peek() != Next::Guid) return Fail("a GUID expected");
    if (size_ - pos_ < 18) return Fail("the file ends inside a GUID");
    pos_ += 18;
    return true;
  }

  bool Integer(uint32_t& out) override {
    if (!NextItem(kIntegerList)) return false;
    out = Dword();
    return true;
  }
  bool Bits(uint32_t& out) override { return Integer(out); }

  bool Float(float& out) override {
    if (!NextItem(kFloatList)) return false;
    if (float_bytes_ == 8) {
      double wide;
      std::memcpy(&wide, p_ + pos_, 8);
      out = float(wide);
    } else {
      std::memcpy(&out, p_ + pos_, 4);
    }
    pos_ += float_bytes_;
    return std::isfinite(out) || Fail("a number that is not finite");
  }

  bool String(std::string& out) override {
    if (Peek() != Next::Value || CodeAhead() != kString) return Fail("a string expected");
    return Counted(out);
  }

  bool SkipTemplate() override {
    pos_ += 2;
    std::string name;
    return Word(name) && Open() && SkipToClose();
  }

  bool SkipToClose() override {
    pos_ += list_left_ * ItemBytes(list_kind_);  // the rest of a list begun (checked when begun)
    list_left_ = 0;
    for (int depth = 1; depth > 0;) {
      if (pos_ >= size_) return Fail("the file ends inside an object");
      if (size_ - pos_ < 2) return Fail("the file ends inside a token");
      const uint16_t code = CodeAhead();
      if (code == kOpenBrace && ++depth > kMaxDepth) return Fail("objects nested too deep");
      if (code == kCloseBrace) --depth;
      if (!SkipToken(code)) return false;
    }
    return true;
  }

  size_t Offset() const override { return pos_; }
  size_t Remaining() const override { return size_ - pos_; }
  size_t SmallestValue() const override { return 4; }  // one item of a list

 private:
  uint16_t CodeAhead() const { return uint16_t(p_[pos_] | p_[pos_ + 1] << 8); }
  uint32_t Dword() {
    uint32_t v;
    std::memcpy(&v, p_ + pos_, 4);
    pos_ += 4;
    return v;
  }
  size_t ItemBytes(uint16_t list) const { return list == kFloatList ? float_bytes_ : 4; }

  bool Punctuation(Next kind, const char* expected) {
    if (Peek() != kind) return Fail(expected);
    pos_ += 2;
    return true;
  }

  // A name or string: its code, a length, the characters.
  bool Counted(std::string& out) {
    if (size_ - pos_ < 6) return Fail("the file ends inside a name");
    pos_ += 2;
    const uint32_t length = Dword();
    if (length > size_ - pos_) return Fail("a name longer than the bytes left");
    out.assign(reinterpret_cast<const char*>(p_ + pos_), length);
    pos_ += length;
    return true;
  }

  // Positions on the next item of a list of the given kind, beginning the next
  // list (or taking a lone integer) when none is under way.
  bool NextItem(uint16_t list) {
    while (list_left_ == 0) {
      if (Peek() != Next::Value) return Fail("a number expected");
      const uint16_t code = CodeAhead();
      if (list == kIntegerList && code == kInteger) {
        if (size_ - pos_ < 6) return Fail("the file ends inside a number");
        pos_ += 2;
        list_left_ = 1;
        list_kind_ = kIntegerList;
        break;
      }
      if (code != list)
        return Fail(list == kFloatList ? "a real number expected" : "a whole number expected");
      if (size_ - pos_ < 6) return Fail("the file ends inside a list");
      pos_ += 2;
      const uint32_t count = Dword();
      if (count > (size_ - pos_) / ItemBytes(list))
        return Fail("a list longer than the bytes left");
      list_left_ = count;
      list_kind_ = list;
    }
    if (list_kind_ != list)
      return Fail(list == kFloatList ? "a real number expected" : "a whole number expected");
    --list_left_;
    return true;
  }

  // Passes over one token with its payload, every size checked.
  bool SkipToken(uint16_t code) {
    pos_ += 2;
    const size_t left = size_ - pos_;
    switch (code) {
      case kName:
      case kString: {
        if (left < 4) return Fail("the file ends inside a name");
        const uint32_t length = Dword();
        if (length > size_ - pos_) return Fail("a name longer than the bytes left");
        pos_ += length;
        return true;
      }
      case kInteger:
        if (left < 4) return Fail("the file ends inside a number");
        pos_ += 4;
        return true;
      case kGuid:
        if (left < 16) return Fail("the file ends inside a GUID");
        pos_ += 16;
        return true;
      case kIntegerList:
      case kFloatList: {
        if (left < 4) return Fail("the file ends inside a list");
        const uint32_t count = Dword();
        if (count > (size_ - pos_) / ItemBytes(code))
          return Fail("a list longer than the bytes left");
        pos_ += count * ItemBytes(code);
        return true;
      }
      default:  // braces, separators and the keywords of template declarations
        return true;
    }
  }

  const uint8_t* p_;
  size_t size_;
  size_t pos_;
  size_t float_bytes_;
  uint32_t list_left_ = 0;  // items of the list under way not yet taken
  uint16_t list_kind_ = kIntegerList;
};

}  // namespace

std::unique_ptr<Tokens> BinaryTokens(const uint8_t* data, size_t size, size_t float_bytes) {
  return std::make_unique<BinaryStream>(data, size, float_bytes);
}

}  // namespace rm::xfile
