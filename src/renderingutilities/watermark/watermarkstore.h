// The exported queries of the watermark file: enumeration, kind, deletion,
// the macro id, single keys, and the three default text watermarks. Every
// call opens the file anew; a missing, unreadable or malformed file reads as
// a file without keys.
#pragma once

#include "toolbelt/cxstring.h"
#include "win/windows.h"

enum XWMTYPE_ENUM {
    XWMTYPE_NONE = 0,
    XWMTYPE_BITMAP = 1,
    XWMTYPE_TEXT = 2,
};

// The macro id of a file that names none (or an invalid one).
constexpr int kWmDefaultMacroId = 23456;

// The name of the watermark id (a single space for an empty one, empty when
// it has none or its version is above 4) and the next id that has a name
// (-2: none). 0 for bad arguments or a buffer of 255 characters or less.
int xWmFindWatermark(const WCHAR* iniPath, int id, WCHAR* name, unsigned long nameSize, int* nextId);
XWMTYPE_ENUM xWmGetType(const WCHAR* iniPath, int id);
int xWmDelete(const WCHAR* iniPath, int id);
int xWmGetMacroId(const WCHAR* iniPath);
void xWmSetMacroId(const WCHAR* iniPath, int macroId);
int xWmGetIntFromIni(CXString key, int id, CXString iniPath);
CXString xWmGetStrFromIni(CXString key, int id, CXString iniPath);
int Add3PreExistingWm(const CXString& iniPath);
