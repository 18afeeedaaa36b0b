// What initializing one chassis makes of a loaded document, as the
// initialization hook makes it: the section it looks up, the address item
// it reads there, and either the text it sends in its request or the error
// it records instead.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "ini/ini.h"
#include "systemFile/chassisSectionName.h"
#include "tools/qvini/check/names.h"

namespace nQVIni {

// Why initialization sends what it sends, or records its error.
enum class tOutcomeCause : uint8_t {
  kSent,       // the request goes out with the address text
  kNoSection,  // no section of the chassis's name
  kNoKey,      // the section has no address item
  kNoValue,    // the address item has no value
};

struct tChassisOutcome {
  uint32_t chassis;
  const tIniSection* section;  // the section the lookup finds, or null
  const tIniItem* item;        // its address item with a value, or null
  // 0 with a request sent, or the code recorded (kErrAddressMissing).
  int32_t status;
  size_t addressLength;  // of the text sent: the first bytes of item->value
  tOutcomeCause cause;

  bool sends() const { return status == 0; }
  std::string address() const;
};

// " in request 0": the request that initialization sends, as messages name it.
std::string inRequestText();
// "initializing chassis N sends "TEXT" in request 0" for an outcome that sends.
std::string sendsText(const tChassisOutcome& outcome);

using nQVSystemFile::sectionNameOf;
// The chassis whose slot-1 section `name` is, compared without case (what
// chassisSectionOf says of it); whether the hook reads the section is the
// lookup's to say: a document that compares names by their bytes, or a
// section of the same name before it.
bool chassisNumberOf(const char* name, uint32_t& number);

// The hook's lookups over one document, by a table rather than a scan per
// chassis. The document must outlive it and stay as it is.
class tChassisLookup {
 public:
  explicit tChassisLookup(const tIniDocument& document);
  // The section that chassis `number` reads, or null.
  const tIniSection* sectionOf(uint32_t number) const;
  const tIniSection* sectionNamed(const std::string& name) const;
  // What initializing chassis `number` makes of the document; the second
  // form, with the section its lookup found already.
  tChassisOutcome outcomeOf(uint32_t number) const;
  tChassisOutcome outcomeOf(uint32_t number, const tIniSection* section) const;

 private:
  int32_t _caseSensitive;
  tFirstByName<tIniSection> _sections;
};

}  // namespace nQVIni
