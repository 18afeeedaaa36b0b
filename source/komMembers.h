// The object-model members both hook classes declare, written once; their
// definitions come from QV7730_DEFINE_OBJECT_MODEL_MEMBERS (komGlue.h). The
// exported ones carry the names and forms the object model fixes.
#pragma once
#include <cstdint>
#include "platform/qvkom/tClass.h"
#include "platform/qvkom/tClassImplementation.h"
#include "platform/qvkom/tObject.h"
#include "source/qv7730Api.h"

// Declares them inside the class; leaves the class's access public.
// tClassType names a class, which a declaration cannot take in parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define QV7730_DECLARE_OBJECT_MODEL_MEMBERS(tClassType)                                    \
 public:                                                                                   \
  QV7730_API static const unsigned long ___classID;                                        \
  /* Built at start-up (registration.cpp), when the module is loaded. */                   \
  static nQVKOM100::tClassImplementation& classImplementation;                             \
                                                                                           \
  tClassType();                                                                            \
  ~tClassType() override;                                                                  \
                                                                                           \
  QV7730_API const void* ___CPPKRLDynamicCast(nQVKOM100::tClassID classID) const override; \
  QV7730_API void* ___CPPKRLDynamicCast(nQVKOM100::tClassID classID) override;             \
  QV7730_API const nQVKOM100::tClass getClass(int32_t& status) const override;             \
  QV7730_API nQVKOM100::tObject& ___KOMGetTObject() override;                              \
                                                                                           \
  QV7730_API static const nQVKOM100::tClass staticGetClass(int32_t& status);               \
  static nQVKOM100::tObject* createInstance(int32_t& status);                              \
  static void destroyInstance(nQVKOM100::tObject* object, int32_t& status);                \
                                                                                           \
 protected:                                                                                \
  QV7730_API static const void* ___CPPKRLCast(const tClassType* object,                    \
                                              nQVKOM100::tClassID classID);                \
  QV7730_API static void* ___CPPKRLCast(tClassType* object, nQVKOM100::tClassID classID);  \
                                                                                           \
 public:
// NOLINTEND(bugprone-macro-parentheses)
