/*
 * Declares qvini's options in groups and turns what was given into one tQviniOptions. The groups a
 * command declares decide what takeParsed reads later: it asks declared() for one option of a
 * group before it reads the rest, so a command without the group keeps the defaults. Operands and
 * numbers go straight into the members handed over at declaration, while flags and texts are
 * fetched once parsing is over. Combinations that single options cannot express are refused there
 * through usageError, and false tells the caller that the error is already said.
 */
#include "tools/qvini/qviniCommandLine.h"

#include "common/optionNumbers.h"
#include "tools/qvini/qviniExit.h"

namespace nQVIni {

// The header's extern declaration gives this const array external linkage; without that include it
// would be local to this file. The text is written by hand, and usageError prints the synopsis of
// the one command instead, so a changed option has to be changed here as well.
const char kUsageText[] =
    "usage: qvini dump [OPTIONS] FILE\n"
    "       qvini get [OPTIONS] FILE SECTION TAG\n"
    "       qvini check [--format FORMAT | --json | --sarif] [-q] [--statistics]\n"
    "                   [SELECTION] [--exit-zero] [OPTIONS] FILE...\n"
    "       qvini chassis [--json] [OPTIONS] FILE\n"
    "       qvini diff [--json] [-v] [OPTIONS] OLD NEW\n"
    "       qvini fix [--bring-up] [--unsafe] [--check] [--diff] [-q]\n"
    "                 [--backup[=SUFFIX]] [SELECTION] [--exit-zero] [OPTIONS]\n"
    "                 FILE...\n"
    "       qvini lsp [SELECTION] [OPTIONS]\n"
    "       qvini help [COMMAND] | --help | --version\n"
    "OPTIONS: [--flags N] [--no-merge] [--case-sensitive]\n"
    "SELECTION: [--select KIND,...] [--ignore KIND,...]\n"
    "           [--config FILE | --no-config]\n";

namespace {

// One constant serves both the declaration and the later lookup, so the two cannot drift apart.
// Options spelled out in place, such as --json and --bring-up, need the same letters in both.
const char kQuiet[] = "-q,--quiet";
const char kBackup[] = "--backup";
const char kFormat[] = "--format";
const char kCheckOnly[] = "--check";
const char kDiff[] = "--diff";
const char kSelect[] = "--select";
const char kIgnore[] = "--ignore";
const char kConfig[] = "--config";
const char kNoConfig[] = "--no-config";
const char kExitZero[] = "--exit-zero";
const char kStatistics[] = "--statistics";

// A suffix that is empty or holds a path separator would put the copy
// over the file or into another folder.
bool isBackupSuffix(const std::string& suffix) {
  // Both separators are refused on every platform: ".old" passes, while "", "a/b" and "a\b" do
  // not.
  return !suffix.empty() && suffix.find_first_of("/\\") == std::string::npos;
}

// Every bit the loader knows; a value with any other is refused.
constexpr uint32_t kKnownFlags = iniFlagAllowEmptyValue | iniFlagStripDoubleQuotes |
                                 iniFlagStripSingleQuotes | iniFlagExtendedSyntax;

}  // namespace

// _flags starts at the loader's default and keeps it when --flags is not given. The note starts as
// an empty text, not null, because lostOutput streams it unconditionally.
tQviniCommandLine::tQviniCommandLine(const tQviniCommand& command, std::ostream& out,
                                     std::ostream& err)
    : nQVCommon::tCommandLine("qvini", command.help, out, err),
      _flags(iniDefaultFlags),
      _failureStatus(kExitFailed),
      _lostOutputNote("") {}

void tQviniCommandLine::declareOutputOptions() {
  // No exclusion ties --format to --json or --sarif, because a pair that agrees, such as --format
  // json --json, is accepted; takeParsed refuses those that differ.
  valueOption(kFormat, "FORMAT",
              "text (the default), json, sarif, or github:\n"
              "GitHub Actions' workflow commands, one\n"
              "::warning, ::error or ::notice annotation per\n"
              "finding and no summary");
  flagOption("--json",
             "one JSON object per finding instead of text,\n"
             "and a last one with the counts: --format json");
  flagOption("--sarif",
             "one SARIF 2.1.0 log of the whole run instead\n"
             "of text: a rule per kind, a result per finding:\n"
             "--format sarif");
  excludes("--sarif", "--json");
  flagOption(kQuiet, "print no notes (the summary still counts them)");
  flagOption(kStatistics,
             "a count per kind instead of the findings\n"
             "(one line each: count, severity, kind; with\n"
             "--json one object each)");
}

// With exits false, --exit-zero is never declared, which is why takeSelection asks declared()
// before has() for it.
void tQviniCommandLine::declareSelectionOptions(bool exits) {
  valueOption(kSelect, "KIND,...",
              "report only these kinds and families\n"
              "(file, line, section, chassis); a word that\n"
              "names neither is a usage error");
  valueOption(kIgnore, "KIND,...", "leave out these kinds and families");
  valueOption(kConfig, "FILE",
              "read the kinds to report from FILE\n"
              "(not the qvini.ini nearest at or above\n"
              "each file)");
  flagOption(kNoConfig, "read no qvini.ini");
  excludes(kConfig, kNoConfig);
  if (exits)
    flagOption(kExitZero,
               "exit 0 where findings would give 4\n"
               "(a failed load still gives 1)");
}

void tQviniCommandLine::declareFixOptions() {
  flagOption("--bring-up",
             "also the fixes that change what a chassis reads,\n"
             "where one repair plainly brings it up");
  flagOption("--unsafe",
             "also the fixes that drop a value which differs\n"
             "from the one the loader keeps, so that Windows'\n"
             "profile functions read that one: the author may\n"
             "have meant the value dropped");
  flagOption(kCheckOnly,
             "write nothing and exit 4 when a FILE would\n"
             "change, 0 when none would, whatever is left");
  flagOption(kDiff,
             "print a unified diff of the fixes (for git apply\n"
             "or patch -p1) and write nothing; the exit status\n"
             "stays fix's (4 when findings are left), so that\n"
             "only --check tells whether a FILE would change");
  optionalValueOption(kBackup, "SUFFIX", ".orig",
                      "keep the file as it was beside it, its name\n"
                      "followed by SUFFIX (.orig unless given); only\n"
                      "--backup=SUFFIX takes one, not --backup SUFFIX");
  // A run with --check replaces no file, so there would be nothing to keep a copy of.
  excludes(kCheckOnly, kBackup);
  flagOption(kQuiet, "print no notes (the summary still counts them)");
  flagOption(kStatistics,
             "of the findings each FILE has left, a count per\n"
             "kind in their place (one line each: count,\n"
             "severity, kind)");
}

// The words land in _options.positional in the order given; runDump takes the first, and runFix
// walks them all by index.
void tQviniCommandLine::declareOperands(const char* placeholder) {
  operands(placeholder, _options.positional);
}

void tQviniCommandLine::declareCommonOptions() {
  // By the numbers in the help, the known bits sum to 1 + 2 + 4 + 8 = 15, so 15 is the largest
  // value taken and 16 is refused. A bit added to the loader needs a place both in kKnownFlags and
  // in this text.
  numberOption("--flags",
               "the loader's syntax flags, a sum of these\n"
               "(default 2; any other bit is refused):\n"
               "  1  an item with nothing after its separator\n"
               "     is kept, with an empty value\n"
               "  2  a value in double quotes loses them\n"
               "  4  a value in single quotes loses them\n"
               "  8  ':' and ':=' separate as well as '=';\n"
               "     items before the first header go into a\n"
               "     section \"(null)\"",
               kKnownFlags, _flags);
  flagOption("--no-merge",
             "a repeated header makes a new section and a\n"
             "repeated tag a new item (by default they\n"
             "continue and replace)");
  flagOption("--case-sensitive", "section names and tags compare byte by byte");
  numberOption(nQVCommon::kRefuseAllocationOption,
               "the N-th heap request of this command is\n"
               "refused, counted from 1 over the INI library's\n"
               "and qvini's own in the order they are made (0\n"
               "refuses none; any 64-bit count), to see what a\n"
               "shortage of memory gives: an error text and\n"
               "exit 1, for diff 2 (the load's -12 where the\n"
               "library's is refused)",
               nQVCommon::kLargestRefusal, _options.refuseAllocation);
  hide(nQVCommon::kRefuseAllocationOption);
}

// The order matters: the format is settled before takeSelection, which checks --statistics against
// it.
bool tQviniCommandLine::takeParsed() {
  // The narrowing loses nothing, since the value was held to kKnownFlags, itself 32 bits wide.
  _options.load.flags = static_cast<uint32_t>(_flags);
  _options.load.merges = !has("--no-merge");
  _options.load.caseSensitive = has("--case-sensitive");
  // --json stands for the whole output group here. The fix options have no --json, so their quiet
  // flag is read in the --diff block below.
  if (declared("--json")) {
    _options.writesJson = has("--json");
    _options.writesSarif = has("--sarif");
    _options.quiet = has(kQuiet);
  }
  // Only a --format that was given goes further, so that without it the choice made by --json or
  // --sarif above stays.
  if (declared(kFormat) && has(kFormat)) {
    const std::string format = text(kFormat, "");
    if (format != "text" && format != "json" && format != "sarif" && format != "github") {
      usageError("--format takes text, json, sarif or github, not '" + format + "'");
      return false;
    }
    // --json and --sarif are names of two of the formats.
    for (const char* alias : {"json", "sarif"}) {
      const std::string option = std::string("--") + alias;
      // For "--format sarif --json" the json round finds its option given and the format
      // different, and the error reads "--json is --format json, not --format sarif". With
      // "--format json --json" neither round objects.
      if (has(option.c_str()) && format != alias) {
        usageError(option + " is --format " + alias + ", not --format " + format);
        return false;
      }
    }
    // At most one of the three becomes true; for text all stay false, and that is how the text
    // format is recognised.
    _options.writesJson = format == "json";
    _options.writesSarif = format == "sarif";
    _options.writesGithub = format == "github";
  }
  if (declared(kSelect) && !takeSelection()) return false;
  // --diff stands for the group that declareFixOptions declares.
  if (declared(kDiff)) {
    _options.writesDiff = has(kDiff);
    _options.checksOnly = has(kCheckOnly);
    _options.bringUp = has("--bring-up");
    _options.unsafe = has("--unsafe");
    _options.keepsBackup = has(kBackup);
    _options.backupSuffix = text(kBackup, "");
    _options.quiet = has(kQuiet);
    // The suffix matters only when a backup is asked for; without --backup the text is empty and
    // must not count as an error.
    if (_options.keepsBackup && !isBackupSuffix(_options.backupSuffix)) {
      usageError(
          "--backup=SUFFIX takes a suffix of the file's name, neither empty nor with '/' "
          "or '\\', not '" +
          _options.backupSuffix + "'");
      return false;
    }
  }
  return true;
}

bool tQviniCommandLine::takeSelection() {
  nSelection::tSelectionOptions& selection = _options.selection;
  for (const char* option : {kSelect, kIgnore}) {
    if (!has(option)) continue;
    // This compares addresses, not letters: the loop runs over the two arrays themselves, so the
    // pointer tells which one it is.
    const bool selects = option == kSelect;
    std::string unknown;
    // The parsed kinds go straight into the set of the option at hand, and the first argument that
    // fails to parse ends the command before its has flag is set.
    if (!nSelection::parseKindList(text(option, ""), selects ? selection.select : selection.ignore,
                                   unknown)) {
      usageError(std::string(option) + ": \"" + unknown +
                 "\" is no kind or family (qvini check --help lists them)");
      return false;
    }
    (selects ? selection.hasSelect : selection.hasIgnore) = true;
  }
  selection.noConfig = has(kNoConfig);
  selection.configPath = text(kConfig, "");
  // An absent --config also gives an empty path, so has() is needed to tell it from one given with
  // an empty word.
  if (has(kConfig) && selection.configPath.empty()) {
    usageError("--config takes a FILE, not an empty word");
    return false;
  }
  _options.exitZero = declared(kExitZero) && has(kExitZero);
  _options.statistics = declared(kStatistics) && has(kStatistics);
  // Both fields are still false for a command without the output group, so the check can only
  // refuse where a format was chosen.
  if (_options.statistics && (_options.writesSarif || _options.writesGithub)) {
    usageError("--statistics takes the text or the json format");
    return false;
  }
  return true;
}

std::string tQviniCommandLine::exitStatusHelp() const {
  return "exit status:\n"
         "  0  done\n"
         "  1  the load failed, FILE is not a regular file, or memory ran out\n"
         "  2  usage error\n";
}

// The status is of use to unexpectedWords, which passes it on; takeParsed and takeSelection drop
// it and return false.
int tQviniCommandLine::usageError(const std::string& reason) {
  // This command's synopsis alone, and where its whole help is; made whole
  // first, so that memory that runs out leaves no half of it.
  const std::string text = "qvini: " + reason + "\n" + synopsis("usage: qvini ") + "run 'qvini " +
                           command() + " --help' for its options, its output and examples\n";
  err() << text;
  return kExitUsage;
}

int tQviniCommandLine::unexpectedWords(const std::string& cli11Text) {
  // The operands take every word that is no option, so CLI11's text names
  // only unknown options.
  if (cli11Text.empty()) return nQVCommon::tCommandLine::unexpectedWords(cli11Text);
  return usageError(cli11Text);
}

// Fixed texts are streamed piece by piece, with no string built, as there may be no memory for
// one. The status is 1 unless setFailureStatus changed it, as for diff's 2.
int tQviniCommandLine::outOfMemory() {
  err() << "qvini: " << kOutOfMemoryText << "\n";
  return _failureStatus;
}

// The note follows "written" directly, so it has to bring its own leading space or punctuation.
int tQviniCommandLine::lostOutput() {
  err() << "qvini: the output cannot be written" << _lostOutputNote << "\n";
  return _failureStatus;
}

int tQviniCommandLine::usageStatus() const { return kExitUsage; }

int tQviniCommandLine::failureStatus() const { return _failureStatus; }

}  // namespace nQVIni
