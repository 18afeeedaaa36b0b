// The finalization hook of the 7730 chassis: sends control request 1, without
// parameters, to the driver.
#pragma once
#include <cstdint>
#include "platform/qvdiag/tStatus2.h"
#include "platform/qvhub/iDriverFinalizer.h"
#include "platform/qvhub/iDriverControl.h"
#include "platform/qvkom/tClass.h"
#include "platform/qvkom/tClassImplementation.h"
#include "platform/qvkom/tObject.h"
#include "source/qv7730Api.h"

namespace nQV7730 {

class t7730Finalizer : public virtual nQVKOM100::tObject,
                       public virtual nQVDRV120::iDriverFinalizer {
 public:
  QV7730_API static const unsigned long ___classID;
  static nQVKOM100::tClassImplementation classImplementation;

  t7730Finalizer();
  ~t7730Finalizer() override;

  QV7730_API const void* ___CPPKRLDynamicCast(nQVKOM100::tClassID classID) const override;
  QV7730_API void* ___CPPKRLDynamicCast(nQVKOM100::tClassID classID) override;
  QV7730_API const nQVKOM100::tClass getClass(int32_t& status) const override;
  QV7730_API nQVKOM100::tObject& ___KOMGetTObject() override;

  void finalize(nQVDRV100::iDriverControl& driver, nQVDIAG100::tStatus2& status) override;

  QV7730_API static const nQVKOM100::tClass staticGetClass(int32_t& status);
  static nQVKOM100::tObject* createInstance(int32_t& status);
  static void destroyInstance(nQVKOM100::tObject* object, int32_t& status);

 protected:
  QV7730_API static const void* ___CPPKRLCast(const t7730Finalizer* object,
                                              nQVKOM100::tClassID classID);
  QV7730_API static void* ___CPPKRLCast(t7730Finalizer* object, nQVKOM100::tClassID classID);
};

}  // namespace nQV7730
