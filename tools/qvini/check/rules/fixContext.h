// What a rule's repairs read of the document they edit: its bytes, where
// the loader's lines begin in them and how an editor numbers them, and the
// file's main line end.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/qvini/check/rules/ruleContext.h"
#include "tools/qvini/check/rules/ruleFix.h"
#include "tools/qvini/text/tEditSet.h"
#include "tools/qvini/text/tLineTable.h"

namespace nQVIni {

// The bytes of the loader's lines: where each begins, from the load's account.
class tLoaderLines {
 public:
  tLoaderLines(const tRuleContext& shared, const std::string& bytes)
      : _shared(shared), _size(bytes.size()) {}
  size_t start(int32_t line) const {
    const int64_t offset = _shared.offsetOfLine(line);
    return offset < 0 ? _size : static_cast<size_t>(offset);
  }
  // One past the line's line end: where the next line begins.
  size_t end(int32_t line) const { return line >= _shared.lineCount ? _size : start(line + 1); }

 private:
  const tRuleContext& _shared;
  size_t _size;
};

struct tFixContext {
  tFixContext(const tRuleContext& facts, const std::string& fileBytes,
              const nFix::tLineTable& editorLines, const std::string& fileMainEnd)
      : shared(facts),
        bytes(fileBytes),
        lines(facts, fileBytes),
        editor(editorLines),
        mainEnd(fileMainEnd) {}

  // Editor lines in the titles, as the findings give them.
  int32_t editorLine(int32_t loaderLine) const {
    return shared.editorPosition(editor, loaderLine).line;
  }
  // The text of the loader's `line`, without its line end.
  std::string_view lineText(int32_t line) const;
  // Where `piece` first stands in the text of `line`, from `from` on, in
  // the bytes; npos when not there.
  size_t find(int32_t line, const char* piece, size_t from = 0) const;
  // The chassis whose slot-1 section `section` is; 0 for none.
  static uint32_t chassisOf(const tIniSection* section);
  // A fix at its first edit, where it has one.
  static void add(std::vector<nFix::tDocumentFix>& fixes, tFindingId kind, nFix::tEditSet edits,
                  std::string title);

  const tRuleContext& shared;
  const std::string& bytes;
  const tLoaderLines lines;
  const nFix::tLineTable& editor;
  const std::string& mainEnd;
};

}  // namespace nQVIni
