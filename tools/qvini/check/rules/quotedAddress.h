// Addresses sent in quotes, which the repairs of a tag and of an address
// both take off: the address meant is the one inside them.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "ini/ini.h"
#include "tools/qvini/check/rules/fixContext.h"
#include "tools/qvini/text/tEditSet.h"

namespace nQVIni {

// The pair of quotes that wraps the whole of a text: ASCII ones, which the
// loader keeps unless its flags strip them, and the typographic ones a word
// processor or a mail puts in.
struct tQuotePair {
  const char* open;
  const char* close;
};
// Null where no pair wraps `text`.
const tQuotePair* quotePairOf(std::string_view text);
// Whether the address `item` gives is wrapped whole in quotes the loader kept.
bool sendsQuoted(const tIniItem* item);
// The edits that take the quotes from around the address `item` on `line`
// gives, and the address they leave; false where that is no address.
bool unquoteAddress(const tFixContext& context, int32_t line, const tIniItem* item,
                    nFix::tEditSet& edits, std::string& unquoted);

}  // namespace nQVIni
