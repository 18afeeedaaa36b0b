// The line reader's read as the loader makes it: the caller is told how
// many characters were stored, so that it never measures the line again.
#pragma once
#include <cstdint>

#include "ini/lineReader.h"

// lineReaderReadLine, with the number of characters stored (and
// terminated) in `destination` in *count.
int32_t lineReaderReadCounted(tLineReader* reader, char* destination, int32_t maximum,
                              int32_t* endOfInput, int32_t* lineComplete, int32_t* count);

// The next line, when it lies whole in the buffered input with its line end
// and holds fewer than `maximum` characters: it is consumed as
// lineReaderReadCounted would consume it (with the same state after), and
// left in the reader's buffer, where *text points at it, terminated over
// its line end, with its length in *count; it stays there until the next
// read. 1 then; 0 when the line is not at hand so, and nothing was read.
int32_t lineReaderTakeBuffered(tLineReader* reader, int32_t maximum, char** text, int32_t* count);
