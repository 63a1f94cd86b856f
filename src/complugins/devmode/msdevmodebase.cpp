/*
 * Builds one printer's feature list from the driver's capability word and uses it to translate
 * feature values. The constructor splits the word, then copies each applicable static row into the
 * list and attaches a value table to the copy. The translating helpers look up the list entry
 * first and scan its table from the top, so the first matching row wins. In them a missing entry
 * throws, while a null table marks a plain number, which passes through unchanged unless a keyword
 * is involved. The public-field reader and writer work on the DEVMODE they are given, not on the
 * stored one.
 */
#include "complugins/devmode/msdevmodebase.h"

#include <vector>

#include "complugins/compluginsexceptions.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/throwexception.h"

namespace {

constexpr const char* kMsDevmodeBaseSource = "complugins/devmode/msdevmodebase";

bool IsMsValueTableEnd(const MsDevmodeValueRow& row)
{
    return row.display == nullptr;
}

// Walks both strings in step and compares the terminators like any other character, so a prefix
// does not match: "Duplex" against "duplexnone" fails where '\0' meets 'n'. Only A to Z are
// folded, independent of the locale. Neither pointer may be null.
bool SameOptionKeyword(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        const auto lowerA = static_cast<char>(*a >= 'A' && *a <= 'Z' ? *a - 'A' + 'a' : *a);
        const auto lowerB = static_cast<char>(*b >= 'A' && *b <= 'Z' ? *b - 'A' + 'a' : *b);
        if (lowerA != lowerB) {
            return false;
        }
        if (lowerA == '\0') {
            return true;
        }
    }
}

}  // namespace

// The three classes of bits come from one reading of the driver's capability
// word: one look-up in printer data instead of one per mask.
MsDevmodeBase::MsDevmodeBase(HANDLE printer, DEVMODEW* devmode)
    : m_hPrinter(printer),
      m_pDevmode(devmode),
      m_ullPdlBits(PrintDriver::GetDriverCapability(printer, kPdlMask | kColourClassMask | kBaseDriverMask)),
      m_ullColourClass(m_ullPdlBits & kColourClassMask),
      m_ullBaseDriverBits(m_ullPdlBits & kBaseDriverMask),
      m_bPostScriptCore((m_ullBaseDriverBits & 0x6) != 0)
{
    // Until here the field holds the whole reading, from which the colour class and base driver
    // bits were taken. Members are initialised in declaration order, so those fields must stay
    // declared after this one, and the masking must come after both.
    m_ullPdlBits &= kPdlMask;
    TerminateNameFields(devmode);
    BuildFeatureList();
}

MsDevmodeBase::~MsDevmodeBase() = default;

// Overwrites the last character of each name, so later string reads stop inside the field. A null
// DEVMODE, or one whose dmSize is below the full structure, is left untouched.
void MsDevmodeBase::TerminateNameFields(DEVMODEW* devmode)
{
    if (devmode != nullptr && devmode->dmSize >= sizeof(DEVMODEW)) {
        devmode->dmDeviceName[CCHDEVICENAME - 1] = 0;
        devmode->dmFormName[CCHFORMNAME - 1] = 0;
    }
}

// The feature list is not rebuilt, as it depends on the printer and not on the DEVMODE. The
// pointer is stored without taking ownership, so the structure must outlive its use here.
void MsDevmodeBase::SetDevmode(DEVMODEW* devmode)
{
    TerminateNameFields(devmode);
    m_pDevmode = devmode;
}

// A row needs a shared PDL bit and, if it names a colour class, an exact match. Mask 0x840 applies
// to a printer with PDL bit 0x40 and class 0x800, but not to one of class 0x1000. A row without
// PDL bits never applies.
bool MsDevmodeBase::RowAppliesToPrinter(const MsDevmodeFeatureRow& row) const
{
    const std::uint64_t colour = row.driverMask & kColourClassMask;
    return (colour == 0 || colour == m_ullColourClass) && (row.driverMask & kPdlMask & m_ullPdlBits) != 0;
}

// Works on a copy of each row, because the value table depends on the printer while the static
// table is shared. The reserved size merely saves reallocations and is no limit.
void MsDevmodeBase::BuildFeatureList()
{
    m_featureList.clear();
    m_featureList.reserve(38);
    for (const MsDevmodeFeatureRow* row = GetStaticFeatureTable(); row->feature != 0; ++row) {
        if (!RowAppliesToPrinter(*row)) {
            continue;
        }
        MsDevmodeFeatureRow taken = *row;
        // Feature 8 has two possible tables, and the order of the tests decides for a printer with
        // several languages: PDL bits 0x240 take the PostScript table although the PCL 6 bit is
        // set too. The base driver bits count only when the PDL bits tested before them are
        // absent. If nothing matches, the table is null, so values pass through unmapped and
        // asking for the default throws.
        if (taken.feature == 8) {
            if ((m_ullPdlBits & kPdlPostScript) != 0) {
                taken.valueTable = MsDevmodeTables::GetResolutionTable(true);
            } else if ((m_ullPdlBits & (kPdlPcl5 | kPdlPcl6)) != 0 || (m_ullBaseDriverBits & 0x8) != 0) {
                taken.valueTable = MsDevmodeTables::GetResolutionTable(false);
            } else if ((m_ullBaseDriverBits & 0x4) != 0) {
                taken.valueTable = MsDevmodeTables::GetResolutionTable(true);
            } else {
                taken.valueTable = nullptr;
            }
        } else {
            taken.valueTable = MsDevmodeTables::GetValueTable(taken.feature, m_bPostScriptCore);
        }
        m_featureList.push_back(taken);
    }
}

// Removes every entry with this number, and does nothing if there is none. Pointers obtained from
// FindFeatureListEntry may be invalid afterwards.
void MsDevmodeBase::RemoveFeatureFromList(std::int32_t feature)
{
    std::erase_if(m_featureList, [feature](const MsDevmodeFeatureRow& row) { return row.feature == feature; });
}

// Calls a pure virtual method, so it cannot run from this class's constructor, where the derived
// override is not yet in place.
void MsDevmodeBase::RemoveUnsupportedFeatures()
{
    // Feature 23 decides for a group: without it 21 goes as well, and on a PCL printer also 19 and
    // 20. A printer with the XPS or PDF bit keeps them whatever the answer.
    if (!IsMsFeatureSupported(23) && (m_ullPdlBits & (kPdlXps | kPdlPdf)) == 0) {
        RemoveFeatureFromList(21);
        RemoveFeatureFromList(23);
        if ((m_ullPdlBits & (kPdlPcl6 | kPdlPcl5)) != 0) {
            RemoveFeatureFromList(19);
            RemoveFeatureFromList(20);
        }
    }
    // With none of these three PDL bits, feature 28 stays listed even if the core driver does not
    // know it.
    if ((m_ullPdlBits & (kPdlPostScript | kPdlXps | kPdlPdf)) != 0 && !IsMsFeatureSupported(28)) {
        RemoveFeatureFromList(28);
    }
}

// The pointer leads into the vector and is good only until the list changes.
const MsDevmodeFeatureRow* MsDevmodeBase::FindFeatureListEntry(std::int32_t feature) const
{
    for (const MsDevmodeFeatureRow& row : m_featureList) {
        if (row.feature == feature) {
            return &row;
        }
    }
    return nullptr;
}

std::int32_t MsDevmodeBase::GetMsOptionFeatureDefaultValue(std::int32_t feature, std::int32_t asValueEnum, bool& found)
{
    // Cleared first, so the flag is also false when the missing table below makes the call throw.
    found = false;
    const MsDevmodeFeatureRow* entry = FindFeatureListEntry(feature);
    if (entry == nullptr) {
        return 0;
    }
    if (entry->valueTable == nullptr) {
        ThrowTavikException<ExceptionMicrosoftFeatureNotFound>(kMsDevmodeBaseSource, __LINE__,
                                                               "MsDevmodeBase::GetMsOptionFeatureDefaultValue");
    }
    found = true;
    return asValueEnum == 1 ? entry->valueTable[0].valueEnum : entry->valueTable[0].dmValue;
}

std::int32_t MsDevmodeBase::GetMsOptionFeatureDefault(std::int32_t feature, bool& found)
{
    // Goes through the virtual method, so an override of it changes this default and the
    // alternative one alike.
    return GetMsOptionFeatureDefaultValue(feature, 0, found);
}

std::int32_t MsDevmodeBase::GetMsOptionFeatureAltDefault(std::int32_t feature, bool& found)
{
    return GetMsOptionFeatureDefaultValue(feature, 1, found);
}

const MsDevmodeValueRow* MsDevmodeBase::GetDmValueTable_Helper(std::int32_t feature) const
{
    const MsDevmodeFeatureRow* entry = FindFeatureListEntry(feature);
    if (entry == nullptr) {
        ThrowTavikException<ExceptionMicrosoftFeatureNotFound>(kMsDevmodeBaseSource, __LINE__,
                                                               "MsDevmodeBase::GetDmValueTable_Helper");
    }
    return entry->valueTable;
}

// Despite its name this returns the value number. It is the lenient direction: with rows (1, 5)
// and (2, 6), an unknown DEVMODE value 9 gives 5, the default row's number, so mapping back may
// give a different DEVMODE value. A feature missing from the list still throws.
std::int32_t MsDevmodeBase::GetDmValue(std::int32_t feature, std::int32_t dmValue) const
{
    const MsDevmodeValueRow* table = GetDmValueTable_Helper(feature);
    if (table == nullptr) {
        return dmValue;
    }
    for (const MsDevmodeValueRow* row = table; !IsMsValueTableEnd(*row); ++row) {
        if (row->dmValue == dmValue) {
            return row->valueEnum;
        }
    }
    return table[0].valueEnum;
}

// The strict direction: an unknown number throws instead of becoming the default, so a write
// cannot silently store another setting.
std::int32_t MsDevmodeBase::GetMsDmValueFromValueEnum_Helper(std::int32_t feature, std::int32_t valueEnum) const
{
    const MsDevmodeValueRow* table = GetDmValueTable_Helper(feature);
    if (table == nullptr) {
        return valueEnum;
    }
    for (const MsDevmodeValueRow* row = table; !IsMsValueTableEnd(*row); ++row) {
        if (row->valueEnum == valueEnum) {
            return row->dmValue;
        }
    }
    ThrowTavikException<ExceptionMicrosoftDevmodeValueMappingFailed>(
        kMsDevmodeBaseSource, __LINE__, "MsDevmodeBase::GetMsDmValueFromValueEnum_Helper");
}

std::int32_t MsDevmodeBase::GetFeatureValueFromIPrintCoreHelperValue_Helper(std::int32_t feature, const char* option,
                                                                            std::int32_t asValueEnum) const
{
    if (option == nullptr) {
        ThrowTavikException<ExceptionInvalidArgumentNullPointer>(
            kMsDevmodeBaseSource, __LINE__, "MsDevmodeBase::GetFeatureValueFromIPrintCoreHelperValue_Helper");
    }
    // A feature without a table has no keywords, so it falls through to the exception instead of
    // passing a number on. Rows with a null keyword are skipped before the comparison, which would
    // dereference it.
    if (const MsDevmodeValueRow* table = GetDmValueTable_Helper(feature)) {
        for (const MsDevmodeValueRow* row = table; !IsMsValueTableEnd(*row); ++row) {
            if (row->option != nullptr && SameOptionKeyword(row->option, option)) {
                return asValueEnum == 1 ? row->valueEnum : row->dmValue;
            }
        }
    }
    ThrowTavikException<ExceptionMicrosoftDevmodeValueMappingFailed>(
        kMsDevmodeBaseSource, __LINE__, "MsDevmodeBase::GetFeatureValueFromIPrintCoreHelperValue_Helper");
}

const char* MsDevmodeBase::GetIPrintCoreHelperValueFromFeatureValue_Helper(std::int32_t feature, std::int32_t value,
                                                                          std::int32_t isValueEnum) const
{
    if (const MsDevmodeValueRow* table = GetDmValueTable_Helper(feature)) {
        for (const MsDevmodeValueRow* row = table; !IsMsValueTableEnd(*row); ++row) {
            // A row that holds the value but has no keyword is passed over, and a later row with
            // the same value can still supply one. The returned text belongs to the table and must
            // not be freed.
            if ((isValueEnum == 1 ? row->valueEnum : row->dmValue) == value && row->option != nullptr) {
                return row->option;
            }
        }
    }
    ThrowTavikException<ExceptionMicrosoftDevmodeValueMappingFailed>(
        kMsDevmodeBaseSource, __LINE__, "MsDevmodeBase::GetIPrintCoreHelperValueFromFeatureValue_Helper");
}

std::int32_t MsDevmodeBase::GetFeatureValueFromOptitemSelValue_Helper(std::int32_t feature, std::int32_t selection,
                                                                      std::int32_t wantValueEnum) const
{
    const MsDevmodeValueRow* table = GetDmValueTable_Helper(feature);
    if (table == nullptr) {
        return selection;
    }
    for (const MsDevmodeValueRow* row = table; !IsMsValueTableEnd(*row); ++row) {
        // Selections are matched against the row's own field, not its position, so table rows can
        // be reordered without changing this mapping as long as selections stay unique.
        if (row->selection == selection) {
            return wantValueEnum == 1 ? row->valueEnum : row->dmValue;
        }
    }
    ThrowTavikException<ExceptionMicrosoftDevmodeValueMappingFailed>(
        kMsDevmodeBaseSource, __LINE__, "MsDevmodeBase::GetFeatureValueFromOptitemSelValue_Helper");
}

std::int32_t MsDevmodeBase::GetOptitemSelValueFromFeatureValue_Helper(std::int32_t feature, std::int32_t value,
                                                                      std::int32_t isValueEnum) const
{
    const MsDevmodeValueRow* table = GetDmValueTable_Helper(feature);
    if (table == nullptr) {
        return value;
    }
    for (const MsDevmodeValueRow* row = table; !IsMsValueTableEnd(*row); ++row) {
        // When several rows share a value, the first one's selection is returned, so a selection
        // converted to a value and back may come out different.
        if ((isValueEnum == 1 ? row->valueEnum : row->dmValue) == value) {
            return row->selection;
        }
    }
    ThrowTavikException<ExceptionMicrosoftDevmodeValueMappingFailed>(
        kMsDevmodeBaseSource, __LINE__, "MsDevmodeBase::GetOptitemSelValueFromFeatureValue_Helper");
}

// Needs a non-null DEVMODE and does not consult dmFields, so a number is returned whether or not
// its field is marked as set. Reading the raw value works without a list entry; asking for the
// value number throws if the printer's list lacks the feature, by which time found is already 1.
std::int32_t MsDevmodeBase::GetPublicDevmodeValue(const DEVMODEW* devmode, std::int32_t feature,
                                                  std::int32_t asValueEnum, int* found) const
{
    std::int32_t value = 0;
    bool known = true;
    switch (feature) {
    case 3: value = devmode->dmOrientation; break;
    case 4: value = devmode->dmScale; break;
    case 5: value = devmode->dmCopies; break;
    case 6: value = devmode->dmCollate; break;
    case 7: value = devmode->dmDefaultSource; break;
    case 8:
        // Both halves go through WORD, or a negative dmYResolution would be sign-extended over the
        // upper half. 600 by 600 gives 600 * 65536 + 600 = 39322200; a quality of -4 with
        // resolution 0 gives the bits 0xFFFC0000.
        value = static_cast<std::int32_t>((static_cast<std::uint32_t>(static_cast<WORD>(devmode->dmPrintQuality)) << 16) |
                                          static_cast<WORD>(devmode->dmYResolution));
        break;
    case 9: value = devmode->dmColor; break;
    case 10: value = devmode->dmDuplex; break;
    case 11: value = devmode->dmTTOption; break;
    case 12: value = devmode->dmPaperSize; break;
    case 13: value = devmode->dmPaperWidth; break;
    case 14: value = devmode->dmPaperLength; break;
    case 15: value = static_cast<std::int32_t>(devmode->dmICMMethod); break;
    case 16: value = static_cast<std::int32_t>(devmode->dmICMIntent); break;
    case 17: value = static_cast<std::int32_t>(devmode->dmMediaType); break;
    case 18: value = static_cast<std::int32_t>(devmode->dmDitherType); break;
    default: known = false; break;
    }
    if (found != nullptr) {
        *found = known ? 1 : 0;
    }
    if (!known) {
        return 0;
    }
    return asValueEnum == 1 ? GetDmValue(feature, value) : value;
}

void MsDevmodeBase::SetPublicDevmodeValue(DEVMODEW* devmode, std::int32_t feature, std::int32_t value,
                                          std::int32_t isValueEnum) const
{
    // Map before anything is written, so that a failed mapping changes nothing.
    const std::int32_t dmValue = isValueEnum == 1 ? GetMsDmValueFromValueEnum_Helper(feature, value) : value;
    const auto field16 = static_cast<SHORT>(dmValue);
    // A number that a 16-bit field cannot hold is not written: it would be
    // stored as another number (70000 copies as 4464).
    const bool sixteenBitField = feature <= 11 && feature != 8;
    // Converting back to 32 bits exposes the loss: 40000 becomes -25536 and is dropped without an
    // error, its dmFields bit untouched. Feature 8 is exempt because it packs two 16-bit halves,
    // and features from 15 up fill 32-bit fields.
    if (sixteenBitField && field16 != dmValue) {
        return;
    }
    switch (feature) {
    case 3: devmode->dmOrientation = field16; devmode->dmFields |= DM_ORIENTATION; break;
    case 4:
        // On a PCL printer the scale is ignored without an error, though the mapping above has
        // already run and may have thrown.
        if ((m_ullPdlBits & (kPdlPcl6 | kPdlPcl5)) == 0) {
            devmode->dmScale = field16;
            devmode->dmFields |= DM_SCALE;
        }
        break;
    case 5: devmode->dmCopies = field16; devmode->dmFields |= DM_COPIES; break;
    case 6: devmode->dmCollate = field16; devmode->dmFields |= DM_COLLATE; break;
    case 7: devmode->dmDefaultSource = field16; devmode->dmFields |= DM_DEFAULTSOURCE; break;
    case 8:
        // Undoes the packing of the read: 39322200 splits into 600 and 600, and 0xFFFC0000 into
        // quality -4 and resolution 0. Both bits are set because one value carries both fields.
        devmode->dmYResolution = static_cast<SHORT>(static_cast<std::uint32_t>(dmValue) & 0xFFFF);
        devmode->dmPrintQuality = static_cast<SHORT>(static_cast<std::uint32_t>(dmValue) >> 16);
        devmode->dmFields |= DM_PRINTQUALITY | DM_YRESOLUTION;
        break;
    case 9: devmode->dmColor = field16; devmode->dmFields |= DM_COLOR; break;
    case 10: devmode->dmDuplex = field16; devmode->dmFields |= DM_DUPLEX; break;
    case 11: devmode->dmTTOption = field16; devmode->dmFields |= DM_TTOPTION; break;
    case 15: devmode->dmICMMethod = static_cast<DWORD>(dmValue); devmode->dmFields |= DM_ICMMETHOD; break;
    case 16: devmode->dmICMIntent = static_cast<DWORD>(dmValue); devmode->dmFields |= DM_ICMINTENT; break;
    case 17: devmode->dmMediaType = static_cast<DWORD>(dmValue); devmode->dmFields |= DM_MEDIATYPE; break;
    case 18: devmode->dmDitherType = static_cast<DWORD>(dmValue); devmode->dmFields |= DM_DITHERTYPE; break;
    default: break;  // the paper fields (12 to 14) are written by the paper code only
    }
}
