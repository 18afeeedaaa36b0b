// The initialization hook of the 7730 chassis: reads the chassis's slot-1
// address information from the system description file and hands it to the
// driver in control request 0.
#pragma once
#include <cstdint>
#include <string>
#include "platform/qvdiag/tStatus2.h"
#include "platform/qvhub/iDriverInitializer.h"
#include "platform/qvhub/tDriverProxy.h"
#include "platform/qvkom/tObject.h"
#include "source/komMembers.h"

namespace nQV7730 {

class t7730Initializer : public virtual nQVKOM100::tObject,
                         public virtual nQVDRV100::iDriverInitializer {
  QV7730_DECLARE_OBJECT_MODEL_MEMBERS(t7730Initializer)

  void initialize(nQVDRV100::tDriverProxy& driver, nQVDIAG100::tStatus2& status) override;

 private:
  static std::string lookupAddressInfo(int32_t chassisNumber, nQVDIAG100::tStatus2& status);
  static void buildSystemFilePath(std::string& path);
};

}  // namespace nQV7730
