/*
 * Loads one file and streams what the loader made of it as a single JSON object, sections within
 * the document and items within sections. Each level opens its own object writer and closes it
 * before the level above goes on, so the order of the calls is the order of the text.
 */
#include "tools/qvini/qviniDump.h"

#include <ostream>

#include "ini/ini.h"
#include "tools/qvini/jsonBytes.h"
#include "tools/qvini/qviniExit.h"
#include "tools/qvini/analysis/commandLoad.h"

namespace nQVIni {

namespace {

// The document is written piece by piece, so that its text is never held
// whole: nlohmann writes every key and value, and the object's and the
// arrays' brackets and commas are written around them here.
void writeItem(std::ostream& out, const tIniItem& item) {
  tJsonObjectWriter object(out);
  writeJsonTextOrNull(object.key("tag"), item.tag);
  writeJsonTextOrNull(object.key("value"), item.value);
  writeJsonValue(object.key("line"), item.line);
  writeJsonValue(object.key("quote"), item.quote);
  object.close();
}

void writeSection(std::ostream& out, const tIniSection& section) {
  tJsonObjectWriter object(out);
  writeJsonTextOrNull(object.key("name"), section.name);
  writeJsonValue(object.key("line"), section.line);
  object.key("items") << '[';
  const char* separator = "";
  // Records are numbered from 1, so the count itself is a valid index.
  for (int32_t i = 1; i <= recordListCount(section.items); ++i) {
    const tIniItem* item = iniItemAt(section.items, i);
    if (!item) continue;
    out << separator;
    writeItem(out, *item);
    // Set only after an item is written, so a skipped record leaves no stray comma: with the
    // second of three missing, the text is [first,third].
    separator = ",";
  }
  out << ']';
  object.close();
}

}  // namespace

void writeDocumentJson(std::ostream& out, const tIniDocument* document, int32_t result) {
  tJsonObjectWriter object(out);
  writeJsonValue(object.key("result"), result);
  // The error key is absent after a successful load, not null.
  if (result != 0) writeJsonText(object.key("error"), iniResultText(result));
  writeJsonValue(object.key("firstBadLine"), document ? document->firstBadLine : iniNoLine);
  writeJsonValue(object.key("lastItemLine"), document ? document->lastItemLine : iniNoLine);
  writeJsonTextOrNull(object.key("path"), document ? document->path : "");
  writeJsonValue(object.key("lastWriteTime"), document ? document->lastWriteTime : 0);
  object.key("sections") << '[';
  const char* separator = "";
  const int32_t count = document ? recordListCount(document->sections) : 0;
  for (int32_t s = 1; s <= count; ++s) {
    const tIniSection* section = iniSectionAt(document->sections, s);
    if (!section) continue;
    out << separator;
    writeSection(out, *section);
    separator = ",";
  }
  out << ']';
  object.close();
}

// Needs at least one operand. The object is written after a failed load too; only the exit status
// and the error key then differ in kind.
int runDump(const tQviniOptions& options, std::ostream& out) {
  const tLoadedDocument loaded = loadPath(options.load, options.positional[0]);
  writeDocumentJson(out, loaded.document.get(), loaded.result);
  out << "\n";
  return loaded.result == 0 ? kExitSuccess : kExitFailed;
}

}  // namespace nQVIni
