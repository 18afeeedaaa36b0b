// A parameter block that keeps its values in a store of its own.
#include "platform/qvhub/tGrowableControlParameterBlock.h"
#include <new>
#include "platform/qvhub/tControlValueStore.h"
#include "platform/qvosl/qvoslServices.h"

namespace nQVDRV100 {

tGrowableControlParameterBlock::tGrowableControlParameterBlock(nQVDIAG100::tStatus2& status)
    : _store(nullptr) {
  // With an error in the status the block gets no store: it stays empty and
  // every later write is lost.
  if (status.statusCode < 0) return;
  _store = new (std::nothrow) tControlValueStore;
  if (!_store) {
    status._allocateImplementationObject(kOslErrOutOfMemory, "qvhubu",
                                         "tGrowableControlParameterBlock.cpp", __LINE__, nullptr);
  }
}

tGrowableControlParameterBlock::~tGrowableControlParameterBlock() { delete _store; }

uint32_t tGrowableControlParameterBlock::getValueCount() const {
  return _store ? static_cast<uint32_t>(_store->values.size()) : 0;
}

// An index past the end reads as a number, 0.
tControlValueKind tGrowableControlParameterBlock::getValueKind(uint32_t index) const {
  return index < getValueCount() ? _store->values[index].kind : kControlValueU32;
}

const char* tGrowableControlParameterBlock::getString(uint32_t index) const {
  if (index >= getValueCount() || _store->values[index].kind != kControlValueString) return "";
  return _store->values[index].text.c_str();
}

uint32_t tGrowableControlParameterBlock::getU32(uint32_t index) const {
  if (index >= getValueCount() || _store->values[index].kind != kControlValueU32) return 0;
  return _store->values[index].number;
}

void tGrowableControlParameterBlock::appendString(const char* data, uint32_t length,
                                                  int32_t& /*status*/) {
  if (!_store) return;
  _store->values.push_back({kControlValueString, std::string(data, length), 0});
}

void tGrowableControlParameterBlock::appendU32(uint32_t value, int32_t& /*status*/) {
  if (!_store) return;
  _store->values.push_back({kControlValueU32, std::string(), value});
}

}  // namespace nQVDRV100
