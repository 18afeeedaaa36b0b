// header-bracket: a header whose line holds a ']' after the one that closes
// it ("[Chassis2Slot1] ; remote link [to chassis 1]"). The loader takes the
// name up to the first ']'; Windows' profile functions take it up to the
// last, so they see a section of another name, and none of its items under
// the name the loader gives it. Told where a chassis reads the section.
#include <cstring>
#include <memory>
#include <string>

#include "ini/ini.h"
#include "systemFile/systemFileRule.h"
#include "tools/qvini/check/rules/payload.h"
#include "tools/qvini/check/rules/rule.h"
#include "tools/qvini/check/shownText.h"

namespace nQVIni {

namespace {

using tId = tFindingId;

struct tBracketFound {
  uint32_t name;     // in the excerpts: the name the profile functions read
  uint32_t chassis;  // the chassis that reads the section
  uint32_t sent;     // in the outcomes: what it sends; kNoDetail: it records the error
};

class tHeaderBracketRule final : public iRule {
 public:
  bool reports(tFindingId kind) const override { return kind == tId::kHeaderBracket; }

  void onLine(tRuleContext& shared, int32_t line, const char* text, int32_t, int64_t) override {
    const char* open = iniSkipSpace(text);
    if (*open != '[') return;
    const char* first = std::strchr(open + 1, ']');
    const char* last = std::strrchr(open + 1, ']');
    if (!first || last == first) return;
    _line = line;
    _name = shared.keep(std::string(open + 1, last).c_str());
  }

  void onSection(tRuleContext&, int32_t line, const char*, const tIniSection* section, int32_t,
                 int32_t) override {
    if (line != _line) return;
    _headers.push_back({line, _name, section});
    _line = iniNoLine;
  }

  void finish(tRuleContext& shared, const tIniDocument&) override {
    for (const tHeader& header : _headers) {
      const auto reader = shared.readers.find(header.section);
      if (reader == shared.readers.end()) continue;
      shared.add(findingWith(
          header.line, tId::kHeaderBracket,
          tBracketFound{header.name, reader->second.chassis, reader->second.sent}, header.section));
    }
  }

  std::string message(const tRuleContext& shared, const tFinding& finding,
                      const nFix::tLineTable& lines) const override {
    const tBracketFound found = payloadOf<tBracketFound>(finding);
    const tTextField name = fieldOf(shared.excerpts[found.name]);
    const std::string message =
        "the line holds a ']' after the one that ends the header: Windows' profile functions "
        "take the name up to the last, " +
        shownText(name.text, name.shown, name.length) + ", and find no section " +
        shownText(finding.section->name) + " here";
    if (found.sent == kNoDetail)
      return message + "; initializing chassis " + std::to_string(found.chassis) + " records " +
             std::to_string(nQVSystemFile::kErrAddressMissing);
    const tChassisOutcome& sent = shared.outcomes[found.sent];
    return message + ": " + sendsText(sent) + " from line " +
           shared.lineText(lines, sent.item->line) + ", which they do not read";
  }

  bool namedChassis(const tRuleContext&, const tFinding& finding,
                    uint32_t& chassis) const override {
    chassis = payloadOf<tBracketFound>(finding).chassis;
    return true;
  }

 private:
  struct tHeader {
    int32_t line;
    uint32_t name;
    const tIniSection* section;
  };
  std::vector<tHeader> _headers;
  // The line just read, while it may be such a header.
  int32_t _line = iniNoLine;
  uint32_t _name = kNoDetail;
};

}  // namespace

std::unique_ptr<iRule> makeHeaderBracketRule() { return std::make_unique<tHeaderBracketRule>(); }

}  // namespace nQVIni
