// The out-of-line destructors of the framework's pure interfaces.
#include "platform/qvhub/iControlParameterBlock.h"
#include "platform/qvhub/iDriverControl.h"

nQVDRV100::iControlParameterBlock::~iControlParameterBlock() {}

nQVDRV100::iDriverControl::~iDriverControl() {}
