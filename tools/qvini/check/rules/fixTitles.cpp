/*
 * Builds the phrases that the titles of fixes share. linesWord turns the loader's line numbers
 * into an editor's and passes them to listedItems, which joins them and cuts a long list short.
 */
#include "tools/qvini/check/rules/fixTitles.h"

#include <algorithm>

#include "tools/qvini/check/shownText.h"

namespace nQVIni {

std::string listedItems(const std::vector<std::string>& items) {
  std::string list;
  const size_t shown = std::min(items.size(), kListedSettings);
  // " and " comes before the last item only when the whole list is shown; a cut list keeps its
  // commas and ends in the count.
  for (size_t i = 0; i < shown; ++i)
    list += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
  if (shown < items.size()) list += " and " + std::to_string(items.size() - shown) + " more";
  return list;
}

std::string lineWord(int32_t line) { return "line " + std::to_string(line); }

std::string linesWord(const tFixContext& context, const std::vector<int32_t>& loaderLines) {
  std::vector<std::string> numbers;
  numbers.reserve(std::min(loaderLines.size(), kListedSettings));
  for (size_t i = 0; i < loaderLines.size() && i < kListedSettings; ++i)
    numbers.push_back(std::to_string(context.editorLine(loaderLines[i])));
  // Numbers past the first eight stay empty strings, which listedItems counts but does not show:
  // ten lines give eight numbers and " and 2 more".
  numbers.resize(loaderLines.size());
  return (loaderLines.size() > 1 ? "lines " : "line ") + listedItems(numbers);
}

std::string shownField(const tTextField& field) {
  return field.text ? shownText(field.text, field.shown, field.length) : std::string("\"\"");
}

}  // namespace nQVIni
