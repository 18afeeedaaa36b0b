/*
 * Writes what one chassis gets from a file as members of a JSON object that the caller opens and
 * closes. writeOutcomeMembers serves a file that loaded and takes its facts from the
 * tChassisEntry; writeRefusedMembers serves one the loader refused and needs just the load's
 * result. Members go to the stream in the order of the calls, so a nested array or object has to
 * be finished before the next key. Loader lines pass through entry.line() first, which gives the
 * editor's numbering.
 */
#include "tools/qvini/chassis/chassisJson.h"

#include <cstring>
#include <ostream>

#include "systemFile/systemFileRule.h"
#include "tools/qvini/check/finding.h"
#include "tools/qvini/analysis/loadFailure.h"

namespace nQVIni {

namespace {

const char* causeName(tOutcomeCause cause) {
  switch (cause) {
    case tOutcomeCause::kSent:
      break;
    case tOutcomeCause::kNoSection:
      return "no-section";
    case tOutcomeCause::kNoKey:
      return "no-key";
    case tOutcomeCause::kNoValue:
      return "no-value";
  }
  return "sends";
}

// A text of `length` bytes of which `text` holds the first `held`: all of
// it, or the first bytes and the length.
void writeText(tJsonObjectWriter& object, const char* key, const char* lengthKey, const char* text,
               size_t held, size_t length) {
  // `held` can be less than `length` when the caller kept just the start of a text, so the test
  // below is against the full length: with 300 bytes of which 200 are held and shown, 200 < 300
  // and the length is written too.
  const size_t shown = excerptLength(text, held);
  writeJsonText(object.key(key), text, shown);
  if (shown < length) writeJsonValue(object.key(lengthKey), length);
}

void writeLine(tJsonObjectWriter& object, int32_t line) {
  if (line == iniNoLine)
    writeJsonValue(object.key("line"), nullptr);
  else
    writeJsonValue(object.key("line"), line);
}

// An entry with no description still gets an array, an empty one, so a reader can walk it without
// testing for null.
void writeNearMisses(std::ostream& out, const tChassisEntry& entry) {
  out << '[';
  if (entry.described) {
    bool first = true;
    for (const tNearMissName& name : entry.described->nearMisses) {
      if (!first) out << ',';
      first = false;
      tJsonObjectWriter miss(out);
      writeJsonValue(miss.key("line"), entry.line(name.line));
      const size_t length = std::strlen(name.text);
      writeText(miss, "text", "textLength", name.text, length, length);
      const std::string meant = name.isSection ? sectionNameOf(entry.outcome.chassis)
                                               : std::string(nQVSystemFile::kAddressKey);
      writeJsonText(miss.key("meant"), meant);
      miss.close();
    }
  }
  out << ']';
}

void writeProfile(std::ostream& out, const tChassisEntry& entry) {
  const tProfileRead& read = entry.profile;
  tJsonObjectWriter profile(out);
  writeJsonValue(profile.key("otherwise"), read.otherwise);
  if (read.found) {
    writeLine(profile, entry.line(read.line));
    const tTextField value = fieldOf(read.value);
    writeText(profile, "value", "valueLength", value.text, value.shown, value.length);
  } else {
    writeLine(profile, iniNoLine);
    writeJsonValue(profile.key("value"), nullptr);
  }
  profile.close();
}

}  // namespace

void writeOutcomeMembers(tJsonObjectWriter& object, const tChassisEntry& entry) {
  const tChassisOutcome& outcome = entry.outcome;
  writeJsonValue(object.key("status"), outcome.status);
  writeJsonText(object.key("cause"), causeName(outcome.cause));
  if (outcome.section) {
    const size_t length = std::strlen(outcome.section->name);
    writeText(object, "section", "sectionLength", outcome.section->name, length, length);
  } else {
    writeJsonValue(object.key("section"), nullptr);
  }
  // The item's line is the most exact; without an item the section's line stands in, and without a
  // section iniNoLine, which entry.line() passes through and writeLine turns into null.
  const int32_t line = outcome.item      ? outcome.item->line
                       : outcome.section ? outcome.section->line
                                         : iniNoLine;
  writeLine(object, entry.line(line));
  if (outcome.item)  // with a value: the request goes out
    writeText(object, "address", "addressLength", outcome.item->value, outcome.addressLength,
              outcome.addressLength);
  else
    writeJsonValue(object.key("address"), nullptr);
  writeNearMisses(object.key("nearMisses"), entry);
  writeProfile(object.key("profile"), entry);
}

// Takes no entry, since a refused file has no lookup to make one from.
void writeRefusedMembers(tJsonObjectWriter& object, int32_t result) {
  writeJsonValue(object.key("status"), nQVSystemFile::kErrNotLoaded);
  writeJsonText(object.key("cause"), "not-loaded");
  writeJsonValue(object.key("result"), result);
  writeJsonText(object.key("reason"), loadFailure(result));
  writeJsonValue(object.key("section"), nullptr);
  writeJsonValue(object.key("line"), nullptr);
  writeJsonValue(object.key("address"), nullptr);
  object.key("nearMisses") << "[]";
  writeJsonValue(object.key("profile"), nullptr);
}

}  // namespace nQVIni
