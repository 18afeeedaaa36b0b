// A parameter block that stores what it is written, in order, growing as
// needed.
#pragma once
#include <cstdint>
#include "platform/qvdiag/tStatus2.h"
#include "platform/qvhub/tDelegatingControlParameterBlock.h"

namespace nQVDRV100 {

class tControlValueStore;

class QVHUB_API tGrowableControlParameterBlock : public tDelegatingControlParameterBlock {
 public:
  // An empty block; with a negative status it stays empty and unusable.
  explicit tGrowableControlParameterBlock(nQVDIAG100::tStatus2& status);
  ~tGrowableControlParameterBlock() override;

  uint32_t getValueCount() const override;
  tControlValueKind getValueKind(uint32_t index) const override;
  const char* getString(uint32_t index) const override;
  uint32_t getU32(uint32_t index) const override;

 protected:
  void appendString(const char* data, uint32_t length, int32_t& status) override;
  void appendU32(uint32_t value, int32_t& status) override;

 private:
  tGrowableControlParameterBlock(const tGrowableControlParameterBlock&) = delete;
  tGrowableControlParameterBlock& operator=(const tGrowableControlParameterBlock&) = delete;

  tControlValueStore* _store;
};

}  // namespace nQVDRV100
