// The object model's GUID value: 16 bytes, copied by value.
#pragma once
#include <cstdint>
#include "platform/qvkom/qvkomApi.h"
#include "platform/qvkom/tObject.h"

namespace nQVKOM100 {

class QVKOM_API iExternalizable : public virtual tObject {
 public:
  static const unsigned long ___classID;
  virtual void writeExternal(uint8_t* bytes, int32_t& status) const = 0;
  virtual void readExternal(const uint8_t* bytes, int32_t& status) = 0;
  virtual ~iExternalizable();
};

class QVKOM_API tGUID : public virtual iExternalizable, public virtual tObject {
 public:
  static const uint32_t kByteCount = 16;
  // "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" and a terminator.
  static const uint32_t kTextCapacity = 37;

  tGUID();
  explicit tGUID(const uint8_t (&bytes)[kByteCount]);
  tGUID(const tGUID& other);
  ~tGUID();
  tGUID& operator=(const tGUID& other);

  // Parses the text form; false (and the GUID unchanged) when malformed.
  bool fromString(const char* text);
  void toString(char* buffer) const;
  bool equals(const tGUID& other) const;
  const uint8_t* getBytes() const;

  void writeExternal(uint8_t* bytes, int32_t& status) const override;
  void readExternal(const uint8_t* bytes, int32_t& status) override;

 private:
  uint8_t _bytes[kByteCount];
};

}  // namespace nQVKOM100
