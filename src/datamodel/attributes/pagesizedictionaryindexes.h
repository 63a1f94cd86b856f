// The seven indexes of a PageSizeDictionary. Each gives one key per entry.
#pragma once

#include "datamodel/attributes/datamodelids.h"
#include "datamodel/attributes/pagesizedictionaryentry.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/dimension.h"
#include "utilities/dictionary/cxstringhashtraits.h"
#include "utilities/dictionary/dictionaryindexwithduplicate.h"
#include "utilities/dictionary/dictionaryindexwithunique.h"
#include "utilities/dictionary/integerhashtraits.h"

// The primary index: by the value's enumerator. It owns the entries.
class PageSizeValueEnumIndex final
    : public DictionaryIndexWithUnique<DataModelIds::tagValueEnum, PageSizeDictionaryEntry,
                                       IntegerHashTraits<DataModelIds::tagValueEnum>> {
public:
    DataModelIds::tagValueEnum GetKey(const PageSizeDictionaryEntry& entry, unsigned keyNumber,
                                      bool& moreKeys) const override;
    CXString GetKeyAsString(const DataModelIds::tagValueEnum& key) const override;
};

// By the two sides in whole millimetres, whatever their order.
class PageSizeDimensionIndex final
    : public DictionaryIndexWithDuplicate<int, PageSizeDictionaryEntry, IntegerHashTraits<int>> {
public:
    int GetKey(const PageSizeDictionaryEntry& entry, unsigned keyNumber, bool& moreKeys) const override;
    CXString GetKeyAsString(const int& key) const override;

    // Each side rounded to a whole millimetre (x.5 down) and truncated; the
    // longer side plus one in bits 16 to 31, the shorter in bits 0 to 15.
    static int GetDimensionKey(const Dimension& a, const Dimension& b);
};

class PageSizeTypeIndex final
    : public DictionaryIndexWithDuplicate<int, PageSizeDictionaryEntry, IntegerHashTraits<int>> {
public:
    int GetKey(const PageSizeDictionaryEntry& entry, unsigned keyNumber, bool& moreKeys) const override;
    CXString GetKeyAsString(const int& key) const override;
};

class PageSizeMsIdIndex final
    : public DictionaryIndexWithDuplicate<int, PageSizeDictionaryEntry, IntegerHashTraits<int>> {
public:
    int GetKey(const PageSizeDictionaryEntry& entry, unsigned keyNumber, bool& moreKeys) const override;
    CXString GetKeyAsString(const int& key) const override;
};

class PageSizeMsFormNameIndex final
    : public DictionaryIndexWithDuplicate<CXString, PageSizeDictionaryEntry, CXStringHashTraits> {
public:
    CXString GetKey(const PageSizeDictionaryEntry& entry, unsigned keyNumber, bool& moreKeys) const override;
    CXString GetKeyAsString(const CXString& key) const override { return key; }
};

// By display name: the override display string, or the default display
// string when there is no override.
class PageSizeTavikNameIndex final
    : public DictionaryIndexWithDuplicate<CXString, PageSizeDictionaryEntry, CXStringHashTraits> {
public:
    CXString GetKey(const PageSizeDictionaryEntry& entry, unsigned keyNumber, bool& moreKeys) const override;
    CXString GetKeyAsString(const CXString& key) const override { return key; }
};

// By Print Schema PageMediaSize option name.
class PageSizeOptionNameIndex final
    : public DictionaryIndexWithDuplicate<CXString, PageSizeDictionaryEntry, CXStringHashTraits> {
public:
    CXString GetKey(const PageSizeDictionaryEntry& entry, unsigned keyNumber, bool& moreKeys) const override;
    CXString GetKeyAsString(const CXString& key) const override { return key; }
};
