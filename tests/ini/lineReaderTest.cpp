#include "ini/lineReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "ini/internal/iniHeapSeam.h"
#include "ini/internal/lineReaderCounted.h"
#include "tests/ini/iniTestSupport.h"

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

void closeDescriptor(FILE* file) {
#if defined(_WIN32)
  _close(_fileno(file));
#else
  close(fileno(file));
#endif
}

using nQVTest::memoryRead;
using nQVTest::tHeapCheckedTest;
using nQVTest::tMemorySource;
using nQVTest::tTempFolder;

// What one lineReaderReadLine gave.
struct tPiece {
  std::string text;
  bool endOfInput;
  bool complete;
  int32_t lineCount;
  bool operator==(const tPiece& other) const {
    return text == other.text && endOfInput == other.endOfInput && complete == other.complete &&
           lineCount == other.lineCount;
  }
};
std::ostream& operator<<(std::ostream& out, const tPiece& p) {
  return out << "{\"" << p.text << "\" end=" << p.endOfInput << " complete=" << p.complete
             << " count=" << p.lineCount << "}";
}

class tLineReaderTest : public tHeapCheckedTest {
 protected:
  void TearDown() override {
    lineReaderDispose(reader);
    tHeapCheckedTest::TearDown();
  }
  void open(const std::string& bytes, int32_t chunk = lineReaderBufferSize) {
    source.bytes = bytes;
    source.chunk = chunk;
    reader = lineReaderCreateWithCallback(&source, memoryRead);
    ASSERT_NE(reader, nullptr);
  }
  tPiece read(int32_t maximum) {
    std::vector<char> destination(static_cast<size_t>(maximum) + 1, 'X');
    int32_t endOfInput = -1;
    int32_t complete = -1;
    result = lineReaderReadLine(reader, destination.data(), maximum, &endOfInput, &complete);
    return {destination.data(), endOfInput != 0, complete != 0, reader->lineCount};
  }
  // Whole lines (maximum large enough) up to the end of the input.
  std::vector<std::string> lines() {
    std::vector<std::string> all;
    for (;;) {
      const tPiece piece = read(8192);
      EXPECT_EQ(result, 0);
      if (piece.endOfInput || result != 0) break;
      EXPECT_TRUE(piece.complete);
      all.push_back(piece.text);
      EXPECT_EQ(piece.lineCount, static_cast<int32_t>(all.size()));
    }
    return all;
  }
  tMemorySource source;
  tLineReader* reader = nullptr;
  int32_t result = 0;
};

struct tLinesCase {
  const char* name;
  std::string input;
  std::vector<std::string> lines;
};
void PrintTo(const tLinesCase& c, std::ostream* out) { *out << c.name; }

class tLineReaderLinesTest : public tLineReaderTest,
                             public ::testing::WithParamInterface<tLinesCase> {};

// Every case is read with chunks of 1, 2 and 3 bytes and whole: the lines
// must not depend on where a delivery ends.
TEST_P(tLineReaderLinesTest, splitsTheInputIntoLines) {
  for (int32_t chunk : {1, 2, 3, lineReaderBufferSize}) {
    lineReaderDispose(reader);
    source = tMemorySource();
    open(GetParam().input, chunk);
    EXPECT_EQ(lines(), GetParam().lines) << "chunk " << chunk;
    // The end of the input stays the end.
    EXPECT_TRUE(read(10).endOfInput);
  }
}

const std::string kNul(1, '\0');

INSTANTIATE_TEST_SUITE_P(
    ini, tLineReaderLinesTest,
    ::testing::Values(
        tLinesCase{"lf", "A\nB", {"A", "B"}}, tLinesCase{"crLf", "A\r\nB\r\n", {"A", "B"}},
        tLinesCase{"lfCr", "A\n\rB", {"A", "B"}}, tLinesCase{"cr", "A\rB\r", {"A", "B"}},
        tLinesCase{"nulEndsALine", "A" + kNul + "B", {"A", "B"}},
        tLinesCase{"twoLfs", "A\n\nB", {"A", "", "B"}},
        tLinesCase{"twoCrs", "A\r\rB", {"A", "", "B"}},
        tLinesCase{"twoCrLfs", "A\r\n\r\nB", {"A", "", "B"}},
        tLinesCase{"threeDifferentEnds", "A\r\n" + kNul + "B", {"A", "", "B"}},
        tLinesCase{"leadingLfAbsorbed", "\nA", {"A"}},
        tLinesCase{"leadingCrAbsorbed", "\rA", {"A"}},
        tLinesCase{"leadingNulIsALine", kNul + "A", {"", "A"}}, tLinesCase{"noLineEnd", "A", {"A"}},
        tLinesCase{"empty", "", {}},
        // Only the first byte is absorbed: the LF of a leading CR LF ends an empty line.
        tLinesCase{"leadingPairOfEnds", "\r\nA", {"", "A"}}, tLinesCase{"onlyALf", "\n", {}},
        tLinesCase{"twoLeadingLfs", "\n\nA", {"", "A"}},
        tLinesCase{"endAfterAbsorbedByte", "A\r\n", {"A"}},
        tLinesCase{"spacesAreText", " \t\n", {" \t"}}));

#if GTEST_HAS_DEATH_TEST && !defined(NDEBUG)
// The destination is the caller's buffer of maximum + 1 bytes, always
// written: a null one stops at the reader's door rather than at the first
// copy into it.
TEST_F(tLineReaderTest, aNullDestinationIsRefusedBeforeAnythingIsRead) {
  open("abc\n");
  int32_t endOfInput = 0;
  int32_t complete = 0;
  EXPECT_DEATH(lineReaderReadLine(reader, nullptr, 10, &endOfInput, &complete), "destination");
}
#endif

TEST_F(tLineReaderTest, aLongLineComesInPiecesAndCountsOnce) {
  open("0123456789\nB");
  EXPECT_EQ(read(4), (tPiece{"0123", false, false, 0}));
  EXPECT_EQ(read(4), (tPiece{"4567", false, false, 0}));
  EXPECT_EQ(read(4), (tPiece{"89", false, true, 1}));
  EXPECT_EQ(read(4), (tPiece{"B", false, true, 2}));
  EXPECT_EQ(read(4), (tPiece{"", true, false, 2}));
}

TEST_F(tLineReaderTest, aLineOfExactlyTheMaximumEndsWithAnEmptyPiece) {
  open("abcd\r\nB");
  EXPECT_EQ(read(4), (tPiece{"abcd", false, false, 0}));
  // The continuing read never absorbs: its CR completes the line, and the LF
  // that follows is the second half of that line end.
  EXPECT_EQ(read(4), (tPiece{"", false, true, 1}));
  EXPECT_EQ(read(4), (tPiece{"B", false, true, 2}));
}

TEST_F(tLineReaderTest, aLineOfExactlyTheMaximumAtTheEndIsCompleteNotTheEnd) {
  open("abcd");
  EXPECT_EQ(read(4), (tPiece{"abcd", false, false, 0}));
  EXPECT_EQ(read(4), (tPiece{"", false, true, 1}));
  EXPECT_EQ(read(4), (tPiece{"", true, false, 1}));
}

TEST_F(tLineReaderTest, aLineEndAfterAPieceStillEndsTheLine) {
  // LF after a piece that stopped at the maximum: the line has been started,
  // so the LF is not taken for the second half of an earlier end.
  open("A\rbc\nD");
  EXPECT_EQ(read(8), (tPiece{"A", false, true, 1}));
  EXPECT_EQ(read(2), (tPiece{"bc", false, false, 1}));
  EXPECT_EQ(read(2), (tPiece{"", false, true, 2}));
  EXPECT_EQ(read(2), (tPiece{"D", false, true, 3}));
}

TEST_F(tLineReaderTest, theLineCountStopsAtTheLargestNumber) {
  open("A\nB\n");
  reader->lineCount = INT32_MAX - 1;
  EXPECT_EQ(read(4), (tPiece{"A", false, true, INT32_MAX}));
  EXPECT_EQ(read(4), (tPiece{"B", false, true, INT32_MAX}));
}

// The loader takes a line that lies whole in the buffer where it lies, and
// reads any other: over random text of few characters and every kind of
// line end, in chunks of several sizes and with a small and a large
// maximum, that gives the same text and leaves the same state, step by
// step, as reads alone.
TEST(tLineReaderTakeTest, aLineTakenFromTheBufferIsWhatAReadGives) {
  static const char alphabet[] = {'A', 'b', ' ', '\r', '\n', '\0'};
  std::mt19937 random(7730);
  for (int round = 0; round < 400; ++round) {
    std::string input;
    const size_t size = random() % 64;
    for (size_t i = 0; i < size; ++i) input += alphabet[random() % sizeof alphabet];
    const int32_t chunk = std::vector<int32_t>{1, 2, 3, 7, lineReaderBufferSize}[random() % 5];
    const int32_t maximum = random() % 2 ? 3 : 100;
    SCOPED_TRACE("round " + std::to_string(round) + " chunk " + std::to_string(chunk) +
                 " maximum " + std::to_string(maximum));
    tMemorySource readSource{input, 0, chunk};
    tMemorySource takeSource{input, 0, chunk};
    tLineReader* reading = lineReaderCreateWithCallback(&readSource, memoryRead);
    tLineReader* taking = lineReaderCreateWithCallback(&takeSource, memoryRead);
    ASSERT_TRUE(reading && taking);
    for (int step = 0; step < 200; ++step) {
      std::vector<char> destination(static_cast<size_t>(maximum) + 1);
      int32_t endOfInput = 0;
      int32_t complete = 0;
      int32_t count = 0;
      const int32_t result = lineReaderReadCounted(reading, destination.data(), maximum,
                                                   &endOfInput, &complete, &count);
      char* taken = nullptr;
      int32_t takenCount = 0;
      std::string text;
      if (lineReaderTakeBuffered(taking, maximum, &taken, &takenCount)) {
        EXPECT_EQ(result, 0);
        EXPECT_FALSE(endOfInput);
        EXPECT_TRUE(complete);
        EXPECT_EQ(taken[takenCount], '\0');
        text.assign(taken, static_cast<size_t>(takenCount));
      } else {
        std::vector<char> other(static_cast<size_t>(maximum) + 1);
        int32_t otherEnd = 0;
        int32_t otherComplete = 0;
        EXPECT_EQ(lineReaderReadCounted(taking, other.data(), maximum, &otherEnd, &otherComplete,
                                        &takenCount),
                  result);
        EXPECT_EQ(otherEnd, endOfInput);
        EXPECT_EQ(otherComplete, complete);
        text.assign(other.data(), static_cast<size_t>(takenCount));
      }
      ASSERT_EQ(text, std::string(destination.data(), static_cast<size_t>(count)))
          << "step " << step;
      ASSERT_EQ(taking->lineCount, reading->lineCount);
      ASSERT_EQ(lineReaderOffset(taking), lineReaderOffset(reading));
      if (complete) {
        ASSERT_EQ(lineReaderLastLineEnd(taking), lineReaderLastLineEnd(reading));
        ASSERT_EQ(lineReaderLineEndOffset(taking), lineReaderLineEndOffset(reading));
      }
      if (endOfInput) break;
    }
    lineReaderDispose(reading);
    lineReaderDispose(taking);
  }
}

TEST_F(tLineReaderTest, linesStraddlingChunksComeOutWhole) {
  std::string input;
  std::vector<std::string> expected;
  for (int i = 0; input.size() < 3 * static_cast<size_t>(lineReaderBufferSize); ++i) {
    expected.push_back(
        std::string(static_cast<size_t>(1 + i * 37 % 700), static_cast<char>('a' + i % 26)));
    input += expected.back() + (i % 2 ? "\r\n" : "\n");
  }
  open(input);
  EXPECT_TRUE(lines() == expected);
  // Every read asked for a whole buffer.
  EXPECT_EQ(
      source.calls,
      static_cast<int32_t>((input.size() + lineReaderBufferSize - 1) / lineReaderBufferSize) + 1);
}

TEST_F(tLineReaderTest, aFailingCallbackStopsTheReadWithWhatWasStored) {
  std::string input(lineReaderBufferSize + 10, 'x');
  open(input);
  source.failOnCall = 2;
  source.failCode = -5002;
  std::vector<char> destination(5000, 'X');
  int32_t endOfInput = -1;
  int32_t complete = -1;
  EXPECT_EQ(lineReaderReadLine(reader, destination.data(), 4000, &endOfInput, &complete), -5002);
  EXPECT_EQ(std::string(destination.data()), std::string(lineReaderBufferSize, 'x'));
  EXPECT_EQ(endOfInput, 0);
  EXPECT_EQ(complete, 0);
  EXPECT_EQ(reader->lineCount, 0);
}

TEST_F(tLineReaderTest, creationThatRunsOutOfMemoryKeepsNothing) {
  for (uint64_t refused = 1; refused <= 2; ++refused) {
    iniHeapResetCounters();
    iniHeapRefuse(refused);
    EXPECT_EQ(lineReaderCreate(nullptr), nullptr) << refused;
  }
}

TEST_F(tLineReaderTest, aNewReaderReadsAFileThroughTheFileCallback) {
  tTempFolder folder;
  FILE* file = std::fopen(folder.write("lines.ini", "one\r\ntwo").c_str(), "rb");
  ASSERT_NE(file, nullptr);
  reader = lineReaderCreate(file);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->readCallback, &lineReaderFileRead);
  EXPECT_EQ(reader->lineCount, 0);
  EXPECT_EQ(reader->lastLineEnd, 0);
  EXPECT_EQ(lines(), (std::vector<std::string>{"one", "two"}));
  std::fclose(file);
}

TEST_F(tLineReaderTest, fileReadReportsTheFilesErrorIndicatorButNotItsEnd) {
  tTempFolder folder;
  const std::string path = folder.write("f.ini", "abc");
  char buffer[lineReaderBufferSize];
  int32_t delivered = -1;
  FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(lineReaderFileRead(file, lineReaderBufferSize, &delivered, buffer), 0);
  EXPECT_EQ(delivered, 3);
  EXPECT_EQ(lineReaderFileRead(file, lineReaderBufferSize, &delivered, buffer), 0);
  EXPECT_EQ(delivered, 0);
  std::fclose(file);
  // A read from a stream whose descriptor is gone fails and sets the
  // stream's error indicator.
  file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  closeDescriptor(file);
  EXPECT_EQ(lineReaderFileRead(file, lineReaderBufferSize, &delivered, buffer), -5002);
  EXPECT_EQ(delivered, 0);
  std::fclose(file);
}

}  // namespace
