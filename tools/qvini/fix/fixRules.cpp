#include "tools/qvini/fix/fixRules.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "ini/ini.h"
#include "tools/qvini/analysis/documentLoad.h"
#include "tools/qvini/check/chassisOutcome.h"
#include "tools/qvini/check/names.h"
#include "tools/qvini/text/applyEdits.h"

namespace nQVIni {
namespace nFix {

namespace {

// A load that found no memory says nothing of the rule: the shortage it is.
void throwOnShortage(int32_t result) {
  if (result == iniErrOutOfMemory) throw std::bad_alloc();
}

// The component's lookups over one document, by hash tables rather than
// its scans: the first section of each name, and in a section the first
// item of each tag.
class tLookups {
 public:
  explicit tLookups(const tIniDocument& document)
      : _caseSensitive(document.caseSensitive),
        _sections(firstByName<tIniSection>(document.caseSensitive)) {
    for (int32_t i = 1; i <= recordListCount(document.sections); ++i) {
      const tIniSection* section = iniSectionAt(document.sections, i);
      if (section) _sections.emplace(tNameKey{section->name}, section);
    }
  }
  const tIniSection* section(const char* name) const {
    const auto found = _sections.find(tNameKey{name});
    return found == _sections.end() ? nullptr : found->second;
  }
  const tIniItem* item(const tIniSection* section, const char* tag) {
    auto built = _items.find(section);
    if (built == _items.end()) {
      built = _items.emplace(section, firstByName<tIniItem>(_caseSensitive)).first;
      for (int32_t j = 1; j <= recordListCount(section->items); ++j) {
        const tIniItem* item = iniItemAt(section->items, j);
        if (item) built->second.emplace(tNameKey{item->tag}, item);
      }
    }
    const auto found = built->second.find(tNameKey{tag});
    return found == built->second.end() ? nullptr : found->second;
  }

 private:
  int32_t _caseSensitive;
  tFirstByName<tIniSection> _sections;
  std::unordered_map<const tIniSection*, tFirstByName<tIniItem>> _items;
};

// Every section and tag of `a` finds the same value in both.
bool sameSections(const tIniDocument& a, tLookups& inA, tLookups& inB) {
  for (int32_t i = 1; i <= recordListCount(a.sections); ++i) {
    const tIniSection* section = iniSectionAt(a.sections, i);
    if (!section) continue;
    const tIniSection* sectionA = inA.section(section->name);
    const tIniSection* sectionB = inB.section(section->name);
    if (!sectionA || !sectionB) return false;
    for (int32_t j = 1; j <= recordListCount(section->items); ++j) {
      const tIniItem* item = iniItemAt(section->items, j);
      if (!item) continue;
      const tIniItem* foundA = inA.item(sectionA, item->tag);
      const tIniItem* foundB = inB.item(sectionB, item->tag);
      // A tag of a later section of the name (kept apart by --no-merge)
      // that the first lacks: both lookups find nothing.
      if (!foundA && !foundB) continue;
      if (!foundA || !foundB) return false;
      if ((foundA->value == nullptr) != (foundB->value == nullptr) ||
          (foundA->value && std::strcmp(foundA->value, foundB->value) != 0))
        return false;
    }
  }
  return true;
}

}  // namespace

bool sameLookups(const std::string& before, const std::string& after,
                 const tLoadSettings& settings) {
  const tLoadedDocument a = loadBytes(before, settings, nullptr);
  const tLoadedDocument b = loadBytes(after, settings, nullptr);
  throwOnShortage(a.result);
  throwOnShortage(b.result);
  if (a.result != 0 || b.result != 0) return false;
  tLookups inA(*a.document);
  tLookups inB(*b.document);
  return sameSections(*a.document, inA, inB) && sameSections(*b.document, inB, inA);
}

namespace {

// One document loaded for the rule, or one loaded before, with the hook's
// lookups over it.
struct tRuleDocument {
  tLoadedDocument loaded;
  const tIniDocument* document = nullptr;
  std::unique_ptr<tChassisLookup> lookup;

  tRuleDocument(const std::string& bytes, const tLoadSettings& settings)
      : loaded(loadBytes(bytes, settings, nullptr)) {
    throwOnShortage(loaded.result);
    if (loaded.result == 0) document = loaded.document.get();
    if (document) lookup = std::make_unique<tChassisLookup>(*document);
  }
  explicit tRuleDocument(const tIniDocument& loadedBefore)
      : loaded{nullptr, 0},
        document(&loadedBefore),
        lookup(std::make_unique<tChassisLookup>(loadedBefore)) {}
  bool loads() const { return lookup != nullptr; }
  // Every chassis that a section's name gives, each as often as named.
  void addChassis(std::vector<uint32_t>& chassis) const {
    for (int32_t i = 1; i <= recordListCount(document->sections); ++i) {
      const tIniSection* section = iniSectionAt(document->sections, i);
      uint32_t number = 0;
      if (section && chassisNumberOf(section->name, number)) chassis.push_back(number);
    }
  }
};

bool comesUp(const tChassisOutcome& is) { return is.sends() && is.addressLength > 0; }

bool readsTheSame(const tChassisOutcome& was, const tChassisOutcome& is) {
  if (was.status != is.status || was.addressLength != is.addressLength) return false;
  return was.addressLength == 0 ||
         std::memcmp(was.item->value, is.item->value, was.addressLength) == 0;
}

bool onlyNamedChange(const tRuleDocument& a, const tRuleDocument& b,
                     const std::vector<uint32_t>& named) {
  if (!a.loads() || !b.loads()) return false;
  const std::unordered_set<uint32_t> isNamed(named.begin(), named.end());
  std::vector<uint32_t> chassis(named);
  a.addChassis(chassis);
  b.addChassis(chassis);
  for (const uint32_t number : chassis) {
    const tChassisOutcome is = b.lookup->outcomeOf(number);
    // White space at an end of the address is the next pass's repair.
    if (isNamed.count(number) != 0 ? !comesUp(is) : !readsTheSame(a.lookup->outcomeOf(number), is))
      return false;
  }
  return true;
}

// The chassis whose lookup finds a section of this name, if any.
std::optional<uint32_t> chassisReading(const char* name, int32_t caseSensitive) {
  const std::string trimmed(name, iniTrimEnd(name, name + std::strlen(name)));
  uint32_t number = 0;
  if (!chassisNumberOf(trimmed.c_str(), number) ||
      iniCompareNames(caseSensitive, name, sectionNameOf(number).c_str()) != 0)
    return std::nullopt;
  return number;
}

bool endsLine(char c) { return c == '\n' || c == '\r' || c == '\0'; }

// A fix whose edits lie within one line and leave it the same kind of line
// (a header renamed only to the name its chassis looks up), taking and
// giving no byte that ends a line or marks a header, an item or a comment:
// only the section that line belongs to, and the chassis it brings up, can
// read differently after it.
bool editsOneLine(const std::string& bytes, const tEditSet& edits, uint32_t chassis,
                  int32_t caseSensitive) {
  if (edits.empty() || edits.endByte() > bytes.size()) return false;
  // The byte-order check reads the first bytes of the file.
  if (edits.firstByte() < 4) return false;
  const auto marks = [](char c) {
    return endsLine(c) || c == '[' || c == ']' || c == '=' || c == ':' || c == ';' || c == '#';
  };
  size_t start = edits.firstByte();
  while (start > 0 && !endsLine(bytes[start - 1])) --start;
  size_t end = edits.endByte();
  while (end < bytes.size() && !endsLine(bytes[end])) ++end;
  if (std::any_of(bytes.begin() + static_cast<std::ptrdiff_t>(edits.firstByte()),
                  bytes.begin() + static_cast<std::ptrdiff_t>(edits.endByte()), endsLine))
    return false;
  std::string after;
  size_t copied = start;
  for (const tEdit& edit : edits.edits()) {
    const auto from = bytes.begin() + static_cast<std::ptrdiff_t>(edit.start);
    if (std::any_of(from, from + static_cast<std::ptrdiff_t>(edit.length), marks) ||
        std::any_of(edit.bytes.begin(), edit.bytes.end(), marks))
      return false;
    after.append(bytes, copied, edit.start - copied);
    after += edit.bytes;
    copied = edit.end();
  }
  after.append(bytes, copied, end - copied);
  const std::string before = bytes.substr(start, end - start);
  const size_t room = std::max(before.size(), after.size()) + 1;
  std::vector<char> name(room), tag(room), value(room);
  const std::string wanted = sectionNameOf(chassis);
  for (const int32_t extended : {0, 1}) {
    const int32_t was = iniParseLine(extended, before.c_str(), nullptr, nullptr, nullptr);
    const int32_t is = iniParseLine(extended, after.c_str(), name.data(), tag.data(), value.data());
    if (was != is) return false;
    if (is == iniLineSection && iniCompareNames(caseSensitive, name.data(), wanted.c_str()) != 0)
      return false;
  }
  return true;
}

// Judges the fixes of `members` together, on one load of the bytes with
// all of them applied. Their edits stay within a line each and no two
// share a chassis or a section (a key), so each chassis reads what at most
// one of them made of it: a fix holds when its chassis comes up, and fails
// when it does not or when a chassis of its section changed. False when
// the load says nothing certain (it fails, or a chassis changed that no
// member's key names): then each is judged alone.
bool judgeTogether(const std::string& bytes, const tLoadSettings& settings, const tRuleDocument& a,
                   const std::vector<tBringUpCandidate>& candidates,
                   const std::vector<std::optional<uint32_t>>& sectionChassis,
                   const std::vector<size_t>& members, std::vector<bool>& holds) {
  std::vector<tEdit> edits;
  for (const size_t index : members)
    for (const tEdit& edit : candidates[index].edits->edits()) edits.push_back(edit);
  std::sort(edits.begin(), edits.end(),
            [](const tEdit& left, const tEdit& right) { return left.start < right.start; });
  tEditSet joint;
  for (tEdit& edit : edits)
    if (!joint.add(std::move(edit))) return false;
  const tRuleDocument b(applyEdits(bytes, joint), settings);
  if (!b.loads()) return false;
  // The member that brings each chassis up, and the member whose section
  // each chassis reads.
  std::unordered_map<uint32_t, size_t> bringsUp;
  std::unordered_map<uint32_t, size_t> sectionOf;
  std::vector<uint32_t> chassis;
  for (const size_t index : members) {
    bringsUp.emplace(candidates[index].chassis, index);
    if (sectionChassis[index]) sectionOf.emplace(*sectionChassis[index], index);
    chassis.push_back(candidates[index].chassis);
    holds[index] = true;
  }
  a.addChassis(chassis);
  b.addChassis(chassis);
  for (const uint32_t number : chassis) {
    const tChassisOutcome is = b.lookup->outcomeOf(number);
    const auto named = bringsUp.find(number);
    if (named != bringsUp.end()) {
      if (!comesUp(is)) holds[named->second] = false;
    } else if (!readsTheSame(a.lookup->outcomeOf(number), is)) {
      const auto owner = sectionOf.find(number);
      if (owner == sectionOf.end()) return false;
      holds[owner->second] = false;
    }
  }
  return true;
}

}  // namespace

bool onlyNamedChassisChange(const std::string& before, const std::string& after,
                            const tLoadSettings& settings, const std::vector<uint32_t>& named) {
  return onlyNamedChange(tRuleDocument(before, settings), tRuleDocument(after, settings), named);
}

std::vector<bool> bringUpFixesThatHold(const std::string& bytes, const tLoadSettings& settings,
                                       const std::vector<tBringUpCandidate>& candidates,
                                       const tIniDocument* before) {
  std::vector<bool> holds(candidates.size(), false);
  const tRuleDocument a = before ? tRuleDocument(*before) : tRuleDocument(bytes, settings);
  if (!a.loads()) return holds;
  const auto alone = [&](size_t index) {
    const tBringUpCandidate& candidate = candidates[index];
    holds[index] = onlyNamedChange(a, tRuleDocument(applyEdits(bytes, *candidate.edits), settings),
                                   {candidate.chassis});
  };
  // Groups whose members share no key: a fix goes to the first group after
  // every group that holds one of its keys, so the groups are as many as
  // the fixes of the most shared key, one for most files.
  std::vector<std::vector<size_t>> groups;
  std::unordered_map<uint64_t, size_t> nextGroup;
  const auto chassisKey = [](uint32_t number) { return uint64_t{number}; };
  const auto sectionKey = [](const void* section) {
    return (uint64_t{1} << 63) | static_cast<uint64_t>(reinterpret_cast<uintptr_t>(section) >> 1);
  };
  const int32_t caseSensitive = settings.caseSensitive ? 1 : 0;
  // The chassis that reads each fix's section: whose outcome its edit may change.
  std::vector<std::optional<uint32_t>> sectionChassis;
  sectionChassis.reserve(candidates.size());
  for (const tBringUpCandidate& candidate : candidates)
    sectionChassis.push_back(
        candidate.section ? chassisReading(candidate.section->name, caseSensitive) : std::nullopt);
  for (size_t index = 0; index < candidates.size(); ++index) {
    const tBringUpCandidate& candidate = candidates[index];
    if (!candidate.section ||
        !editsOneLine(bytes, *candidate.edits, candidate.chassis, caseSensitive)) {
      alone(index);
      continue;
    }
    std::vector<uint64_t> keys = {chassisKey(candidate.chassis), sectionKey(candidate.section)};
    if (sectionChassis[index]) keys.push_back(chassisKey(*sectionChassis[index]));
    size_t group = 0;
    for (const uint64_t key : keys) {
      const auto found = nextGroup.find(key);
      if (found != nextGroup.end()) group = std::max(group, found->second);
    }
    for (const uint64_t key : keys) nextGroup[key] = group + 1;
    if (group == groups.size()) groups.emplace_back();
    groups[group].push_back(index);
  }
  for (const std::vector<size_t>& members : groups)
    if (!judgeTogether(bytes, settings, a, candidates, sectionChassis, members, holds))
      for (const size_t index : members) alone(index);
  return holds;
}

}  // namespace nFix
}  // namespace nQVIni
