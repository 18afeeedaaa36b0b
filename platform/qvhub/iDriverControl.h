// A driver's control interface. control is its third virtual operation.
#pragma once
#include <cstdint>
#include "platform/qvdiag/tStatus2.h"
#include "platform/qvhub/iControlParameterBlock.h"

namespace nQVDRV100 {

class QVHUB_API iDriverControl {
 public:
  virtual void open(nQVDIAG100::tStatus2& status) = 0;
  virtual void close(nQVDIAG100::tStatus2& status) = 0;
  // Performs a request; input and output may be null. Does nothing while the
  // status holds an error.
  virtual void control(uint32_t request, iControlParameterBlock* input,
                       iControlParameterBlock* output, nQVDIAG100::tStatus2& status) = 0;
  virtual ~iDriverControl();
};

}  // namespace nQVDRV100
