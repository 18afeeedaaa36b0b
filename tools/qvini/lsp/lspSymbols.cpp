#include "tools/qvini/lsp/lspSymbols.h"

#include <algorithm>

#include "ini/ini.h"

namespace nQVIni {
namespace nLsp {

namespace {

// The protocol's symbol kinds.
constexpr int kSymbolNamespace = 3;
constexpr int kSymbolProperty = 7;

// Lines `first` to `last` (from 1), each whole.
void writeLines(tTextSink& sink, const nFix::tLineTable& lines, int32_t first, int32_t last,
                tPositionEncoding encoding) {
  sink.append(
      rangeText(lines, offsetOfLine(lines, first, 1), textEndOfLine(lines, last), encoding).view());
}

// A symbol up to its children: its name, detail (where there is one), kind,
// range and selection range, lines `first` to `last` and line `selected`.
void writeSymbolHead(tTextSink& sink, const nFix::tLineTable& lines, const char* name,
                     const char* detail, int kind, int32_t first, int32_t last, int32_t selected,
                     tPositionEncoding encoding) {
  sink.append("{\"name\":");
  sink.appendJsonString(name);
  if (detail) {
    sink.append(",\"detail\":");
    sink.appendJsonString(detail);
  }
  sink.append(",\"kind\":");
  sink.appendNumber(kind);
  sink.append(",\"range\":");
  writeLines(sink, lines, first, last, encoding);
  sink.append(",\"selectionRange\":");
  writeLines(sink, lines, selected, selected, encoding);
}

}  // namespace

void writeDocumentSymbols(tTextSink& sink, const tVersionState& state, tPositionEncoding encoding) {
  sink.append('[');
  if (!state.document()) {
    sink.append(']');
    return;
  }
  const nFix::tLineTable& lines = state.lines();
  const tRecordList* sections = state.document()->sections;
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
    if (!isFirst) sink.append(',');
    isFirst = false;
    // The header, where there is one.
    const int32_t header = section->line == iniNoLine ? first : section->line;
    writeSymbolHead(sink, lines, section->name, nullptr, kSymbolNamespace, first, last, header,
                    encoding);
    sink.append(",\"children\":[");
    for (int32_t i = 1; i <= recordListCount(section->items); ++i) {
      const tIniItem* item = iniItemAt(section->items, i);
      if (i > 1) sink.append(',');
      writeSymbolHead(sink, lines, item->tag, item->value, kSymbolProperty, item->line, item->line,
                      item->line, encoding);
      sink.append('}');
    }
    sink.append("]}");
  }
  sink.append(']');
}

}  // namespace nLsp
}  // namespace nQVIni
