// A test that holds what qvini says of a system description file against
// the initialization hook itself: the real module, through its stand-in
// platform, initializes chassis N with the file in the Windows directory.
#pragma once
#include <cstdint>
#include <string>

#include "platform/qvkom/tGUID.h"
#include "tests/support/tComponentTest.h"
#include "tests/support/tSystemFile.h"

namespace nQVTest {

class tInitializationTest : public tComponentTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // What initializing chassis N does with the file in place: "sends TEXT",
  // "records CODE", or "no object".
  std::string hookDoes(int32_t chassis);

  tSystemFile systemFile;
  nQVKOM100::tGUID device;
};

}  // namespace nQVTest
