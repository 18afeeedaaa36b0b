/*
 * Sorts an address text into kinds that cannot be an address and words the reason for a message.
 * The first test that matches decides the kind; the wording then searches the same text again for
 * the place it quotes, so both steps must go on using the same searches. Nothing is kept between
 * calls.
 */
#include "tools/qvini/check/notAnAddress.h"

#include <algorithm>
#include <cctype>

#include "ini/ini.h"
#include "tools/qvini/check/shownText.h"

namespace nQVIni {

namespace {

// The words a script writes for a value it did not have.
constexpr const char* kNoValueWords[] = {"None", "null"};

// The cast matters: isalnum is undefined for the negative values a plain char may hold.
bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool sameWord(std::string_view text, std::string_view word) {
  // The sizes must match first, as std::equal reads as many characters of the word as the text
  // has.
  return text.size() == word.size() &&
         std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) {
           return iniToUpper(static_cast<unsigned char>(a)) ==
                  iniToUpper(static_cast<unsigned char>(b));
         });
}

// A placeholder's place and length in the address; npos for none.
struct tSpan {
  size_t at = std::string_view::npos;
  size_t length = 0;
};

// An opening mark without a closing one after it gives npos. In "a${B}c" the marks stand at 1 and
// 4, so the span is {1, 4}.
tSpan between(std::string_view address, std::string_view open, std::string_view close) {
  const size_t at = address.find(open);
  if (at == std::string_view::npos) return {};
  const size_t end = address.find(close, at + open.size());
  if (end == std::string_view::npos) return {};
  return {at, end + close.size() - at};
}

// "%NAME%", as a shell or a batch file writes a variable.
tSpan percentName(std::string_view address) {
  // After a '%' that begins no name the search goes on right behind it: "5%-%A%" fails at 1 and
  // gives {3, 3}.
  for (size_t at = address.find('%'); at != std::string_view::npos;
       at = address.find('%', at + 1)) {
    size_t end = at + 1;
    while (end < address.size() && isNameChar(address[end])) ++end;
    // At least one name character is required, so "%%" is no placeholder.
    if (end > at + 1 && end < address.size() && address[end] == '%') return {at, end + 1 - at};
  }
  return {};
}

tSpan placeholderOf(std::string_view address) {
  tSpan first;
  for (const tSpan span :
       {between(address, "${", "}"), between(address, "{{", "}}"), percentName(address)})
    if (span.at < first.at) first = span;
  return first;
}

std::string byteText(size_t at) { return " (byte " + std::to_string(at + 1) + " of the text)"; }

}  // namespace

tNotAnAddress notAnAddressOf(std::string_view address) {
  // Must come first: an empty text would also pass the white space test below.
  if (address.empty()) return tNotAnAddress::kNone;
  if (std::all_of(address.begin(), address.end(),
                  [](char c) { return iniIsSpace(static_cast<unsigned char>(c)); }))
    return tNotAnAddress::kOnlySpaces;
  if (address.find_first_not_of("\"'") == std::string_view::npos) return tNotAnAddress::kOnlyQuotes;
  for (const char* word : kNoValueWords)
    if (sameWord(address, word)) return tNotAnAddress::kNoValueWord;
  // The order decides between kinds: "=${A}" is told as kEquals, "${A}//b" as kPlaceholder.
  if (address.front() == '=') return tNotAnAddress::kEquals;
  if (placeholderOf(address).at != std::string_view::npos) return tNotAnAddress::kPlaceholder;
  if (address.find("//") != std::string_view::npos) return tNotAnAddress::kSlashes;
  return tNotAnAddress::kNone;
}

std::string notAnAddressText(std::string_view address) {
  const std::string none = "is plainly no address: ";
  switch (notAnAddressOf(address)) {
    case tNotAnAddress::kNone:
      break;
    case tNotAnAddress::kOnlySpaces:
      return none + "it holds nothing but white space";
    case tNotAnAddress::kOnlyQuotes:
      return none + "it holds nothing but quotes";
    case tNotAnAddress::kNoValueWord:
      return none + "it is the word a script writes for a value it did not have";
    case tNotAnAddress::kEquals:
      return none +
             "it begins with '=', so the line has a second '=' after its separator, and the "
             "value is all that follows the first";
    case tNotAnAddress::kPlaceholder: {
      // The kind came from this same search, so the span is a found one and substr stays in range.
      const tSpan span = placeholderOf(address);
      return none + "it holds " + shownText(std::string(address.substr(span.at, span.length))) +
             byteText(span.at) + ", a template's placeholder that nothing filled in";
    }
    case tNotAnAddress::kSlashes:
      return none + "it holds '//'" + byteText(address.find("//")) +
             ": this loader has no '//' comments, so the '//' and what follows it up to the "
             "first ';' are sent";
  }
  return std::string();
}

}  // namespace nQVIni
