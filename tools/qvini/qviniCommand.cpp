/*
 * Turns the program's arguments into one command's run and returns its exit status, and holds the
 * help texts of the commands. run() catches what escapes runProgram, which answers help and
 * version itself and otherwise looks the first argument up in kCommands and hands the whole
 * argument list to runCommand. An entry of that table joins its help with a declare function,
 * which names options and operands, and a run function, which checks the operands and then calls
 * the command's own code. check and fix first pass through withFolderFiles, which expands folders
 * and settles the kinds reported for each file; the others only test that their operands are
 * regular files. commandOutlines walks the same table to describe the commands without running
 * them.
 */
#include "tools/qvini/qviniCommand.h"

#include <new>
#include <ostream>
#include <stdexcept>

#include "common/commandTable.h"
#include "common/console.h"
#include "common/inputFile.h"
#include "systemFile/ruleText.h"
#include "tools/qvini/chassis/qviniChassis.h"
#include "tools/qvini/chassis/qviniDiff.h"
#include "tools/qvini/check/findingKind.h"
#include "tools/qvini/check/shownText.h"
#include "tools/qvini/qviniCheck.h"
#include "tools/qvini/qviniFix.h"
#include "tools/qvini/qviniDump.h"
#include "tools/qvini/qviniFolders.h"
#include "tools/qvini/qviniGet.h"
#include "tools/qvini/qviniHeap.h"
#include "tools/qvini/analysis/commandLoad.h"
#include "tools/qvini/lsp/lspCommand.h"
#include "tools/qvini/qviniCommandLine.h"
#include "tools/qvini/selection/runSelection.h"

#ifndef QVINI_VERSION
#error "QVINI_VERSION names the product version"
#endif

namespace nQVIni {

namespace {

// printHelp joins this between the usage text and the list of commands without passing it through
// ruleText, so a %NAME% written here would be shown as it stands.
const char kProgramHelp[] =
    "\n"
    "Loads system description files in INI syntax with the rules the chassis\n"
    "component reads them by, and shows what the loader made of them. Every\n"
    "command takes the document's settings before the load (OPTIONS above);\n"
    "numbers are decimal, or hexadecimal after 0x. A FILE must be a regular\n"
    "file: a FIFO, a device or a socket is refused. 'qvini COMMAND --help'\n"
    "shows a command's options, its output and examples in full.\n"
    "\n";

// Closes the program's help after the list of commands. The statuses are given again in each
// command's own table entry, so a changed status has to be changed in both places; diff stands
// apart because its 1 means a difference, not a failure.
const char kProgramExitHelp[] =
    "exit status:\n"
    "  0  done (check: no warnings)\n"
    "  1  a load failed, a FILE is not a regular file, or memory ran out\n"
    "  2  usage error\n"
    "  3  get: the section or the item is missing, or the item has no value\n"
    "  4  check: at least one warning; fix: findings are left (fix --check:\n"
    "     a FILE would change)\n"
    "diff has its own, as diff gives them: 0 no chassis changes, 1 some\n"
    "chassis changes, 2 usage error, a load failed or memory ran out\n";

// Shared end of the dump and get details. It offers no standard input, in step with runDumpCommand
// and runGetCommand, which pass false for takesStandardInput.
const char kRegularFileHelp[] =
    "\n"
    "FILE must be a regular file: a FIFO, a device or a socket is refused.\n"
    "Numbers are decimal, or hexadecimal after 0x.\n";

// A function and not a constant, as the table entry takes one for the details; the text is joined
// at each call and does not pass through ruleText.
std::string dumpDetails() {
  return std::string(
             "\n"
             "The object:\n"
             "  {\"result\": R, \"firstBadLine\": L, \"lastItemLine\": L, \"path\": P,\n"
             "   \"lastWriteTime\": T, \"sections\": [{\"name\": N, \"line\": L,\n"
             "   \"items\": [{\"tag\": T, \"value\": V, \"line\": L, \"quote\": Q}, ...]},\n"
             "   ...]}\n"
             "Sections and items come in the loader's order. result is 0 or the load's\n"
             "error code; firstBadLine is the first line the loader skipped as\n"
             "malformed and lastItemLine the line an item had before a repeated tag\n"
             "replaced its value, for the last such replacement (-1 when none).\n"
             "value is null where an item has none; quote is the quote character\n"
             "removed from the value (34 or 39), or 0. lastWriteTime is the file's\n"
             "FILETIME (100 ns units since 1601-01-01 UTC). A byte that is not part of\n"
             "a UTF-8 character shows as \\u00HH, the Latin-1 character of its value.\n"
             "When the load fails the object is printed anyway, with \"error\".\n") +
         kRegularFileHelp;
}

std::string getDetails() {
  return std::string(
             "\n"
             "The lookup is the component's: the first section of that name, then the\n"
             "first item TAG in it, compared as the options say.\n") +
         kRegularFileHelp;
}

// Ends with the heading of the kinds, because checkDetails puts the rows of kindsHelp straight
// after it. The names between percent signs are left for ruleText.
const char kCheckHelp[] =
    "Files come in the order given, the findings of each in line order:\n"
    "  FILE:LINE:COLUMN: warning: KIND: message\n"
    "  FILE:LINE:COLUMN: note: KIND: message\n"
    "  N warnings, M notes\n"
    "with one summary over all files; FILE: error: load-failed: message when a\n"
    "load fails (the summary then counts the errors first: 1 error, N\n"
    "warnings, M notes), and FILE: warning: KIND: message for what concerns\n"
    "the file as a whole (line 0). LINE and COLUMN count as editors count\n"
    "them, from 1, a column in bytes. FILE - reads standard input, named\n"
    "<stdin>. Control characters of a file name show as \\n, \\t, \\xHH.\n"
    "\n"
    "The initialization hook of chassis N reads [%SECTION%] %KEY%\n"
    "from %FILE% and sends the value up to its first '%CUT%'; without them\n"
    "it records %MISSING%.\n"
    "\n"
    "Kinds (each only where the options make the loader act so):\n";

// Follows the list of kinds in checkDetails. The exit status, suppression and summary rules told
// here are carried out by runCheck and tCheckReport, so a change there has to be told here too.
const char kCheckOutputHelp[] =
    "A finding stands at the line it is about: a repeat at the repeat, a run\n"
    "at its first item, chassis at the %KEY% item, no-address at the\n"
    "section's last header, a near miss at its header or tag.\n"
    "\n"
    "--json prints one object per finding instead,\n"
    "  {\"line\": L, \"severity\": \"error\"|\"warning\"|\"note\", \"kind\": K,\n"
    "   \"section\": S, \"tag\": T, \"message\": M}\n"
    "with null where section or tag does not apply and \"file\": F after them,\n"
    "and last\n"
    "  {\"warnings\": N, \"notes\": M, \"result\": R}\n"
    "where R is the load's result code (the first failed one's, else 0).\n"
    "--sarif prints one SARIF 2.1.0 log of the whole run: a rule per kind, a\n"
    "result per finding. --format github prints a GitHub Actions workflow\n"
    "command per finding, which the job's log shows as an annotation of the\n"
    "line:\n"
    "  ::warning file=FILE,line=LINE,col=COLUMN,title=KIND::message\n"
    "(::error for a failed load, ::notice for a note; no line and col for the\n"
    "file as a whole), with the percent sign, CR and LF escaped as the runner\n"
    "reads them, and in FILE and KIND ':' and ',' too; no summary follows.\n"
    "--json is --format json, --sarif is --format sarif.\n"
    "\n"
    "--select and --ignore take kinds and families (file, line, section,\n"
    "chassis); a kind left out is neither reported, counted nor fixed. A\n"
    "comment line of its own\n"
    "  ; qvini: ignore[KIND,...]\n"
    "silences those kinds on the line after it (stacked comments all count),\n"
    "  ; qvini: ignore-file[KIND,...]\n"
    "in the whole file; a silenced finding stays in the SARIF log, marked as\n"
    "suppressed, and is out of the text, the JSON and the exit status; a\n"
    "comment that silences nothing is an unused-ignore note. Without\n"
    "--select or --ignore, those of the qvini.ini nearest at or above each\n"
    "FILE's folder apply ([qvini] select, ignore and files, the further names\n"
    "a folder's search takes; [per-file-ignores] PATTERN = KIND,...); a bad\n"
    "key or value there is FILE:LINE:COLUMN: error: ..., exit 2. load-failed\n"
    "is always reported. --statistics prints a count per kind instead of the\n"
    "findings (with --json one {\"kind\", \"severity\", \"count\"} object each).\n"
    "\n"
    "FILE - reads standard input; a folder stands for the files named\n"
    "%FILES% (in any case) in it and in the folders below it, in the order\n"
    "of their paths; every other FILE must be a regular file.\n"
    "Numbers are decimal, or hexadecimal after 0x.\n";

// The kinds, from the table that the SARIF rules come from, wrapped to fit.
std::string kindsHelp() {
  // Rows are laid out as name, severity and summary: the name starts after 2 spaces, the rest
  // after kIndent, and no line is filled past kWidth.
  constexpr size_t kNameColumn = 2;
  // Comes to 21. The severity follows the padding directly, so a name needs at most 18 characters
  // to keep a space after it.
  constexpr size_t kIndent = kNameColumn + 19;  // past the longest name
  constexpr size_t kWidth = 78;
  std::string text;
  for (size_t i = 0; i < kFindingKindCount; ++i) {
    const tFindingKind& kind = kFindingKinds[i];
    std::string line = std::string(kNameColumn, ' ') + kind.name;
    // resize pads but also cuts: kept-quotes has 11 characters, ends at 13 and gets 8 spaces to
    // reach 21, while a name of more than 19 characters would lose its end. Raise kIndent when a
    // longer kind is added.
    line.resize(kIndent, ' ');
    line += std::string(severityName(kind.severity)) + ":";
    std::string word;
    const std::string summary = kindSummary(kind);
    // The loop has no condition of its own, since the closing NUL has to pass through the body as
    // a word end like a space; that puts the last word into the line without a second copy of the
    // wrapping code.
    for (const char* p = summary.c_str();; ++p) {
      if (*p != ' ' && *p != '\0') {
        word += *p;
        continue;
      }
      // The 1 is the space before the word. With 70 characters in the line, a word of 7 gives 78
      // and stays, a word of 8 gives 79 and starts a new line.
      if (line.size() + 1 + word.size() > kWidth) {
        text += line + "\n";
        // The indent already separates, so no space is added and the wrapped text lines up under
        // the severity. A word is not split: one of more than 57 characters (78 less 21) runs past
        // the width on its own line.
        line = std::string(kIndent, ' ') + word;
      } else {
        // Two spaces in a row end an empty word, which adds just its space, so double spaces in a
        // summary are kept.
        line += " " + word;
      }
      word.clear();
      // Tested only after the word has been placed; testing earlier would drop the last word, and
      // going on would step past the end of the string.
      if (*p == '\0') break;
    }
    // The loop writes a line out only when the next one starts, so the last line of each kind is
    // still pending here.
    text += line + "\n";
  }
  return text;
}

std::string checkDetails() {
  using nQVSystemFile::ruleText;
  // Only the two constant texts go through ruleText; the rows of kindsHelp are joined as
  // kindSummary gives them.
  return "\n" + ruleText(kCheckHelp) + kindsHelp() + "\n" + ruleText(kCheckOutputHelp);
}

// Before anything opens them: a FIFO would block the open, a device never
// ends. Standard input is taken as it is where the command reads it.
bool regularFiles(tQviniCommandLine& line, const std::vector<std::string>& paths, size_t files,
                  bool takesStandardInput) {
  // Looks at the first `files` paths only, because operands after them need not be paths: get has
  // SECTION and TAG there. The caller must have made sure that there are that many, as the index
  // is not checked.
  for (size_t i = 0; i < files; ++i) {
    const std::string& path = paths[i];
    // Where standard input is not taken, the argument is tested like any other path.
    if (takesStandardInput && path == kStandardInput) continue;
    // An empty answer means that nothing speaks against the path here. Whether it can be opened
    // and loaded is left to the command.
    const std::string special = nQVCommon::specialFileKind(path);
    if (!special.empty()) {
      line.err() << "qvini: " << shownPath(path) << " is " << special
                 << ", not a file: qvini reads regular files only\n";
      // Stops at the first path refused, so one message appears however many would be refused; the
      // caller chooses the status, which differs for diff.
      return false;
    }
  }
  return true;
}

// For operands used just as they were typed. withFolderFiles calls the longer form instead, with
// the list it has expanded.
bool regularFiles(tQviniCommandLine& line, size_t files, bool takesStandardInput) {
  return regularFiles(line, line.options().positional, files, takesStandardInput);
}

// The options with each folder among the files replaced by the system
// files under it (and those its qvini.ini names), which must all be
// regular files, and the kinds reported for each; the status to end with
// once it has said why not, else -1.
int withFolderFiles(tQviniCommandLine& line, tQviniOptions& options) {
  // A copy, so that the load settings come along while the file list and the kinds are replaced;
  // the line's own options keep the operands as typed.
  options = line.options();
  // One set of configurations serves both steps below: the patterns that widen a folder's search
  // and the kinds of each file.
  nSelection::tConfigs configs(options.selection);
  std::vector<std::vector<std::string>> patterns;
  std::string problem;
  // Has to come before filesOf, which needs the patterns to know what to pick from a folder. A
  // problem found here is a usage error and is printed without the program's name in front, unlike
  // that of filesOf.
  if (!nSelection::folderPatterns(configs, line.options().positional, patterns, problem)) {
    line.err() << problem << "\n";
    return kExitUsage;
  }
  // Reads the typed operands and writes the expanded list into the copy, so source and result are
  // different vectors.
  if (!filesOf(line.options().positional, options.positional, problem, patterns)) {
    line.err() << "qvini: " << problem << "\n";
    return kExitFailed;
  }
  // Runs on the expanded list, so that files found in a folder are tested like those named
  // directly.
  if (!regularFiles(line, options.positional, options.positional.size(), true)) return kExitFailed;
  // Must follow the expansion: runCheck asks for a file's kinds by its index in the expanded list,
  // so a file added or moved after this would get those of another.
  if (!nSelection::kindsOfFiles(configs, options.selection, options.positional,
                                options.reportedKinds, problem)) {
    line.err() << problem << "\n";
    return kExitUsage;
  }
  // Negative because 0 is an exit status itself; the callers go on only below 0 and return
  // anything else as it is.
  return -1;
}

// The declare functions also run from commandOutlines, where there are no arguments and the output
// goes nowhere, so they should do no more than declare.
void declareDump(tQviniCommandLine& line) { line.declareOperands("FILE"); }

int runDumpCommand(tQviniCommandLine& line) {
  const tQviniOptions& options = line.options();
  // Comes before regularFiles, which would index an empty list when no FILE is given.
  if (options.positional.size() != 1) return line.usageError("dump takes one FILE");
  if (!regularFiles(line, 1, false)) return kExitFailed;
  // A named object lasts until the function returns and so spans runDump; without a name it would
  // be gone at the semicolon. It is made after the operand tests, which therefore run outside it.
  const tAllocationRefusal refusal(options.refuseAllocation);
  return runDump(options, line.out());
}

void declareGet(tQviniCommandLine& line) { line.declareOperands("FILE SECTION TAG"); }

int runGetCommand(tQviniCommandLine& line) {
  const tQviniOptions& options = line.options();
  if (options.positional.size() != 3) return line.usageError("get takes FILE SECTION TAG");
  // One path only: the other two operands are a section and a tag, and a tag that happens to name
  // a device must not be refused.
  if (!regularFiles(line, 1, false)) return kExitFailed;
  const tAllocationRefusal refusal(options.refuseAllocation);
  return runGet(options, line.out(), line.err());
}

void declareCheck(tQviniCommandLine& line) {
  line.declareOutputOptions();
  line.declareSelectionOptions(true);
  line.declareOperands("FILE...");
}

// Goes from the cheap test to the costly one: operand count, then folders and configurations, then
// the loads. runCheck gets the expanded copy, not the line's options, which may still name
// folders. It throws std::bad_alloc when fixes cannot be worked out or the SARIF log cannot be
// held, and nothing here catches it.
int runCheckCommand(tQviniCommandLine& line) {
  const tQviniOptions& options = line.options();
  if (options.positional.empty()) return line.usageError("check takes one FILE or more");
  tQviniOptions files;
  const int refused = withFolderFiles(line, files);
  if (refused >= 0) return refused;
  const tAllocationRefusal refusal(options.refuseAllocation);
  return runCheck(files, line.out());
}

// Describes the output of runChassis, and kDiffHelp refers to its words and JSON members instead
// of repeating them, so a change of the format touches both texts.
const char kChassisHelp[] =
    "\n"
    "One line for each chassis that FILE describes, in number order: every\n"
    "number N that has a [%SECTION%] section that its initialization\n"
    "reads, and every number that check names in a near miss or finds\n"
    "described elsewhere in the file:\n"
    "  chassis N: sends \"ADDRESS\" (line L)\n"
    "  chassis N: records %MISSING%: WHY (line L \"NAME\", did you mean \"MEANT\"?)\n"
    "ADDRESS is the %KEY% value up to its first '%CUT%', which request %REQUEST%\n"
    "sends, and L the line of the item. WHY is no section \"NAME\", no\n"
    "%KEY% in \"NAME\", or %KEY% in \"NAME\" has no value; the first\n"
    "near miss that check names follows (and how many more), else the line of\n"
    "the section. The outcome is the component's, as check reports it. A\n"
    "file that exists and that the loader refuses is the outcome of every\n"
    "chassis, in one line (exit status 0):\n"
    "  every chassis records %UNLOADED%: the loader gives R: WHY\n"
    "The text names no file and changes only with what the chassis get, so\n"
    "that it serves git as a textconv filter: with\n"
    "  pxiesys*.ini diff=chassis\n"
    "in .gitattributes and, once,\n"
    "  git config diff.chassis.textconv 'qvini chassis'\n"
    "git diff and git log -p show what each change does to the chassis.\n"
    "\n"
    "--json prints one object per chassis instead,\n"
    "  {\"chassis\": N, \"status\": S, \"cause\": C, \"section\": NAME, \"line\": L,\n"
    "   \"address\": A, \"nearMisses\": [{\"line\": L, \"text\": T, \"meant\": M}, ...],\n"
    "   \"profile\": {\"otherwise\": B, \"line\": L, \"value\": V}}\n"
    "with C one of sends, no-section, no-key and no-value, null where nothing\n"
    "applies, and under profile the value that Windows' profile functions\n"
    "read (otherwise: true where check knows that they read otherwise than\n"
    "the component). A text longer than 200 bytes shows its first bytes and,\n"
    "under KEYLength, its length. A refused file gives one object: chassis\n"
    "null, C not-loaded, with the loader's \"result\" and \"reason\", profile\n"
    "null.\n"
    "\n"
    "FILE - reads standard input; any other FILE must be a regular file.\n"
    "Numbers are decimal, or hexadecimal after 0x.\n";

// The status words and JSON members it leaves unexplained are those of kChassisHelp.
const char kDiffHelp[] =
    "\n"
    "For each chassis that OLD or NEW describes (as qvini chassis lists them),\n"
    "in number order, one line where initializing it does something else with\n"
    "NEW than with OLD:\n"
    "  chassis N: sends \"A\" (OLD:L) -> records %MISSING%: WHY (NEW:L ...)\n"
    "and one where Windows' profile functions would read another %KEY%\n"
    "in NEW than in OLD, where check knows that they read otherwise than the\n"
    "component in either file (a merged section, a replaced item, a joined\n"
    "run):\n"
    "  chassis N: Windows' profile functions read \"V\" (OLD:L) -> \"W\" (NEW:L)\n"
    "The words are those of qvini chassis, with OLD: and NEW: before the\n"
    "lines of each file. A chassis whose outcome stays is left out unless -v\n"
    "asks for it (chassis N: unchanged: ..., as NEW gives it); lines that move\n"
    "and line ends that change are no change. A file the loader refuses is\n"
    "what every chassis records: each chassis of the other file changes to or\n"
    "from it. OLD or NEW - reads standard input (one of them); any other\n"
    "must be a regular file.\n"
    "\n"
    "--json prints one object per chassis instead,\n"
    "  {\"chassis\": N, \"changed\": B, \"profileChanged\": B, \"old\": {...},\n"
    "   \"new\": {...}}\n"
    "where old and new hold the members of qvini chassis --json.\n"
    "\n"
    "Numbers are decimal, or hexadecimal after 0x.\n";

// ruleText runs at each call, so the text is made only when a command's details are asked for.
std::string chassisDetails() { return nQVSystemFile::ruleText(kChassisHelp); }
std::string diffDetails() { return nQVSystemFile::ruleText(kDiffHelp); }

const char kChassisJson[] = "--json";
// The whole string serves both to declare the option and to ask for it with has(), so both places
// must use this constant.
const char kVerbose[] = "-v,--verbose";

void declareChassis(tQviniCommandLine& line) {
  line.flagOption(kChassisJson, "one JSON object per chassis instead of text");
  line.declareOperands("FILE");
}

int runChassisCommand(tQviniCommandLine& line) {
  const tQviniOptions& options = line.options();
  if (options.positional.size() != 1) return line.usageError("chassis takes one FILE");
  // Unlike dump and get, this lets standard input through, which the git show pipelines in the
  // examples depend on.
  if (!regularFiles(line, 1, true)) return kExitFailed;
  const tAllocationRefusal refusal(options.refuseAllocation);
  return runChassis(options, line.out(), line.err());
}

void declareDiff(tQviniCommandLine& line) {
  // For diff, 1 says that some chassis changes, so a failure ending in the usual 1 would look like
  // a difference to a script.
  line.setFailureStatus(kExitDiffTrouble);
  line.flagOption(kChassisJson, "one JSON object per chassis instead of text");
  line.flagOption(kVerbose, "list the chassis that stay as they are too");
  line.declareOperands("OLD NEW");
}

int runDiffCommand(tQviniCommandLine& line) {
  const tQviniOptions& options = line.options();
  if (options.positional.size() != 2) return line.usageError("diff takes OLD and NEW");
  // Standard input can be read through only once, so the second of two such operands would have
  // nothing left. The count was tested just before, so both indexes exist.
  if (options.positional[0] == kStandardInput && options.positional[1] == kStandardInput)
    return line.usageError("diff reads standard input for one of OLD and NEW only");
  // Returns diff's own trouble status where the other commands return kExitFailed, for the reason
  // given in declareDiff.
  if (!regularFiles(line, 2, true)) return kExitDiffTrouble;
  const tAllocationRefusal refusal(options.refuseAllocation);
  // The verbose flag is handed over on its own, read from the line by the name under which
  // declareDiff declared it.
  return runDiff(options, line.has(kVerbose), line.out(), line.err());
}

void declareFix(tQviniCommandLine& line) {
  line.declareFixOptions();
  line.declareSelectionOptions(true);
  line.declareOperands("FILE...");
}

// Expands and checks the operands as check does, but then writes files, so what happens when its
// messages are lost matters more: a caller must learn that the files changed all the same.
int runFixCommand(tQviniCommandLine& line) {
  const tQviniOptions& options = line.options();
  if (options.positional.empty()) return line.usageError("fix takes one FILE or more");
  tQviniOptions files;
  const int refused = withFolderFiles(line, files);
  if (refused >= 0) return refused;
  // What it says after a file is written must not end it unsaid.
  nQVCommon::failLostWrites();
  const tAllocationRefusal refusal(options.refuseAllocation);
  // runFix sets this through a reference, apart from its status, since a run may write one file
  // and still end with findings left or with an error.
  bool wroteAFile = false;
  const int status = runFix(files, line.out(), line.err(), wroteAFile);
  // Can be set only after runFix, and only when a file was written; otherwise the note would claim
  // fixes that were not made.
  if (wroteAFile) line.setLostOutputNote("; the files it fixed are written all the same");
  return status;
}

// What fix does, around the lists of what each tier repairs, which come
// from the table of kinds.
const char kFixHelpSafe[] =
    "\n"
    "Safe fixes leave every lookup of the component as it was (each section\n"
    "and tag finds the same value), drop no value but one the loader keeps\n"
    "all the same, and make Windows' profile functions read what the\n"
    "component reads, or an editor show what the loader sees:\n";
// Ends with a colon, as the rows of the unsafe tier from repairHelp follow at once in fixDetails.
const char kFixHelpUnsafe[] =
    "Unsafe fixes (--unsafe) keep the lookups too but drop a value that\n"
    "differs from the one kept, which its author may have meant:\n";
// Applies to both lists above it, so it stands after the last of them.
const char kFixHelpRest[] =
    "Each pass is loaded again and checked against its tier's rule; a pass\n"
    "that breaks it writes nothing. The tiers go on in turn until none\n"
    "applies.\n"
    "\n"
    "Output, for each fix and then each finding left (as check prints them):\n"
    "  FILE:LINE:COLUMN: fixed: KIND: what changed and why\n"
    "  N fixed, M left\n"
    "The file is written atomically, with its mode; nothing is written on an\n"
    "error. FILE - reads standard input and writes the fixed bytes to standard\n"
    "output, and what it says to standard error (with --diff too). A folder\n"
    "stands for the files named %FILES% (in any case) in it and below it.\n"
    "\n"
    "--diff and --check write nothing: the findings left then stand at their\n"
    "lines in FILE as it stays (one on a line that a fix writes at the line\n"
    "the fix replaces). --check says what --diff says without the diff, to\n"
    "standard output, and exits 4 when a FILE would change and 0 when none\n"
    "would, whatever findings are left, as a gate for CI: qvini fix --check\n"
    "fails the job until the fixes are applied. --diff keeps the exit status\n"
    "of fix: 0 when nothing is left, though a FILE would change.\n";

// A tier's row is its kind's name and then its text from this column.
constexpr size_t kRepairColumn = 18;

// All parts are joined before ruleText sees them, so the rows from repairHelp pass through it too,
// unlike the rows of kindsHelp in checkDetails.
std::string fixDetails() {
  const std::string help = kFixHelpSafe + repairHelp(nFix::tFixTier::kSafe, kRepairColumn) +
                           kFixHelpUnsafe + repairHelp(nFix::tFixTier::kUnsafe, kRepairColumn) +
                           kFixHelpRest;
  return nQVSystemFile::ruleText(help.c_str());
}

// The inner braces hold the help in a fixed order: name, summary, details function, examples, exit
// statuses; the declare and run functions follow. The first line of a summary is also shown alone
// by commandOutlines, so it should make sense when cut at its newline.
const tQviniCommand kDumpCommand = {
    {"dump",
     "Loads FILE and prints the loaded document as one JSON object, written\n"
     "record by record as it goes, with the load's result.\n",
     dumpDetails,
     "qvini dump examples/windows/pxiesys.ini\n"
     "qvini dump --flags 0x9 --no-merge examples/windows/pxiesys-flawed.ini\n",
     "exit status:\n"
     "  0  done\n"
     "  1  the load failed, FILE is not a regular file, or memory ran out\n"
     "  2  usage error\n"},
    declareDump,
    runDumpCommand};

const tQviniCommand kGetCommand = {
    {"get",
     "Loads FILE and prints the value of the first item TAG of the section\n"
     "SECTION, looked up as the component looks it up, and a newline.\n",
     getDetails,
     "qvini get examples/windows/pxiesys.ini Chassis1Slot1 AddressInfo\n"
     "qvini get --case-sensitive examples/windows/pxiesys.ini Chassis2Slot1 Bus\n",
     "exit status:\n"
     "  0  done\n"
     "  1  the load failed, FILE is not a regular file, or memory ran out\n"
     "  2  usage error\n"
     "  3  the section or the item is missing, or the item has no value\n"},
    declareGet,
    runGetCommand};

// A failed load outranks warnings, because runCheck tests failed() before warnings(): one refused
// file beside one with 3 warnings ends in 1, not 4. --exit-zero turns only the 4 into 0.
const tQviniCommand kCheckCommand = {
    {"check",
     "Reports what the loader makes of each FILE where its writer may expect\n"
     "otherwise, where Windows' profile functions (GetPrivateProfileStringA)\n"
     "would read it otherwise than the loader, and what keeps a chassis from\n"
     "coming up.\n",
     checkDetails,
     "qvini check examples/windows/pxiesys.ini\n"
     "qvini check -q examples/windows/pxiesys-*.ini\n"
     "qvini check --json examples/windows/pxiesys-flawed.ini\n"
     "qvini check --sarif examples/windows/pxiesys-bringup.ini > bringup.sarif\n"
     "qvini check --format github examples/windows/\n"
     "qvini check --select chassis,kept-quotes examples/windows/pxiesys-flawed.ini\n"
     "qvini check --statistics --exit-zero examples/windows/\n"
     "printf '[Chassis1Slot1]\\nAddressInfo=PCI::4::0::0\\n' | qvini check -\n",
     "exit status:\n"
     "  0  no warnings (or --exit-zero)\n"
     "  1  a load failed, a FILE is not a regular file, or memory ran out\n"
     "  2  usage error\n"
     "  4  at least one warning, and no load failed\n"},
    declareCheck,
    runCheckCommand};

// Status 4 has two meanings: findings left after a fix, or with --check a file that would change,
// whatever findings are left.
const tQviniCommand kFixCommand = {
    {"fix",
     "Applies the safe fixes to each FILE, byte for byte, and says what each\n"
     "changed and why; then the findings left.\n",
     fixDetails,
     "qvini fix examples/windows/pxiesys-flawed.ini\n"
     "qvini fix --diff examples/windows/pxiesys-flawed.ini | git apply\n"
     "qvini fix --check examples/windows/\n"
     "qvini fix - < system.ini > fixed.ini\n",
     "exit status:\n"
     "  0  fixed, and nothing is left; with --check: no FILE would change\n"
     "  1  a load, a read or a write failed, or memory ran out: that FILE is\n"
     "     as it was; or what fix says cannot be written (the files it fixed\n"
     "     stay fixed, and standard error says so)\n"
     "  2  usage error\n"
     "  4  findings are left; with --check: a FILE would change\n"},
    declareFix,
    runFixCommand};

// A file that the loader refuses still ends in 0, as the refusal is itself the outcome reported
// for every chassis; a textconv filter that failed there would leave git without a text to
// compare.
const tQviniCommand kChassisCommand = {
    {"chassis",
     "Loads FILE and prints one line for each chassis it describes, in number\n"
     "order: what initializing the chassis sends in request %REQUEST% and from which\n"
     "line, or that it records %MISSING% and why; stable, for git's textconv.\n",
     chassisDetails,
     "qvini chassis examples/windows/pxiesys.ini\n"
     "qvini chassis --json examples/windows/pxiesys-bringup.ini\n"
     "git show HEAD~:pxiesys.ini | qvini chassis -\n",
     "exit status:\n"
     "  0  done (a file the loader refuses too: every chassis records it)\n"
     "  1  FILE names nothing or is not a regular file, or memory ran out\n"
     "  2  usage error\n"},
    declareChassis,
    runChassisCommand};

// Here 1 is a result and 2 gathers every kind of trouble, which is why declareDiff and
// runDiffCommand use kExitDiffTrouble.
const tQviniCommand kDiffCommand = {
    {"diff",
     "Loads OLD and NEW and prints, for each chassis, what changes: what\n"
     "initializing it sends or records, and where Windows' profile functions\n"
     "would read another address.\n",
     diffDetails,
     "qvini diff examples/windows/pxiesys-bringup.ini examples/windows/pxiesys.ini\n"
     "git show HEAD~:pxiesys.ini | qvini diff - pxiesys.ini\n"
     "git show HEAD~:pxiesys.ini | qvini diff -v --json - pxiesys.ini\n",
     "exit status:\n"
     "  0  no chassis changes\n"
     "  1  some chassis changes\n"
     "  2  usage error, a path names nothing or is not a regular file, memory\n"
     "     ran out, or the output cannot be written\n"},
    declareDiff,
    runDiffCommand};

// The one list behind name lookup, the program's help and commandOutlines: a command missing here
// cannot be run. commandOutlines gives its outlines in this order.
const tQviniCommand* const kCommands[] = {&kDumpCommand, &kGetCommand,     &kCheckCommand,
                                          &kFixCommand,  &kChassisCommand, &kDiffCommand,
                                          &kLspCommand};

// Made whole before any of it is printed: memory that runs out on the way
// leaves no half of a help.
void printHelp(std::ostream& out) {
  const std::string text = std::string(kUsageText) + kProgramHelp +
                           nQVCommon::commandList(kCommands, out) + "\n" + kProgramExitHelp;
  out << text;
}

// Writes to the error stream only, so that piped output stays empty, and returns the status so
// that a caller can report and leave in one statement.
int usageError(std::ostream& err, const std::string& problem) {
  err << "qvini: " << problem << "\n" << kUsageText;
  return kExitUsage;
}

// The program's own output (help, version): exit 1 when it was lost.
int finishOutput(std::ostream& out, std::ostream& err) {
  // Must come before the test: buffered text may fail only when it is flushed, as on a full disk,
  // and the stream would still look good until then.
  out.flush();
  if (out) return kExitSuccess;
  err << "qvini: the output cannot be written\n";
  return kExitFailed;
}

// The order of the tests matters: help with a command name is taken before plain help, and both
// before the table lookup, so a command called help could not be reached.
int runProgram(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  if (arguments.empty()) return usageError(err, "no command given");
  const std::string& first = arguments[0];
  if (first == "help" && arguments.size() > 1) {
    // "qvini help CMD" is "qvini CMD --help".
    if (arguments.size() > 2) return usageError(err, "help takes one COMMAND");
    // Null for an unknown name, which has to be turned away before runCommand gets the reference.
    const tQviniCommand* command = nQVCommon::findCommand(kCommands, arguments[1]);
    if (command == nullptr) return usageError(err, "unknown command '" + arguments[1] + "'");
    // Rebuilds the list in the form a direct call has, with the command's name first: help check
    // becomes check --help, and both ways give the same text.
    return nQVCommon::runCommand(*command, {arguments[1], "--help"}, out, err);
  }
  // Only plain help gets here without further arguments; after --help or -h they are ignored,
  // while --version refuses them.
  if (first == "--help" || first == "-h" || first == "help") {
    printHelp(out);
    return finishOutput(out, err);
  }
  if (first == "--version" || first == "-V") {
    if (arguments.size() > 1) return usageError(err, first + " takes nothing more");
    out << "qvini " << QVINI_VERSION << "\n";
    return finishOutput(out, err);
  }
  const tQviniCommand* command = nQVCommon::findCommand(kCommands, first);
  if (command == nullptr) return usageError(err, "unknown command '" + first + "'");
  // The list still begins with the command's name, as in the call made for help above.
  return nQVCommon::runCommand(*command, arguments, out, err);
}

}  // namespace

std::vector<tCommandOutline> commandOutlines() {
  std::vector<tCommandOutline> outlines;
  // A stream without a buffer is in a failed state from the start, so anything written to it is
  // dropped and nothing reaches the real output.
  std::ostream nowhere(nullptr);
  for (const tQviniCommand* command : kCommands) {
    tQviniCommandLine line(*command, nowhere, nowhere);
    // Only declares: no arguments are parsed and the run function is not called. It must come
    // before shownOptions and hasOperands, which report what was declared.
    command->declare(line);
    const std::string summary = nQVSystemFile::ruleText(command->help.summary);
    // Keeps the first line: for get that is "Loads FILE and prints the value of the first item TAG
    // of the section". Without a newline find gives npos, and substr then keeps the whole summary.
    outlines.push_back({command->help.name, summary.substr(0, summary.find('\n')),
                        line.shownOptions(), line.hasOperands()});
  }
  return outlines;
}

// The outer edge for errors: what is derived from std::exception ends as one line on the error
// stream and status 1. std::bad_alloc has to be caught first, since it derives from std::exception
// and the later handler would take it with the library's own wording.
int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  try {
    return runProgram(arguments, out, err);
  } catch (const std::bad_alloc&) {
    // The parts are streamed one by one, as joining them into a string first could ask for memory
    // again.
    err << "qvini: " << kOutOfMemoryText << "\n";
    return kExitFailed;
  } catch (const std::exception& problem) {
    err << "qvini: " << problem.what() << "\n";
    return kExitFailed;
  }
}

}  // namespace nQVIni
