/*
 * Builds and maintains the set of page sizes, found by value, sides, type, id or name through
 * indexes over one store of entries. Construction loads the built-in rows first and then, outside
 * the spooler, the user's custom sizes from the user store. Later changes go through
 * ChangeStoredEntry or ReplaceEntry, which keep the indexes in step with the entries. The
 * custom-size entry is kept apart from the store: it is made on first use and is reached by its
 * value alone. Saving or deleting a user's custom size writes to the user store and leaves the
 * loaded entries as they are.
 */
#include "datamodel/attributes/pagesizedictionary.h"

#include <cstdint>
#include <utility>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/pagesizetablerow.h"
#include "datamodel/tables/builtintables.h"
#include "toolbelt/criticalresource.h"
#include "toolbelt/driverloadedcontext.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/productstringloader.h"
#include "toolbelt/textresourceloader.h"
#include "toolbelt/user.h"

namespace {

constexpr DataModelIds::tagValueEnum kNaLetter = static_cast<DataModelIds::tagValueEnum>(6430);
constexpr DataModelIds::tagValueEnum kTavikCustom = static_cast<DataModelIds::tagValueEnum>(6730);
constexpr DataModelIds::tagValueEnum kUnitsMillimetresValue = static_cast<DataModelIds::tagValueEnum>(7491);
constexpr DataModelIds::tagValueEnum kUnitsInchesValue = static_cast<DataModelIds::tagValueEnum>(7492);
constexpr DataModelIds::tagFeatureEnum kMediaSizeFeature = static_cast<DataModelIds::tagFeatureEnum>(168);

// Letter is 8.5 by 11 inches; at 25400 micrometres an inch this gives 215900 by 279400. These
// sides and those of A4 are the starting sides of the custom-size entry.
constexpr int kLetterWidth = 215900;  // micrometres
constexpr int kLetterLength = 279400;
constexpr int kA4Width = 210000;
constexpr int kA4Length = 297000;

constexpr std::uint32_t kUnnamedSizeResource = 713;

const char* const kUserStore = "PrinterDriver";
const char* const kCustomPaperSizesKey = "Tavik Custom Paper Sizes";
// A thousandth of a millimetre is a micrometre, so stored numbers become Dimension values without
// scaling.
const char* const kWidthValue = "WidthInThousandthsOfAMillimeter";
const char* const kLengthValue = "LengthInThousandthsOfAMillimeter";
const char* const kIsMetricValue = "IsMetricUnits";
const char* const kGeneratedFormIdsKey = "Generated Custom Form Ids";
const char* const kNextFormIdValue = "Next Custom Form Id";
// The lowest id handed out to a custom size. A smaller stored number, including the 0 read for a
// missing value, counts as no id.
constexpr std::int32_t kFirstGeneratedFormId = 10000;

Dimension Micrometres(int value) { return Dimension(static_cast<double>(value), DU_MICROMETRES); }

// AddNewEntry never merges into a size of these kinds and never merges one of them into another
// size, so each keeps an entry of its own even when its sides match a predefined size.
bool IsCustomKind(DataModelIds::PageSizeTypeEnum type)
{
    return type == DataModelIds::PAGE_SIZE_TYPE_TAVIK_CUSTOM || type == DataModelIds::PAGE_SIZE_TYPE_MS_CUSTOM ||
           type == DataModelIds::PAGE_SIZE_TYPE_TRANSIENT;
}

// Entries under a key of a duplicate index, or none.
template <class Index, class Key>
std::vector<const PageSizeDictionaryEntry*> EntriesUnder(const Index& index, const Key& key)
{
    if (!index.ContainsKey(key)) {
        return {};
    }
    return index.GetEntryRefs(key);
}

}  // namespace

PageSizeDictionary::PageSizeDictionary(ProductStringLoader* loader, bool fullTable)
    : m_pProductStringLoader(loader),
      m_initialMarginValue(1.0, DU_MICROMETRES),
      m_defaultMargin1(1.0, DU_MICROMETRES),
      m_defaultMargin2(1.0, DU_MICROMETRES),
      m_defaultMargin3(1.0, DU_MICROMETRES),
      m_defaultMargin4(1.0, DU_MICROMETRES)
{
    // These three indexes exist before the first entry is added. The value index must be there
    // from the start, since look-ups, changes and the duplicate checks of new sizes all depend on
    // it; the indexes by id and by name are added when first asked for.
    m_pValueEnumIndex = m_dictionary.AddIndex(std::make_unique<PageSizeValueEnumIndex>());
    m_pDimensionIndex = m_dictionary.AddIndex(std::make_unique<PageSizeDimensionIndex>());
    m_pTypeIndex = m_dictionary.AddIndex(std::make_unique<PageSizeTypeIndex>());

    // Without the full table only the leading rows are loaded. The Letter row has to be among
    // them, because GetPageSizeEntryRef falls back to it.
    const std::size_t rows = fullTable ? BuiltinTables::kPageSizeRecordCount : kAlwaysLoadedPageSizeRows;
    if (loader == nullptr) {
        // Without a loader the predefined entries are those of every such
        // dictionary: copies of the ones made once a process.
        const std::vector<PageSizeDictionaryEntry>& predefined = PredefinedEntriesWithoutLoader();
        for (std::size_t i = 0; i < rows; ++i) {
            m_dictionary.AddEntry(std::make_unique<PageSizeDictionaryEntry>(predefined[i]));
        }
    } else {
        for (std::size_t i = 0; i < rows; ++i) {
            const BuiltinTables::PageSizeRecord& row = BuiltinTables::kPageSizeRecords[i];
            AddEntry(ValueId(static_cast<DataModelIds::tagValueEnum>(row.value)), row.width, row.length,
                     ValueId(static_cast<DataModelIds::tagValueEnum>(row.displayUnits)),
                     static_cast<DataModelIds::PageSizeTypeEnum>(row.type), BuiltinTables::StringAt(row.adobeName),
                     BuiltinTables::StringAt(row.msOptionName), row.predefinedMsOptionName != 0, row.msId);
        }
    }

    // Runs after the built-in rows are in, so that AddCustomSize can refuse a custom size whose
    // value is already taken.
    if (!DriverLoadedContext::IsSpoolerContext()) {
        LoadUserCustomSizes();
    }
}

PageSizeDictionary::~PageSizeDictionary() = default;

const std::vector<PageSizeDictionaryEntry>& PageSizeDictionary::PredefinedEntriesWithoutLoader()
{
    // The rows and the margin value alone make them (the display strings
    // of the table's inches and millimetres follow no setting), so they are
    // the same for every dictionary of the process; never changed once made.
    static const std::vector<PageSizeDictionaryEntry> entries = [] {
        // Must equal the initial margin value set in the constructor. PageSize::GetMargins
        // compares against that value to recognise an unset margin; with another number here, the
        // copied entries would never pick up the default margins.
        const Dimension margin(1.0, DU_MICROMETRES);
        std::vector<PageSizeDictionaryEntry> made;
        made.reserve(BuiltinTables::kPageSizeRecordCount);
        for (std::uint32_t i = 0; i < BuiltinTables::kPageSizeRecordCount; ++i) {
            const BuiltinTables::PageSizeRecord& row = BuiltinTables::kPageSizeRecords[i];
            made.emplace_back(ValueId(static_cast<DataModelIds::tagValueEnum>(row.value)), Micrometres(row.width),
                              Micrometres(row.length),
                              ValueId(static_cast<DataModelIds::tagValueEnum>(row.displayUnits)), CXString(),
                              row.msId, CXString(), margin, margin, margin, margin,
                              static_cast<DataModelIds::PageSizeTypeEnum>(row.type),
                              CXString(BuiltinTables::StringAt(row.adobeName)),
                              CXString(BuiltinTables::StringAt(row.msOptionName)), row.predefinedMsOptionName != 0,
                              false);
        }
        return made;
    }();
    return entries;
}

void PageSizeDictionary::AddEntry(const ValueId& value, const int& width, const int& length,
                                  const ValueId& displayUnits, DataModelIds::PageSizeTypeEnum type,
                                  const CXString& adobeName, const CXString& msOptionName,
                                  bool predefinedMsOptionName, const int& msId)
{
    // Without a loader the override stays empty, and PageSize::GetDisplayString moves on to the
    // form name or the default text.
    const CXString overrideDisplayString = m_pProductStringLoader != nullptr
                                               ? m_pProductStringLoader->GetStringForValue(value.GetValueEnum())
                                               : CXString();
    m_dictionary.AddEntry(std::make_unique<PageSizeDictionaryEntry>(
        value, Micrometres(width), Micrometres(length), displayUnits, overrideDisplayString, msId, CXString(),
        m_initialMarginValue, m_initialMarginValue, m_initialMarginValue, m_initialMarginValue, type, adobeName,
        msOptionName, predefinedMsOptionName, m_pProductStringLoader != nullptr));
}

// ---- Existence ----

bool PageSizeDictionary::Exists(const ValueId& value) const
{
    // The custom-size value is answered without the index, because its entry is not in the store
    // and may not have been made yet.
    return value.GetValueEnum() == kTavikCustom || m_pValueEnumIndex->FindEntry(value.GetValueEnum()) != nullptr;
}

bool PageSizeDictionary::AnyExist(const Dimension& width, const Dimension& length) const
{
    return m_pDimensionIndex->ContainsKey(PageSizeDimensionIndex::GetDimensionKey(width, length));
}

bool PageSizeDictionary::AnyExist(DataModelIds::PageSizeTypeEnum type) const
{
    return m_pTypeIndex->ContainsKey(static_cast<int>(type));
}

// An id of 0 means that the size has none. Without this test, a query for 0 could match the
// entries that carry no id.
bool PageSizeDictionary::AnyExist(int msId) const { return msId != 0 && GetPageSizeMsIdIndex().ContainsKey(msId); }

// A name may be known either as the size's own name or as its form name; the second index is asked
// only if the first does not have it.
bool PageSizeDictionary::AnyExist(const CXString& name) const
{
    return GetPageSizeTavikNameIndex().ContainsKey(name) || GetPageSizeMsFormNameIndex().ContainsKey(name);
}

bool PageSizeDictionary::AnyExists(const CXString& optionName) const
{
    return GetPageSizeOptionNameIndex().ContainsKey(optionName);
}

// ---- Look-ups ----

const PageSizeDictionaryEntry& PageSizeDictionary::GetPageSizeEntryRef(const ValueId& value) const
{
    try {
        if (value.GetValueEnum() == kTavikCustom) {
            return GetCustomPageSizeDictionaryEntryRef();
        }
        if (const PageSizeDictionaryEntry* entry = m_pValueEnumIndex->FindEntry(value.GetValueEnum())) {
            return *entry;
        }
    } catch (const TavikException&) {
        // Any size the dictionary cannot give reads as Letter.
    }
    // Outside the try block, so a failure to find Letter itself reaches the caller.
    return m_pValueEnumIndex->GetEntryRef(kNaLetter);
}

std::vector<const PageSizeDictionaryEntry*> PageSizeDictionary::GetPageSizeEntryRefs(const Dimension& width,
                                                                                     const Dimension& length) const
{
    return EntriesUnder(*m_pDimensionIndex, PageSizeDimensionIndex::GetDimensionKey(width, length));
}

std::vector<const PageSizeDictionaryEntry*> PageSizeDictionary::GetPageSizeEntryRefs(
    DataModelIds::PageSizeTypeEnum type) const
{
    return EntriesUnder(*m_pTypeIndex, static_cast<int>(type));
}

std::vector<const PageSizeDictionaryEntry*> PageSizeDictionary::GetPageSizeEntryRefs(int msId) const
{
    if (msId == 0) {
        return {};
    }
    return EntriesUnder(GetPageSizeMsIdIndex(), msId);
}

std::vector<const PageSizeDictionaryEntry*> PageSizeDictionary::GetPageSizeEntryRefs(const CXString& name) const
{
    // Matches by own name come first, then those by form name. The lists are joined without
    // removing duplicates, so an entry that both indexes hold under this name appears twice.
    std::vector<const PageSizeDictionaryEntry*> entries = EntriesUnder(GetPageSizeTavikNameIndex(), name);
    const std::vector<const PageSizeDictionaryEntry*> byFormName = EntriesUnder(GetPageSizeMsFormNameIndex(), name);
    entries.insert(entries.end(), byFormName.begin(), byFormName.end());
    return entries;
}

std::vector<const PageSizeDictionaryEntry*> PageSizeDictionary::GetPageSizeOptionEntryRefs(
    const CXString& optionName) const
{
    return EntriesUnder(GetPageSizeOptionNameIndex(), optionName);
}

// ---- Lazy indexes ----

template <class Index>
Index& PageSizeDictionary::GetLazyIndex(Index*& index) const
{
    // The lock covers both the test and the creation, so two threads asking at once cannot each
    // add an index. AddIndex is called at most once for each of these pointers as long as it
    // succeeds.
    OwnedCriticalResource lock(m_dictionary.GetLock());
    if (index == nullptr) {
        index = m_dictionary.AddIndex(std::make_unique<Index>());
    }
    return *index;
}

PageSizeMsIdIndex& PageSizeDictionary::GetPageSizeMsIdIndex() const { return GetLazyIndex(m_pMsIdIndex); }

PageSizeMsFormNameIndex& PageSizeDictionary::GetPageSizeMsFormNameIndex() const
{
    return GetLazyIndex(m_pMsFormNameIndex);
}

PageSizeTavikNameIndex& PageSizeDictionary::GetPageSizeTavikNameIndex() const
{
    return GetLazyIndex(m_pTavikNameIndex);
}

PageSizeOptionNameIndex& PageSizeDictionary::GetPageSizeOptionNameIndex() const
{
    return GetLazyIndex(m_pOptionNameIndex);
}

// ---- Margins ----

void PageSizeDictionary::GetDefaultMargins(Dimension& margin1, Dimension& margin2, Dimension& margin3,
                                           Dimension& margin4) const
{
    margin1 = m_defaultMargin1;
    margin2 = m_defaultMargin2;
    margin3 = m_defaultMargin3;
    margin4 = m_defaultMargin4;
}

// Entries are not rewritten. Their unset margins still hold the initial value, so the new defaults
// take effect the next time a PageSize reads them.
void PageSizeDictionary::SetDefaultMargins(const Dimension& margin1, const Dimension& margin2,
                                           const Dimension& margin3, const Dimension& margin4)
{
    m_defaultMargin1 = margin1;
    m_defaultMargin2 = margin2;
    m_defaultMargin3 = margin3;
    m_defaultMargin4 = margin4;
}

// ---- Changing entries ----

// The change is made on a copy of the stored entry, not of the one passed,
// so a caller's stale copy cannot bring back fields changed since.
template <class Change>
const PageSizeDictionaryEntry& PageSizeDictionary::ChangeStoredEntry(const PageSizeDictionaryEntry& entry,
                                                                     bool reindex, const Change& change)
{
    // Held from reading the stored entry until the result is written back, so that two setters
    // changing different fields at the same time cannot undo each other's work.
    OwnedCriticalResource lock(m_dictionary.GetLock());
    // Found by value enumerator alone; the other fields of the passed entry are ignored. The value
    // must be in the store, which is why PageSize does not call the setters for the custom-size
    // entry.
    PageSizeDictionaryEntry& stored = m_pValueEnumIndex->GetNonConstEntryRef(entry.GetValueId().GetValueEnum());
    PageSizeDictionaryEntry changed(stored);
    change(changed);
    // Writing in place is right only for fields that no index uses as a key. A setter for a key
    // field must ask for re-indexing, or the entry would still be found under its old key and not
    // under the new one.
    if (!reindex) {
        stored = changed;
        return stored;
    }
    return *m_dictionary.ReplaceEntry(stored, changed);
}

const PageSizeDictionaryEntry& PageSizeDictionary::SetDimensions(const PageSizeDictionaryEntry& entry,
                                                                 const Dimension& width, const Dimension& length)
{
    return ChangeStoredEntry(entry, true, [&](PageSizeDictionaryEntry& e) { e.SetDimensions(width, length); });
}

const PageSizeDictionaryEntry& PageSizeDictionary::SetDisplayUnits(const PageSizeDictionaryEntry& entry,
                                                                   const ValueId& units)
{
    return ChangeStoredEntry(entry, true, [&](PageSizeDictionaryEntry& e) { e.SetDisplayUnits(units); });
}

const PageSizeDictionaryEntry& PageSizeDictionary::SetOverrideDisplayString(const PageSizeDictionaryEntry& entry,
                                                                            const CXString& text)
{
    return ChangeStoredEntry(entry, true, [&](PageSizeDictionaryEntry& e) { e.SetOverrideDisplayString(text); });
}

const PageSizeDictionaryEntry& PageSizeDictionary::SetMsId(const PageSizeDictionaryEntry& entry, int msId)
{
    return ChangeStoredEntry(entry, true, [&](PageSizeDictionaryEntry& e) { e.SetMsId(msId); });
}

const PageSizeDictionaryEntry& PageSizeDictionary::SetMsFormName(const PageSizeDictionaryEntry& entry,
                                                                 const CXString& name)
{
    return ChangeStoredEntry(entry, true, [&](PageSizeDictionaryEntry& e) { e.SetMsFormName(name); });
}

const PageSizeDictionaryEntry& PageSizeDictionary::SetPageSizeType(const PageSizeDictionaryEntry& entry,
                                                                   DataModelIds::PageSizeTypeEnum type)
{
    return ChangeStoredEntry(entry, true, [&](PageSizeDictionaryEntry& e) { e.SetType(type); });
}

// Margins are no index key, so the stored entry is rewritten without re-indexing.
const PageSizeDictionaryEntry& PageSizeDictionary::SetMargins(const PageSizeDictionaryEntry& entry,
                                                              const Dimension& margin1, const Dimension& margin2,
                                                              const Dimension& margin3, const Dimension& margin4)
{
    return ChangeStoredEntry(entry, false, [&](PageSizeDictionaryEntry& e) {
        e.SetMargins(margin1, margin2, margin3, margin4);
    });
}

// The replacement is taken whole, without the field-by-field care of ChangeStoredEntry. Build it
// from a current copy of the stored entry, as AddNewEntry does, or it will bring back older field
// values.
const PageSizeDictionaryEntry& PageSizeDictionary::ReplaceEntry(const PageSizeDictionaryEntry& storedEntry,
                                                                PageSizeDictionaryEntry& replacement)
{
    return *m_dictionary.ReplaceEntry(storedEntry, replacement);
}

// ---- Adding entries ----

const PageSizeDictionaryEntry& PageSizeDictionary::AddNewEntry(const PageSizeDictionaryEntry& entry)
{
    // Copied before the lock is taken, so the lock covers only the insertion. No check for an
    // existing value is made here; AddCustomSize does that before it calls.
    auto copy = std::make_unique<PageSizeDictionaryEntry>(entry);
    OwnedCriticalResource lock(m_dictionary.GetLock());
    return *m_dictionary.AddEntry(std::move(copy));
}

const PageSizeDictionaryEntry& PageSizeDictionary::AddNewEntry(const Dimension& width, const Dimension& length,
                                                               const ValueId& displayUnits,
                                                               DataModelIds::PageSizeTypeEnum type,
                                                               const CXString& displayName, int msId,
                                                               const CXString& msFormName)
{
    // A size of an ordinary kind with sides already known does not become a second entry: the
    // first non-custom entry with those sides takes the new names and id. For example, adding
    // 210000 by 297000 micrometres with a form name, where A4 is loaded, gives A4 that form name
    // and returns A4's entry, with its old type and units.
    if (!IsCustomKind(type)) {
        for (const PageSizeDictionaryEntry* existing : GetPageSizeEntryRefs(width, length)) {
            if (IsCustomKind(existing->GetType())) {
                continue;
            }
            // The existing size keeps its kind, sides and units; it only
            // learns the names and id it is also known by.
            PageSizeDictionaryEntry merged(*existing);
            // Empty texts and an id of 0 mean that the caller has nothing to tell, so what the
            // entry already knows is kept.
            if (!displayName.IsEmpty()) {
                merged.SetOverrideDisplayString(displayName);
            }
            if (!msFormName.IsEmpty()) {
                merged.SetMsFormName(msFormName);
            }
            if (msId != 0) {
                merged.SetMsId(msId);
            }
            return ReplaceEntry(*existing, merged);
        }
    }

    // The display name is preferred for making the value, then the form name. The resource text is
    // loaded only when both are empty.
    const CXString name = !displayName.IsEmpty() ? displayName : msFormName;
    const CXString unnamed = name.IsEmpty() ? TextResourceLoader::LoadStringW(kUnnamedSizeResource) : CXString();
    const FeatureId mediaSize(kMediaSizeFeature);
    ValueId value;
    // Looks for a name whose value is still free. A size called Label tries "Label", then "Label
    // 2", then "Label 3"; an unnamed one takes the resource text and is numbered from 1. The loop
    // has no upper limit and ends only at a value that no entry uses.
    for (int i = 1;; ++i) {
        CXString candidate;
        if (name.IsEmpty()) {
            candidate.Format("%s %d", unnamed, i);
        } else if (i == 1) {
            candidate = name;
        } else {
            candidate.Format("%s %d", name, i);
        }
        value = ValueId::GetValueIdForStringValueHelper(mediaSize, candidate, nullptr);
        // The custom-size value has to be excluded by hand, as the index does not know that it is
        // taken.
        if (value.GetValueEnum() != kTavikCustom && m_pValueEnumIndex->FindEntry(value.GetValueEnum()) == nullptr) {
            break;
        }
    }

    return *m_dictionary.AddEntry(std::make_unique<PageSizeDictionaryEntry>(
        value, width, length, displayUnits, displayName, msId, msFormName, m_initialMarginValue,
        m_initialMarginValue, m_initialMarginValue, m_initialMarginValue, type, CXString(), CXString(), false, true));
}

// Unlike AddNewEntry with separate fields, this never merges with a size of equal sides and never
// numbers a name: a value already in use makes it return false and leaves the dictionary
// unchanged. The bare name becomes the display text, while the value is made from the wrapped
// form, so a custom size named like a built-in one does not share its text.
bool PageSizeDictionary::AddCustomSize(CXString name, const Dimension& width, const Dimension& length,
                                       DataModelIds::tagValueEnum displayUnits, int msId)
{
    if (IsReservedCustomSizeName(name)) {
        return false;
    }
    const ValueId value = ValueId::GetValueIdForStringValueHelper(FeatureId(kMediaSizeFeature),
                                                                  CreateCustomSizeValueString(name), nullptr);
    if (value.GetValueEnum() == kTavikCustom || m_pValueEnumIndex->FindEntry(value.GetValueEnum()) != nullptr) {
        return false;
    }
    AddNewEntry(PageSizeDictionaryEntry(value, width, length, ValueId(displayUnits), name, msId, CXString(),
                                        m_initialMarginValue, m_initialMarginValue, m_initialMarginValue,
                                        m_initialMarginValue, DataModelIds::PAGE_SIZE_TYPE_TAVIK_CUSTOM, CXString(),
                                        CXString(), false, true));
    return true;
}

// ---- Custom sizes ----

// The form ids share one store key with their counter, whose value name the
// store compares without regard to case: no custom size may take that name.
bool PageSizeDictionary::IsReservedCustomSizeName(const CXString& name)
{
    return name.CompareNoCase(kNextFormIdValue) == 0;
}

// A key name cannot hold the path separator: it and the escape character
// travel as "%5C" and "%25", so that any name is stored as one key and read
// back exactly.
CXString PageSizeDictionary::GetCustomSizeStoreKey(const CXString& name)
{
    std::u16string escaped;
    // Each character is looked at once, so a percent sign written by the escaping is not escaped
    // again. The name "A\B 50%" becomes "A%5CB 50%25". Only the name is escaped; the separator
    // added below must remain a real one.
    for (char16_t c : name.Str()) {
        if (c == u'%') {
            escaped += u"%25";
        } else if (c == u'\\') {
            escaped += u"%5C";
        } else {
            escaped += c;
        }
    }
    return CXString(kCustomPaperSizesKey) + CXString("\\") + CXString(escaped);
}

CXString PageSizeDictionary::CustomSizeNameFromStoreKeyName(const CXString& keyName)
{
    const std::u16string& text = keyName.Str();
    std::u16string name;
    // Decodes from left to right in one pass and skips what it has consumed, so "%255C" gives
    // "%5C" and not a backslash. A percent sign that starts neither sequence is kept, as in a key
    // named "50%"; at the end of the text the comparison sees fewer than three characters and
    // simply does not match.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'%' && text.compare(i, 3, u"%25") == 0) {
            name += u'%';
            i += 2;
        } else if (text[i] == u'%' && (text.compare(i, 3, u"%5C") == 0 || text.compare(i, 3, u"%5c") == 0)) {
            name += u'\\';
            i += 2;
        } else {
            name += text[i];
        }
    }
    return CXString(name);
}

void PageSizeDictionary::StoreUserCustomSize(const CXString& oldName, const CXString& name, const Dimension& width,
                                             const Dimension& length, bool metric)
{
    // An empty old name means a new size, with nothing to remove.
    User store(kUserStore);
    const auto micrometres = [](const Dimension& d) { return d.GetValue(DU_MICROMETRES).GetIntValue(0.499999); };
    store.RunAtomically([&] {
        if (!oldName.IsEmpty()) {
            // The old key goes before the new one is written. When a size is saved under an
            // unchanged name, the reverse order would delete the values just stored. Both steps
            // share one transaction, so a rename is not left half done.
            store.DeleteUserKey(GetCustomSizeStoreKey(oldName));
        }
        const CXString key = GetCustomSizeStoreKey(name);
        store.StoreUserDataLongInRegistry(key, kWidthValue, micrometres(width));
        store.StoreUserDataLongInRegistry(key, kLengthValue, micrometres(length));
        store.StoreUserDataBooleanInRegistry(key, kIsMetricValue, metric);
    });
}

void PageSizeDictionary::DeleteUserCustomSize(const CXString& name)
{
    // An empty name would be the parent of every custom size.
    if (name.IsEmpty()) {
        return;
    }
    User store(kUserStore);
    store.RunAtomically([&] {
        // The size and its generated id are removed together, so a later size of the same name
        // starts without the old id.
        store.DeleteUserKey(GetCustomSizeStoreKey(name));
        ForgetCustomSizeMsId(name);
    });
}

void PageSizeDictionary::ForgetCustomSizeMsId(const CXString& name)
{
    // The counter shares the key and is never a size's id.
    if (!name.IsEmpty() && !IsReservedCustomSizeName(name)) {
        User(kUserStore).DeleteUserValue(kGeneratedFormIdsKey, name);
    }
}

// The wrapped text identifies a custom size as a value: "Label" becomes "custom_size[Label]".
// AddCustomSize looks up the value under this text, so changing the format changes which value a
// saved name leads to.
CXString PageSizeDictionary::CreateCustomSizeValueString(const CXString& name)
{
    return CXString("custom_size[") + name + CXString("]");
}

int PageSizeDictionary::GetCustomSizeMsId(const CXString& name)
{
    if (IsReservedCustomSizeName(name)) {
        // Its id would be the counter itself, and the next name would get the same id.
        ThrowTavikException<ExceptionInvalidArgument>("datamodel/attributes/pagesizedictionary", __LINE__,
                                                      "PageSizeDictionary::GetCustomSizeMsId");
    }
    User store(kUserStore);
    // The usual case is a name that already has its id, which needs one read and no transaction.
    std::int32_t id = store.GetUserDataLongFromRegistry(kGeneratedFormIdsKey, name, 0);
    if (id >= kFirstGeneratedFormId) {
        return id;
    }
    // Read again and allocate inside one transaction: another process may
    // have given this name an id, or taken the next one, meanwhile.
    store.RunAtomically([&] {
        id = store.GetUserDataLongFromRegistry(kGeneratedFormIdsKey, name, 0);
        if (id >= kFirstGeneratedFormId) {
            return;
        }
        // In an empty store the counter reads 0, so the first name gets 10000 and the counter
        // becomes 10001, which is what the next name gets. A counter below the first id is treated
        // like a missing one.
        const std::int32_t next = store.GetUserDataLongFromRegistry(kGeneratedFormIdsKey, kNextFormIdValue, 0);
        id = next < kFirstGeneratedFormId ? kFirstGeneratedFormId : next;
        store.StoreUserDataLongInRegistry(kGeneratedFormIdsKey, name, id);
        // The counter stops at the largest 32-bit number, since adding 1 to it would overflow.
        store.StoreUserDataLongInRegistry(kGeneratedFormIdsKey, kNextFormIdValue, id < INT32_MAX ? id + 1 : id);
    });
    return id;
}

void PageSizeDictionary::LoadUserCustomSizes()
{
    // The store never stops a dictionary from being built: a store that
    // cannot be read gives no custom sizes, a size that cannot be read is
    // left out.
    try {
        User store(kUserStore);
        std::vector<CXString> names;
        store.EnumUserKeyNames(kCustomPaperSizesKey, names);
        for (const CXString& name : names) {
            try {
                // The enumerated name is already escaped and is used as it is. Passing it to
                // GetCustomSizeStoreKey would escape it twice and turn "A%5CB" into "A%255CB", a
                // key that holds no such size. The decoded name is for the entry and for the id
                // look-up.
                const CXString path = CXString(kCustomPaperSizesKey) + CXString("\\") + name;
                const CXString sizeName = CustomSizeNameFromStoreKeyName(name);
                const Dimension width(static_cast<double>(store.GetUserDataLongFromRegistry(path, kWidthValue, 0)),
                                      DU_MICROMETRES);
                const Dimension length(static_cast<double>(store.GetUserDataLongFromRegistry(path, kLengthValue, 0)),
                                       DU_MICROMETRES);
                // A missing units flag reads as false and therefore as inches.
                const DataModelIds::tagValueEnum units =
                    store.GetUserDataBooleanFromRegistry(path, kIsMetricValue, false) ? kUnitsMillimetresValue
                                                                                      : kUnitsInchesValue;
                // Loading can also write: a size without a form id is given one here, and it is
                // kept in the user store for later runs. The result of AddCustomSize is ignored,
                // so a size whose value is already taken is skipped and the next one is tried.
                AddCustomSize(sizeName, width, length, units, GetCustomSizeMsId(sizeName));
            } catch (const TavikException&) {
            }
        }
    } catch (const TavikException&) {
    }
}

PageSizeDictionaryEntry PageSizeDictionary::MakeCustomSizeEntry(const ValueId& displayUnits) const
{
    // Inches start the entry at Letter sides, 215900 by 279400 micrometres; any other unit starts
    // it at A4, 210000 by 297000. The id is 0 and the form name empty.
    const bool inches = displayUnits.GetValueEnum() == kUnitsInchesValue;
    const CXString overrideDisplayString =
        m_pProductStringLoader != nullptr ? m_pProductStringLoader->GetStringForValue(kTavikCustom) : CXString();
    return PageSizeDictionaryEntry(ValueId(kTavikCustom), Micrometres(inches ? kLetterWidth : kA4Width),
                                   Micrometres(inches ? kLetterLength : kA4Length), displayUnits,
                                   overrideDisplayString, 0, CXString(), m_initialMarginValue, m_initialMarginValue,
                                   m_initialMarginValue, m_initialMarginValue, DataModelIds::PAGE_SIZE_TYPE_PRIVATE,
                                   CXString(), CXString(), false, true);
}

void PageSizeDictionary::SetCustomSizeEntry(const ValueId& displayUnits) const
{
    PageSizeDictionaryEntry entry = MakeCustomSizeEntry(displayUnits);
    if (m_pCustomSizeEntry) {
        // Rewritten in place: handles to the custom-size entry stay valid.
        *m_pCustomSizeEntry = entry;
    } else {
        m_pCustomSizeEntry = std::make_unique<PageSizeDictionaryEntry>(std::move(entry));
    }
}

// Changes more than the units: the entry is made anew, so its sides switch between Letter and A4
// as well. If no entry exists yet, this call makes it, and the operating system's preference is
// then not asked.
void PageSizeDictionary::DefaultCustomSizeUnitsChanged(const ValueId& displayUnits)
{
    SetCustomSizeEntry(displayUnits);
}

PageSizeDictionaryEntry& PageSizeDictionary::GetCustomPageSizeDictionaryEntryRef() const
{
    // Made on first use, with the units that suit the system's usual paper sizes. Later calls
    // return the same object, which SetCustomSizeEntry may have rewritten in the meantime.
    if (!m_pCustomSizeEntry) {
        SetCustomSizeEntry(
            ValueId(OperatingSystem::UseEnglishPaperSizes() ? kUnitsInchesValue : kUnitsMillimetresValue));
    }
    return *m_pCustomSizeEntry;
}
