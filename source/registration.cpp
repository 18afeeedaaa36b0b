// The two class registrations. They live in this one file so that their
// order is fixed: the initializer is registered first, and since static
// objects are destroyed in reverse order by the module's exit handlers, the
// finalizer's registration goes first at unload.
#include <string>

#include "source/t7730Finalizer.h"
#include "source/t7730Initializer.h"

namespace nQV7730 {

nQVKOM100::tClassImplementation t7730Initializer::classImplementation(
    std::string("nQV7730::t7730Initializer"), &t7730Initializer::createInstance,
    &t7730Initializer::destroyInstance, &t7730Initializer::___classID);

nQVKOM100::tClassImplementation t7730Finalizer::classImplementation(
    std::string("nQV7730::t7730Finalizer"), &t7730Finalizer::createInstance,
    &t7730Finalizer::destroyInstance, &t7730Finalizer::___classID);

}  // namespace nQV7730
