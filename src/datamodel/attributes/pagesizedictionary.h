// The data model's table of media sizes: the predefined sizes, the user's
// named custom sizes from the per-user store, sizes callers add at run time,
// and one private entry standing for "a custom size" as such. Entries are
// reached by value, dimensions, kind, Windows paper id and names; the
// dictionary's setters change an entry in place and keep every index right,
// so references and PageSize handles to an entry stay valid.
//
// A dictionary belongs to whoever builds it. Changes take the store's lock;
// look-ups take none, so a dictionary shared between threads must not be
// read while another thread changes it.
#pragma once

#include <memory>
#include <vector>

#include "datamodel/attributes/datamodelids.h"
#include "datamodel/attributes/pagesizedictionaryentry.h"
#include "datamodel/attributes/pagesizedictionaryindexes.h"
#include "datamodel/attributes/valueid.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/dimension.h"
#include "utilities/dictionary/dictionary.h"

class ProductStringLoader;

class PageSizeDictionary {
public:
    // Loads "na-letter" and "iso-a4", with fullTable every predefined size,
    // and outside the spooler the user's custom sizes. With a loader each
    // predefined entry carries the product's name for its value and the
    // localised default display string. The loader is not owned.
    PageSizeDictionary(ProductStringLoader* loader, bool fullTable);
    PageSizeDictionary(const PageSizeDictionary&) = delete;
    PageSizeDictionary& operator=(const PageSizeDictionary&) = delete;
    virtual ~PageSizeDictionary();
    virtual void Dump() const {}

    // ---- Existence; none of these throws ----
    // True for "TavikCustom" too, which no index holds.
    bool Exists(const ValueId& value) const;
    // Same sides in whole millimetres, in either order.
    bool AnyExist(const Dimension& width, const Dimension& length) const;
    bool AnyExist(DataModelIds::PageSizeTypeEnum type) const;
    // False for 0, which stands for "no paper id".
    bool AnyExist(int msId) const;
    // By display name or by Windows form name.
    bool AnyExist(const CXString& name) const;
    // By Print Schema option name.
    bool AnyExists(const CXString& optionName) const;

    // ---- Look-ups; none of these throws ----
    // The entry of the value; the custom-size entry for "TavikCustom" (built
    // on first use); the "na-letter" entry for any value without an entry.
    const PageSizeDictionaryEntry& GetPageSizeEntryRef(const ValueId& value) const;
    // Entries sharing a key come in the order they entered the index.
    std::vector<const PageSizeDictionaryEntry*> GetPageSizeEntryRefs(const Dimension& width,
                                                                     const Dimension& length) const;
    std::vector<const PageSizeDictionaryEntry*> GetPageSizeEntryRefs(DataModelIds::PageSizeTypeEnum type) const;
    // Empty for 0.
    std::vector<const PageSizeDictionaryEntry*> GetPageSizeEntryRefs(int msId) const;
    // The display-name matches, then the form-name matches (an entry matching
    // both is listed twice).
    std::vector<const PageSizeDictionaryEntry*> GetPageSizeEntryRefs(const CXString& name) const;
    std::vector<const PageSizeDictionaryEntry*> GetPageSizeOptionEntryRefs(const CXString& optionName) const;

    // ---- Margins ----
    // A margin equal to this value (1 micrometre) reads as the default margin.
    const Dimension& GetInitialMarginValue() const { return m_initialMarginValue; }
    void GetDefaultMargins(Dimension& margin1, Dimension& margin2, Dimension& margin3, Dimension& margin4) const;
    void SetDefaultMargins(const Dimension& margin1, const Dimension& margin2, const Dimension& margin3,
                           const Dimension& margin4);

    // ---- Changing entries ----
    // Each finds the stored entry by the value of the one passed, changes that
    // one field of it in place, re-indexes it (it then follows the entries
    // already under its new keys) and returns it. An entry whose value the
    // store does not hold (the custom-size entry among them) throws
    // ExceptionUnknownKeyRequest and nothing changes.
    const PageSizeDictionaryEntry& SetDimensions(const PageSizeDictionaryEntry& entry, const Dimension& width,
                                                 const Dimension& length);
    const PageSizeDictionaryEntry& SetDisplayUnits(const PageSizeDictionaryEntry& entry, const ValueId& units);
    const PageSizeDictionaryEntry& SetOverrideDisplayString(const PageSizeDictionaryEntry& entry,
                                                            const CXString& text);
    const PageSizeDictionaryEntry& SetMsId(const PageSizeDictionaryEntry& entry, int msId);
    const PageSizeDictionaryEntry& SetMsFormName(const PageSizeDictionaryEntry& entry, const CXString& name);
    const PageSizeDictionaryEntry& SetPageSizeType(const PageSizeDictionaryEntry& entry,
                                                   DataModelIds::PageSizeTypeEnum type);
    // Margins are no index key: the stored entry is rewritten without re-indexing.
    const PageSizeDictionaryEntry& SetMargins(const PageSizeDictionaryEntry& entry, const Dimension& margin1,
                                              const Dimension& margin2, const Dimension& margin3,
                                              const Dimension& margin4);
    // The store's replace: the replacement must keep the stored entry's value
    // or take one no other entry has (ExceptionDuplicateDictionaryIndexEntry,
    // nothing changed).
    const PageSizeDictionaryEntry& ReplaceEntry(const PageSizeDictionaryEntry& storedEntry,
                                                PageSizeDictionaryEntry& replacement);

    // ---- Adding entries ----
    // Stores a copy. A value already present throws
    // ExceptionDuplicateDictionaryIndexEntry and nothing changes.
    const PageSizeDictionaryEntry& AddNewEntry(const PageSizeDictionaryEntry& entry);
    // A size of a non-custom kind whose sides match a non-custom entry is
    // merged into that entry: its display name, form name and MS id are set
    // where given. Otherwise a new entry is made under a fresh media-size
    // value named after displayName (else msFormName, else the "Custom Size"
    // text), numbered " 2", " 3"... as needed to find a value not yet used.
    const PageSizeDictionaryEntry& AddNewEntry(const Dimension& width, const Dimension& length,
                                               const ValueId& displayUnits, DataModelIds::PageSizeTypeEnum type,
                                               const CXString& displayName, int msId, const CXString& msFormName);
    // Adds a named custom size under the value "custom_size[<name>]"; false
    // when this dictionary has that value already.
    bool AddCustomSize(CXString name, const Dimension& width, const Dimension& length,
                       DataModelIds::tagValueEnum displayUnits, int msId);

    // ---- Custom sizes ----
    static CXString CreateCustomSizeValueString(const CXString& name);
    // The per-user store key of a named custom size, below "Tavik Custom
    // Paper Sizes": the name is one key whatever characters it holds.
    static CXString GetCustomSizeStoreKey(const CXString& name);
    static CXString CustomSizeNameFromStoreKeyName(const CXString& keyName);
    // Writes a named custom size to the per-user store in one transaction,
    // replacing the key of oldName (when not empty) by the key of name.
    static void StoreUserCustomSize(const CXString& oldName, const CXString& name, const Dimension& width,
                                    const Dimension& length, bool metric);
    // Removes the size's key and its form id from the store.
    static void DeleteUserCustomSize(const CXString& name);
    // Forgets the form id of the name, so that the next GetCustomSizeMsId gives a new one.
    static void ForgetCustomSizeMsId(const CXString& name);
    // The user's Windows form id for the named custom size, 10000 or more;
    // given on the first call for a name and fixed from then on. Allocation
    // is one store transaction, so processes allocating at once never share
    // an id. Throws ExceptionRegistryRequest when the store fails.
    static int GetCustomSizeMsId(const CXString& name);
    static bool IsReservedCustomSizeName(const CXString& name);
    // Resets the custom-size entry to Letter (inches) or A4 (any other
    // units). The entry is rewritten in place, so references and handles to
    // it stay valid.
    void DefaultCustomSizeUnitsChanged(const ValueId& displayUnits);

private:
    // One row of the predefined table.
    void AddEntry(const ValueId& value, const int& width, const int& length, const ValueId& displayUnits,
                  DataModelIds::PageSizeTypeEnum type, const CXString& adobeName, const CXString& msOptionName,
                  bool predefinedMsOptionName, const int& msId);
    void LoadUserCustomSizes();
    // Every predefined entry as a dictionary without a loader makes it.
    static const std::vector<PageSizeDictionaryEntry>& PredefinedEntriesWithoutLoader();
    PageSizeDictionaryEntry MakeCustomSizeEntry(const ValueId& displayUnits) const;
    void SetCustomSizeEntry(const ValueId& displayUnits) const;
    PageSizeDictionaryEntry& GetCustomPageSizeDictionaryEntryRef() const;

    // Made on first use and filled from the entries present.
    PageSizeMsIdIndex& GetPageSizeMsIdIndex() const;
    PageSizeMsFormNameIndex& GetPageSizeMsFormNameIndex() const;
    PageSizeTavikNameIndex& GetPageSizeTavikNameIndex() const;
    PageSizeOptionNameIndex& GetPageSizeOptionNameIndex() const;
    template <class Index>
    Index& GetLazyIndex(Index*& index) const;
    // Finds the stored entry by the value of the one passed and applies the
    // change to it, re-indexing it unless only non-key fields change.
    template <class Change>
    const PageSizeDictionaryEntry& ChangeStoredEntry(const PageSizeDictionaryEntry& entry, bool reindex,
                                                     const Change& change);

    // Lazy indexes are added to the store from const look-ups.
    mutable Dictionary<PageSizeDictionaryEntry> m_dictionary;
    ProductStringLoader* m_pProductStringLoader;
    PageSizeValueEnumIndex* m_pValueEnumIndex = nullptr;  // the indexes are owned by m_dictionary
    PageSizeDimensionIndex* m_pDimensionIndex = nullptr;
    PageSizeTypeIndex* m_pTypeIndex = nullptr;
    mutable PageSizeMsIdIndex* m_pMsIdIndex = nullptr;
    mutable PageSizeMsFormNameIndex* m_pMsFormNameIndex = nullptr;
    mutable PageSizeOptionNameIndex* m_pOptionNameIndex = nullptr;
    mutable PageSizeTavikNameIndex* m_pTavikNameIndex = nullptr;
    Dimension m_initialMarginValue;
    Dimension m_defaultMargin1;
    Dimension m_defaultMargin2;
    Dimension m_defaultMargin3;
    Dimension m_defaultMargin4;
    // Outside the store and its indexes; built on first use.
    mutable std::unique_ptr<PageSizeDictionaryEntry> m_pCustomSizeEntry;
};
