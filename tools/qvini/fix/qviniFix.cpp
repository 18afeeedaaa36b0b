#include "tools/qvini/fix/qviniFix.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <new>
#include <ostream>
#include <sstream>
#include <vector>

#include "tools/qvini/check/account.h"
#include "tools/qvini/check/report.h"
#include "tools/qvini/check/shownText.h"
#include "tools/qvini/fix/documentFixes.h"
#include "tools/qvini/fix/applyEdits.h"
#include "tools/qvini/fix/diskOffsets.h"
#include "tools/qvini/fix/fixPasses.h"
#include "tools/qvini/fix/fixedFile.h"
#include "tools/qvini/fix/tLineTable.h"
#include "tools/qvini/fix/unifiedDiff.h"
#include "tools/qvini/fix/utf16Bytes.h"
#include "tools/qvini/qviniExit.h"
#include "tools/qvini/qviniLoad.h"
#include "tools/qvini/selection/fileSelection.h"
#include "tools/qvini/selection/selectedFixes.h"

namespace nQVIni {

namespace {

// One tier: the fixes of each pass's bytes, and its rule.
class tTierPass : public nFix::iFixPass {
 public:
  tTierPass(const nLsp::tDocumentSettings& settings, nFix::tFixTier tier,
            const nSelection::tKindSet& kinds, std::vector<tAppliedFix>& applied)
      : _settings(settings), _tier(tier), _kinds(kinds), _applied(applied) {}

  nFix::tFixStatus propose(const std::string& bytes, std::vector<nFix::tEditSet>& fixes) override {
    nFix::tFixStatus status = nFix::documentFixes(bytes, _settings, _tier, _found);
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
  const nLsp::tDocumentSettings& _settings;
  nFix::tFixTier _tier;
  const nSelection::tKindSet& _kinds;
  std::vector<nFix::tDocumentFix> _found;
  std::vector<tAppliedFix>& _applied;
};

}  // namespace

nFix::tFixStatus fixBytes(const std::string& bytes, const nLsp::tDocumentSettings& settings,
                          const tFixTiers& tiers, nFix::tFixOutcome& outcome,
                          std::vector<tAppliedFix>& applied) {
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
  for (size_t next = 0; settled < order.size(); next = (next + 1) % order.size()) {
    tTierPass pass(settings, order[next], tiers.kinds, applied);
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
void reportUndecided(std::ostream& said, const std::string& shown, const std::string& fixedBytes,
                     const nLsp::tDocumentSettings& settings) {
  std::vector<nFix::tDocumentFix> fixes;
  std::vector<nFix::tDocumentFix> candidates;
  std::vector<nFix::tUndecidedRepairs> undecided;
  if (nFix::documentFixes(fixedBytes, settings, nFix::tFixTier::kBringUp, fixes, candidates,
                          undecided)
          .failed())
    throw std::bad_alloc();
  const nFix::tLineTable lines(fixedBytes);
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
// findings left on its fixed bytes as check reports them, at their lines in
// the fixed bytes or, where those are not written (`unwritten`), in the
// file as it stays. False, once it has said so, when the fixed bytes do
// not load (a shortage, as each pass loaded them before).
bool reportFixes(std::ostream& said, const std::string& name, const std::string& fixedBytes,
                 const std::vector<tAppliedFix>& applied, const nLsp::tDocumentSettings& settings,
                 bool quiet, bool bringsUp, const nSelection::tKindSet& kinds, int32_t& left,
                 const tUnwritten* unwritten = nullptr) {
  tCheckAccount account(settings.flags, settings.caseSensitive ? 1 : 0);
  const nLsp::tLoadedBytes loaded = nLsp::loadBytes(fixedBytes, settings, account.observer());
  tCheckReport report(said, tCheckFormat::kText, quiet);
  if (loaded.result != 0) {
    report.loadFailed(
        name, loaded.result,
        "the loader gives " + std::to_string(loaded.result) + ": " + iniResultText(loaded.result));
    return false;
  }
  const std::string shown = shownPath(name);
  for (const tAppliedFix& one : applied)
    said << shown << ":" << one.at.line << ":" << one.at.column
         << ": fixed: " << findingKind(one.kind).name << ": " << one.title << "\n";
  const nFix::tLineTable lines(fixedBytes);
  account.reportLineEnds(lines, fixedBytes);
  account.finish(*loaded.document);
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
  if (bringsUp) reportUndecided(said, shown, fixedBytes, settings);
  left = report.warnings();
  return true;
}

}  // namespace

int runFix(const tQviniOptions& options, std::ostream& out, std::ostream& err, bool& wroteAFile) {
  const nLsp::tDocumentSettings settings = {options.flags, !options.noMerge, options.caseSensitive};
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
    if (read)
      status =
          fixBytes(bytes, settings, {options.bringUp, options.unsafe, kinds}, outcome, applied);
    int32_t fileLeft = 0;
    // An error writes nothing, so every finding of the file is left; memory
    // that ran out would not list them either.
    const auto leftAsItWas = [&](bool listsFindings) {
      said << shownPath(name) << ": error: " << status.message << "\n";
      failed = true;
      if (listsFindings && status.fault != nFix::tFault::kOutOfMemory &&
          reportFixes(said, name, bytes, {}, settings, options.quiet, options.bringUp, kinds,
                      fileLeft))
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
      const bool loads = reportFixes(composed, name, outcome.bytes, applied, settings,
                                     options.quiet, options.bringUp, kinds, fileLeft);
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
      const tUnwritten unwritten = {bytes, outcome.edits};
      if (!reportFixes(said, name, outcome.bytes, applied, settings, options.quiet, options.bringUp,
                       kinds, fileLeft, writesNothing ? &unwritten : nullptr)) {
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
