/*
 * Reads a file's suppression comments once, in the constructor, and answers from them which
 * findings are silenced. The constructor collects the comments in line order, works out from the
 * last one upwards which line each covers, and then indexes the well-formed ones as file-wide or
 * by that line. Both queries go through `applying`. `silence` notes the kinds a comment silenced
 * in its `used` set, which `unused` reads, so `unused` has to come after the findings were passed
 * to `silence`.
 */
#include "tools/qvini/selection/suppressions.h"

namespace nQVIni {
namespace nSelection {

namespace {

constexpr std::string_view kMark = "qvini:";
constexpr std::string_view kLineForm = "ignore[";
constexpr std::string_view kFileForm = "ignore-file[";

bool isSpace(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool startsWith(std::string_view text, std::string_view head) {
  return text.substr(0, head.size()) == head;
}

// What follows "; qvini:" on a comment line, or nothing for a line that is
// no such comment.
bool directiveOf(std::string_view text, std::string_view& directive) {
  // White space is dropped at each step, so ";qvini:ignore[x]" and " ; qvini: ignore[x]" read
  // alike.
  text = trimmed(text);
  if (text.empty() || text.front() != ';') return false;
  text = trimmed(text.substr(1));
  if (!startsWith(text, kMark)) return false;
  directive = trimmed(text.substr(kMark.size()));
  return true;
}

std::string joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : ", ") + word;
  return text;
}

}  // namespace

tSuppressions::tSuppressions(std::string_view bytes, const nFix::tLineTable& lines) {
  for (size_t line = 1; line <= lines.lineCount(); ++line) {
    const size_t start = lines.lineStart(line);
    std::string_view directive;
    if (!directiveOf(bytes.substr(start, lines.textEnd(line) - start), directive)) continue;
    // A comment with the mark is kept even when the rest is of neither form, so that `unused` can
    // tell of it.
    tComment comment{static_cast<int32_t>(line), false, false, {}, {}, {}, {}, 0};
    comment.fileWide = startsWith(directive, kFileForm);
    const std::string_view form = comment.fileWide ? kFileForm : kLineForm;
    // A matched form has at least one byte, so back() is defined. In "ignore[a, b]", 12 bytes less
    // 7 for the form and 1 for the bracket leave the 4 of "a, b".
    if (startsWith(directive, form) && directive.back() == ']') {
      std::string_view list = directive.substr(form.size(), directive.size() - form.size() - 1);
      for (;;) {
        const size_t comma = list.find(',');
        const std::string word(trimmed(list.substr(0, comma)));
        // Empty words are passed over here, where parseKindList looks them up; a list of nothing
        // else leaves the comment not well-formed.
        if (!word.empty()) {
          comment.words.push_back(word);
          // A word that names no kind is kept with an empty set: it silences nothing, but `unused`
          // can quote it.
          comment.wordKinds.push_back(kindsNamed(word));
          comment.kinds |= comment.wordKinds.back();
        }
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
      }
      comment.wellFormed = !comment.words.empty();
    }
    _comments.push_back(std::move(comment));
  }
  // A stack of comments covers the line after its last; the last first.
  for (size_t i = _comments.size(); i-- > 0;) {
    tComment& comment = _comments[i];
    const bool stacked = i + 1 < _comments.size() && _comments[i + 1].line == comment.line + 1;
    comment.covers = stacked ? _comments[i + 1].covers : comment.line + 1;
  }
  for (size_t i = 0; i < _comments.size(); ++i) {
    if (!_comments[i].wellFormed) continue;
    if (_comments[i].fileWide)
      _fileWide.push_back(i);
    else
      _byCoveredLine.emplace(_comments[i].covers, i);
  }
}

std::vector<size_t> tSuppressions::applying(int32_t line) const {
  std::vector<size_t> found(_fileWide);
  // A finding of the file as a whole has no line before it, so only file-wide comments apply.
  if (line <= 0) return found;
  const auto range = _byCoveredLine.equal_range(line);
  for (auto it = range.first; it != range.second; ++it) found.push_back(it->second);
  return found;
}

bool tSuppressions::silences(tFindingId kind, int32_t line) const {
  if (_comments.empty()) return false;
  for (const size_t index : applying(line))
    if (holds(_comments[index].kinds, kind)) return true;
  return false;
}

bool tSuppressions::silence(tFindingId kind, int32_t line) {
  if (_comments.empty()) return false;
  bool silenced = false;
  for (const size_t index : applying(line)) {
    tComment& comment = _comments[index];
    if (!holds(comment.kinds, kind)) continue;
    // There is no stop at the first match, unlike in `silences`: each comment that applies and
    // holds the kind counts as used.
    comment.used.set(static_cast<size_t>(kind));
    silenced = true;
  }
  return silenced;
}

std::vector<tUnusedIgnore> tSuppressions::unused(const tKindSet& judged) const {
  std::vector<tUnusedIgnore> found;
  for (const tComment& comment : _comments) {
    // Told whatever `judged` holds, as such a comment has no list of kinds to weigh.
    if (!comment.wellFormed) {
      found.push_back({comment.line,
                       "the comment is no suppression that qvini reads: write '; qvini: "
                       "ignore[KIND,...]' on the line before a finding's line, or '; qvini: "
                       "ignore-file[KIND,...]', with kinds or families"});
      continue;
    }
    std::vector<std::string> unknown;
    std::vector<std::string> idle;
    for (size_t i = 0; i < comment.words.size(); ++i) {
      const tKindSet& kinds = comment.wordKinds[i];
      if (kinds.none())
        unknown.push_back("\"" + comment.words[i] + "\"");
      else if ((kinds & judged).any() && (kinds & comment.used).none())
        idle.push_back(comment.words[i]);
    }
    std::string message;
    if (!idle.empty())
      message = "the comment silences nothing of " + joined(idle) + ": " +
                (comment.fileWide ? std::string("the file has")
                                  : "line " + std::to_string(comment.covers) + " has") +
                " no such finding";
    // Idle and unknown words share one note, so a comment yields one entry at most.
    if (!unknown.empty())
      message += (message.empty() ? "the comment names " : "; it names ") + joined(unknown) +
                 ", which " + (unknown.size() == 1 ? "is" : "are") +
                 " no kind or family (qvini check --help lists them)";
    if (!message.empty()) found.push_back({comment.line, message});
  }
  return found;
}

}  // namespace nSelection
}  // namespace nQVIni
