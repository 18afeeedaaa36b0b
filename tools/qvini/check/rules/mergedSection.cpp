// merged-section: a header that repeats a section's, whose items the loader
// joins to the first section while Windows' profile functions see only the
// first; its safe fix moves every repeat's lines to the end of the first
// section, in one fix at the first repeat.
#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "tools/qvini/check/rules/fixTitles.h"
#include "tools/qvini/check/rules/identityParts.h"
#include "tools/qvini/check/rules/payload.h"
#include "tools/qvini/check/rules/rule.h"
#include "tools/qvini/check/shownText.h"

namespace nQVIni {

namespace {

struct tRepeat {
  uint32_t name;  // in the excerpts: the header's name as written
};

// The header after `line`'s, or 0 when none follows.
int32_t nextHeader(const std::vector<int32_t>& headers, int32_t line) {
  const auto next = std::upper_bound(headers.begin(), headers.end(), line);
  return next == headers.end() ? 0 : *next;
}

class tMergedSectionRule final : public iRule {
 public:
  bool reports(tFindingId kind) const override { return kind == tFindingId::kMergedSection; }

  void onSection(tRuleContext& shared, int32_t line, const char* name, const tIniSection* section,
                 int32_t continued, int32_t) override {
    if (!continued) return;
    _repeatsOf[section].push_back(line);
    shared.add(findingWith(line, tFindingId::kMergedSection,
                           tRepeat{shared.keep(name, section->name)}, section));
  }

  std::string message(const tRuleContext& shared, const tFinding& finding,
                      const nFix::tLineTable& lines) const override {
    const int32_t first = shared.firstHeaderLine.at(finding.section);
    const std::string earlier = first != iniNoLine
                                    ? "the section of line " + shared.lineText(lines, first)
                                    : "the section of the items before the first header";
    const tTextField name = fieldOf(shared.excerpts[payloadOf<tRepeat>(finding).name]);
    return "the header " + shownText(name.text, name.shown, name.length) + " repeats " + earlier +
           "; the loader joins its items to that section, while Windows' profile functions "
           "see only the first";
  }

  void addIdentity(const tRuleContext& shared, const tFinding& finding,
                   std::string& identity) const override {
    addIdentityText(identity, fieldOf(shared.excerpts[payloadOf<tRepeat>(finding).name]));
  }

  // A repeat whose lines moved without those of the repeats before it
  // would come before theirs, and the loader, which reads them in the
  // file's order, would keep another value of a tag set in both.
  void offerFixes(const tFixContext& context, const tFinding& finding, nFix::tFixTier tier,
                  std::vector<nFix::tDocumentFix>& fixes) const override {
    if (tier != nFix::tFixTier::kSafe) return;
    const int32_t first = context.shared.firstHeaderLine.at(finding.section);
    if (first == iniNoLine || first <= 0) return;
    const auto found = _repeatsOf.find(finding.section);
    if (found == _repeatsOf.end()) return;
    const std::vector<int32_t>& repeats = found->second;
    if (repeats.empty() || repeats.front() != finding.line) return;
    const std::vector<int32_t>& headers = context.shared.headerLines;
    const tLoaderLines& lines = context.lines;
    const std::string& bytes = context.bytes;
    // The first section ends at the first header of another section: the
    // repeats right after it only lose their headers.
    int32_t end = nextHeader(headers, first);
    for (size_t i = 0; end > 0 && i < repeats.size() && repeats[i] == end; ++i)
      end = nextHeader(headers, end);
    std::vector<nFix::tEdit> dropped;
    std::string moved;  // the lines of the other repeats, in order, comments with them
    for (const int32_t repeat : repeats) {
      const size_t headerStart = lines.start(repeat);
      const size_t bodyStart = lines.end(repeat);
      if (end <= 0 || repeat < end) {
        dropped.push_back({headerStart, bodyStart - headerStart, ""});
        continue;
      }
      const int32_t afterRepeat = nextHeader(headers, repeat);
      const size_t bodyEnd = afterRepeat > 0 ? lines.start(afterRepeat) : bytes.size();
      std::string body = bytes.substr(bodyStart, bodyEnd - bodyStart);
      if (!body.empty() && body.back() != '\n' && body.back() != '\r') body += context.mainEnd;
      moved += body;
      dropped.push_back({headerStart, bodyEnd - headerStart, ""});
    }
    nFix::tEditSet edits;
    if (!moved.empty()) {
      // Where the last header right after the first section goes, the
      // lines take its place; elsewhere they go before the next header.
      const size_t at = lines.start(end);
      const auto before = std::find_if(dropped.begin(), dropped.end(),
                                       [at](const nFix::tEdit& edit) { return edit.end() == at; });
      if (before != dropped.end())
        before->bytes = std::move(moved);
      else if (!edits.add({at, 0, std::move(moved)}))
        return;
    }
    for (nFix::tEdit& edit : dropped)
      if (!edits.add(std::move(edit))) return;
    const bool one = repeats.size() == 1;
    const size_t before = fixes.size();
    tFixContext::add(
        fixes, tFindingId::kMergedSection, std::move(edits),
        std::string(one ? "moved the lines of the repeated header "
                        : "moved the lines of the repeated headers ") +
            shownField(fieldOf(finding.section->name)) +
            (one ? "" : " of " + linesWord(context, repeats)) + " to the end of the section of " +
            lineWord(context.editorLine(first)) +
            (one ? " and dropped the header" : " and dropped the headers") +
            ": the loader joined them there already, and Windows' profile functions now see "
            "them too");
    if (fixes.size() > before) fixes.back().at = lines.start(finding.line);
  }

 private:
  // Of each section repeated, the lines of its repeated headers, in order.
  std::unordered_map<const tIniSection*, std::vector<int32_t>> _repeatsOf;
};

}  // namespace

std::unique_ptr<iRule> makeMergedSectionRule() { return std::make_unique<tMergedSectionRule>(); }

}  // namespace nQVIni
