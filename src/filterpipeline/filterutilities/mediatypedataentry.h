// A media type of the data model ("media-type") as a Print Schema
// PageMediaType option and the six text scored properties that describe it.
#pragma once

#include <cstdint>

#include "datamodel/attributes/datamodelids.h"
#include "toolbelt/cxstring.h"
#include "win/windows.h"

class MediaTypeDataEntry {
public:
    MediaTypeDataEntry();
    MediaTypeDataEntry(const MediaTypeDataEntry& other) = default;
    MediaTypeDataEntry& operator=(const MediaTypeDataEntry& other) = default;
    ~MediaTypeDataEntry();

    // A new entry for the value; a display name that is not empty becomes
    // the entry's, otherwise the value's display string is read (a value
    // the calling thread's dictionary lacks throws ExceptionUnknownKeyRequest).
    // A null value gives a default entry.
    MediaTypeDataEntry GetMediaTypeAndPrintSchemaMappings(const DataModelIds::tagValueEnum* value,
                                                          const CXString& displayName) const;
    // Stores the pointers, which must outlive the entry, and the integer.
    void SetScoredProperties(const WCHAR* backCoating, const WCHAR* frontCoating, const WCHAR* material,
                             const WCHAR* prePrinted, const WCHAR* prePunched, const WCHAR* recycled,
                             std::int32_t scoredValue);

    CXString m_strDisplayName;
    DataModelIds::tagValueEnum m_eValue;
    CXString m_strPrintSchemaName;
    bool m_bIsPrintSchemaKeyword;
    // Empty text: the scored property is not written.
    const WCHAR* m_pszBackCoating;
    const WCHAR* m_pszFrontCoating;
    const WCHAR* m_pszMaterial;
    const WCHAR* m_pszPrePrinted;
    const WCHAR* m_pszPrePunched;
    const WCHAR* m_pszRecycled;
    // Kept for the caller; nothing here reads it.
    std::int32_t m_nScoredValue;
};
