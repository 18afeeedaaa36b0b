#include "source/komGlue.h"

namespace nQV7730 {

void destroyInstance(nQVKOM100::tObject* object, int32_t& status) {
  if (status < 0 || object == nullptr) return;
  delete object;  // the virtual destructor finds the complete object
}

}  // namespace nQV7730
