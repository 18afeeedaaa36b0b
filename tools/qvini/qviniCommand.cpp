#include "tools/qvini/qviniCommand.h"

#include <new>
#include <ostream>
#include <stdexcept>

#include "tools/common/inputFile.h"
#include "tools/qvini/qviniCheck.h"
#include "tools/qvini/qviniDump.h"
#include "tools/qvini/qviniGet.h"
#include "tools/qvini/qviniLoad.h"
#include "tools/qvini/qviniOptions.h"

namespace nQvini {

namespace {

const char* const usageText =
    "usage: qvini dump [OPTIONS] FILE\n"
    "       qvini get [OPTIONS] FILE SECTION TAG\n"
    "       qvini check [--json] [OPTIONS] FILE\n"
    "       qvini --help\n"
    "OPTIONS: [--flags N] [--no-merge] [--case-sensitive] [--refuse-allocation N]\n";

const char* const helpText =
    "\n"
    "Loads FILE, a system description file in INI syntax, with the rules the\n"
    "chassis component reads it by, and shows what the loader made of it.\n"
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
    "         looked up as the component looks it up, and a newline.\n"
    "  check  reports, in line order, where the loader reads FILE otherwise than\n"
    "         its writer may expect, and where Windows' profile functions\n"
    "         (GetPrivateProfileStringA) would read it otherwise than the loader:\n"
    "           FILE:LINE: warning: KIND: message\n"
    "           FILE:LINE: note: KIND: message\n"
    "           N warnings, M notes\n"
    "         or, when the load fails, FILE: error: load-failed: message.\n"
    "         Warnings (each only where the options make the loader act so):\n"
    "           bad-line        a line the loader skips, other than a blank one: no\n"
    "                           separator, empty tag, no ']', or an empty header\n"
    "           dropped-item    an item with an empty value, not stored (not with\n"
    "                           flag 1)\n"
    "           outside-section an item before the first header, ignored (not with\n"
    "                           flag 8)\n"
    "           merged-section  a repeated header: its items join the first section,\n"
    "                           the one the profile functions see (not with\n"
    "                           --no-merge)\n"
    "           replaced-item   a repeated tag: the loader keeps the later value,\n"
    "                           the profile functions the first (not with\n"
    "                           --no-merge)\n"
    "           kept-quotes     a value in single quotes, kept by the loader and\n"
    "                           stripped by the profile functions (not with flag 4)\n"
    "           odd-run         a continuation run whose base tags differ or whose\n"
    "                           numbers do not go 1, 2, 3\n"
    "           no-address      a Chassis<N>Slot1 section without an AddressInfo\n"
    "                           value: initialization records -50207\n"
    "         Notes:\n"
    "           joined-value    a continuation run, with the item it becomes\n"
    "           chassis         the address text that initializing chassis N sends\n"
    "                           in request 0: AddressInfo of [Chassis<N>Slot1] up\n"
    "                           to its first ';'\n"
    "         A finding stands at the line it is about: a repeat at the repeat, a\n"
    "         run at its first item, chassis at the AddressInfo item, no-address at\n"
    "         the section's last header.\n"
    "         --json prints one object per finding instead,\n"
    "           {\"line\": L, \"severity\": \"error\"|\"warning\"|\"note\", \"kind\": K,\n"
    "            \"section\": S, \"tag\": T, \"message\": M}\n"
    "         with null where section or tag does not apply, and last\n"
    "           {\"warnings\": N, \"notes\": M, \"result\": R}\n"
    "         where R is the load's result code.\n"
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
    "                    the INI library refuses its N-th heap request of this\n"
    "                    command (counted from 1; 0 refuses none), to see what\n"
    "                    a shortage of memory gives: the load's -12 and exit 1\n"
    "\n"
    "FILE must be a regular file: a FIFO, a device or a socket is refused.\n"
    "\n"
    "Exit status: 0 success (check: no warnings); 1 the load failed, the file is\n"
    "not a regular file, or memory ran out; 2 usage error; 3 (get) the section or\n"
    "the item is missing, or the item has no value; 4 (check) at least one warning.\n";

int usageError(std::ostream& err, const std::string& problem) {
  err << "qvini: " << problem << "\n" << usageText;
  return kExitUsage;
}

int runCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  if (arguments.empty()) return usageError(err, "no command given");
  const std::string& command = arguments[0];
  if (command == "--help" || command == "-h" || command == "help") {
    out << usageText << helpText;
    return kExitSuccess;
  }
  if (command != "dump" && command != "get" && command != "check")
    return usageError(err, "unknown command '" + command + "'");
  tQviniOptions options;
  std::string problem;
  if (!parseOptions(arguments, options, problem)) return usageError(err, problem);
  if (options.help) {
    out << usageText << helpText;
    return kExitSuccess;
  }
  const size_t wanted = command == "get" ? 3 : 1;
  if (options.positional.size() != wanted)
    return usageError(
        err, command == "get" ? "get takes FILE SECTION TAG" : command + " takes one FILE");

  // Before anything opens it: a FIFO would block the open, a device never ends.
  const std::string& path = options.positional[0];
  const std::string special = nQVTools::specialFileKind(path);
  if (!special.empty()) {
    err << "qvini: " << path << " is " << special
        << ", not a file: qvini reads regular files only\n";
    return kExitFailed;
  }
  const tAllocationRefusal refusal(options.refuseAllocation);
  if (command == "dump") return runDump(options, out);
  if (command == "get") return runGet(options, out, err);
  return runCheck(options, out, err);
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

}  // namespace nQvini
