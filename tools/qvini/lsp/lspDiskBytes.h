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
// whose content differs from `text` only in those bytes; false when it
// differs in more, is the same, is no file (a FIFO, a device, a socket,
// the server's own input), or cannot be read (memory for it too).
bool diskBytesFor(const std::string& uri, const std::string& text, std::string& bytes);

}  // namespace nLsp
}  // namespace nQVIni
