// A media colour of the data model ("media-color") as a Print Schema
// PageMediaColor option: the option name, whether it is a public Print
// Schema keyword, and the colour as "#AARRGGBB" text.
#pragma once

#include "datamodel/attributes/datamodelids.h"
#include "toolbelt/cxstring.h"
#include "win/windows.h"

class MediaColorDataEntry {
public:
    MediaColorDataEntry();
    MediaColorDataEntry(const MediaColorDataEntry& other) = default;
    MediaColorDataEntry& operator=(const MediaColorDataEntry& other) = default;
    ~MediaColorDataEntry();

    // A new entry for the value; the object it is called on is not used. A
    // value without an entry in the calling thread's value dictionary
    // throws ExceptionUnknownKeyRequest (its display string is read); a
    // null value gives a default entry.
    MediaColorDataEntry GetMediaColorAndPrintSchemaMappings(const DataModelIds::tagValueEnum* value) const;

    CXString m_strDisplayName;
    DataModelIds::tagValueEnum m_eValue;
    // Without a namespace prefix.
    CXString m_strPrintSchemaName;
    // False for a name of the maker's private keywords namespace.
    bool m_bIsPrintSchemaKeyword;
    // A static text, never owned; empty when the colour has none.
    const WCHAR* m_pszColorArgb;
};
