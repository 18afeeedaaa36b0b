// Every allocation the module makes outside the INI library comes from the
// platform memory service, and every release goes back to it. These replace
// the global operators for the module alone: on win32 the module links its
// own C++ runtime statically, and natively the version script keeps them
// local, so no block ever crosses to another allocator.
#include <cstddef>
#include <cstdint>
#include <new>

#include "platform/qvosl/qvoslServices.h"

namespace {

void* take(std::size_t size) noexcept {
  // The service's size is 32 bits wide: natively a larger request would be
  // cut to a small block. In the 32-bit DLL every size fits.
  if (size > UINT32_MAX) return nullptr;
  return _memNewUsingCRT(static_cast<uint32_t>(size), 0, nullptr);
}

void* takeOrThrow(std::size_t size) {
  void* block = take(size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void giveBack(void* block) noexcept {
  if (block != nullptr) _memDelete(block);
}

}  // namespace

void* operator new(std::size_t size) { return takeOrThrow(size); }
void* operator new[](std::size_t size) { return takeOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return take(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return take(size); }
void operator delete(void* block) noexcept { giveBack(block); }
void operator delete[](void* block) noexcept { giveBack(block); }
void operator delete(void* block, std::size_t) noexcept { giveBack(block); }
void operator delete[](void* block, std::size_t) noexcept { giveBack(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { giveBack(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { giveBack(block); }
