// A copyable handle to one page size of a PageSizeDictionary. It reads
// through to the stored entry and sends every change to the dictionary, so
// that all handles to an entry see the change and the indexes stay right.
// A handle is valid as long as its dictionary lives. A default-constructed
// handle may only be compared, assigned and destroyed.
#pragma once

#include "datamodel/attributes/datamodelids.h"
#include "datamodel/attributes/valueid.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/dimension.h"

class PageSizeDictionary;
class PageSizeDictionaryEntry;

class PageSize {
public:
    PageSize() = default;
    PageSize(PageSizeDictionary& dictionary, const PageSizeDictionaryEntry& entry)
        : m_pDictionary(&dictionary), m_pEntry(&entry)
    {
    }
    PageSize(const PageSize& other) = default;
    PageSize& operator=(const PageSize& other) = default;
    ~PageSize() = default;

    const ValueId& GetValueId() const;
    const Dimension& GetWidth() const;
    const Dimension& GetLength() const;
    const ValueId& GetDisplayUnits() const;
    int GetMsId() const;
    const CXString& GetMsFormName() const;
    const CXString& GetMsPageMediaSizeOptionName() const;
    bool IsPredefinedMsOptionName() const;
    DataModelIds::PageSizeTypeEnum GetType() const;
    const CXString GetDefaultDisplayString() const;
    const CXString GetAdobeNameString() const;
    // The override display string, else the form name, else the default
    // display string.
    const CXString GetDisplayString() const;
    // The entry's margins; a margin still at the dictionary's initial value
    // reads as the dictionary's default margin in that position.
    void GetMargins(Dimension& margin1, Dimension& margin2, Dimension& margin3, Dimension& margin4) const;

    // Through the dictionary's setters. The custom-size entry is not in the
    // dictionary's store, so on its handle these change nothing.
    void SetDimensions(const Dimension& width, const Dimension& length);
    void SetDisplayUnits(const ValueId& units);
    void SetOverrideDisplayString(const CXString& text);
    void SetMsId(int msId);
    void SetMsFormName(const CXString& name);
    void SetMargins(const Dimension& margin1, const Dimension& margin2, const Dimension& margin3,
                    const Dimension& margin4);
    void SetType(DataModelIds::PageSizeTypeEnum type);

    // Same entry, or both non-empty with equal value enumerators.
    bool operator==(const PageSize& other) const;
    bool operator!=(const PageSize& other) const { return !(*this == other); }
    // By value enumerator, empty handles first.
    bool operator<(const PageSize& other) const;

    // "PageSize: " and the value's dump text.
    CXString GetDumpDisplayString(bool detailed) const;
    void Dump(bool) const {}

private:
    // False for the custom-size entry, which the dictionary's setters cannot reach.
    bool IsStoredEntry() const;

    PageSizeDictionary* m_pDictionary = nullptr;
    const PageSizeDictionaryEntry* m_pEntry = nullptr;
};
