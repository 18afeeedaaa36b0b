// What qvini check finds in a file that loaded. The lines are read again
// through the library's line reader and classed by its iniParseLine; the
// sections and items are rebuilt with the library's own records and lookups,
// as the loader builds them before it joins continuations, so that repeats,
// runs and replaced values show as the loader met them. The rebuilt document,
// once the library has merged it, must equal the loaded one: the check never
// reports on a file other than the one the loader read.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "ini/tIniDocumentOwner.h"
#include "tools/qvini/checkFinding.h"

namespace nQvini {

class tCheckAnalysis {
 public:
  // `loaded`: the file as iniLoadFile loaded it, with the settings to check by.
  explicit tCheckAnalysis(tIniDocument& loaded);
  // False with the problem in words when the file cannot be read again, the
  // memory runs short, or the file changed since it was loaded.
  bool run(const std::string& path, std::string& problem);
  // Every finding, in line order.
  const std::vector<tFinding>& findings() const { return _findings; }

 private:
  struct tFirstValue {
    int32_t line;
    std::string value;
  };
  // A continuation run of the rebuilt document, before the merge.
  struct tRun {
    int32_t section;   // position in the section list
    int32_t position;  // position of the joined item once the runs before it are merged
    int32_t firstLine;
    int32_t lastLine;
    int32_t pieces;
    std::string odd;  // why the run is odd; empty when it is not
  };

  bool scan(const std::string& path, std::string& problem);
  // False when the library refused memory.
  bool readLine(int32_t line, const std::string& text);
  bool onSection(int32_t line, const char* name);
  bool onItem(int32_t line, const char* tag, const char* value);
  // A new section of the rebuilt document, made the current one.
  bool appendSection(const char* name);
  void onBadLine(int32_t line, const std::string& text);
  void checkQuotes(int32_t line, const char* tag, const char* value);
  void collectRuns();
  tRun describeRun(int32_t section, int32_t first, int32_t last, int32_t removed) const;
  void reportRuns();
  void reportChassis();
  bool sameNames(const char* a, const char* b) const;
  void add(int32_t line, tSeverity severity, const char* kind, const char* section, const char* tag,
           std::string message);

  tIniDocument& _loaded;
  tIniDocumentOwner _rebuilt;
  tIniSection* _current = nullptr;  // the section the loader's items go to
  std::unordered_map<const tIniSection*, int32_t> _firstHeaderLine;
  std::unordered_map<const tIniItem*, tFirstValue> _firstValue;  // of items set again
  std::vector<tRun> _runs;
  // iniParseLine's outputs, each as large as the longest line so far.
  std::vector<char> _name;
  std::vector<char> _tag;
  std::vector<char> _value;
  std::string _quoteProbe;
  std::vector<tFinding> _findings;
};

}  // namespace nQvini
