// The pieces of a chassis's address joined out of order: the loader joins
// a run's pieces in the file's order, whatever their numbers (pieces sorted
// as text, 1, 10, 11, 2, ...), and begins a run only with a piece numbered
// 1, so that a piece 0 before it stays an item of its own. This finding
// says what the chassis sends instead of the odd-run and broken-run
// findings that would tell the same run's numbers.
#include <algorithm>
#include <string>

#include "ini/ini.h"
#include "tools/qvini/check/account.h"
#include "tools/qvini/check/shownText.h"

namespace nQVIni {

namespace {

using tId = tFindingId;

}  // namespace

void tCheckAccount::reportRunOrder(const std::unordered_map<const tIniSection*, tReader>& readers) {
  // A piece numbered 0 right before the run that the chassis sends.
  for (tFinding& finding : _shared.findings) {
    if (finding.kind != tId::kBrokenRun || !finding.item || finding.more == kNoDetail) continue;
    const tPiece& piece = _pieces[finding.more];
    if (piece.run == kNoDetail || piece.sent == kNoDetail) continue;
    tRun& run = _runs[piece.run];
    if (run.firstLine <= piece.lastLine || _shared.outcomes[piece.sent].item != run.joined)
      continue;
    int32_t number = -1;
    iniParseLineSuffix(finding.item->tag, nullptr, &number, nullptr, 0);
    if (number != 0 || run.orderTold) continue;
    run.orderTold = true;
    _runOrders.push_back({piece.run, finding.line, keep(finding.item->tag), piece.sent});
    finding = {finding.line,
               tId::kRunOrder,
               _shared.outcomes[piece.sent].chassis,
               static_cast<uint32_t>(_runOrders.size() - 1),
               finding.section,
               run.joined};
  }
  // A run whose numbers do not go 1, 2, 3.
  bool toldOdd = false;
  for (uint32_t r = 0; r < _runs.size(); ++r) {
    tRun& run = _runs[r];
    if (run.odd == kNoDetail || _texts[run.odd + 1].empty()) continue;
    toldOdd = true;
    if (run.orderTold) continue;
    const auto reader = readers.find(run.section);
    if (reader == readers.end() || reader->second.sent == kNoDetail ||
        _shared.outcomes[reader->second.sent].item != run.joined)
      continue;
    run.orderTold = true;
    _runOrders.push_back({r, iniNoLine, kNoDetail, reader->second.sent});
    add({run.firstLine, tId::kRunOrder, reader->second.chassis,
         static_cast<uint32_t>(_runOrders.size() - 1), run.section, run.joined});
  }
  // An odd-run finding that has nothing left to say.
  if (!toldOdd) return;
  _shared.findings.erase(std::remove_if(_shared.findings.begin(), _shared.findings.end(),
                                        [this](const tFinding& finding) {
                                          if (finding.kind != tId::kOddRun) return false;
                                          const tRun& run = _runs[finding.detail];
                                          return run.orderTold && _texts[run.odd].empty();
                                        }),
                         _shared.findings.end());
}

std::string tCheckAccount::runOrderMessage(const tFinding& finding,
                                           const nFix::tLineTable& lines) const {
  const tRunOrder& order = _runOrders[finding.more];
  const tRun& run = _runs[order.run];
  const std::string numbers = run.odd != kNoDetail ? _texts[run.odd + 1] : std::string();
  const std::string span = lineSpanText(lines, run.firstLine, run.lastLine);
  std::string message;
  if (order.zeroLine != iniNoLine) {
    const tTextField tag = fieldOf(_shared.excerpts[order.zeroTag]);
    message = "the continuation pieces of " + lineSpanText(lines, order.zeroLine, run.lastLine) +
              " are counted from 0, and a run begins only with the piece numbered 1: the loader "
              "keeps " +
              shownText(tag.text, tag.shown, tag.length) + " of line " +
              lineText(lines, order.zeroLine) + " as an item of its own and joins only " + span;
    if (!numbers.empty()) message += ", whose numbers go " + numbers;
    return message + "; " + sendsText(_shared.outcomes[order.sent]) +
           " without the piece of line " + lineText(lines, order.zeroLine);
  }
  return "the continuation run of " + span +
         " is joined in the file's order, which its numbers do not follow: they go " + numbers +
         "; " + sendsText(_shared.outcomes[order.sent]);
}

}  // namespace nQVIni
