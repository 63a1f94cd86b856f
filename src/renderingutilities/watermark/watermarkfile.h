// Reads and writes of the watermark file through UTF8Ini, with the rules
// every key of it follows: string reads default to the not-found text and
// grow their buffer until the value fits; integer reads give 0 for an
// absent key; every write (a section delete too) first clears the file's
// read-only attribute and leaves the file read-only (and hidden) after.
#pragma once

#include <vector>

#include "toolbelt/cxstring.h"
#include "win/inifile.h"

CXString WmSectionName(int id);
// The ids of the file's sections named as WmSectionName names them, in
// ascending order (whatever the ids, without a read per id).
std::vector<int> WmSectionIds(const IniFile& file);
// The value, or kWmNotFound when the key (or the file) is absent.
CXString WmReadString(const CXString& iniPath, const CXString& section, const CXString& key);
// _wtoi of the value; 0 when absent.
int WmReadInt(const CXString& iniPath, const CXString& section, const CXString& key);
void WmWrite(const CXString& iniPath, const CXString& section, const CXString& key, const CXString& value);
void WmDeleteSection(const CXString& iniPath, const CXString& section);

// 1 when the id's section has a "Text" key (a text watermark), else 2.
int WmSectionKind(int id, const CXString& iniPath);
int ReadWmIniInt(int id, const CXString& key, const CXString& iniPath);
