// The loader's own account: for random files and settings, what the observer
// is told equals what the loaded document holds, and a load observed gives
// the same document as one that is not.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/ini/iniAccount.h"
#include "tests/ini/iniTestSupport.h"

namespace {

using nQVTest::describeAll;
using nQVTest::tAccountRecorder;

// A file from pieces that exercise every path of the parse: repeated and
// near-equal headers, repeated tags, continuation runs, empty values,
// quotes, bad lines, comments, and every line end, NUL included.
std::string randomFile(std::mt19937& random) {
  // Several pieces clash on purpose: "[A]" and "[ a ]", or "k=1" and "K = 2", differ only in case
  // and white space, so they count as repeats or as separate names depending on the settings. "x:
  // y" is an item only when the extended separators are on, and a bad line otherwise.
  static const std::vector<std::string> pieces = {"[A]",
                                                  "[ a ]",
                                                  "[B]",
                                                  "[Chassis1Slot1]",
                                                  "[chassis1slot1]",
                                                  "[",
                                                  "[ ]",
                                                  "[C] tail",
                                                  "k=1",
                                                  "K = 2",
                                                  "k=",
                                                  "k = \"q\"",
                                                  "k='s'",
                                                  "AddressInfo=PCI::1;x",
                                                  "x: y",
                                                  "a:=b",
                                                  "A Line1=x",
                                                  "A Line2=y",
                                                  "A Line3=z",
                                                  "B Line1=p",
                                                  "A Line01=r",
                                                  "A Line2=",
                                                  "noSeparator",
                                                  "=v",
                                                  "; comment",
                                                  "",
                                                  "  ",
                                                  "T Line1=\"a \"",
                                                  "T Line2=b"};
  // The NUL is built by count because a plain "\0" literal would convert to an empty string and
  // end no line at all.
  static const std::vector<std::string> ends = {"\n", "\r\n", "\r", std::string(1, '\0'), "\n\r"};
  std::string file;
  // Both bounds are included, so a draw of 0 gives an empty file, which must load as well.
  const int lines = std::uniform_int_distribution<int>(0, 40)(random);
  for (int i = 0; i < lines; ++i) {
    file += pieces[std::uniform_int_distribution<size_t>(0, pieces.size() - 1)(random)];
    // Lines between others get an end each time, but the last one only when the random number is
    // odd, so files that stop without a line end are covered too.
    if (i + 1 < lines || random() % 2)
      file += ends[std::uniform_int_distribution<size_t>(0, ends.size() - 1)(random)];
  }
  return file;
}

TEST(tIniObserver, theAccountIsWhatTheDocumentHolds) {
  // The fixed seed gives the same engine sequence on each run, so a failing round can be repeated
  // under the same standard library.
  std::mt19937 random(7730);
  for (int round = 0; round < 2000; ++round) {
    const std::string text = randomFile(random);
    // Keeps the low six bits, a number from 0 to 63, and hands the same number to both documents
    // so that the observer is the only difference between the two loads.
    const uint32_t settings = random() & 0x3Fu;
    // Deliveries of any size from one byte up to a full buffer let a line, or a two-byte line end,
    // be split at any point.
    const int32_t chunk = std::uniform_int_distribution<int32_t>(1, lineReaderBufferSize)(random);
    SCOPED_TRACE("round " + std::to_string(round) + ", settings " + std::to_string(settings));

    const nQVTest::tDocumentPtr observed = nQVTest::makeDocument();
    nQVTest::applySettings(observed.get(), settings);
    tAccountRecorder recorder;
    int32_t lines = 0;
    // An ASSERT, because the account of a failed load has nothing complete to be compared with.
    ASSERT_EQ(nQVTest::parseMemory(observed.get(), text, chunk, recorder.observer(), &lines), 0);
    EXPECT_EQ(recorder.disagreements(observed.get(), lines), "");

    const nQVTest::tDocumentPtr plain = nQVTest::makeDocument();
    nQVTest::applySettings(plain.get(), settings);
    // parseText goes through the same parseMemory, with a null observer and no line count.
    ASSERT_EQ(nQVTest::parseText(plain.get(), text, chunk), 0);
    EXPECT_EQ(describeAll(observed.get()), describeAll(plain.get()));
  }
}

// Every member may be left out.
TEST(tIniObserver, anObserverWithNoCallbacksChangesNothing) {
  // The text holds a header and a tag that come back, a line without a separator and a
  // continuation run, so a load has several kinds of event to report.
  const std::string text = "[A]\nk=1\n[a]\nk=2\nbad\nA Line1=x\nA Line2=y\n";
  const nQVTest::tDocumentPtr observed = nQVTest::makeDocument();
  // Empty braces zero every member. The observer itself is not null, so the loader has to check
  // each callback before calling it, a path that parseText never takes.
  const tIniObserver none = {};
  EXPECT_EQ(nQVTest::parseMemory(observed.get(), text, lineReaderBufferSize, &none, nullptr), 0);
  const nQVTest::tDocumentPtr plain = nQVTest::makeDocument();
  ASSERT_EQ(nQVTest::parseText(plain.get(), text), 0);
  EXPECT_EQ(describeAll(observed.get()), describeAll(plain.get()));
}

}  // namespace
