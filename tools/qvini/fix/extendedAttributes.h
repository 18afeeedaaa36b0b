// A file's extended attributes (its user.* ones, its POSIX ACL in
// system.posix_acl_access, and any other the system lists), carried over
// to the file that takes its place; natively only.
#pragma once
#include <string>

#include "tools/qvini/fix/fixStatus.h"

namespace nQVIni {
namespace nFix {

// Gives the open file `descriptor` every extended attribute of the file at
// `from`, or a fault naming the first that it cannot take. One that the new
// file holds already with the same value (a label the system gives every
// new file) needs no setting.
tFixStatus copyExtendedAttributes(const std::string& from, int descriptor);

}  // namespace nFix
}  // namespace nQVIni
