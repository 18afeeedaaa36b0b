// kept-quotes: a value in single quotes that the loader keeps as written
// and Windows' profile functions strip (flag 4 strips them too).
#include <cstring>
#include <memory>
#include <string>

#include "tools/qvini/check/rules/payload.h"
#include "tools/qvini/check/rules/rule.h"
#include "tools/qvini/check/shownText.h"

namespace nQVIni {

namespace {

struct tQuoted {
  uint32_t value;  // in the excerpts: the value as it is when the line is read
  uint32_t tag;    // in the excerpts: the tag as the line writes it
};

std::string shown(const tExcerpt& excerpt) {
  const tTextField field = fieldOf(excerpt);
  return shownText(field.text, field.shown, field.length);
}

class tKeptQuotesRule final : public iRule {
 public:
  bool reports(tFindingId kind) const override { return kind == tFindingId::kKeptQuotes; }

  void onItem(tRuleContext& shared, int32_t line, const tIniSection* section, const char* tag,
              const tIniItem* item) override {
    if ((shared.flags & iniFlagStripSingleQuotes) || item->quote != 0 || !item->value) return;
    const size_t length = std::strlen(item->value);
    if (length < 2 || item->value[0] != '\'' || item->value[length - 1] != '\'') return;
    // The value as it is now: a later line may set it again.
    const uint32_t value = shared.keep(item->value);
    const uint32_t written = shared.keepTag(tag ? tag : item->tag, item);
    shared.add(findingWith(line, tFindingId::kKeptQuotes, tQuoted{value, written}, section));
  }

  std::string message(const tRuleContext& shared, const tFinding& finding,
                      const nFix::tLineTable&) const override {
    return "the value " + shown(shared.excerpts[payloadOf<tQuoted>(finding).value]) +
           " keeps its single quotes, which Windows' profile functions strip (flag 4 strips "
           "them too)";
  }

  tTextField tagOf(const tRuleContext& shared, const tFinding& finding) const override {
    return fieldOf(shared.excerpts[payloadOf<tQuoted>(finding).tag]);
  }
};

}  // namespace

std::unique_ptr<iRule> makeKeptQuotesRule() { return std::make_unique<tKeptQuotesRule>(); }

}  // namespace nQVIni
