// The initialization hook of the 7730 chassis: reads the chassis's slot-1
// address information from the system description file and hands it to the
// driver in control request 0.
#pragma once
#include <cstdint>
#include <string>
#include "platform/qvdiag/tStatus2.h"
#include "platform/qvhub/iDriverInitializer.h"
#include "platform/qvhub/tDriverProxy.h"
#include "platform/qvkom/tClass.h"
#include "platform/qvkom/tClassImplementation.h"
#include "platform/qvkom/tObject.h"
#include "source/qv7730Api.h"

namespace nQV7730 {

class t7730Initializer : public virtual nQVKOM100::tObject,
                         public virtual nQVDRV100::iDriverInitializer {
 public:
  QV7730_API static const unsigned long ___classID;
  static nQVKOM100::tClassImplementation classImplementation;

  t7730Initializer();
  ~t7730Initializer() override;

  QV7730_API const void* ___CPPKRLDynamicCast(nQVKOM100::tClassID classID) const override;
  QV7730_API void* ___CPPKRLDynamicCast(nQVKOM100::tClassID classID) override;
  QV7730_API const nQVKOM100::tClass getClass(int32_t& status) const override;
  QV7730_API nQVKOM100::tObject& ___KOMGetTObject() override;

  void initialize(nQVDRV100::tDriverProxy& driver, nQVDIAG100::tStatus2& status) override;

  QV7730_API static const nQVKOM100::tClass staticGetClass(int32_t& status);
  static nQVKOM100::tObject* createInstance(int32_t& status);
  static void destroyInstance(nQVKOM100::tObject* object, int32_t& status);

 protected:
  QV7730_API static const void* ___CPPKRLCast(const t7730Initializer* object,
                                              nQVKOM100::tClassID classID);
  QV7730_API static void* ___CPPKRLCast(t7730Initializer* object, nQVKOM100::tClassID classID);

 private:
  static std::string lookupAddressInfo(int32_t chassisNumber, nQVDIAG100::tStatus2& status);
  static void buildSystemFilePath(std::string& path);
};

}  // namespace nQV7730
