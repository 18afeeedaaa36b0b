/*
 * These tests pin down a status record that carries a code, a component name, a file name and a
 * line number. Constructing it with a code sets that code alone, _allocateImplementationObject
 * fills in all four, and clear returns the record to its fresh state.
 */
#include <string>
#include <gtest/gtest.h>
#include "platform/qvdiag/tStatus2.h"

namespace {

using nQVDIAG100::tStatus2;

TEST(PlatformStatus, FreshRecordHoldsNoLocation) {
  tStatus2 fresh;
  tStatus2 warned(5);
  EXPECT_EQ(0, fresh.statusCode);
  EXPECT_EQ(5, warned.getCode());
  for (const tStatus2* status : {&fresh, &warned}) {
    EXPECT_STREQ("", status->getComponent());
    EXPECT_STREQ("", status->getFile());
    EXPECT_EQ(0u, status->getLine());
  }
}

TEST(PlatformStatus, FatalIsExactlyNegative) {
  // INT32_MIN has no positive counterpart in int32_t, so a check that negated the code would go
  // wrong there; 0 is the boundary that still counts as not fatal.
  const struct {
    int32_t code;
    bool fatal;
  } cases[] = {{-1, true}, {INT32_MIN, true}, {0, false}, {5, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    tStatus2 status(c.code);
    EXPECT_EQ(c.fatal, status.isFatal());
    EXPECT_EQ(!c.fatal, status.isNotFatal());
  }
}

TEST(PlatformStatus, RaiseRecordsWhereAndClearForgets) {
  // Starting from 3 shows that a raise replaces a code already held.
  tStatus2 status(3);
  status._allocateImplementationObject(-50204, "qv7730u", ".\\source\\t7730Initializer", 125,
                                       nullptr);
  EXPECT_EQ(-50204, status.statusCode);
  EXPECT_STREQ("qv7730u", status.getComponent());
  EXPECT_STREQ(".\\source\\t7730Initializer", status.getFile());
  EXPECT_EQ(125u, status.getLine());

  status.clear();
  EXPECT_EQ(0, status.getCode());
  EXPECT_STREQ("", status.getComponent());
  EXPECT_STREQ("", status.getFile());
  EXPECT_EQ(0u, status.getLine());
}

TEST(PlatformStatus, OverlongTextsAreCutToTheirFields) {
  const std::string component(tStatus2::kComponentCapacity + 10, 'c');
  const std::string file(tStatus2::kFileCapacity + 10, 'f');
  tStatus2 status;
  status._allocateImplementationObject(-1, component.c_str(), file.c_str(), 1, nullptr);
  // One place of each capacity goes to the terminating NUL, so capacity + 10 characters are cut to
  // capacity - 1.
  EXPECT_EQ(component.substr(0, tStatus2::kComponentCapacity - 1), status.getComponent());
  EXPECT_EQ(file.substr(0, tStatus2::kFileCapacity - 1), status.getFile());
}

TEST(PlatformStatus, NullTextsReadAsEmpty) {
  tStatus2 status;
  // Null texts do not spoil the raise: the code and the line are stored all the same.
  status._allocateImplementationObject(-2, nullptr, nullptr, 9, nullptr);
  EXPECT_EQ(-2, status.getCode());
  EXPECT_STREQ("", status.getComponent());
  EXPECT_STREQ("", status.getFile());
  EXPECT_EQ(9u, status.getLine());
}

}  // namespace
