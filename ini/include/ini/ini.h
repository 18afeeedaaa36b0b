// The INI document library's face: all that a caller of it includes. The
// library's insides and its test seams are under ini/internal/, which a
// caller's include path does not reach; only the library, its tests and the
// benchmark see them (the iniInternal target).
#pragma once
#include "ini/iniChar.h"
#include "ini/iniCompare.h"
#include "ini/iniDocument.h"
#include "ini/iniFind.h"
#include "ini/iniHeapRefusal.h"
#include "ini/iniLineReason.h"
#include "ini/iniLoad.h"
#include "ini/iniMerge.h"
#include "ini/iniObserver.h"
#include "ini/iniParse.h"
#include "ini/iniResult.h"
#include "ini/lineReader.h"
#include "ini/recordList.h"
#include "ini/tIniDocumentOwner.h"
