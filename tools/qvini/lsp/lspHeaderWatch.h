// The loader's account of a load passed on to another observer (check's),
// with every header noted on the way: its line, the section it opens or
// continues and its name as written. The loader gives a repeated section
// the line of its last header; this is how an earlier one is known.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ini/ini.h"

namespace nQVIni {
namespace nLsp {

struct tHeaderLine {
  int32_t line;  // the loader's number for it
  const tIniSection* section;
  std::string name;
};

class tHeaderWatch {
 public:
  // `inner` must outlive the watch.
  explicit tHeaderWatch(const tIniObserver* inner);
  tHeaderWatch(const tHeaderWatch&) = delete;
  tHeaderWatch& operator=(const tHeaderWatch&) = delete;

  const tIniObserver* observer() const { return &_observer; }
  // After the load: the header on the loader's line `line`, or null.
  const tHeaderLine* headerOn(int32_t line) const;
  // Whether memory for a header's note was refused: the notes are then
  // not all there.
  bool lost() const { return _lost; }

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
  std::vector<tHeaderLine> _headers;  // in the order of their lines
  bool _lost = false;
};

}  // namespace nLsp
}  // namespace nQVIni
