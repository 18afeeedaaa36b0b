// The GUID value. Its text is the 16 bytes in order as hexadecimal digits,
// grouped 4-2-2-2-6; fromString also takes the form in braces.
#include "platform/qvkom/tGUID.h"
#include <cctype>
#include <cstring>

namespace nQVKOM100 {

const unsigned long iExternalizable::___classID =
    reinterpret_cast<unsigned long>(&iExternalizable::___classID);

iExternalizable::~iExternalizable() {}

namespace {

// Byte positions after which the text has a dash.
bool dashFollows(uint32_t byteIndex) {
  return byteIndex == 3 || byteIndex == 5 || byteIndex == 7 || byteIndex == 9;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  const int lower = std::tolower(static_cast<unsigned char>(c));
  if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
  return -1;
}

}  // namespace

tGUID::tGUID() { std::memset(_bytes, 0, sizeof(_bytes)); }

tGUID::tGUID(const uint8_t (&bytes)[kByteCount]) { std::memcpy(_bytes, bytes, sizeof(_bytes)); }

// The most derived class builds the virtual bases, so tObject is named here; its copy constructor
// takes nothing from other, and the copy starts with an empty class handle.
tGUID::tGUID(const tGUID& other) : tObject(other), iExternalizable(other) {
  std::memcpy(_bytes, other._bytes, sizeof(_bytes));
}

tGUID::~tGUID() {}

// memmove: an assignment to itself copies the bytes onto themselves.
tGUID& tGUID::operator=(const tGUID& other) {  // NOLINT(bugprone-unhandled-self-assignment)
  // Only the bytes change; this object keeps its own class handle.
  std::memmove(_bytes, other._bytes, sizeof(_bytes));
  return *this;
}

bool tGUID::fromString(const char* text) {
  if (!text) return false;
  size_t length = std::strlen(text);
  // With braces the text is 38 characters, kTextCapacity + 1; stepping past the first and taking 2
  // off the length leaves the 36 of the plain form.
  if (length == kTextCapacity + 1 && text[0] == '{' && text[length - 1] == '}') {
    ++text;
    length -= 2;
  }
  // Exactly 36 characters must remain, which keeps the loop's reads of two digits and a dash
  // inside the text.
  if (length != kTextCapacity - 1) return false;
  uint8_t parsed[kByteCount];
  const char* c = text;
  for (uint32_t i = 0; i < kByteCount; ++i) {
    const int high = hexValue(c[0]);
    const int low = hexValue(c[1]);
    if (high < 0 || low < 0) return false;
    // The first digit is the high half: "7f" gives 7 * 16 + 15 = 127.
    parsed[i] = static_cast<uint8_t>(high * 16 + low);
    c += 2;
    if (dashFollows(i)) {
      if (*c != '-') return false;
      ++c;
    }
  }
  // The member is written only once the whole text has parsed, so a bad digit near the end leaves
  // the old value whole.
  std::memcpy(_bytes, parsed, sizeof(_bytes));
  return true;
}

// The buffer must hold kTextCapacity bytes: 32 digits, 4 dashes and the terminator make 37.
// Letters come out in lower case and without braces, a form fromString reads back.
void tGUID::toString(char* buffer) const {
  static const char digits[] = "0123456789abcdef";
  char* c = buffer;
  for (uint32_t i = 0; i < kByteCount; ++i) {
    *c++ = digits[_bytes[i] >> 4];
    *c++ = digits[_bytes[i] & 0xF];
    if (dashFollows(i)) *c++ = '-';
  }
  *c = '\0';
}

bool tGUID::equals(const tGUID& other) const {
  return std::memcmp(_bytes, other._bytes, sizeof(_bytes)) == 0;
}

const uint8_t* tGUID::getBytes() const { return _bytes; }

void tGUID::writeExternal(uint8_t* bytes, int32_t& status) const {
  if (status < 0 || !bytes) return;
  std::memcpy(bytes, _bytes, sizeof(_bytes));
}

// Takes 16 bytes in the order writeExternal gives them; a negative status or a null pointer leaves
// the value as it was.
void tGUID::readExternal(const uint8_t* bytes, int32_t& status) {
  if (status < 0 || !bytes) return;
  std::memcpy(_bytes, bytes, sizeof(_bytes));
}

}  // namespace nQVKOM100
