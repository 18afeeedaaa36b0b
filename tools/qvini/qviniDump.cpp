#include "tools/qvini/qviniDump.h"

#include <ostream>

#include "ini/ini.h"
#include "tools/qvini/qviniExit.h"
#include "tools/qvini/qviniJson.h"
#include "tools/qvini/qviniLoad.h"

namespace nQvini {

namespace {

void writeItem(std::ostream& out, const tIniItem& item) {
  out << "{\"tag\":" << jsonText(textOrNull(item.tag))
      << ",\"value\":" << jsonText(textOrNull(item.value)) << ",\"line\":" << item.line
      << ",\"quote\":" << item.quote << "}";
}

void writeSection(std::ostream& out, const tIniSection& section) {
  out << "{\"name\":" << jsonText(textOrNull(section.name)) << ",\"line\":" << section.line
      << ",\"items\":[";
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
  out << "{\"result\":" << result;
  if (result != 0) out << ",\"error\":" << jsonText(errorText(result));
  out << ",\"firstBadLine\":" << (document ? document->firstBadLine : iniNoLine)
      << ",\"lastItemLine\":" << (document ? document->lastItemLine : iniNoLine)
      << ",\"path\":" << jsonText(document ? document->path : "")
      << ",\"lastWriteTime\":" << (document ? document->lastWriteTime : 0) << ",\"sections\":[";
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

}  // namespace nQvini
