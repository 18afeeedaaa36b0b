// The words that fixes' titles share: lines and lists as a title gives them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/qvini/check/finding.h"
#include "tools/qvini/check/rules/fixContext.h"

namespace nQVIni {

// A title lists this many lines or values of an item set again, and then
// how many more: a file may set one item thousands of times.
constexpr size_t kListedSettings = 8;

// Items of a title's list, "a", "a and b", "a, b and c", the first
// kListedSettings of them and then how many more.
std::string listedItems(const std::vector<std::string>& items);
std::string lineWord(int32_t line);
// Loader's lines as a title lists them, in an editor's numbers: "line 4",
// "lines 4 and 6".
std::string linesWord(const tFixContext& context, const std::vector<int32_t>& loaderLines);
// A text of the file as a title shows it; "" for none.
std::string shownField(const tTextField& field);

}  // namespace nQVIni
