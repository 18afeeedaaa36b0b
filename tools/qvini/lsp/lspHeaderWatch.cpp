/*
 * Stands between the loader and another observer: the loader calls the static callbacks here, and
 * each hands its arguments to the inner observer if that one has such a callback. Section headers
 * are also noted in a vector, which is searched by line once the load is over. A refusal of memory
 * stops the notes but not the passing on, so the inner observer still gets the full account.
 */
#include "tools/qvini/lsp/lspHeaderWatch.h"

#include <algorithm>
#include <new>

namespace nQVIni {
namespace nLsp {

// The loader's context is this object, so it must stay at its address during the load. The
// callbacks stand in the order of tIniObserver's members.
tHeaderWatch::tHeaderWatch(const tIniObserver* inner)
    : _observer{this,      onLine,    onSection, onItem, onReplaced,
                onDropped, onOutside, onBadLine, onRun},
      _inner(*inner) {}

const tHeaderLine* tHeaderWatch::headerOn(int32_t line) const {
  const auto found =
      std::lower_bound(_headers.begin(), _headers.end(), line,
                       [](const tHeaderLine& header, int32_t at) { return header.line < at; });
  return found != _headers.end() && found->line == line ? &*found : nullptr;
}

// Each callback passes the call on where the inner observer takes it.
#define QV_PASS_ON(member, ...)                                           \
  const tHeaderWatch& watch = *static_cast<const tHeaderWatch*>(context); \
  if (watch._inner.member) watch._inner.member(watch._inner.context, __VA_ARGS__)

void tHeaderWatch::onLine(void* context, int32_t line, const char* text, int32_t lineEnd,
                          int64_t offset) {
  QV_PASS_ON(line, line, text, lineEnd, offset);
}

void tHeaderWatch::onSection(void* context, int32_t line, const char* name,
                             const tIniSection* section, int32_t continued, int32_t earlierLine) {
  // Taken as non-const for the notes; the macro's own `watch` is const.
  tHeaderWatch& self = *static_cast<tHeaderWatch*>(context);
  // Memory refused here may not unwind through the loader.
  if (!self._lost) {
    try {
      self._headers.push_back({line, section, name});
    } catch (const std::bad_alloc&) {
      // Set for good, so that no later header is noted after a gap.
      self._lost = true;
    }
  }
  QV_PASS_ON(section, line, name, section, continued, earlierLine);
}

void tHeaderWatch::onItem(void* context, int32_t line, const tIniSection* section,
                          const tIniItem* item) {
  QV_PASS_ON(item, line, section, item);
}

void tHeaderWatch::onReplaced(void* context, int32_t line, const tIniSection* section,
                              const char* tag, const tIniItem* item, int32_t earlierLine,
                              const char* earlierValue) {
  QV_PASS_ON(replaced, line, section, tag, item, earlierLine, earlierValue);
}

void tHeaderWatch::onDropped(void* context, int32_t line, const tIniSection* section,
                             const char* tag) {
  QV_PASS_ON(dropped, line, section, tag);
}

void tHeaderWatch::onOutside(void* context, int32_t line, const char* tag, const char* value) {
  QV_PASS_ON(outside, line, tag, value);
}

void tHeaderWatch::onBadLine(void* context, int32_t line, const tIniSection* section,
                             const char* text, int32_t reason) {
  QV_PASS_ON(badLine, line, section, text, reason);
}

void tHeaderWatch::onRun(void* context, const tIniSection* section, int32_t first, int32_t last) {
  QV_PASS_ON(run, section, first, last);
}

#undef QV_PASS_ON

}  // namespace nLsp
}  // namespace nQVIni
