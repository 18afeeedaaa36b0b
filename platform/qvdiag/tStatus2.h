// The status record the framework hands into every hook. The code is a plain
// 32-bit member: callers read it directly and pass its address wherever a
// platform call takes a bare code by reference.
#pragma once
#include <cstdint>
#include "platform/qvdiag/qvdiagApi.h"

namespace nQVDIAG100 {

class iStatus2Description;

class QVDIAG_API tStatus2 {
 public:
  static const uint32_t kComponentCapacity = 64;
  static const uint32_t kFileCapacity = 260;

  tStatus2();
  explicit tStatus2(int32_t code);
  ~tStatus2();

  // Sets the code together with where it was raised; texts longer than the
  // record's fields are cut. The number is the record's own and means nothing
  // to callers.
  uint32_t _allocateImplementationObject(int32_t code, const char* component, const char* file,
                                         uint32_t line, iStatus2Description* description);

  bool isFatal() const;
  bool isNotFatal() const;
  int32_t getCode() const;
  // Empty texts and 0 when the code was never raised with a location.
  const char* getComponent() const;
  const char* getFile() const;
  uint32_t getLine() const;
  // Back to success, with no location.
  void clear();

  int32_t statusCode;

 private:
  char _component[kComponentCapacity];
  char _file[kFileCapacity];
  uint32_t _line;
  uint32_t _raised;
};

}  // namespace nQVDIAG100
