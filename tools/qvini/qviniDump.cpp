#include "tools/qvini/qviniDump.h"

#include <ostream>

#include "common/jsonText.h"
#include "ini/ini.h"
#include "tools/qvini/qviniExit.h"
#include "tools/qvini/qviniLoad.h"

namespace nQVIni {

namespace {

using nQVCommon::jsonText;
using nQVCommon::textOrNull;
using nQVCommon::tJson;

// The document is written piece by piece, so that its text is never held
// whole: nlohmann writes every key and value, and the object's and the
// arrays' brackets and commas are written around them here.
void writeKey(std::ostream& out, const char* separator, const char* key) {
  out << separator << jsonText(key) << ':';
}

void writeMember(std::ostream& out, const char* separator, const char* key, const tJson& value) {
  writeKey(out, separator, key);
  out << jsonText(value);
}

// Member by member too: a JSON object or array of nlohmann's takes memory to
// destroy itself, and a destructor that finds none ends the process.
void writeItem(std::ostream& out, const tIniItem& item) {
  writeMember(out, "{", "tag", textOrNull(item.tag));
  writeMember(out, ",", "value", textOrNull(item.value));
  writeMember(out, ",", "line", item.line);
  writeMember(out, ",", "quote", item.quote);
  out << '}';
}

void writeSection(std::ostream& out, const tIniSection& section) {
  writeMember(out, "{", "name", textOrNull(section.name));
  writeMember(out, ",", "line", section.line);
  writeKey(out, ",", "items");
  out << '[';
  const char* separator = "";
  for (int32_t i = 1; i <= recordListCount(section.items); ++i) {
    const tIniItem* item = iniItemAt(section.items, i);
    if (!item) continue;
    out << separator;
    writeItem(out, *item);
    separator = ",";
  }
  out << "]}";
}

}  // namespace

void writeDocumentJson(std::ostream& out, const tIniDocument* document, int32_t result) {
  writeMember(out, "{", "result", result);
  if (result != 0) writeMember(out, ",", "error", iniResultText(result));
  writeMember(out, ",", "firstBadLine", document ? document->firstBadLine : iniNoLine);
  writeMember(out, ",", "lastItemLine", document ? document->lastItemLine : iniNoLine);
  writeMember(out, ",", "path", document ? document->path : "");
  writeMember(out, ",", "lastWriteTime", document ? document->lastWriteTime : 0);
  writeKey(out, ",", "sections");
  out << '[';
  const char* separator = "";
  const int32_t count = document ? recordListCount(document->sections) : 0;
  for (int32_t s = 1; s <= count; ++s) {
    const tIniSection* section = iniSectionAt(document->sections, s);
    if (!section) continue;
    out << separator;
    writeSection(out, *section);
    separator = ",";
  }
  out << "]}";
}

int runDump(const tQviniOptions& options, std::ostream& out) {
  const tLoadedDocument loaded = loadDocument(options);
  writeDocumentJson(out, loaded.document.get(), loaded.result);
  out << "\n";
  return loaded.result == 0 ? kExitSuccess : kExitFailed;
}

}  // namespace nQVIni
