// The parser's insides: the sizes and growth of a load's line buffers.
#pragma once
#include <cstdint>

// The line, section-name, tag and value buffers of a load share one
// capacity: they start at this size, which the lines of a system
// description fit, and double together for a longer line.
constexpr uint32_t iniLineBufferInitialSize = 256;
// The largest capacity: doubling it would overflow a 32-bit size.
constexpr uint32_t iniLineBufferMaximumSize = 0x80000000u;

// The capacity after `capacity` doubles; 0 when it would pass the line
// buffer limit, iniLineBufferMaximumSize unless a test lowered it.
uint32_t iniGrowLineCapacity(uint32_t capacity);
