// A document held by C++ code: disposed of with everything in it when the
// owner goes.
#pragma once
#include <memory>

#include "ini/iniDocument.h"

struct tIniDocumentDeleter {
  void operator()(tIniDocument* document) const { iniDisposeDocument(document); }
};
using tIniDocumentOwner = std::unique_ptr<tIniDocument, tIniDocumentDeleter>;
