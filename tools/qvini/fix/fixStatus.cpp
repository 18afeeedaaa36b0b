#include "tools/qvini/fix/fixStatus.h"

#include "tools/qvini/qviniExit.h"

namespace nQVIni {
namespace nFix {

namespace {
// The characters a string holds without the heap in the standard libraries
// of both flavours.
constexpr size_t kInlineRoom = 16;
}  // namespace

tFixStatus outOfMemory() noexcept {
  tFixStatus status;
  status.fault = tFault::kOutOfMemory;
  // Short enough for the string's own room: assigning it allocates nothing.
  static_assert(std::char_traits<char>::length(kOutOfMemoryText) < kInlineRoom,
                "the text must fit the string's inline room");
  status.message = kOutOfMemoryText;
  return status;
}

}  // namespace nFix
}  // namespace nQVIni
