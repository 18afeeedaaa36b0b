#include "tools/qvini/check/addressChars.h"

#include <cstdio>

#include "tools/qvini/check/profileSpace.h"

namespace nQVIni {

namespace {

bool isPrintable(unsigned char c) { return c >= 0x20 && c < 0x7F; }

// The first byte at `position` or after it that is not printable ASCII.
size_t unprintableFrom(std::string_view address, size_t position) {
  while (position < address.size() && isPrintable(static_cast<unsigned char>(address[position])))
    ++position;
  return position;
}

std::string byteText(unsigned char byte) {
  // Room for the backslash, the x, two hex digits and the closing NUL.
  char escaped[5];
  std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
  return escaped;
}

std::string positionText(size_t position) {
  // Positions are shown counting from 1, so offset 0 reads as byte 1.
  return " (byte " + std::to_string(position + 1) + " of the text)";
}

}  // namespace

uint8_t addressCharsOf(std::string_view address) {
  uint8_t marks = 0;
  for (const char c : address) {
    if (!isPrintable(static_cast<unsigned char>(c))) marks |= kAddressCharUnprintable;
    if (c == '#') marks |= kAddressCharHash;
    if (c == '"' || c == '\'') marks |= kAddressCharQuote;
  }
  // A backslash counts only as the last byte; the test for empty must come first, as back() needs
  // a byte to read.
  if (!address.empty() && address.back() == '\\') marks |= kAddressCharBackslashEnd;
  return marks;
}

std::string addressCharsText(std::string_view address, bool wholeValue) {
  const uint8_t marks = addressCharsOf(address);
  std::string text;
  auto say = [&text](const std::string& what) { text += (text.empty() ? "" : "; it ") + what; };
  if (marks & kAddressCharUnprintable) {
    const size_t first = unprintableFrom(address, 0);
    size_t others = 0;
    for (size_t p = unprintableFrom(address, first + 1); p < address.size();
         p = unprintableFrom(address, p + 1))
      ++others;
    const std::string byte =
        byteText(static_cast<unsigned char>(address[first])) + positionText(first);
    say(others > 0 ? "holds " + std::to_string(others + 1) +
                         " bytes that are not printable ASCII, the first " + byte
                   : "holds " + byte + ", a byte that is not printable ASCII");
    text +=
        ", which an editor may show as a space, as another character or not at all: the "
        "driver gets the bytes as they are";
    // The profile functions trim the value they read, not the address.
    if (address.front() == kCtrlZ || (wholeValue && address.back() == kCtrlZ))
      text +=
          ", while Windows' profile functions take a Ctrl-Z at either end of the value for white "
          "space and drop it";
  }
  if (marks & kAddressCharHash)
    say("holds a '#'" + positionText(address.find('#')) +
        ": this loader has no '#' comments, so the '#' and what follows it up to the first ';' "
        "are sent");
  if (marks & kAddressCharQuote)
    say("holds a quote" + positionText(address.find_first_of("\"'")) +
        ": the loader strips double quotes only around a whole value, and the hook sends the "
        "quote");
  if (marks & kAddressCharBackslashEnd)
    say("ends in a backslash: this loader has no backslash continuation, so the next line is "
        "not joined to it and the backslash is sent");
  return text;
}

}  // namespace nQVIni
