// What the server analyses an open document with: the loader's settings,
// and the kinds it reports and fixes there (the options and the
// document's qvini.ini).
#pragma once
#include "tools/qvini/loadSettings.h"
#include "tools/qvini/selection/kindSet.h"

namespace nQVIni {
namespace nLsp {

struct tDocumentSettings : tLoadSettings {
  nSelection::tKindSet kinds = nSelection::allKinds();
};

}  // namespace nLsp
}  // namespace nQVIni
