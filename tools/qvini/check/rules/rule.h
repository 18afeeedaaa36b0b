// One rule of qvini check, as one unit: a kind of finding or a family of
// them, with what it notes while the loader runs, what it makes of the
// loaded document, its own store, what its findings say, the section and tag
// and chassis they name, what each is apart from where it stands (for the
// SARIF fingerprints), and the fixes it offers. Every hook does nothing
// unless a rule gives it work; what rules share stands in tRuleContext.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ini/ini.h"
#include "tools/qvini/check/finding.h"
#include "tools/qvini/check/findingKind.h"
#include "tools/qvini/check/rules/fixContext.h"
#include "tools/qvini/check/rules/ruleContext.h"
#include "tools/qvini/check/rules/ruleFix.h"
#include "tools/qvini/text/lineEnds.h"
#include "tools/qvini/text/tLineTable.h"

namespace nQVIni {

class iRule {
 public:
  iRule() = default;
  iRule(const iRule&) = delete;
  iRule& operator=(const iRule&) = delete;
  virtual ~iRule() = default;

  // Whether `kind` is one of its findings.
  virtual bool reports(tFindingId kind) const = 0;

  // The load, as the loader's observer tells it (ini/iniObserver.h).
  virtual void onLine(tRuleContext& shared, int32_t line, const char* text, int32_t lineEnd,
                      int64_t offset);
  virtual void onSection(tRuleContext& shared, int32_t line, const char* name,
                         const tIniSection* section, int32_t continued, int32_t earlierLine);
  // An item stored (`tag` null) or set again (`tag` as its line writes it).
  virtual void onItem(tRuleContext& shared, int32_t line, const tIniSection* section,
                      const char* tag, const tIniItem* item);
  virtual void onDropped(tRuleContext& shared, int32_t line, const tIniSection* section,
                         const char* tag);
  // After the load and before finish: the file's lines as an editor sees
  // them, and their line ends as counted once for every rule.
  virtual void onLineTable(tRuleContext& shared, const nFix::tLineTable& lines,
                           const nFix::tLineEndCounts& counts);
  // After a successful load, in the registry's order.
  virtual void finish(tRuleContext& shared, const tIniDocument& document);

  // What a finding of it says; the lines it names as `lines` numbers them.
  virtual std::string message(const tRuleContext& shared, const tFinding& finding,
                              const nFix::tLineTable& lines) const = 0;
  // The tag it names: the item's, unless the rule keeps another.
  virtual tTextField tagOf(const tRuleContext& shared, const tFinding& finding) const;
  // What tells it from others of its kind, section and tag, appended to
  // its identity; nothing that moves with unrelated lines.
  virtual void addIdentity(const tRuleContext& shared, const tFinding& finding,
                           std::string& identity) const;
  // The chassis it names; false for none.
  virtual bool namedChassis(const tRuleContext& shared, const tFinding& finding,
                            uint32_t& chassis) const;
  // The fixes of `tier` that it offers, appended to `fixes`.
  virtual void offerFixes(const tFixContext& context, const tFinding& finding, nFix::tFixTier tier,
                          std::vector<nFix::tDocumentFix>& fixes) const;
};

}  // namespace nQVIni
