#include "tools/qvini/lsp/lspSymbols.h"

#include <algorithm>

#include "ini/ini.h"

namespace nQVIni {
namespace nLsp {

namespace {

using nQVCommon::tJson;

// The protocol's symbol kinds.
constexpr int kSymbolNamespace = 3;
constexpr int kSymbolProperty = 7;

// Lines `first` to `last` (from 1), each whole.
tJson linesJson(const nFix::tLineTable& lines, int32_t first, int32_t last,
                tPositionEncoding encoding) {
  return rangeJson(lines, offsetOfLine(lines, first, 1), textEndOfLine(lines, last), encoding);
}

tJson symbolJson(const char* name, const char* detail, int kind, const tJson& range) {
  tJson symbol = {{"name", name}};
  if (detail) symbol["detail"] = detail;
  symbol["kind"] = kind;
  symbol["range"] = range;
  symbol["selectionRange"] = range;
  return symbol;
}

}  // namespace

tJson documentSymbols(std::string_view bytes, const tDocumentSettings& settings,
                      tPositionEncoding encoding) {
  tJson symbols = tJson::array();
  const tLoadedBytes loaded = loadBytes(bytes, settings, nullptr);
  if (loaded.result != 0) return symbols;
  const nFix::tLineTable lines(bytes);
  const tRecordList* sections = loaded.document->sections;
  for (int32_t s = 1; s <= recordListCount(sections); ++s) {
    const tIniSection* section = iniSectionAt(sections, s);
    tJson items = tJson::array();
    // The items of a repeated header join its first section: the section's
    // range reaches its last item, wherever that stands.
    int32_t first = section->line;
    int32_t last = section->line;
    for (int32_t i = 1; i <= recordListCount(section->items); ++i) {
      const tIniItem* item = iniItemAt(section->items, i);
      if (first == iniNoLine) first = item->line;
      first = std::min(first, item->line);
      last = std::max(last, item->line);
      items.push_back(symbolJson(item->tag, item->value, kSymbolProperty,
                                 linesJson(lines, item->line, item->line, encoding)));
    }
    if (first == iniNoLine) continue;  // "(null)" without items
    tJson symbol = symbolJson(section->name, nullptr, kSymbolNamespace,
                              linesJson(lines, first, last, encoding));
    // The header, where there is one.
    const int32_t header = section->line == iniNoLine ? first : section->line;
    symbol["selectionRange"] = linesJson(lines, header, header, encoding);
    symbol["children"] = std::move(items);
    symbols.push_back(std::move(symbol));
  }
  return symbols;
}

}  // namespace nLsp
}  // namespace nQVIni
