/*
 * Recognizes an address wrapped whole in quotes and makes the edits that unwrap it. sendsQuoted
 * and unquoteAddress both look only at the first sentAddressLength bytes of the value, so that
 * they judge the same text; unquoteAddress then finds the value in the file's line and adds one
 * deletion for each quote.
 */
#include "tools/qvini/check/rules/quotedAddress.h"

#include <cstring>

#include "systemFile/systemFileRule.h"

namespace nQVIni {

const tQuotePair* quotePairOf(std::string_view text) {
  static const tQuotePair kPairs[] = {{"'", "'"},
                                      {"\"", "\""},
                                      {"\xE2\x80\x98", "\xE2\x80\x99"},
                                      {"\xE2\x80\x9C", "\xE2\x80\x9D"},
                                      {"\xE2\x80\x9E", "\xE2\x80\x9C"}};
  for (const tQuotePair& pair : kPairs) {
    const size_t open = std::strlen(pair.open);
    const size_t close = std::strlen(pair.close);
    // At least one byte has to stand between the quotes: '' is no pair, 'a' is. The size test
    // comes first because it also keeps the subtraction below from wrapping on a short text.
    if (text.size() >= open + close + 1 && text.compare(0, open, pair.open) == 0 &&
        text.compare(text.size() - close, close, pair.close) == 0)
      return &pair;
  }
  return nullptr;
}

bool sendsQuoted(const tIniItem* item) {
  return item->value && item->quote == 0 &&
         quotePairOf(std::string_view(item->value,
                                      nQVSystemFile::sentAddressLength(item->value))) != nullptr;
}

bool unquoteAddress(const tFixContext& context, int32_t line, const tIniItem* item,
                    nFix::tEditSet& edits, std::string& unquoted) {
  if (!sendsQuoted(item)) return false;
  const std::string_view address(item->value, nQVSystemFile::sentAddressLength(item->value));
  const tQuotePair* pair = quotePairOf(address);
  // The value has to stand in the line just as the loader holds it; otherwise there is no place to
  // edit.
  const size_t value = context.find(line, item->value);
  if (value == std::string::npos) return false;
  const size_t open = std::strlen(pair->open);
  const size_t close = std::strlen(pair->close);
  unquoted = std::string(address.substr(open, address.size() - open - close));
  // A blank just inside a quote means no repair. `unquoted` is already set by then, so a caller
  // may use it only after true.
  if (unquoted.empty() || iniIsSpace(static_cast<unsigned char>(unquoted.front())) ||
      iniIsSpace(static_cast<unsigned char>(unquoted.back())))
    return false;
  // Both places count in the unedited bytes: a 9-byte address at 20 in ASCII quotes loses bytes 20
  // and 28.
  return edits.add({value, open, ""}) && edits.add({value + address.size() - close, close, ""});
}

}  // namespace nQVIni
