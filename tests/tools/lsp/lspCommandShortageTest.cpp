// qvini lsp --refuse-allocation: every request for memory of an editor's
// session refused in turn, counted over the INI library's requests and the
// tool's own as for every command, the command run in this process.
#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "ini/internal/iniHeap.h"
#include "tests/ini/iniTestSupport.h"
#include "tests/tools/lsp/lspExchange.h"
#include "tools/qvini/qviniCommand.h"
#include "tools/qvini/qviniHeap.h"

namespace {

struct tSession {
  int status;
  std::string output;
};

// The command with its standard input the exchange; 0 refuses nothing.
tSession serve(const std::string& input, uint64_t refused) {
  std::istringstream in(input);
  nQVTest::tFixedOutput output;
  nQVTest::tFixedOutput errors;
  std::ostream out(&output);
  std::ostream err(&errors);
  std::vector<std::string> arguments = {"lsp"};
  if (refused) arguments.insert(arguments.end(), {"--refuse-allocation", std::to_string(refused)});
  std::streambuf* const standardInput = std::cin.rdbuf(in.rdbuf());
  const int status = nQVIni::run(arguments, out, err);
  std::cin.rdbuf(standardInput);
  return {status, output.text()};
}

// Each refusal ends the request it strikes with its own id, and gives back
// every block of the library; the program's own blocks are LeakSanitizer's
// to count, at the end of this test program.
TEST(tLspCommandShortage, everyRefusalEndsItsRequestWithItsIdAndLeavesNoBlock) {
  const nQVTest::tTempFolder folder;
  const std::string input =
      nQVTest::editorExchange(folder.write("pxiesys.ini", nQVTest::kExchangeFile));
  const tSession reference = serve(input, 0);
  ASSERT_EQ(nQVTest::sessionFault(reference.output, reference.status), "");
  ASSERT_EQ(reference.status, 0);
  // A refusal past the last request counts them all and refuses none.
  const tSession counted = serve(input, UINT64_MAX);
  EXPECT_EQ(counted.status, reference.status);
  EXPECT_EQ(counted.output, reference.output);
  const uint64_t requests = nQVIni::lastCommandRequests();
  ASSERT_GT(requests, 100u);
  for (uint64_t refused = 1; refused <= requests; ++refused) {
    const int64_t liveBefore = iniHeapLiveBlocks();
    const tSession session = serve(input, refused);
    EXPECT_EQ(iniHeapLiveBlocks(), liveBefore) << "refusal " << refused;
    EXPECT_EQ(nQVTest::sessionFault(session.output, session.status), "") << "refusal " << refused;
  }
}

}  // namespace
