// The growth of a list by one slot, which append makes when the list is
// full; tests call it to give a list room ahead of its count.
#pragma once
#include <cstdint>

#include "ini/recordList.h"

// 1 on success, 0 when the block can't grow (the list is then exactly as
// before). A list without a block is given one.
int32_t recordListGrow(tRecordList* list);
