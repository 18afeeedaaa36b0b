#include "tools/qvini/qviniFix.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <new>
#include <ostream>
#include <sstream>
#include <vector>

#include "tools/qvini/analysis/loadFailure.h"
#include "tools/qvini/analysis/tAnalysis.h"
#include "tools/qvini/check/account.h"
#include "tools/qvini/output/report.h"
#include "tools/qvini/check/shownText.h"
#include "tools/qvini/fix/documentFixes.h"
#include "tools/qvini/text/applyEdits.h"
#include "tools/qvini/text/diskOffsets.h"
#include "tools/qvini/fix/fixPasses.h"
#include "tools/qvini/fix/fixedFile.h"
#include "tools/qvini/text/tLineTable.h"
#include "tools/qvini/text/unifiedDiff.h"
#include "tools/qvini/text/utf16Bytes.h"
#include "tools/qvini/qviniExit.h"
#include "tools/qvini/analysis/commandLoad.h"
#include "tools/qvini/selection/fileSelection.h"
#include "tools/qvini/selection/selectedFixes.h"

namespace nQVIni {

namespace {

// One tier: the fixes of each pass's bytes, and its rule. The analysis of
// the bytes is kept for the next tier and for what fix says at the end, as
// long as no pass changes them.
class tTierPass : public nFix::iFixPass {
 public:
  tTierPass(const tLoadSettings& settings, nFix::tFixTier tier, const nSelection::tKindSet& kinds,
            std::vector<tAppliedFix>& applied, std::unique_ptr<tAnalysis>& analysis)
      : _settings(settings), _tier(tier), _kinds(kinds), _applied(applied), _analysis(analysis) {}

  nFix::tFixStatus propose(const std::string& bytes, std::vector<nFix::tEditSet>& fixes) override {
    if (!_analysis || _analysis->bytes() != bytes) {
      _analysis.reset();
      _analysis = analyse(bytes, _settings);
    }
    nFix::tFixStatus status = nFix::documentFixes(*_analysis, _tier, _found);
    if (status.failed()) return status;
    nSelection::keepReportedFixes(_found, _kinds, bytes);
    fixes.clear();
    // A fix that goes alone goes first, in a pass of its own, the last of
    // them first: a header restored below takes back its items, so that
    // one restored above it then takes only its own. The next pass finds
    // the others again on the bytes it leaves.
    const auto alone = std::find_if(_found.rbegin(), _found.rend(),
                                    [](const nFix::tDocumentFix& fix) { return fix.alone; });
    for (const nFix::tDocumentFix& fix : _found)
      fixes.push_back(alone == _found.rend() || &fix == &*alone ? fix.edits : nFix::tEditSet());
    return status;
  }

  nFix::tFixStatus check(const std::string& before, const std::string& after,
                         const std::vector<nFix::tEditSet>& /*fixes*/,
                         const nFix::tPick& pick) override {
    // An unsafe fix drops what Windows' profile functions read, never what
    // the component's lookups find.
    if (_tier != nFix::tFixTier::kBringUp && !nFix::sameLookups(before, after, _settings))
      return {nFix::tFault::kRuleBroken,
              std::string("a pass of ") + (_tier == nFix::tFixTier::kSafe ? "safe" : "unsafe") +
                  " fixes would change what the component's lookups find; nothing is written"};
    std::vector<uint32_t> named;
    for (const size_t index : pick.chosen) {
      const std::vector<uint32_t> brought = nFix::chassisBroughtUp(_found[index]);
      named.insert(named.end(), brought.begin(), brought.end());
    }
    if (_tier == nFix::tFixTier::kBringUp &&
        !nFix::onlyNamedChassisChange(before, after, _settings, named))
      return {nFix::tFault::kRuleBroken,
              "a pass of bring-up fixes would not bring its chassis up, or would change what "
              "another chassis reads; nothing is written"};
    const nFix::tLineTable lines(before);
    for (const size_t index : pick.chosen)
      _applied.push_back(
          {_found[index].kind, lines.position(_found[index].at), _found[index].title});
    return {};
  }

 private:
  const tLoadSettings& _settings;
  nFix::tFixTier _tier;
  const nSelection::tKindSet& _kinds;
  std::vector<nFix::tDocumentFix> _found;
  std::vector<tAppliedFix>& _applied;
  std::unique_ptr<tAnalysis>& _analysis;
};

}  // namespace

nFix::tFixStatus fixBytes(const std::string& bytes, const tLoadSettings& settings,
                          const tFixTiers& tiers, nFix::tFixOutcome& outcome,
                          std::vector<tAppliedFix>& applied,
                          std::unique_ptr<tAnalysis>* analysisOfOutcome) {
  std::vector<nFix::tFixTier> order = {nFix::tFixTier::kSafe};
  if (tiers.bringUp) order.push_back(nFix::tFixTier::kBringUp);
  if (tiers.unsafe) order.push_back(nFix::tFixTier::kUnsafe);
  nFix::tFixOutcome done;
  done.bytes = bytes;
  // A tier's passes end where it finds nothing more, but the fixes of
  // another tier may give it more to do (a header renamed makes a section
  // repeated): the tiers go round until each in turn finds nothing.
  size_t settled = 0;
  size_t changes = 0;
  std::unique_ptr<tAnalysis> analysis;
  for (size_t next = 0; settled < order.size(); next = (next + 1) % order.size()) {
    tTierPass pass(settings, order[next], tiers.kinds, applied, analysis);
    nFix::tFixOutcome more;
    nFix::tFixStatus status = nFix::runFixPasses(done.bytes, pass, more);
    if (status.failed()) return status;
    if (more.passes == 0) {
      ++settled;
      continue;
    }
    if (++changes > nFix::kFixPassBound)
      return {nFix::tFault::kUnsettled,
              "the fixes of the tiers do not settle: some of them undo others"};
    done.edits = nFix::composeEdits(done.edits, done.bytes, more.edits);
    done.bytes = std::move(more.bytes);
    done.passes += more.passes;
    settled = 1;
  }
  outcome = std::move(done);
  // The last pass of each tier found nothing on these bytes: its analysis is theirs.
  if (analysisOfOutcome) *analysisOfOutcome = std::move(analysis);
  return {};
}

namespace {

bool readStandardInput(std::string& bytes) {
  char chunk[16384];
  for (;;) {
    const size_t got = std::fread(chunk, 1, sizeof chunk, stdin);
    bytes.append(chunk, got);
    if (got < sizeof chunk) return !std::ferror(stdin);
  }
}

// A path as the diff names it, as git does: relative, with '/' between
// its parts. A backslash separates them on Windows only; elsewhere it is a
// byte of a name like any other.
std::string diffPath(std::string name) {
#if defined(_WIN32)
  for (char& c : name)
    if (c == '\\') c = '/';
#endif
  while (name.rfind("./", 0) == 0) name.erase(0, 2);
  while (!name.empty() && name[0] == '/') name.erase(0, 1);
  return name;
}

// The file as it stays on disk when the fixed bytes are not written there,
// and the edits that make them of it.
struct tUnwritten {
  const std::string& bytes;
  const nFix::tEditSet& edits;
};

// A title as a list of repairs gives it, without what it brought about.
std::string repairWords(const std::string& title) {
  const std::string cameUp = ": it now comes up";
  const size_t at = title.rfind(cameUp);
  return at != std::string::npos && at + cameUp.size() == title.size() ? title.substr(0, at)
                                                                       : title;
}

// Where the bring-up tier left a chassis with repairs to choose from: one
// line at the first, listing each with its line.
void reportUndecided(std::ostream& said, const std::string& shown, const tAnalysis& fixed) {
  std::vector<nFix::tDocumentFix> fixes;
  std::vector<nFix::tDocumentFix> candidates;
  std::vector<nFix::tUndecidedRepairs> undecided;
  if (nFix::documentFixes(fixed, nFix::tFixTier::kBringUp, fixes, candidates, undecided).failed())
    throw std::bad_alloc();
  const nFix::tLineTable& lines = fixed.lines();
  for (const nFix::tUndecidedRepairs& open : undecided) {
    const nFix::tDocumentFix& first = *open.repairs.front();
    const auto at = lines.position(first.at);
    said << shown << ":" << at.line << ":" << at.column
         << ": not fixed: " << findingKind(first.kind).name << ": " << open.repairs.size()
         << " repairs each bring chassis " << open.chassis
         << " up, and fix chooses none, as which one is meant is the author's choice: ";
    for (size_t i = 0; i < open.repairs.size(); ++i)
      said << (i == 0 ? "" : "; ") << "line " << lines.position(open.repairs[i]->at).line << ": "
           << repairWords(open.repairs[i]->title);
    said << "\n";
  }
}

// What fix says of one file: a line for each fix applied, then the
// findings left on its fixed bytes (`fixed`) as check reports them, at
// their lines in the fixed bytes or, where those are not written
// (`unwritten`), in the file as it stays, of the kinds the run reports.
// False, once it has said so, when the fixed bytes do not load.
bool reportFixes(std::ostream& said, const std::string& name, tAnalysis& fixed,
                 const std::vector<tAppliedFix>& applied, const tQviniOptions& options,
                 const nSelection::tKindSet& kinds, int32_t& left,
                 const tUnwritten* unwritten = nullptr) {
  tCheckReport report(said, tCheckFormat::kText, options.quiet);
  if (options.statistics) report.showCountsOnly();
  if (!fixed.loaded()) {
    report.loadFailed(name, fixed.result(), loadFailure(fixed.result()));
    return false;
  }
  const std::string shown = shownPath(name);
  for (const tAppliedFix& one : applied)
    said << shown << ":" << one.at.line << ":" << one.at.column
         << ": fixed: " << findingKind(one.kind).name << ": " << one.title << "\n";
  tCheckAccount& account = fixed.account();
  const nFix::tLineTable& lines = fixed.lines();
  const std::string& fixedBytes = fixed.bytes();
  if (unwritten) {
    const nFix::tDiskOffsets disk(unwritten->bytes, unwritten->edits);
    const nFix::tLineTable diskLines(unwritten->bytes);
    account.numberOnDisk(&disk);
    nSelection::tFileSelection selection(kinds, unwritten->bytes, diskLines);
    report.file(name, account, diskLines, selection);
    account.numberOnDisk(nullptr);
  } else {
    nSelection::tFileSelection selection(kinds, fixedBytes, lines);
    report.file(name, account, lines, selection);
  }
  // A UTF-16 file that cannot become single bytes: the one finding, and why no fix.
  for (const tFinding& finding : account.findings()) {
    if (finding.kind != tFindingId::kUtf16NoBom) continue;
    const nFix::tSingleBytes single = nFix::utf16AsSingleBytes(fixedBytes);
    if (!single.done)
      said << shown << ":1:1: not fixed: " << findingKind(finding.kind).name << ": "
           << single.whyNot << "\n";
  }
  if (options.statistics) report.printCounts();
  if (options.bringUp) reportUndecided(said, shown, fixed);
  left = report.warnings();
  return true;
}

}  // namespace

int runFix(const tQviniOptions& options, std::ostream& out, std::ostream& err, bool& wroteAFile) {
  const tLoadSettings& settings = options.load;
  int32_t fixed = 0;
  int32_t left = 0;
  bool failed = false;
  bool wouldChange = false;  // for --check
  wroteAFile = false;
  for (size_t fileIndex = 0; fileIndex < options.positional.size(); ++fileIndex) {
    const std::string& path = options.positional[fileIndex];
    const nSelection::tKindSet kinds = options.kindsOfFile(fileIndex);
    const bool standardInput = path == kStandardInput;
    const std::string name = standardInput ? kStandardInputName : path;
    // The fixed bytes or the diff go to standard output; then what is said goes to the errors.
    const bool writesNothing = options.writesDiff || options.checksOnly;
    const bool writesFile = !standardInput && !writesNothing;
    std::ostream& said = writesFile || (options.checksOnly && !options.writesDiff) ? out : err;
    std::string bytes;
    nFix::tFileVersion version;
    nFix::tFixStatus status;
    if (standardInput) {
      // A device may never end: refused as check refuses it.
      if (!standardInputIsReadable())
        status = {nFix::tFault::kNotRegular,
                  "standard input is a device, not a file: qvini reads regular files and pipes"};
      else if (!readStandardInput(bytes))
        status = {nFix::tFault::kReadFailed, "standard input cannot be read"};
    } else {
      status = nFix::readFileToFix(path, bytes, version);
    }
    const bool read = !status.failed();
    std::vector<tAppliedFix> applied;
    nFix::tFixOutcome outcome;
    std::unique_ptr<tAnalysis> analysed;  // of outcome.bytes
    if (read)
      status = fixBytes(bytes, settings, {options.bringUp, options.unsafe, kinds}, outcome, applied,
                        &analysed);
    int32_t fileLeft = 0;
    // An error writes nothing, so every finding of the file is left; memory
    // that ran out would not list them either.
    const auto leftAsItWas = [&](bool listsFindings) {
      said << shownPath(name) << ": error: " << status.message << "\n";
      failed = true;
      if (!listsFindings || status.fault == nFix::tFault::kOutOfMemory) return;
      const std::unique_ptr<tAnalysis> asItWas = analyse(bytes, settings);
      if (reportFixes(said, name, *asItWas, {}, options, kinds, fileLeft))
        left = left > INT32_MAX - fileLeft ? INT32_MAX : left + fileLeft;
    };
    if (status.failed()) {
      leftAsItWas(read);
      continue;
    }
    if (writesFile) {
      // All that asks for memory comes before the file is replaced, so that
      // a shortage leaves it as it was; the text then only has to be written.
      std::ostringstream composed;
      const bool loads = reportFixes(composed, name, *analysed, applied, options, kinds, fileLeft);
      // A string stream drops what it has no memory for.
      if (composed.bad()) throw std::bad_alloc();
      const std::string text = composed.str();
      if (loads && outcome.passes > 0) {
        nFix::tWriteSettings write;
        write.keepsBackup = options.keepsBackup;
        write.backupSuffix = options.backupSuffix;
        status = nFix::writeFixedFile(version, bytes, outcome.bytes, write);
        if (status.failed()) {
          leftAsItWas(true);
          continue;
        }
        wroteAFile = true;
      }
      said.write(text.data(), static_cast<std::streamsize>(text.size()));
      failed = failed || !loads;
      if (!loads) continue;
    } else {
      if (options.writesDiff) {
        nFix::writeUnifiedDiff(out, diffPath(name), bytes, outcome.edits);
      } else if (!options.checksOnly) {
        out.write(outcome.bytes.data(), static_cast<std::streamsize>(outcome.bytes.size()));
        out.flush();
      }
      // Without an edit the fixed bytes are the file's, positions and all.
      const tUnwritten unwritten = {bytes, outcome.edits};
      const bool differs = writesNothing && !outcome.edits.empty();
      if (!reportFixes(said, name, *analysed, applied, options, kinds, fileLeft,
                       differs ? &unwritten : nullptr)) {
        failed = true;
        continue;
      }
      wouldChange = wouldChange || outcome.bytes != bytes;
    }
    const int32_t fileFixed = static_cast<int32_t>(std::min<size_t>(applied.size(), INT32_MAX));
    fixed = fixed > INT32_MAX - fileFixed ? INT32_MAX : fixed + fileFixed;
    left = left > INT32_MAX - fileLeft ? INT32_MAX : left + fileLeft;
  }
  bool anyStandardInput = false;
  for (const std::string& path : options.positional)
    anyStandardInput = anyStandardInput || path == kStandardInput;
  // Numbers written as they are: nothing here asks for memory, after the
  // files are written.
  std::ostream& said = options.writesDiff || (anyStandardInput && !options.checksOnly) ? err : out;
  said << fixed << " fixed, " << left << " left\n";
  if (failed) return kExitFailed;
  if (options.checksOnly) return wouldChange ? kExitWarnings : kExitSuccess;
  return left > 0 && !options.exitZero ? kExitWarnings : kExitSuccess;
}

}  // namespace nQVIni
