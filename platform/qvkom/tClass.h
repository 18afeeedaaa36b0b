// A class handle: which registration names a class, plus one word of the
// runtime's own. Handed around by value.
#pragma once
#include <cstdint>
#include "platform/qvkom/qvkomApi.h"

namespace nQVKOM100 {

class tClassImplementation;

class tClass {
 public:
  tClass() : implementation(nullptr), word(0) {}
  tClass(tClassImplementation* impl, uintptr_t runtimeWord)
      : implementation(impl), word(runtimeWord) {}

  bool isEmpty() const { return implementation == nullptr; }

  // First word: the registration, null when the handle names no class.
  tClassImplementation* implementation;
  // Second word: the runtime's own.
  uintptr_t word;
};

}  // namespace nQVKOM100
