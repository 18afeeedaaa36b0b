// The INI document library's face: everything a caller of it uses. The
// library's insides and its test seams are under ini/internal/; of them the
// headers here reach only the state that the inline heap calls keep.
#pragma once
#include "ini/iniChar.h"
#include "ini/iniCompare.h"
#include "ini/iniDocument.h"
#include "ini/iniFind.h"
#include "ini/iniHeap.h"
#include "ini/iniLineReason.h"
#include "ini/iniLoad.h"
#include "ini/iniMerge.h"
#include "ini/iniObserver.h"
#include "ini/iniParse.h"
#include "ini/iniResult.h"
#include "ini/iniText.h"
#include "ini/lineReader.h"
#include "ini/recordList.h"
