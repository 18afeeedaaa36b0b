// A fix that a rule offers for one of its findings: its edits on the
// document's bytes and a title that says what it changes and why, and the
// tier whose rule it keeps.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/qvini/check/findingKind.h"
#include "tools/qvini/text/tEditSet.h"

namespace nQVIni {
namespace nFix {

struct tDocumentFix {
  tFindingId kind;
  tEditSet edits;
  std::string title;     // what changed and why, as qvini fix says it
  uint32_t chassis = 0;  // the chassis a bring-up fix brings up
  size_t at = 0;         // where its finding stands: the start of the finding's line
  size_t finding = 0;    // the index of its finding among the check's
  // The further chassis it brings up: a file that the loader read as
  // nothing and now reads brings up every chassis it describes.
  std::vector<uint32_t> moreChassis = {};
  // It moves items from one section to another (a header restored), so
  // that what it brings up holds only on the bytes it was judged on: a
  // pass applies it alone.
  bool alone = false;
};

}  // namespace nFix
}  // namespace nQVIni
