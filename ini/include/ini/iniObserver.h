// The loader's own account of a load: what it makes of each line, in file
// order, with its own line numbers, told to an optional observer. The load
// is the same with or without one; a load without one only tests for it.
// The records handed over belong to the document and stay valid until the
// next load into it or its disposal; the texts only during the call.
#pragma once
#include <cstdint>

#include "ini/iniDocument.h"

// The line end a last line without one reports.
constexpr int32_t iniLineEndOfInput = -1;

// Every member may be null: only the ones set are called.
struct tIniObserver {
  void* context;
  // Every line as read, before it is classed: its text, which a NUL never
  // reaches, the byte that ended it (LF, CR or NUL), or iniLineEndOfInput,
  // and where its text begins in the input (a byte-order mark counted).
  void (*line)(void* context, int32_t line, const char* text, int32_t lineEnd, int64_t offset);
  // A header naming `name`, which opened `section` (`continued` 0) or
  // continues it; `earlierLine` is the section's line before this header
  // (iniNoLine for a new section and for "(null)").
  void (*section)(void* context, int32_t line, const char* name, const tIniSection* section,
                  int32_t continued, int32_t earlierLine);
  // An item appended to `section` (the "(null)" one included).
  void (*item)(void* context, int32_t line, const tIniSection* section, const tIniItem* item);
  // A repeated tag, written `tag` on this line: `item` holds the new value
  // and line; the earlier ones are given.
  void (*replaced)(void* context, int32_t line, const tIniSection* section, const char* tag,
                   const tIniItem* item, int32_t earlierLine, const char* earlierValue);
  // An item line with nothing after its separator, not stored; `section` is
  // the current one, or null before any.
  void (*dropped)(void* context, int32_t line, const tIniSection* section, const char* tag);
  // An item line before the first header, ignored (not in the extended syntax).
  void (*outside)(void* context, int32_t line, const char* tag, const char* value);
  // A bad line other than an empty value, with its reason (iniBadLine...).
  void (*badLine)(void* context, int32_t line, const tIniSection* section, const char* text,
                  int32_t reason);
  // A continuation run about to be joined: items first to last of the
  // section, as they are before the join. The item at `first` becomes the
  // joined one and keeps its record; the others are released.
  void (*run)(void* context, const tIniSection* section, int32_t first, int32_t last);
};
