#include "tools/qvini/lsp/lspSymbols.h"

#include <algorithm>

#include "ini/ini.h"

namespace nQVIni {
namespace nLsp {

namespace {

using nQVCommon::jsonText;
using nQVCommon::tJson;

// The protocol's symbol kinds.
constexpr int kSymbolNamespace = 3;
constexpr int kSymbolProperty = 7;

// Lines `first` to `last` (from 1), each whole.
void writeLines(std::string& text, const nFix::tLineTable& lines, int32_t first, int32_t last,
                tPositionEncoding encoding) {
  writeRange(text, lines, offsetOfLine(lines, first, 1), textEndOfLine(lines, last), encoding);
}

// A symbol up to its children: its name, detail (where there is one), kind,
// range and selection range, lines `first` to `last` and line `selected`.
void writeSymbolHead(std::string& text, const nFix::tLineTable& lines, const char* name,
                     const char* detail, int kind, int32_t first, int32_t last, int32_t selected,
                     tPositionEncoding encoding) {
  text += "{\"name\":";
  text += jsonText(tJson(name));
  if (detail) {
    text += ",\"detail\":";
    text += jsonText(tJson(detail));
  }
  text += ",\"kind\":";
  text += std::to_string(kind);
  text += ",\"range\":";
  writeLines(text, lines, first, last, encoding);
  text += ",\"selectionRange\":";
  writeLines(text, lines, selected, selected, encoding);
}

}  // namespace

void writeDocumentSymbols(std::string& text, std::string_view bytes,
                          const tDocumentSettings& settings, tPositionEncoding encoding) {
  // Written as text rather than built as one JSON value: taking apart a
  // value of a hundred thousand sections asks for memory, and a shortage
  // met while an error unwinds would end the server.
  text += '[';
  const tLoadedBytes loaded = loadBytes(bytes, settings, nullptr);
  if (loaded.result != 0) {
    text += ']';
    return;
  }
  const nFix::tLineTable lines(bytes);
  const tRecordList* sections = loaded.document->sections;
  bool isFirst = true;
  for (int32_t s = 1; s <= recordListCount(sections); ++s) {
    const tIniSection* section = iniSectionAt(sections, s);
    // The items of a repeated header join its first section: the section's
    // range reaches its last item, wherever that stands.
    int32_t first = section->line;
    int32_t last = section->line;
    for (int32_t i = 1; i <= recordListCount(section->items); ++i) {
      const tIniItem* item = iniItemAt(section->items, i);
      if (first == iniNoLine) first = item->line;
      first = std::min(first, item->line);
      last = std::max(last, item->line);
    }
    if (first == iniNoLine) continue;  // "(null)" without items
    if (!isFirst) text += ',';
    isFirst = false;
    // The header, where there is one.
    const int32_t header = section->line == iniNoLine ? first : section->line;
    writeSymbolHead(text, lines, section->name, nullptr, kSymbolNamespace, first, last, header,
                    encoding);
    text += ",\"children\":[";
    for (int32_t i = 1; i <= recordListCount(section->items); ++i) {
      const tIniItem* item = iniItemAt(section->items, i);
      if (i > 1) text += ',';
      writeSymbolHead(text, lines, item->tag, item->value, kSymbolProperty, item->line, item->line,
                      item->line, encoding);
      text += '}';
    }
    text += "]}";
  }
  text += ']';
}

}  // namespace nLsp
}  // namespace nQVIni
