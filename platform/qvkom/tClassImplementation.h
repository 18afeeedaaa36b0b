// A class registration: name, factory, destroyer and class ID. Constructing
// one registers the class with the runtime; destroying it removes it.
#pragma once
#include <cstdint>
#include <string>
#include "platform/qvkom/qvkomApi.h"
#include "platform/qvkom/tObject.h"

namespace nQVKOM100 {

typedef tObject* (*tFactory)(int32_t& status);
typedef void (*tDestroyer)(tObject* object, int32_t& status);

class QVKOM_API tClassImplementation {
 public:
  // The name is copied; the caller's string may go away at once.
  tClassImplementation(const std::string& name, tFactory factory, tDestroyer destroyer,
                       tClassID classID);
  ~tClassImplementation();

  // The registration of that name, or null.
  static tClassImplementation* find(const char* name);

  const char* getName() const;
  tClassID getClassID() const;
  tObject* createInstance(int32_t& status) const;
  void destroyInstance(tObject* object, int32_t& status) const;

 private:
  tClassImplementation(const tClassImplementation&) = delete;
  tClassImplementation& operator=(const tClassImplementation&) = delete;

  char* _name;
  tFactory _factory;
  tDestroyer _destroyer;
  tClassID _classID;
};

}  // namespace nQVKOM100
