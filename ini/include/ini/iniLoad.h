// Loading a document from a file by path, from an open file, or from a
// caller's read callback.
#pragma once
#include <cstdint>
#include <cstdio>

#include "ini/iniDocument.h"
#include "ini/lineReader.h"

// The byte-order check reads this many bytes at most: the longest mark it
// knows, UTF-32's.
constexpr size_t iniByteOrderProbeSize = 4;

// The byte-order check of a load, over the first `count` (at most
// iniByteOrderProbeSize) bytes of a file: -1 when they mark an encoding the
// loader does not read (UTF-16, UTF-32), else the offset at which the content
// starts (3 after UTF-8's mark, otherwise 0).
long iniContentOffset(const unsigned char* bytes, size_t count);

// On success the document holds the file's content, and `path` (cut to
// iniPathSize - 1 characters) and `lastWriteTime` describe the file. A load
// that fails before parsing (-22, -5001, -3, positioning, reader memory)
// leaves the document as it was.
int32_t iniLoadFile(tIniDocument* document, const char* path);
// Checks the byte-order mark at the start of `file`, wherever the stream
// stands, then parses the content after it. UTF-8's mark is skipped;
// UTF-16's and UTF-32's give -3; a stream that cannot be positioned at its
// start (a pipe) gives -3 as well when its first bytes, read where it
// stands, are such a mark, and iniErrPositionFailed otherwise.
int32_t iniLoadStream(tIniDocument* document, FILE* file);
// The same two, telling `observer` (null: none) what the parse makes of each line.
struct tIniObserver;
int32_t iniLoadFileObserved(tIniDocument* document, const char* path, const tIniObserver* observer);
int32_t iniLoadStreamObserved(tIniDocument* document, FILE* file, const tIniObserver* observer);

// A load of what `read` delivers from `source`, as a file's content is
// loaded: the byte-order check on its first bytes (asked for
// iniByteOrderProbeSize at a time), then its lines; a negative result of the
// callback ends the load with it. The document's path and time are left.
int32_t iniLoadRead(tIniDocument* document, void* source, tLineReadCallback read,
                    const tIniObserver* observer);
// A load of an open stream from where it stands, such as standard input,
// which need not be positioned: a pipe, a socket or a file is read; a
// device (a terminal, /dev/zero, NUL) never ends or waits for its user and
// is refused as a load by path refuses it (-5001); no stream gives -22.
int32_t iniLoadInput(tIniDocument* document, FILE* file, const tIniObserver* observer);
