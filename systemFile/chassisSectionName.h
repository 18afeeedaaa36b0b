// The section names of a chassis, "Chassis<N>" and "Chassis<N>Slot<M>", read
// as the initialization hook reads them: it formats the name of its
// chassis's slot-1 section and looks it up with the document's comparison
// of names. So a name is chassis N's only when it compares equal to what the
// format gives for N: a number with leading zeros ("Chassis01Slot1") or
// white space inside is no chassis's name, only a near miss of one. The
// sections of the chassis itself and of its other slots are read the same
// way. Every tool that asks which chassis a name belongs to asks here.
#pragma once
#include <cstdint>
#include <string>

namespace nQVSystemFile {

enum class tChassisSectionKind : uint8_t {
  kNone,       // not a section name of a chassis
  kChassis,    // "Chassis<N>": the chassis's own section
  kSlot1,      // the section that chassis N's initialization looks up
  kOtherSlot,  // "Chassis<N>Slot<M>" for a slot M other than 1
};

struct tChassisSectionName {
  tChassisSectionKind kind;
  uint32_t chassis;  // N; 0 for kNone

  bool namesAChassis() const { return kind != tChassisSectionKind::kNone; }
  bool isSlot1() const { return kind == tChassisSectionKind::kSlot1; }
};

// The name of the section that initializing chassis `chassis` looks up,
// formatted as the hook formats it.
std::string sectionNameOf(uint32_t chassis);

// What a section name is to the chassis, compared as a document of that
// `caseSensitive` setting compares names (0: without case, and blind to
// white space at the ends). A slot written with zeros before its 1
// ("Slot01") is neither slot 1 nor another slot: it means slot 1 but the
// lookup does not find it, so it is no chassis's name.
tChassisSectionName chassisSectionOf(const char* name, int32_t caseSensitive);

}  // namespace nQVSystemFile
