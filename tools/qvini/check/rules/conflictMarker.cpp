// Merge-conflict markers left in the file ("<<<<<<<", "|||||||", "=======",
// ">>>>>>>" at the start of a line): the loader skips each marker as a bad
// line and reads the lines of both sides, so that a tag set on both keeps
// the later side's value. One finding for each conflict, at its first
// marker, with the chassis whose section holds it; the marker lines' own
// bad-line findings are told with it.
#include <memory>
#include <string>
#include <vector>

#include "ini/ini.h"
#include "systemFile/systemFileRule.h"
#include "tools/qvini/check/rules/payload.h"
#include "tools/qvini/check/rules/rule.h"
#include "tools/qvini/check/shownText.h"

namespace nQVIni {

namespace {

using namespace nQVSystemFile;
using tId = tFindingId;

// A marker is seven of its character, then the end of the line or, but
// for "=======", a space and a label.
constexpr size_t kMarkerLength = 7;

std::string markerText(char marker) { return std::string(kMarkerLength, marker); }

struct tConflictFound {
  uint32_t chassis;   // the chassis whose section holds it, or kNoDetail
  uint32_t conflict;  // in the rule's conflicts
};

class tConflictMarkerRule final : public iRule {
 public:
  bool reports(tFindingId kind) const override { return kind == tId::kConflictMarker; }

  void onLine(tRuleContext& shared, int32_t line, const char* text, int32_t, int64_t) override {
    const char marker = text[0];
    if (marker != '<' && marker != '|' && marker != '=' && marker != '>') return;
    size_t length = 0;
    while (length <= kMarkerLength && text[length] == marker) ++length;
    if (length != kMarkerLength) return;
    const char* rest = text + kMarkerLength;
    if (marker == '=' ? *iniSkipSpace(rest) != '\0'
                      : *rest != '\0' && !iniIsSpace(static_cast<unsigned char>(*rest)))
      return;
    shared.markerLine = line;
    if (marker == '<' || !_open) {
      _conflicts.push_back({line, iniNoLine, iniNoLine, iniNoLine, marker, shared.currentSection});
      _open = true;
    }
    tConflict& conflict = _conflicts.back();
    if (marker == '|') conflict.base = line;
    if (marker == '=') conflict.split = line;
    if (marker == '>') {
      conflict.end = line;
      _open = false;
    }
  }

  void onSection(tRuleContext&, int32_t, const char*, const tIniSection* section, int32_t,
                 int32_t) override {
    if (_open && !_conflicts.back().inner) _conflicts.back().inner = section;
  }

  void finish(tRuleContext& shared, const tIniDocument&) override {
    for (size_t c = 0; c < _conflicts.size(); ++c) {
      tConflict& conflict = _conflicts[c];
      // The chassis of the section it begins in, else of the first it holds.
      for (const tIniSection* section : {conflict.section, conflict.inner}) {
        const auto reader = section ? shared.readers.find(section) : shared.readers.end();
        if (reader == shared.readers.end()) continue;
        conflict.reader = reader->second.chassis;
        conflict.sent = reader->second.sent;
        break;
      }
      shared.add(findingWith(conflict.line, tId::kConflictMarker,
                             tConflictFound{conflict.reader, static_cast<uint32_t>(c)},
                             conflict.section));
    }
  }

  std::string message(const tRuleContext& shared, const tFinding& finding,
                      const nFix::tLineTable& lines) const override {
    const tConflict& conflict = _conflicts[payloadOf<tConflictFound>(finding).conflict];
    std::string message;
    if (conflict.marker == '<') {
      message = "a merge conflict begins here";
      if (conflict.end != iniNoLine)
        message += " and ends at line " + shared.lineText(lines, conflict.end);
      message += ": the loader skips its marker lines and reads the lines of both sides";
    } else {
      message = "the merge-conflict marker " + shownText(markerText(conflict.marker)) +
                " follows no " + shownText(markerText('<')) + ": the loader skips the line";
    }
    if (conflict.reader != kNoDetail) {
      if (conflict.sent == kNoDetail) {
        message += "; initializing chassis " + std::to_string(conflict.reader) + " records " +
                   std::to_string(kErrAddressMissing);
      } else {
        const tChassisOutcome& sent = shared.outcomes[conflict.sent];
        const int32_t line = sent.item->line;
        message += "; " + sendsText(sent) + " from line " + shared.lineText(lines, line);
        const int32_t firstEnd = conflict.base != iniNoLine    ? conflict.base
                                 : conflict.split != iniNoLine ? conflict.split
                                                               : conflict.end;
        const bool inside =
            line > conflict.line && (conflict.end == iniNoLine || line < conflict.end);
        if (inside && conflict.marker == '<' && (firstEnd == iniNoLine || line < firstEnd))
          message += ", of the first side";
        else if (inside && conflict.split != iniNoLine && line > conflict.split)
          message += ", of the side after the " + shownText(markerText('=')) + " of line " +
                     shared.lineText(lines, conflict.split);
        else if (inside && conflict.base != iniNoLine && line > conflict.base)
          message += ", of the common ancestor after the " + shownText(markerText('|')) +
                     " of line " + shared.lineText(lines, conflict.base);
      }
    }
    return message + "; keep the side that is meant and delete the markers";
  }

  // Where it costs a chassis.
  bool namedChassis(const tRuleContext&, const tFinding& finding,
                    uint32_t& chassis) const override {
    chassis = payloadOf<tConflictFound>(finding).chassis;
    return chassis != kNoDetail;
  }

 private:
  // A merge conflict: its markers' lines, and the section the loader has
  // when it begins and the first it begins within it.
  struct tConflict {
    int32_t line;  // of its first marker
    int32_t base = iniNoLine;
    int32_t split = iniNoLine;
    int32_t end = iniNoLine;
    char marker;  // its first marker's character
    const tIniSection* section;
    const tIniSection* inner = nullptr;
    uint32_t reader = kNoDetail;  // once loaded, as tChassisReader
    uint32_t sent = kNoDetail;
  };
  std::vector<tConflict> _conflicts;
  bool _open = false;  // a conflict has begun and not ended
};

}  // namespace

std::unique_ptr<iRule> makeConflictMarkerRule() { return std::make_unique<tConflictMarkerRule>(); }

}  // namespace nQVIni
