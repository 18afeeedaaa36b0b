// The loader's account of a load passed on to another observer (check's),
// with one line noted on the way: the loader's number for the line that
// begins at a byte (an editor's line; after a NUL byte the loader counts
// one more), and the header there: the section it opens or continues and
// its name as written. The loader gives a repeated section the line of its
// last header; this is how an earlier one is known.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "ini/ini.h"

namespace nQVIni {
namespace nLsp {

class tHeaderWatch {
 public:
  // `inner` must outlive the watch; `lineStart` is where the line begins.
  tHeaderWatch(const tIniObserver* inner, size_t lineStart);
  tHeaderWatch(const tHeaderWatch&) = delete;
  tHeaderWatch& operator=(const tHeaderWatch&) = delete;

  const tIniObserver* observer() const { return &_observer; }
  // After the load: the loader's number for the line (0 when no line
  // begins there), the section whose header stands on it, or null, and
  // the name that header gives.
  int32_t loaderLine() const { return _loaderLine; }
  const tIniSection* section() const { return _section; }
  const std::string& name() const { return _name; }

 private:
  static void onLine(void* context, int32_t line, const char* text, int32_t lineEnd,
                     int64_t offset);
  static void onSection(void* context, int32_t line, const char* name, const tIniSection* section,
                        int32_t continued, int32_t earlierLine);
  static void onItem(void* context, int32_t line, const tIniSection* section, const tIniItem* item);
  static void onReplaced(void* context, int32_t line, const tIniSection* section, const char* tag,
                         const tIniItem* item, int32_t earlierLine, const char* earlierValue);
  static void onDropped(void* context, int32_t line, const tIniSection* section, const char* tag);
  static void onOutside(void* context, int32_t line, const char* tag, const char* value);
  static void onBadLine(void* context, int32_t line, const tIniSection* section, const char* text,
                        int32_t reason);
  static void onRun(void* context, const tIniSection* section, int32_t first, int32_t last);

  tIniObserver _observer;
  const tIniObserver& _inner;
  size_t _lineStart;
  int32_t _loaderLine = 0;
  const tIniSection* _section = nullptr;
  std::string _name;
};

}  // namespace nLsp
}  // namespace nQVIni
