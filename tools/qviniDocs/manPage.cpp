#include "tools/qviniDocs/manPage.h"

#include <sstream>
#include <vector>

#include "tools/qvini/qviniCommand.h"

namespace nQVIniDocs {

namespace {

// What qvini prints for these words.
std::string qviniSays(const std::vector<std::string>& words) {
  std::ostringstream out;
  std::ostringstream err;
  nQVIni::run(words, out, err);
  return out.str();
}

// Text as roff shows it as written: a backslash and a minus as themselves,
// and no line taken for a request.
std::string roffText(const std::string& text) {
  std::string out;
  bool lineStart = true;
  for (const char c : text) {
    if (lineStart && (c == '.' || c == '\'')) out += "\\&";
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
    lineStart = c == '\n';
  }
  return out;
}

// A block of the help as it is laid out, in the page's font.
std::string asWritten(const std::string& text) { return ".nf\n" + roffText(text) + ".fi\n"; }

// The synopsis without its "usage: ", its further lines moved left as far.
std::string withoutUsageWord(const std::string& usage) {
  const std::string word = "usage: ";
  if (usage.compare(0, word.size(), word) != 0) return usage;
  std::string text;
  for (std::size_t at = word.size(); at < usage.size();) {
    std::size_t end = usage.find('\n', at);
    end = end == std::string::npos ? usage.size() : end + 1;
    text += usage.substr(at, end - at);
    at = end;
    if (usage.compare(at, word.size(), std::string(word.size(), ' ')) == 0) at += word.size();
  }
  return text;
}

}  // namespace

std::string manPage() {
  std::string version = qviniSays({"--version"});
  if (!version.empty() && version.back() == '\n') version.pop_back();
  const std::string help = qviniSays({"--help"});
  // The synopsis is the help's first paragraph, the description the rest.
  const std::size_t paragraphEnd = help.find("\n\n");
  const std::string synopsis = withoutUsageWord(help.substr(0, paragraphEnd + 1));
  const std::string description =
      paragraphEnd == std::string::npos ? std::string() : help.substr(paragraphEnd + 2);

  std::string page = ".TH QVINI 1 \"\" \"" + version +
                     "\" \"User Commands\"\n"
                     ".SH NAME\n"
                     "qvini \\- read, check and fix system description files as the chassis "
                     "component reads them\n"
                     ".SH SYNOPSIS\n" +
                     asWritten(synopsis) + ".SH DESCRIPTION\n" + asWritten(description) +
                     ".SH COMMANDS\n";
  for (const nQVIni::tCommandOutline& command : nQVIni::commandOutlines()) {
    page += ".SS qvini " + command.name + "\n" + asWritten(qviniSays({command.name, "--help"}));
  }
  page +=
      ".SH SEE ALSO\n"
      "The documentation of the release bundle, docs/ beside its bin/, one page per task.\n";
  return page;
}

}  // namespace nQVIniDocs
