// The two class registrations, made at start-up in this order: the
// initializer first, then the finalizer. Each registration installs its exit
// handler once it is made, so the finalizer's goes first at unload.
//
// The registered names are taken from the module's memory, which may refuse
// them. A start-up that cannot register a class registers nothing more and
// marks the start-up failed, so the module refuses to load; the exit handlers
// of the registrations already made remove them.
#include <new>
#include <string>

#include "source/moduleExit.h"
#include "source/startup.h"
#include "source/t7730Finalizer.h"
#include "source/t7730Initializer.h"

namespace nQV7730 {

namespace {

// A record's place, where it is built only once its name could be had; a
// static record would be built, and could fail, unguarded. Leaving the slot
// does nothing: the record's own exit handler destroys it.
union tRecordSlot {
  tRecordSlot() {}
  ~tRecordSlot() {}
  nQVKOM100::tClassImplementation record;
};

tRecordSlot gInitializerSlot;
tRecordSlot gFinalizerSlot;

}  // namespace

// Bound before anything runs, the slots' addresses being constants; and in
// any case before the registrations below, which come later in this file.
nQVKOM100::tClassImplementation& t7730Initializer::classImplementation = gInitializerSlot.record;
nQVKOM100::tClassImplementation& t7730Finalizer::classImplementation = gFinalizerSlot.record;

namespace {

template <class tClassType>
void removeRegistration() {
  tClassType::classImplementation.~tClassImplementation();
}

template <class tClassType>
void registerClass(const char* name) {
  if (!startupSucceeded()) return;
  try {
    const std::string temporaryName(name);
    new (&tClassType::classImplementation)
        nQVKOM100::tClassImplementation(temporaryName, &tClassType::createInstance,
                                        &tClassType::destroyInstance, &tClassType::___classID);
  } catch (...) {
    markStartupFailed();
    return;
  }
  if (qvModuleAtExit(&removeRegistration<tClassType>) != 0) {
    removeRegistration<tClassType>();
    markStartupFailed();
  }
}

struct tRegistrations {
  tRegistrations() {
    registerClass<t7730Initializer>("nQV7730::t7730Initializer");
    registerClass<t7730Finalizer>("nQV7730::t7730Finalizer");
  }
};

tRegistrations gRegistrations;

}  // namespace

}  // namespace nQV7730
