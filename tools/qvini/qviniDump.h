// qvini dump: the loaded document as one JSON object.
#pragma once
#include <cstdint>
#include <iosfwd>

#include "ini/ini.h"
#include "tools/qvini/qviniOptions.h"

namespace nQVIni {

// Writes the object as it goes, record by record, so that its text is never
// held whole: result, error (after a failed load), firstBadLine, lastItemLine,
// path, lastWriteTime and the sections with their items in list order. Without
// a document the fields are those of an empty one.
void writeDocumentJson(std::ostream& out, const tIniDocument* document, int32_t result);

int runDump(const tQviniOptions& options, std::ostream& out);

}  // namespace nQVIni
