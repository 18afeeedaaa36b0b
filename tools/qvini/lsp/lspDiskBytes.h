// What an editor does not hand over of a file: its byte-order mark, the NUL
// bytes (and so UTF-16 without a mark, whose every other byte is one), and
// its line ends, which editors keep apart from the text. For a `file:`
// document whose text is the file's apart from those, the file on disk has
// the bytes the loader would read.
#pragma once
#include <string>

namespace nQVIni {
namespace nLsp {

// The path a `file:` URI names; false for any other URI.
bool pathOfFileUri(const std::string& uri, std::string& path);

// True, with the file's bytes in `bytes`, when `uri` names a file on disk
// that may hold `text` with those bytes: no larger than they could make
// it. False when it is no file (a FIFO, a device, a socket, the server's
// own input), is larger, or cannot be read (memory for it too).
bool diskBytesFor(const std::string& uri, const std::string& text, std::string& bytes);

// Whether the file's `bytes` differ from the editor's `text`, and only in
// those bytes. Asks nothing of the heap.
bool differsInHiddenBytesOnly(const std::string& bytes, const std::string& text);

}  // namespace nLsp
}  // namespace nQVIni
