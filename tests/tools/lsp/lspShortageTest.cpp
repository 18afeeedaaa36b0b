// qvini lsp when memory runs short, in this process: every allocation of an
// editor's session refused in turn, and a document beyond the loader's limits.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "ini/internal/iniLimits.h"
#include "tests/ini/iniTestSupport.h"
#include "tests/tools/lsp/lspExchange.h"
#include "tests/tools/refusingHeap.h"
#include "tools/qvini/lsp/lspDiagnose.h"
#include "tools/qvini/lsp/lspServer.h"
#include "tools/qvini/lsp/lspSymbols.h"
#include "tools/qvini/lsp/lspVersionState.h"

namespace {

using nQVIni::tLoadSettings;
using nQVIni::nLsp::tLspServer;

constexpr tLoadSettings kDefaults = {iniDefaultFlags, true, false};

struct tSession {
  int status;
  std::string output;
};

tSession serve(const std::string& input, uint64_t refused) {
  nQVTest::tFixedOutput output;
  std::ostream out(&output);
  std::ostringstream log;
  std::istringstream in(input);
  int status = 0;
  {
    nQVTest::armRefusal(refused);
    tLspServer server(out, log, kDefaults, "0");
    status = server.serve(in);
    nQVTest::disarmRefusal();
  }
  return {status, output.text()};
}

// Refusing the 1st, 2nd, ... request for memory of an editor's session, of
// any size, while an exception unwinds the stack too (where a destructor
// that asks for memory would end the program): every request still gets its
// one answer with its own id, and the session ends as its shutdown's answer
// says, until a session meets no refusal and gives what one without a
// refusal gives.
TEST(tLspShortage, everyRefusedAllocationEndsItsRequestAndTheServerGoesOn) {
  const nQVTest::tTempFolder folder;
  const std::string input =
      nQVTest::editorExchange(folder.write("pxiesys.ini", nQVTest::kExchangeFile));
  const tSession reference = serve(input, 0);
  ASSERT_EQ(nQVTest::sessionFault(reference.output, reference.status), "");
  ASSERT_EQ(reference.status, 0);
  uint64_t refused = 1;
  for (;; ++refused) {
    ASSERT_LT(refused, 100000u) << "the session never got through";
    const tSession session = serve(input, refused);
    if (!nQVTest::refusalMet()) {
      EXPECT_EQ(session.status, reference.status);
      EXPECT_EQ(session.output, reference.output);
      break;
    }
    EXPECT_EQ(nQVTest::sessionFault(session.output, session.status), "") << "refusal " << refused;
  }
  EXPECT_GT(refused, 100u);
}

// A document whose line is longer than the loader takes: the diagnostics
// say the load failed, the outline is empty.
TEST(tLspShortage, aDocumentBeyondTheLoadersLimitsIsAFailedLoad) {
  constexpr size_t kLineLimit = 512;
  iniSetLimits({static_cast<uint32_t>(kLineLimit), iniDefaultLimits.listCapacity,
                iniDefaultLimits.indexCapacity});
  const std::string text = "[Chassis1Slot1]\nAddressInfo = " + std::string(4 * kLineLimit, 'x');
  const std::vector<nQVIni::nLsp::tDiagnosis> diagnoses =
      nQVIni::nLsp::diagnose(text, "file:///long.ini", kDefaults);
  nQVIni::nLsp::tVersionState state(text);
  state.analyse(nQVIni::nLsp::tDocumentSettings{kDefaults});
  std::ostringstream symbols;
  nQVIni::nLsp::tTextSink sink(symbols);
  nQVIni::nLsp::writeDocumentSymbols(sink, state, nQVIni::nLsp::tPositionEncoding::kUtf16);
  sink.flush();
  iniSetLimits(iniDefaultLimits);
  ASSERT_EQ(diagnoses.size(), 1u);
  EXPECT_EQ(diagnoses[0].code, "load-failed");
  EXPECT_EQ(diagnoses[0].line, 0);
  EXPECT_EQ(diagnoses[0].severity, nQVIni::nLsp::tDiagnosisSeverity::kError);
  EXPECT_EQ(symbols.str(), "[]");
}

}  // namespace
