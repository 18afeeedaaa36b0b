// The loader's account of a load passed on to another observer (check's),
// with the header on one line noted on the way: the section it opens or
// continues and its name as written. The loader gives a repeated section
// the line of its last header; this is how an earlier one is known.
#pragma once
#include <cstdint>
#include <string>

#include "ini/ini.h"

namespace nQVIni {
namespace nLsp {

class tHeaderWatch {
 public:
  // `inner` must outlive the watch; `line` from 1.
  tHeaderWatch(const tIniObserver* inner, int32_t line);
  tHeaderWatch(const tHeaderWatch&) = delete;
  tHeaderWatch& operator=(const tHeaderWatch&) = delete;

  const tIniObserver* observer() const { return &_observer; }
  // After the load: the section whose header stands on the line, or null,
  // and the name that header gives.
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
  int32_t _line;
  const tIniSection* _section = nullptr;
  std::string _name;
};

}  // namespace nLsp
}  // namespace nQVIni
