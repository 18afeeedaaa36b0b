// The line reader's read as the loader makes it: the caller is told how
// many characters were stored, so that it never measures the line again.
#pragma once
#include <cstdint>

#include "ini/lineReader.h"

// lineReaderReadLine, with the number of characters stored (and
// terminated) in `destination` in *count.
int32_t lineReaderReadCounted(tLineReader* reader, char* destination, int32_t maximum,
                              int32_t* endOfInput, int32_t* lineComplete, int32_t* count);
