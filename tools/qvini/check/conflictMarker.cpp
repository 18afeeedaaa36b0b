// Merge-conflict markers left in the file ("<<<<<<<", "|||||||", "=======",
// ">>>>>>>" at the start of a line): the loader skips each marker as a bad
// line and reads the lines of both sides, so that a tag set on both keeps
// the later side's value. One finding for each conflict, at its first
// marker, with the chassis whose section holds it; the marker lines' own
// bad-line findings are told with it.
#include <string>

#include "ini/ini.h"
#include "systemFile/systemFileRule.h"
#include "tools/qvini/check/account.h"
#include "tools/qvini/check/shownText.h"

namespace nQVIni {

namespace {

using namespace nQVSystemFile;
using tId = tFindingId;

// A marker is seven of its character, then the end of the line or, but
// for "=======", a space and a label.
constexpr size_t kMarkerLength = 7;

std::string markerText(char marker) { return std::string(kMarkerLength, marker); }

}  // namespace

bool tCheckAccount::noteConflictMarker(int32_t line, const char* text) {
  const char marker = text[0];
  if (marker != '<' && marker != '|' && marker != '=' && marker != '>') return false;
  size_t length = 0;
  while (length <= kMarkerLength && text[length] == marker) ++length;
  if (length != kMarkerLength) return false;
  const char* rest = text + kMarkerLength;
  if (marker == '=' ? *iniSkipSpace(rest) != '\0'
                    : *rest != '\0' && !iniIsSpace(static_cast<unsigned char>(*rest)))
    return false;
  _markerLine = line;
  if (marker == '<' || !_conflictOpen) {
    _conflicts.push_back({line, iniNoLine, iniNoLine, iniNoLine, marker, _currentSection});
    _conflictOpen = true;
  }
  tConflict& conflict = _conflicts.back();
  if (marker == '|') conflict.base = line;
  if (marker == '=') conflict.split = line;
  if (marker == '>') {
    conflict.end = line;
    _conflictOpen = false;
  }
  return true;
}

void tCheckAccount::noteConflictSection(const tIniSection* section) {
  if (_conflictOpen && !_conflicts.back().inner) _conflicts.back().inner = section;
}

void tCheckAccount::reportConflicts(
    const std::unordered_map<const tIniSection*, tReader>& readers) {
  for (size_t c = 0; c < _conflicts.size(); ++c) {
    tConflict& conflict = _conflicts[c];
    // The chassis of the section it begins in, else of the first it holds.
    for (const tIniSection* section : {conflict.section, conflict.inner}) {
      const auto reader = section ? readers.find(section) : readers.end();
      if (reader == readers.end()) continue;
      conflict.reader = reader->second.chassis;
      conflict.sent = reader->second.sent;
      break;
    }
    add({conflict.line, tId::kConflictMarker, conflict.reader, static_cast<uint32_t>(c),
         conflict.section});
  }
}

std::string tCheckAccount::conflictMessage(const tFinding& finding,
                                           const nFix::tLineTable& lines) const {
  const tConflict& conflict = _conflicts[finding.more];
  std::string message;
  if (conflict.marker == '<') {
    message = "a merge conflict begins here";
    if (conflict.end != iniNoLine) message += " and ends at line " + lineText(lines, conflict.end);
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
      const tChassisOutcome& sent = _shared.outcomes[conflict.sent];
      const int32_t line = sent.item->line;
      message += "; " + sendsText(sent) + " from line " + lineText(lines, line);
      const int32_t firstEnd = conflict.base != iniNoLine    ? conflict.base
                               : conflict.split != iniNoLine ? conflict.split
                                                             : conflict.end;
      const bool inside =
          line > conflict.line && (conflict.end == iniNoLine || line < conflict.end);
      if (inside && conflict.marker == '<' && (firstEnd == iniNoLine || line < firstEnd))
        message += ", of the first side";
      else if (inside && conflict.split != iniNoLine && line > conflict.split)
        message += ", of the side after the " + shownText(markerText('=')) + " of line " +
                   lineText(lines, conflict.split);
      else if (inside && conflict.base != iniNoLine && line > conflict.base)
        message += ", of the common ancestor after the " + shownText(markerText('|')) +
                   " of line " + lineText(lines, conflict.base);
    }
  }
  return message + "; keep the side that is meant and delete the markers";
}

}  // namespace nQVIni
