// The private storage of a growable parameter block: its values in write
// order. Allocated and released inside this library only.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "platform/qvhub/iControlParameterBlock.h"

namespace nQVDRV100 {

class tControlValueStore {
 public:
  struct tValue {
    tControlValueKind kind;
    std::string text;
    uint32_t number;
  };

  std::vector<tValue> values;
};

}  // namespace nQVDRV100
