// line-ends: lines that end in a CR alone, or in LF and CR LF both, or in a
// line end written twice; its fix gives every line the file's main one.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "tools/qvini/check/rules/payload.h"
#include "tools/qvini/check/rules/rule.h"
#include "tools/qvini/text/lineEnds.h"

namespace nQVIni {

namespace {

// Of the lines: how many end in each, stopping short of kNoDetail.
struct tLineEndsCounted {
  uint32_t lf;
  uint32_t crLf;
  uint32_t cr;
};

// One finding stands for the whole file: onLineTable makes it from the counts, and message and
// offerFixes work from it. The three counts in the payload fill its three words, so the count of
// doubled ends is kept in the rule itself, which is made afresh for each load.
class tLineEndsRule final : public iRule {
 public:
  bool reports(tFindingId kind) const override { return kind == tFindingId::kLineEnds; }

  void onLineTable(tRuleContext& shared, const nFix::tLineTable& lines,
                   const nFix::tLineEndCounts& counts) override {
    if (!nFix::lineEndsDiffer(counts)) return;
    // The loader's line that holds the first odd line's start: the last one
    // that begins at or before it.
    const int64_t start = static_cast<int64_t>(lines.lineStart(counts.firstOdd));
    const auto after =
        std::upper_bound(shared.lineOffsets.begin(), shared.lineOffsets.end(), start);
    // At least 1, so that the finding still has a line when no offset lies at or before `start`,
    // as with an empty table.
    const int32_t line =
        static_cast<int32_t>(std::max<ptrdiff_t>(after - shared.lineOffsets.begin(), 1));
    // kNoDetail marks a payload word that holds nothing, so a count stops one below it.
    const auto counted = [](uint32_t count) { return std::min(count, kNoDetail - 1); };
    _doubled = counted(counts.doubled);
    shared.add(findingWith(
        line, tFindingId::kLineEnds,
        tLineEndsCounted{counted(counts.lf), counted(counts.crLf), counted(counts.cr)}));
  }

  std::string message(const tRuleContext&, const tFinding& finding,
                      const nFix::tLineTable&) const override {
    const tLineEndsCounted ends = payloadOf<tLineEndsCounted>(finding);
    // The verb follows the count: "1 line ends in LF", but "3 lines end in LF".
    const auto counted = [](uint32_t count, const char* end) {
      return std::to_string(count) + (count == 1 ? " line ends" : " lines end") + " in " + end;
    };
    std::string text;
    const std::pair<uint32_t, const char*> kinds[] = {{ends.lf, "LF"},
                                                      {ends.crLf, "CR LF"},
                                                      {ends.cr, "a CR alone"},
                                                      {_doubled, "CR CR LF or LF CR"}};
    for (const auto& kind : kinds) {
      if (kind.first == 0) continue;
      if (!text.empty()) text += ", ";
      text += counted(kind.first, kind.second);
    }
    // A tie goes to CR LF, also when both counts are 0 because the lines end in a CR alone.
    // offerFixes names the line end from context.mainEnd instead, so the two choices have to
    // agree.
    const std::string main = ends.crLf >= ends.lf ? "CR LF" : "LF";
    // Doubled ends decide the explanation even when other kinds are mixed in; the counts before it
    // still list every kind found.
    if (_doubled > 0)
      return text +
             ": a line end written twice, as a script writing \"\\r\\n\" in text mode "
             "does; the loader reads an empty line after each, and an editor shows the file "
             "double-spaced; one " +
             main + " for each (the file's main one) changes no lookup";
    return text + ": " +
           (ends.cr > 0 ? "an editor shows a line that ends in a CR alone joined to the next"
                        : "an editor shows the CR of each CR LF as ^M") +
           ", while the loader ends a line at each; one line end for all (" + main +
           ", the file's main one) changes nothing the loader reads";
  }

  // The edits come from the editor's line table and the bytes of the whole file, so the finding
  // itself is not read and one fix covers every line.
  void offerFixes(const tFixContext& context, const tFinding&, nFix::tFixTier tier,
                  std::vector<nFix::tDocumentFix>& fixes) const override {
    if (tier != nFix::tFixTier::kSafe) return;
    tFixContext::add(
        fixes, tFindingId::kLineEnds, nFix::lineEndEdits(context.editor, context.bytes),
        "gave every line the line end " + std::string(context.mainEnd == "\r\n" ? "CR LF" : "LF") +
            ", the file's main one (a line end written twice, CR CR LF or LF CR, once): the "
            "loader ends the lines an editor now shows");
  }

 private:
  uint32_t _doubled = 0;  // line ends written twice
};

}  // namespace

std::unique_ptr<iRule> makeLineEndsRule() { return std::make_unique<tLineEndsRule>(); }

}  // namespace nQVIni
