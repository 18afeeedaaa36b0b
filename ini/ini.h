// The INI document library: everything a caller of it needs.
#pragma once
#include "ini/iniDocument.h"
#include "ini/iniLoad.h"
#include "ini/iniMerge.h"
#include "ini/iniObserver.h"
#include "ini/iniParse.h"
#include "ini/iniResult.h"
#include "ini/lineReader.h"
#include "ini/recordList.h"
