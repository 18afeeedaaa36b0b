// qvini check's chassis findings: the lookups of the initialization hook, on
// the loaded document, for every section named like a chassis's slot 1, and
// the sections and tags that plainly mean one but that the hook never finds.
#include <cstdio>
#include <cstring>
#include <map>
#include <unordered_set>

#include "ini/ini.h"
#include "systemFile/ruleText.h"
#include "tools/qvini/checkAccount.h"
#include "tools/qvini/checkNames.h"
#include "tools/qvini/checkNearMiss.h"

namespace nQVIni {

namespace {

using namespace nQVSystemFile;

// An address text is shown whole up to this length.
constexpr size_t kShownAddress = 256;

// The chassis number in a section name of the chassis form, whatever the
// case; whether the hook would read the section is the lookup's to say.
bool chassisNumberOf(const char* name, uint32_t& number) {
  const size_t length = std::strlen(name);
  if (length <= kSectionPrefixLength + kSectionSuffixLength) return false;
  const size_t digits = length - kSectionPrefixLength - kSectionSuffixLength;
  if (digits > kChassisNumberDigits) return false;
  uint64_t value = 0;
  for (size_t i = kSectionPrefixLength; i < kSectionPrefixLength + digits; ++i) {
    if (name[i] < '0' || name[i] > '9') return false;
    value = value * 10 + static_cast<uint64_t>(name[i] - '0');
  }
  if (value > UINT32_MAX) return false;
  number = static_cast<uint32_t>(value);
  return true;
}

// The section name that chassis `number` looks up.
std::string sectionNameOf(uint32_t number) {
  char name[kLongestSectionName + 1];
  std::snprintf(name, sizeof name, kSectionFormat, number);
  return name;
}

// What initializing one chassis sends.
struct tSent {
  uint32_t chassis;
  const tIniSection* section;
  const tIniItem* item;
  std::string address;
};

bool hasSpaceAtAnEnd(const std::string& text) {
  return !text.empty() && (iniIsSpace(static_cast<unsigned char>(text.front())) ||
                           iniIsSpace(static_cast<unsigned char>(text.back())));
}

}  // namespace

void tCheckAccount::reportChassis(const tIniDocument& document) {
  // The section lookup of the hook, by a table rather than a scan per chassis.
  tFirstByName<tIniSection> sections = firstByName<tIniSection>(document.caseSensitive);
  for (int32_t s = 1; s <= recordListCount(document.sections); ++s) {
    const tIniSection* section = iniSectionAt(document.sections, s);
    if (section) sections.emplace(tNameKey{section->name}, section);
  }
  const auto findSection = [&sections](const std::string& name) -> const tIniSection* {
    const auto found = sections.find(tNameKey{name.c_str()});
    return found == sections.end() ? nullptr : found->second;
  };
  std::unordered_set<uint32_t> seen;
  std::vector<tSent> sent;
  // The sections that some chassis reads; a section no chassis reads may be
  // one meant for a chassis.
  std::unordered_set<const tIniSection*> read;
  std::vector<const tIniSection*> unread;
  for (int32_t s = 1; s <= recordListCount(document.sections); ++s) {
    const tIniSection* candidate = iniSectionAt(document.sections, s);
    if (!candidate) continue;
    uint32_t chassis = 0;
    const tIniSection* section = nullptr;
    if (chassisNumberOf(candidate->name, chassis)) {
      // The lookups of the initialization hook, with its name for the section.
      section = findSection(sectionNameOf(chassis));
      if (section == candidate) read.insert(candidate);
    }
    if (section != candidate) unread.push_back(candidate);
    if (!section || !seen.insert(chassis).second) continue;
    const tIniItem* item = iniFindItem(section, document.caseSensitive, kAddressKey);
    if (item && item->value) {
      sent.push_back(
          {chassis, section, item, std::string(item->value, sentAddressLength(item->value))});
      continue;
    }
    const std::string number = std::to_string(chassis);
    add(section->line, tSeverity::kWarning, "no-address", section->name, nullptr,
        "the section has no " + std::string(kAddressKey) + " value: initializing chassis " +
            number + " records " + std::to_string(kErrAddressMissing));
    for (int32_t i = 1; i <= recordListCount(section->items); ++i) {
      const tIniItem* near = iniItemAt(section->items, i);
      if (near && nearMissTag(near->tag))
        add(near->line, tSeverity::kWarning, "near-miss-tag", section->name, near->tag,
            "the tag " + shownText(near->tag) + " is not " + shownText(kAddressKey) +
                ": initializing chassis " + number + " finds no address here and records " +
                std::to_string(kErrAddressMissing) + "; did you mean " + shownText(kAddressKey) +
                "?");
    }
  }

  // Each address text, by the first chassis (in line order) that sends it.
  std::map<std::string, const tSent*> firstSender;
  for (const tSent& one : sent) {
    if (one.address.empty()) continue;
    const auto placed = firstSender.emplace(one.address, &one);
    if (!placed.second && one.item->line < placed.first->second->item->line)
      placed.first->second = &one;
  }
  for (const tSent& one : sent) {
    const std::string number = std::to_string(one.chassis);
    const std::string shown = shownText(one.address, kShownAddress);
    const auto first = firstSender.find(one.address);
    if (first != firstSender.end() && first->second != &one)
      add(one.item->line, tSeverity::kWarning, "same-address", one.section->name, one.item->tag,
          "initializing chassis " + number + " sends " + shown +
              " in request 0, the address that chassis " + std::to_string(first->second->chassis) +
              " sends too (line " + std::to_string(first->second->item->line) + ")");
    if (one.address.empty())
      add(one.item->line, tSeverity::kWarning, "empty-address", one.section->name, one.item->tag,
          (one.item->value[0] == '\0' ? "the value of " + shownText(one.item->tag) + " is empty"
                                      : "the value " + shownText(one.item->value) +
                                            " has nothing before its first '" + kAddressCut + "'") +
              ": initializing chassis " + number + " sends \"\" in request 0 and records no error");
    else if (hasSpaceAtAnEnd(one.address))
      add(one.item->line, tSeverity::kWarning, "address-space", one.section->name, one.item->tag,
          "initializing chassis " + number + " sends " + shown +
              " in request 0, with white space at an end: the hook keeps all that stands "
              "before the first '" +
              kAddressCut + "' and trims nothing");
    add(one.item->line, tSeverity::kNote, "chassis", one.section->name, one.item->tag,
        "initializing chassis " + number + " sends " + shown + " in request 0");
  }

  for (const tIniSection* section : unread) {
    if (section->line == iniNoLine) continue;  // no header: the items before the first
    const tNearMissSection miss = nearMissSection(section->name, document.caseSensitive != 0);
    std::string message = "no chassis reads the section " + shownText(section->name);
    switch (miss.kind) {
      case tNearMissKind::kNone:
        continue;
      case tNearMissKind::kNumbered: {
        const std::string wanted = sectionNameOf(miss.number);
        if (findSection(wanted)) continue;  // the chassis has its own
        if (!miss.why.empty()) message += ", " + miss.why;
        message += ": chassis " + std::to_string(miss.number) + " finds no section " +
                   shownText(wanted) + " and records " + std::to_string(kErrAddressMissing) +
                   "; did you mean " + shownText(wanted) + "?";
        break;
      }
      case tNearMissKind::kNoNumber:
        message += ruleText(
            ", whose name holds no chassis number: chassis N reads the section \"%SECTION%\"");
        break;
      case tNearMissKind::kPastNumbers:
        message += ": chassis numbers go up to 4294967295";
        break;
    }
    add(section->line, tSeverity::kWarning, "near-miss-section", section->name, nullptr,
        std::move(message));
  }

  if (read.empty())
    add(0, tSeverity::kWarning, "no-chassis", nullptr, nullptr,
        ruleText("no section of the file is one that initialization reads (\"%SECTION%\" for "
                 "chassis N): initializing any chassis records %MISSING%"));
}

}  // namespace nQVIni
