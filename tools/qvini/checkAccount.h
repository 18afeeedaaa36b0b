// What qvini check finds in a file, taken from the loader's own account of
// one load (ini/iniObserver.h) and, once the load is done, from the document
// it gave: one read of the file, and no parse but the loader's.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "ini/ini.h"
#include "tools/qvini/checkFinding.h"

namespace nQVIni {

class tCheckAccount {
 public:
  // Settings of the document the load goes into.
  tCheckAccount(uint32_t flags, int32_t caseSensitive);
  tCheckAccount(const tCheckAccount&) = delete;
  tCheckAccount& operator=(const tCheckAccount&) = delete;

  // The observer to hand to the load; it refers to this account.
  const tIniObserver* observer() const { return &_observer; }
  // After a successful load into `document`: the findings that the whole
  // document shows. Then every finding, in line order.
  void finish(tIniDocument& document);
  const std::vector<tFinding>& findings() const { return _findings; }

 private:
  struct tFirstValue {
    int32_t line;
    std::string value;
  };
  // A continuation run, told before its join.
  struct tRun {
    const tIniSection* section;
    const tIniItem* joined;  // the first item, which becomes the joined one
    int32_t firstLine;
    int32_t lastLine;
    int32_t pieces;
    std::string odd;  // why the run is odd; empty when it is not
  };

  static void onLine(void* context, int32_t line, const char* text, int32_t lineEnd);
  static void onSection(void* context, int32_t line, const char* name, const tIniSection* section,
                        int32_t continued, int32_t earlierLine);
  static void onItem(void* context, int32_t line, const tIniSection* section, const tIniItem* item);
  static void onReplaced(void* context, int32_t line, const tIniSection* section, const char* tag,
                         const tIniItem* item, int32_t earlierLine, const char* earlierValue);
  void checkQuotes(int32_t line, const tIniSection* section, const char* tag, const tIniItem* item);
  static void onDropped(void* context, int32_t line, const tIniSection* section, const char* tag);
  static void onOutside(void* context, int32_t line, const char* tag, const char* value);
  static void onBadLine(void* context, int32_t line, const tIniSection* section, const char* text,
                        int32_t reason);
  static void onRun(void* context, const tIniSection* section, int32_t first, int32_t last);

  std::string oddness(const tIniSection* section, int32_t first, int32_t last) const;
  void reportRuns();
  // checkRepeats.cpp: tags that a section holds twice once runs are joined.
  void reportJoinedRepeats(const tIniDocument& document);
  // checkChassis.cpp: what initialization makes of the chassis sections.
  void reportChassis(const tIniDocument& document);
  bool looksLikeUtf16() const;
  void add(int32_t line, tSeverity severity, const char* kind, const char* section, const char* tag,
           std::string message);

  tIniObserver _observer;
  uint32_t _flags;
  int32_t _caseSensitive;
  std::unordered_map<const tIniSection*, int32_t> _firstHeaderLine;  // of sections repeated
  std::unordered_map<const tIniItem*, tFirstValue> _firstValue;      // of items set again
  std::vector<tRun> _runs;
  // The lines a NUL ended, and those of them that look like a UTF-16 file's.
  int32_t _lines = 0;
  int32_t _nulLines = 0;
  int32_t _utf16Lines = 0;
  std::vector<tFinding> _findings;
};

}  // namespace nQVIni
