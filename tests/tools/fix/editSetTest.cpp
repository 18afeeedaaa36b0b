// Edits of raw bytes: what overlaps, which fixes a pass takes, what the
// bytes become, one set for several passes, and the passes themselves.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tools/qvini/text/applyEdits.h"
#include "tools/qvini/fix/fixPasses.h"
#include "tools/qvini/fix/pickFixes.h"
#include "tools/qvini/text/tEditSet.h"

namespace nQVIni {
namespace nFix {
namespace {

tEditSet setOf(std::vector<tEdit> edits) {
  tEditSet set;
  for (tEdit& edit : edits) EXPECT_TRUE(set.add(std::move(edit)));
  return set;
}

TEST(EditSet, OverlapIsSharingAByteOrInsertingAtAnotherEdit) {
  struct tCase {
    tEdit first;
    tEdit second;
    bool overlapping;
  };
  const tCase cases[] = {
      {{0, 2, "x"}, {2, 2, "y"}, false},  // abutting replacements
      {{0, 3, "x"}, {2, 2, "y"}, true},   // one byte in common
      {{0, 4, ""}, {1, 1, "y"}, true},    // one inside the other
      {{2, 0, "x"}, {2, 0, "y"}, true},   // two insertions at one place
      {{2, 0, "x"}, {2, 3, "y"}, true},   // an insertion where a replacement begins
      {{5, 0, "x"}, {2, 3, "y"}, true},   // ... or ends
      {{3, 0, "x"}, {2, 3, "y"}, true},   // ... or within it
      {{6, 0, "x"}, {2, 3, "y"}, false},  // an insertion after it
      {{1, 0, "x"}, {2, 0, "y"}, false},
  };
  for (const tCase& test : cases) {
    SCOPED_TRACE(test.first.start);
    EXPECT_EQ(overlaps(test.first, test.second), test.overlapping);
    EXPECT_EQ(overlaps(test.second, test.first), test.overlapping);
  }
}

TEST(EditSet, KeepsSpanOrderAndRefusesAnOverlap) {
  tEditSet set;
  EXPECT_TRUE(set.add({10, 2, "a"}));
  EXPECT_TRUE(set.add({0, 1, "b"}));
  EXPECT_TRUE(set.add({5, 0, "c"}));
  EXPECT_FALSE(set.add({11, 3, "d"}));
  EXPECT_FALSE(set.add({5, 0, "e"}));
  ASSERT_EQ(set.edits().size(), 3u);
  EXPECT_EQ(set.edits()[0].bytes, "b");
  EXPECT_EQ(set.edits()[1].bytes, "c");
  EXPECT_EQ(set.edits()[2].bytes, "a");
  EXPECT_FALSE(set.merge(setOf({{1, 0, "x"}, {4, 2, "y"}})));
  EXPECT_EQ(set.edits().size(), 3u);
  EXPECT_TRUE(set.merge(setOf({{2, 1, "x"}})));
  EXPECT_EQ(set.edits().size(), 4u);
}

TEST(EditSet, ApplyingChangesOnlyTheSpans) {
  // A byte-order mark, CR LF, a lone CR, a NUL, Latin-1 and no last line end.
  const std::string bytes("\xEF\xBB\xBF[A]\r\nk = v\rx\0y\xE9z", 19);
  const std::string expected("\xEF\xBB\xBF[B]\r\nk=v\rx\0y\xE9zz!", 19);
  EXPECT_EQ(applyEdits(bytes, setOf({{4, 1, "B"}, {9, 3, "="}, {19, 0, "z!"}})), expected);
  EXPECT_EQ(applyEdits(bytes, tEditSet()), bytes);
  EXPECT_FALSE(editsFit(setOf({{18, 2, ""}}), bytes.size()));
  EXPECT_TRUE(editsFit(setOf({{19, 0, "x"}}), bytes.size()));
}

TEST(PickFixes, TakesFixesByTheirFirstByteAndLetsOverlappingOnesWait) {
  const std::vector<tEditSet> fixes = {
      setOf({{20, 2, "a"}}),
      setOf({{4, 1, "b"}, {21, 0, "c"}}),  // its second edit meets the first fix
      setOf({{0, 4, "d"}}),
      tEditSet(),
      setOf({{0, 1, "e"}}),  // overlaps the one at 0 given before it
      setOf({{30, 1, "f"}}),
  };
  const tPick pick = pickFixes(fixes);
  EXPECT_EQ(pick.chosen, (std::vector<size_t>{2, 1, 5}));
  EXPECT_EQ(pick.waiting, (std::vector<size_t>{4, 0}));
  ASSERT_EQ(pick.edits.edits().size(), 4u);
  EXPECT_EQ(pick.edits.edits()[0].bytes, "d");
  EXPECT_EQ(pick.edits.edits()[3].bytes, "f");
}

// What fixes insert at one place, or where a deletion begins, goes there in
// the order the fixes come; an insertion at a replacement still waits.
TEST(PickFixes, InsertionsAtOnePlaceGoInTheOrderTheyCome) {
  const std::vector<tEditSet> fixes = {
      setOf({{10, 0, "a"}}), setOf({{10, 0, "b"}, {12, 1, ""}}),
      setOf({{20, 3, ""}}),  setOf({{20, 0, "c"}}),
      setOf({{20, 0, "d"}}), setOf({{30, 2, "e"}}),
      setOf({{30, 0, "f"}}),
  };
  const tPick pick = pickFixes(fixes);
  EXPECT_EQ(pick.chosen, (std::vector<size_t>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(pick.waiting, (std::vector<size_t>{6}));
  EXPECT_EQ(applyEdits(std::string(40, '.'), pick.edits), std::string(10, '.') + "ab.." +
                                                              std::string(7, '.') + "cd" +
                                                              std::string(7, '.') + "e........");
}

TEST(PickFixes, ChosenFixesNeverOverlapAndEachWaitingOneMeetsAChosenOne) {
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    std::vector<tEditSet> fixes(random() % 8);
    for (tEditSet& fix : fixes)
      for (unsigned edit = random() % 3; edit > 0; --edit)
        fix.add({random() % 40, random() % 4, "x"});
    const tPick pick = pickFixes(fixes);
    std::vector<tEdit> chosen;
    for (const size_t index : pick.chosen)
      for (const tEdit& edit : fixes[index].edits()) chosen.push_back(edit);
    // Only insertions at one place, which join, may meet.
    size_t joined = 0;
    for (size_t left = 0; left < chosen.size(); ++left)
      for (size_t right = left + 1; right < chosen.size(); ++right) {
        const bool join = chosen[left].length == 0 && chosen[right].length == 0 &&
                          chosen[left].start == chosen[right].start;
        if (join) ++joined;
        EXPECT_TRUE(join || !overlaps(chosen[left], chosen[right]));
      }
    for (const size_t index : pick.waiting) {
      bool meets = false;
      for (const tEdit& edit : fixes[index].edits())
        for (const tEdit& other : chosen) meets = meets || overlaps(edit, other);
      EXPECT_TRUE(meets);
    }
    if (joined == 0) {
      EXPECT_EQ(pick.edits.edits().size(), chosen.size());
    }
  }
}

tEditSet randomEdits(std::mt19937& random, size_t size) {
  tEditSet set;
  for (unsigned count = random() % 5; count > 0; --count) {
    const size_t start = random() % (size + 1);
    const size_t length = std::min<size_t>(random() % 4, size - start);
    set.add({start, length, std::string(random() % 3, static_cast<char>('A' + random() % 26))});
  }
  return set;
}

TEST(ComposeEdits, OneSetDoesWhatTwoPassesDid) {
  std::mt19937 random(11);
  for (int round = 0; round < 500; ++round) {
    const std::string original(random() % 20, 'o');
    const tEditSet first = randomEdits(random, original.size());
    const std::string middle = applyEdits(original, first);
    const tEditSet second = randomEdits(random, middle.size());
    const tEditSet composed = composeEdits(first, middle, second);
    ASSERT_TRUE(editsFit(composed, original.size()));
    EXPECT_EQ(applyEdits(original, composed), applyEdits(middle, second));
  }
}

// A pass of fixes over a text: each proposal replaces one `from` with `to`
// where it stands, and the rule refuses `forbidden` in the result.
class tReplacingPass : public iFixPass {
 public:
  std::vector<std::pair<std::string, std::string>> replacements;
  std::string forbidden = "\x01";
  size_t checks = 0;

  tFixStatus propose(const std::string& bytes, std::vector<tEditSet>& fixes) override {
    for (const auto& replacement : replacements)
      for (size_t at = bytes.find(replacement.first); at != std::string::npos;
           at = bytes.find(replacement.first, at + 1)) {
        tEditSet fix;
        fix.add({at, replacement.first.size(), replacement.second});
        fixes.push_back(std::move(fix));
      }
    return tFixStatus();
  }
  tFixStatus check(const std::string&, const std::string& after, const std::vector<tEditSet>&,
                   const tPick&) override {
    ++checks;
    tFixStatus status;
    if (after.find(forbidden) != std::string::npos) {
      status.fault = tFault::kRuleBroken;
      status.message = "the rule is broken";
    }
    return status;
  }
};

TEST(FixPasses, OverlappingFixesWaitForTheNextPass) {
  tReplacingPass pass;
  // "aaa": the fixes at 0 and 1 overlap, so the one at 1 waits; then "ba"
  // gives "bb", which has no "aa" left.
  pass.replacements = {{"aa", "b"}};
  tFixOutcome outcome;
  ASSERT_FALSE(runFixPasses("xaaay", pass, outcome).failed());
  EXPECT_EQ(outcome.bytes, "xbay");
  EXPECT_EQ(outcome.passes, 1u);
  pass.replacements = {{"aa", "b"}, {"ba", "c"}};
  ASSERT_FALSE(runFixPasses("xaaay", pass, outcome).failed());
  EXPECT_EQ(outcome.bytes, "xcy");
  EXPECT_EQ(outcome.passes, 2u);
  EXPECT_EQ(applyEdits("xaaay", outcome.edits), "xcy");
  ASSERT_FALSE(runFixPasses("nothing to fix", pass, outcome).failed());
  EXPECT_EQ(outcome.passes, 0u);
  EXPECT_EQ(outcome.bytes, "nothing to fix");
}

TEST(FixPasses, ErrorsEndTheWorkAndKeepNothing) {
  struct tCase {
    std::vector<std::pair<std::string, std::string>> replacements;
    std::string forbidden;
    tFault fault;
  };
  const tCase cases[] = {
      {{{"b", "!"}}, "!", tFault::kRuleBroken},                // the rule refuses the pass
      {{{"a", "b"}, {"b", "a"}}, "\x01", tFault::kUnsettled},  // fixes undo each other
      {{{"a", "a"}}, "\x01", tFault::kNoProgress},             // a fix that changes nothing
  };
  for (const tCase& test : cases) {
    tReplacingPass pass;
    pass.replacements = test.replacements;
    pass.forbidden = test.forbidden;
    tFixOutcome outcome;
    outcome.bytes = "kept";
    const tFixStatus status = runFixPasses("abc", pass, outcome, 4);
    EXPECT_EQ(status.fault, test.fault) << status.message;
    EXPECT_FALSE(status.message.empty());
    EXPECT_EQ(outcome.bytes, "kept");
  }
}

TEST(FixPasses, AnEditPastTheEndIsAnError) {
  class tPastTheEnd : public tReplacingPass {
    tFixStatus propose(const std::string& bytes, std::vector<tEditSet>& fixes) override {
      tEditSet fix;
      fix.add({bytes.size(), 1, "x"});
      fixes.push_back(fix);
      return tFixStatus();
    }
  } pass;
  tFixOutcome outcome;
  EXPECT_EQ(runFixPasses("abc", pass, outcome).fault, tFault::kBadEdit);
  EXPECT_EQ(pass.checks, 0u);
}

}  // namespace
}  // namespace nFix
}  // namespace nQVIni
