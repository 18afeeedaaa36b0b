#include "tools/qvini/qviniCommand.h"

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <ostream>

#include "ini/ini.h"

namespace nQvini {

namespace {

const char* const usageText =
    "usage: qvini dump [--flags N] [--no-merge] [--case-sensitive] FILE\n"
    "       qvini get [--flags N] [--no-merge] [--case-sensitive] FILE SECTION TAG\n"
    "       qvini --help\n";

const char* const helpText =
    "\n"
    "Loads FILE, a system description file in INI syntax, with the rules the\n"
    "chassis component reads it by, and shows what the loader made of it.\n"
    "\n"
    "  dump  prints the loaded document as one JSON object:\n"
    "          {\"result\": R, \"firstBadLine\": L, \"lastItemLine\": L, \"path\": P,\n"
    "           \"lastWriteTime\": T, \"sections\": [{\"name\": N, \"line\": L,\n"
    "           \"items\": [{\"tag\": T, \"value\": V, \"line\": L, \"quote\": Q}, ...]}, ...]}\n"
    "        Sections and items come in the loader's order. value is null where an\n"
    "        item has none; quote is the quote character removed from the value\n"
    "        (34 or 39), or 0. lastWriteTime is the file's FILETIME (100 ns units\n"
    "        since 1601-01-01 UTC). Bytes that are not UTF-8 show as U+FFFD.\n"
    "        When the load fails the object is printed anyway, with \"error\".\n"
    "  get   prints the value of the first item TAG of the section SECTION,\n"
    "        looked up as the component looks it up, and a newline.\n"
    "\n"
    "Options (the document's settings before the load):\n"
    "  --flags N         syntax flags, default 2; a sum of\n"
    "                      1  an item with nothing after its separator is kept\n"
    "                      2  a value in double quotes loses them\n"
    "                      4  a value in single quotes loses them\n"
    "                      8  ':' and ':=' separate as well as '='; items before\n"
    "                         the first header go into a section \"(null)\"\n"
    "  --no-merge        a repeated header makes a new section and a repeated\n"
    "                    tag a new item (by default they continue and replace)\n"
    "  --case-sensitive  section names and tags compare byte by byte\n"
    "\n"
    "Exit status: 0 success; 1 the load failed; 2 usage error;\n"
    "3 (get) the section or the item is missing, or the item has no value.\n";

struct tOptions {
  uint32_t flags = iniDefaultFlags;
  bool noMerge = false;
  bool caseSensitive = false;
  bool help = false;
  std::vector<std::string> positional;
};

// Decimal, or hexadecimal after 0x; anything a 32-bit bit set holds.
bool parseFlags(const std::string& text, uint32_t& flags) {
  if (text.empty() || text[0] == '-' || text[0] == '+') return false;
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const char* digits = text.c_str() + (hex ? 2 : 0);
  if (*digits == '-' || *digits == '+' || *digits == ' ') return false;
  char* end = nullptr;
  errno = 0;
  const unsigned long long value = std::strtoull(digits, &end, hex ? 16 : 10);
  if (errno != 0 || end == digits || *end != '\0' || value > UINT32_MAX) return false;
  flags = static_cast<uint32_t>(value);
  return true;
}

// False with a message when the arguments are not understood.
bool parseOptions(const std::vector<std::string>& arguments, size_t first, tOptions& options,
                  std::string& problem) {
  bool optionsEnded = false;
  for (size_t i = first; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      options.positional.push_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--help" || argument == "-h") {
      options.help = true;
    } else if (argument == "--no-merge") {
      options.noMerge = true;
    } else if (argument == "--case-sensitive") {
      options.caseSensitive = true;
    } else if (argument == "--flags" || argument.compare(0, 8, "--flags=") == 0) {
      std::string value;
      if (argument == "--flags") {
        if (i + 1 >= arguments.size()) {
          problem = "--flags needs a number";
          return false;
        }
        value = arguments[++i];
      } else {
        value = argument.substr(8);
      }
      if (!parseFlags(value, options.flags)) {
        problem = "--flags takes a number from 0 to 4294967295, not '" + value + "'";
        return false;
      }
    } else {
      problem = "unknown option '" + argument + "'";
      return false;
    }
  }
  return true;
}

struct tDocumentDeleter {
  void operator()(tIniDocument* document) const { iniDisposeDocument(document); }
};
using tDocumentPtr = std::unique_ptr<tIniDocument, tDocumentDeleter>;

int usageError(std::ostream& err, const std::string& problem) {
  err << "qvini: " << problem << "\n" << usageText;
  return exitUsage;
}

std::string dumpJson(const nlohmann::ordered_json& json) {
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

std::string errorText(int32_t result) {
  switch (result) {
    case 0:
      return std::string();
    case iniErrNoFile:
      return "file not found";
    case iniErrOpenFailed:
      return "file exists but cannot be opened";
    case iniErrReadFailed:
      return "reading the file failed";
    case iniErrOutOfMemory:
      return "out of memory";
    case iniErrUnsupportedEncoding:
      return "unsupported encoding: the file begins with a UTF-16 or UTF-32 byte-order mark";
    case -1:
      return "the file cannot be positioned after its byte-order mark";
    default:
      return "load failed with result " + std::to_string(result);
  }
}

nlohmann::ordered_json documentJson(const tIniDocument* document, int32_t result) {
  nlohmann::ordered_json json;
  json["result"] = result;
  if (result != 0) json["error"] = errorText(result);
  json["firstBadLine"] = document->firstBadLine;
  json["lastItemLine"] = document->lastItemLine;
  json["path"] = document->path;
  json["lastWriteTime"] = document->lastWriteTime;
  nlohmann::ordered_json sections = nlohmann::ordered_json::array();
  for (int32_t s = 1; s <= recordListCount(document->sections); ++s) {
    const tIniSection* section = iniSectionAt(document->sections, s);
    if (!section) continue;
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (int32_t i = 1; i <= recordListCount(section->items); ++i) {
      const tIniItem* item = iniItemAt(section->items, i);
      if (!item) continue;
      nlohmann::ordered_json entry;
      entry["tag"] =
          item->tag ? nlohmann::ordered_json(item->tag) : nlohmann::ordered_json(nullptr);
      entry["value"] =
          item->value ? nlohmann::ordered_json(item->value) : nlohmann::ordered_json(nullptr);
      entry["line"] = item->line;
      entry["quote"] = item->quote;
      items.push_back(std::move(entry));
    }
    nlohmann::ordered_json entry;
    entry["name"] =
        section->name ? nlohmann::ordered_json(section->name) : nlohmann::ordered_json(nullptr);
    entry["line"] = section->line;
    entry["items"] = std::move(items);
    sections.push_back(std::move(entry));
  }
  json["sections"] = std::move(sections);
  return json;
}

int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  if (arguments.empty()) return usageError(err, "no command given");
  tOptions options;
  std::string problem;
  const std::string& command = arguments[0];
  const bool known = command == "dump" || command == "get";
  if (command == "--help" || command == "-h" || command == "help") {
    options.help = true;
  } else if (!known) {
    return usageError(err, "unknown command '" + command + "'");
  } else if (!parseOptions(arguments, 1, options, problem)) {
    return usageError(err, problem);
  }
  if (options.help) {
    out << usageText << helpText;
    return exitSuccess;
  }
  const size_t wanted = command == "dump" ? 1 : 3;
  if (options.positional.size() != wanted)
    return usageError(err,
                      command == "dump" ? "dump takes one FILE" : "get takes FILE SECTION TAG");

  tDocumentPtr document(iniCreateDocument());
  if (!document) {
    err << "qvini: " << errorText(iniErrOutOfMemory) << "\n";
    return exitLoadFailed;
  }
  document->flags = options.flags;
  document->mergeDuplicateSections = options.noMerge ? 0 : 1;
  document->caseSensitive = options.caseSensitive ? 1 : 0;
  const std::string& path = options.positional[0];
  const int32_t result = iniLoadFile(document.get(), path.c_str());

  if (command == "dump") {
    out << dumpJson(documentJson(document.get(), result)) << "\n";
    return result == 0 ? exitSuccess : exitLoadFailed;
  }
  if (result != 0) {
    err << "qvini: cannot load " << path << ": " << errorText(result) << " (" << result << ")\n";
    return exitLoadFailed;
  }
  const std::string& sectionName = options.positional[1];
  const std::string& tag = options.positional[2];
  const tIniSection* section = iniFindSection(document.get(), sectionName.c_str());
  if (!section) {
    err << "qvini: no section [" << sectionName << "] in " << path << "\n";
    return exitNotFound;
  }
  const tIniItem* item = iniFindItem(section, document->caseSensitive, tag.c_str());
  if (!item) {
    err << "qvini: no item " << tag << " in section [" << sectionName << "]\n";
    return exitNotFound;
  }
  if (!item->value) {
    err << "qvini: item " << tag << " in section [" << sectionName << "] has no value\n";
    return exitNotFound;
  }
  out << item->value << "\n";
  return exitSuccess;
}

}  // namespace nQvini
