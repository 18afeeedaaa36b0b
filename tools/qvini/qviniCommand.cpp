#include "tools/qvini/qviniCommand.h"

#include <new>
#include <ostream>
#include <stdexcept>

#include "systemFile/ruleText.h"
#include "common/commandLine.h"
#include "common/inputFile.h"
#include "tools/qvini/checkFinding.h"
#include "tools/qvini/qviniCheck.h"
#include "tools/qvini/qviniDump.h"
#include "tools/qvini/qviniGet.h"
#include "tools/qvini/qviniHeap.h"
#include "tools/qvini/qviniLoad.h"
#include "tools/qvini/qviniOptions.h"

#ifndef QVINI_VERSION
#error "QVINI_VERSION names the product version"
#endif

namespace nQVIni {

namespace {

const char* const usageText =
    "usage: qvini dump [OPTIONS] FILE\n"
    "       qvini get [OPTIONS] FILE SECTION TAG\n"
    "       qvini check [--json | --sarif] [-q] [OPTIONS] FILE...\n"
    "       qvini lsp [OPTIONS]\n"
    "       qvini --help | --version\n"
    "OPTIONS: [--flags N] [--no-merge] [--case-sensitive] [--refuse-allocation N]\n";

const char* const dumpAndGetHelp =
    "\n"
    "Loads FILE, a system description file in INI syntax, with the rules the\n"
    "chassis component reads it by, and shows what the loader made of it.\n"
    "Every command takes --help.\n"
    "\n"
    "  dump   prints the loaded document as one JSON object:\n"
    "           {\"result\": R, \"firstBadLine\": L, \"lastItemLine\": L, \"path\": P,\n"
    "            \"lastWriteTime\": T, \"sections\": [{\"name\": N, \"line\": L,\n"
    "            \"items\": [{\"tag\": T, \"value\": V, \"line\": L, \"quote\": Q},\n"
    "            ...]}, ...]}\n"
    "         Sections and items come in the loader's order. value is null where an\n"
    "         item has none; quote is the quote character removed from the value\n"
    "         (34 or 39), or 0. lastWriteTime is the file's FILETIME (100 ns units\n"
    "         since 1601-01-01 UTC). Bytes that are not UTF-8 show as U+FFFD.\n"
    "         When the load fails the object is printed anyway, with \"error\".\n"
    "  get    prints the value of the first item TAG of the section SECTION,\n"
    "         looked up as the component looks it up, and a newline.\n";

const char* const checkHelp =
    "  check  reports, for each FILE in the order given and in line order, where\n"
    "         the loader reads it otherwise than its writer may expect, where\n"
    "         Windows' profile functions (GetPrivateProfileStringA) would read it\n"
    "         otherwise than the loader, and what keeps a chassis from coming up:\n"
    "           FILE:LINE: warning: KIND: message\n"
    "           FILE:LINE: note: KIND: message\n"
    "           N warnings, M notes\n"
    "         with one summary over all files; FILE: error: load-failed: message\n"
    "         when a load fails, and FILE: warning: KIND: message for what\n"
    "         concerns the file as a whole (line 0). FILE - reads standard input,\n"
    "         named <stdin>. Control characters of a file name show as \\n, \\t,\n"
    "         \\xHH. The initialization hook reads [%FORMAT%] %KEY% from\n"
    "         %FILE% for chassis N and sends the value up to its first '%CUT%';\n"
    "         without them it records %MISSING%. Kinds (each only where the\n"
    "         options make the loader act so):\n";

const char* const checkOutputHelp =
    "         A finding stands at the line it is about: a repeat at the repeat, a\n"
    "         run at its first item, chassis at the %KEY% item, no-address at\n"
    "         the section's last header, a near miss at its header or tag.\n"
    "         -q, --quiet prints no notes (the summary still counts them).\n"
    "         --json prints one object per finding instead,\n"
    "           {\"line\": L, \"severity\": \"error\"|\"warning\"|\"note\", \"kind\": K,\n"
    "            \"section\": S, \"tag\": T, \"message\": M}\n"
    "         with null where section or tag does not apply (and \"file\": F after\n"
    "         them when several files are checked), and last\n"
    "           {\"warnings\": N, \"notes\": M, \"result\": R}\n"
    "         where R is the load's result code (the first failed one's, else 0).\n"
    "         --sarif prints one SARIF 2.1.0 log of the whole run: a rule per\n"
    "         kind, a result per finding.\n";

const char* const optionsHelp =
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
    "  --refuse-allocation N\n"
    "                    the N-th heap request of this command's work is\n"
    "                    refused, counted from 1 over the INI library's\n"
    "                    requests and qvini's own together, in the order they\n"
    "                    are made (0 refuses none; any 64-bit count), to see\n"
    "                    what a shortage of memory gives: an error text and\n"
    "                    exit 1 (the load's -12 where the library's is refused)\n"
    "Numbers are decimal, or hexadecimal after 0x.\n"
    "\n"
    "FILE must be a regular file: a FIFO, a device or a socket is refused.\n"
    "\n"
    "Exit status: 0 success (check: no warnings); 1 a load failed, a file is\n"
    "not a regular file, or memory ran out; 2 usage error; 3 (get) the section or\n"
    "the item is missing, or the item has no value; 4 (check) at least one warning.\n";

// The kinds, from the table that the SARIF rules come from, wrapped to fit.
std::string kindsHelp() {
  constexpr size_t kNameColumn = 11;
  constexpr size_t kIndent = kNameColumn + 19;  // past the longest name
  constexpr size_t kWidth = 79;
  std::string text;
  for (size_t i = 0; i < kFindingKindCount; ++i) {
    const tFindingKind& kind = kFindingKinds[i];
    std::string line = std::string(kNameColumn, ' ') + kind.name;
    line.resize(kIndent, ' ');
    line += std::string(severityName(kind.severity)) + ":";
    std::string word;
    const std::string summary = kindSummary(kind);
    for (const char* p = summary.c_str();; ++p) {
      if (*p != ' ' && *p != '\0') {
        word += *p;
        continue;
      }
      if (line.size() + 1 + word.size() > kWidth) {
        text += line + "\n";
        line = std::string(kIndent, ' ') + word;
      } else {
        line += " " + word;
      }
      word.clear();
      if (*p == '\0') break;
    }
    text += line + "\n";
  }
  return text;
}

void printHelp(std::ostream& out) {
  using nQVSystemFile::ruleText;
  out << usageText << dumpAndGetHelp << ruleText(checkHelp) << kindsHelp()
      << ruleText(checkOutputHelp) << optionsHelp;
}

int usageError(std::ostream& err, const std::string& problem) {
  err << "qvini: " << problem << "\n" << usageText;
  return kExitUsage;
}

int runCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  if (arguments.empty()) return usageError(err, "no command given");
  const std::string& command = arguments[0];
  if (command == "--help" || command == "-h" || command == "help") {
    printHelp(out);
    return kExitSuccess;
  }
  if (command == "--version") {
    if (arguments.size() > 1) return usageError(err, "--version takes nothing more");
    out << "qvini " << QVINI_VERSION << "\n";
    return kExitSuccess;
  }
  if (command != "dump" && command != "get" && command != "check")
    return usageError(err, "unknown command '" + command + "'");
  tQviniOptions options;
  std::string problem;
  if (!parseOptions(arguments, options, problem)) return usageError(err, problem);
  if (options.helpAsked) {
    printHelp(out);
    return kExitSuccess;
  }
  if (command == "check" && options.positional.empty())
    return usageError(err, "check takes one FILE or more");
  const size_t wanted = command == "get" ? 3 : 1;
  if (command != "check" && options.positional.size() != wanted)
    return usageError(
        err, command == "get" ? "get takes FILE SECTION TAG" : command + " takes one FILE");

  // Before anything opens them: a FIFO would block the open, a device never ends.
  const size_t files = command == "check" ? options.positional.size() : 1;
  for (size_t i = 0; i < files; ++i) {
    const std::string& path = options.positional[i];
    if (command == "check" && path == kStandardInput) continue;
    const std::string special = nQVCommon::specialFileKind(path);
    if (!special.empty()) {
      err << "qvini: " << shownPath(path) << " is " << special
          << ", not a file: qvini reads regular files only\n";
      return kExitFailed;
    }
  }
  const tAllocationRefusal refusal(options.refuseAllocation);
  if (command == "dump") return runDump(options, out);
  if (command == "get") return runGet(options, out, err);
  return runCheck(options, out);
}

}  // namespace

int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  int status = kExitFailed;
  try {
    status = runCommand(arguments, out, err);
  } catch (const std::bad_alloc&) {
    err << "qvini: " << kOutOfMemoryText << "\n";
    return kExitFailed;
  } catch (const std::exception& problem) {
    err << "qvini: " << problem.what() << "\n";
    return kExitFailed;
  }
  out.flush();
  if (!out) {
    err << "qvini: the output cannot be written\n";
    return kExitFailed;
  }
  return status;
}

}  // namespace nQVIni
