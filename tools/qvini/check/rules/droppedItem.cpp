// dropped-item: an item with nothing after its separator, which the loader
// does not store unless flag 1 keeps it with an empty value.
#include <memory>
#include <string>

#include "tools/qvini/check/rules/payload.h"
#include "tools/qvini/check/rules/rule.h"
#include "tools/qvini/check/shownText.h"

namespace nQVIni {

namespace {

struct tDropped {
  uint32_t tag;  // in the excerpts: the tag as written
};

class tDroppedItemRule final : public iRule {
 public:
  bool reports(tFindingId kind) const override { return kind == tFindingId::kDroppedItem; }

  void onDropped(tRuleContext& shared, int32_t line, const tIniSection* section,
                 const char* tag) override {
    shared.add(findingWith(line, tFindingId::kDroppedItem, tDropped{shared.keep(tag)}, section));
  }

  std::string message(const tRuleContext& shared, const tFinding& finding,
                      const nFix::tLineTable&) const override {
    const tTextField tag = tagOf(shared, finding);
    return shownText(tag.text, tag.shown, tag.length) +
           " has nothing after its separator: the loader does not store the item (flag 1 would "
           "keep it with an empty value)";
  }

  tTextField tagOf(const tRuleContext& shared, const tFinding& finding) const override {
    return fieldOf(shared.excerpts[payloadOf<tDropped>(finding).tag]);
  }
};

}  // namespace

std::unique_ptr<iRule> makeDroppedItemRule() { return std::make_unique<tDroppedItemRule>(); }

}  // namespace nQVIni
