// Joining continuation items. A value too long for one line is written as
// items "Tag Line1", "Tag Line2", ...; after a load every run of them becomes
// one item "Tag" holding the pieces' values one after another.
#pragma once
#include <cstdint>

#include "ini/iniDocument.h"

// The marker before a continuation number, matched case-sensitively.
constexpr const char* iniContinuationMarker = " Line";
// The base-tag buffer of iniParseLineSuffix's callers: 255 characters and
// the terminator, the size base tags have always been formed in. The merge
// itself takes the base tag at its full length, so that a longer one stays
// the tag it was written as.
constexpr uint32_t iniBaseTagSize = 256;

// 0 when every run of every section was merged; -12 when memory is short
// (runs merged so far stay merged) or there is no document.
int32_t iniMergeContinuations(tIniDocument* document);
// The same, telling `observer` (null: none) of each run before it is joined.
struct tIniObserver;
int32_t iniMergeContinuationsObserved(tIniDocument* document, const tIniObserver* observer);
// 1 and the 1-based bounds of the first run at or after `start`; 0 for none.
int32_t iniFindContinuationRun(const tIniSection* section, int32_t start, int32_t* first,
                               int32_t* last);
// Joins items first..last into the item at first, whose tag becomes the
// text before its first marker (the whole tag when it has none). 0, or -12
// when memory is short or the bounds are not those of items of the section
// (the run is then left as it was).
int32_t iniMergeContinuationRun(tIniSection* section, int32_t first, int32_t last);

// Tests whether a tag is "<base> Line<digits>" with the digits running to the
// end and their number within 0..2^31-1. When it is, sets *isContinuation to
// 1, delivers the number and the base tag (cut to fit baseTagSize bytes,
// always terminated) and returns the full length of the base tag. Otherwise
// *isContinuation is 0, nothing else is written, and the result is -1. Every
// output is optional.
int32_t iniParseLineSuffix(const char* tag, int32_t* isContinuation, int32_t* number, char* baseTag,
                           uint32_t baseTagSize);
