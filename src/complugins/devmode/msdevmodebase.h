// The MS features: the fixed vocabulary in which the plug-ins name the
// DEVMODE's public fields and the core driver's own settings. Each is a
// data-model feature number from 3 to 35; most are real features of the
// data model, the rest carriers of a DEVMODE field that other code maps onto
// ordinary features (paper size, input bin, sides, n-up, booklet).
//
// MsDevmodeBase holds the static feature and value tables, builds one
// printer's feature list from the installed driver's capability bits, and
// translates between DEVMODE values, data-model value numbers and the core
// driver's option keywords. Where the core driver's settings live is the
// business of its two access layers (msdevmodeusingiprintcorehelper.h,
// msdevmodeusingreverseengineering.h).
//
// Every operation takes the feature as a number; an as-value-enum flag of 1
// selects the data-model value number, any other value the DEVMODE value.
#pragma once

#include <cstdint>
#include <vector>

#include "win/devmode.h"

// One row of a value table; a table ends with a row whose display text is
// null, and its first row is the feature's default.
struct MsDevmodeValueRow {
    std::int32_t dmValue;
    std::int32_t valueEnum;
    const char* display;
    const char* option;  // the core driver's option keyword; null when none
    std::int32_t selection;
};

// A display name: a string resource number, or a resource name.
struct MsDevmodeDisplayName {
    std::uint32_t resourceId;
    const char16_t* resourceName;
};

// One row of the feature table; the table ends with a row of feature 0.
struct MsDevmodeFeatureRow {
    // PDL bits (of 0x807C0) the row applies to, plus at most one colour-class
    // bit (0x800 or 0x1000) that the printer's colour class must equal.
    std::uint32_t driverMask;
    // 1: an ordinary data-model feature; 0: a carrier handled by its own code.
    std::uint32_t inDataModel;
    std::int32_t feature;
    const char* rowName;
    // 1: a public DEVMODE field; 0: a setting of the core driver's private part.
    std::int32_t publicField;
    const char* coreKeyword;  // null when the core driver has none
    std::int32_t propertySheetItem;
    MsDevmodeDisplayName displayName;
    std::uintptr_t reserved;
    const MsDevmodeValueRow* valueTable;  // set in a printer's list; null for integers
};

class MsDevmodeBase {
public:
    // Driver capability masks and bits.
    static constexpr std::uint64_t kPdlMask = 0x807C0;
    static constexpr std::uint64_t kPdlPcl6 = 0x40;
    static constexpr std::uint64_t kPdlPcl5 = 0x80;
    static constexpr std::uint64_t kPdlPostScript = 0x200;
    static constexpr std::uint64_t kPdlXps = 0x400;
    static constexpr std::uint64_t kPdlPdf = 0x80000;
    static constexpr std::uint64_t kColourClassMask = 0x1800;
    static constexpr std::uint64_t kColourPrinter = 0x800;
    static constexpr std::uint64_t kMonochromePrinter = 0x1000;
    static constexpr std::uint64_t kBaseDriverMask = 0xF;

    // Reads the printer's capability words and builds its feature list. A
    // DEVMODE of 220 bytes or more gets both its name fields terminated.
    MsDevmodeBase(HANDLE printer, DEVMODEW* devmode);
    virtual ~MsDevmodeBase();
    MsDevmodeBase(const MsDevmodeBase&) = delete;
    MsDevmodeBase& operator=(const MsDevmodeBase&) = delete;

    // Slot 1: the same termination, then the DEVMODE replaces the old one.
    virtual void SetDevmode(DEVMODEW* devmode);
    // Slot 2: the current value, from the core driver or the DEVMODE.
    virtual std::int32_t GetMsFeatureValue(std::int32_t feature, std::int32_t asValueEnum) = 0;
    // Slot 3: the first row of the feature's table; found false and 0 when
    // the printer's list lacks the feature; ExceptionMicrosoftFeatureNotFound
    // for a feature without a table.
    virtual std::int32_t GetMsOptionFeatureDefaultValue(std::int32_t feature, std::int32_t asValueEnum, bool& found);
    // Slot 4: slot 3 as a DEVMODE value; slot 5: as a value number.
    virtual std::int32_t GetMsOptionFeatureDefault(std::int32_t feature, bool& found);
    virtual std::int32_t GetMsOptionFeatureAltDefault(std::int32_t feature, bool& found);
    // Slot 6: writes the value.
    virtual void SetMsFeatureValue(std::int32_t feature, std::int32_t value, std::int32_t isValueEnum) = 0;
    // Slot 7: whether the core driver knows the feature.
    virtual bool IsMsFeatureSupported(std::int32_t feature) = 0;
    // Slot 8.
    virtual void Dump() const {}

    // The list entry's value table, null for an integer feature;
    // ExceptionMicrosoftFeatureNotFound when the list lacks the feature.
    const MsDevmodeValueRow* GetDmValueTable_Helper(std::int32_t feature) const;
    // The value number of the first row with the DEVMODE value; the default
    // row's for a value no row holds; the value itself without a table.
    std::int32_t GetDmValue(std::int32_t feature, std::int32_t dmValue) const;
    // The DEVMODE value of the first row with the value number; the number
    // itself without a table; ExceptionMicrosoftDevmodeValueMappingFailed
    // when no row holds it.
    std::int32_t GetMsDmValueFromValueEnum_Helper(std::int32_t feature, std::int32_t valueEnum) const;
    // The value of the first row whose option keyword equals the given one
    // without regard to ASCII case.
    std::int32_t GetFeatureValueFromIPrintCoreHelperValue_Helper(std::int32_t feature, const char* option,
                                                                 std::int32_t asValueEnum) const;
    // The option keyword of the first row holding the value.
    const char* GetIPrintCoreHelperValueFromFeatureValue_Helper(std::int32_t feature, std::int32_t value,
                                                               std::int32_t isValueEnum) const;
    // The value of the first row whose property-sheet selection is the
    // given one (its value number when wantValueEnum is 1); the selection
    // itself without a table; ExceptionMicrosoftDevmodeValueMappingFailed
    // when no row has it.
    std::int32_t GetFeatureValueFromOptitemSelValue_Helper(std::int32_t feature, std::int32_t selection,
                                                           std::int32_t wantValueEnum) const;
    // The selection of the first row holding the value; the value itself
    // without a table; the same exception when no row holds it.
    std::int32_t GetOptitemSelValueFromFeatureValue_Helper(std::int32_t feature, std::int32_t value,
                                                           std::int32_t isValueEnum) const;
    // The public field of the feature (16-bit fields sign-extended; 8 is
    // (dmPrintQuality << 16) | dmYResolution); 0 and found 0 for a feature
    // that has none. found may be null.
    std::int32_t GetPublicDevmodeValue(const DEVMODEW* devmode, std::int32_t feature, std::int32_t asValueEnum,
                                       int* found) const;
    // Maps first, then writes the field and its dmFields bit; features
    // without a writable field are ignored.
    void SetPublicDevmodeValue(DEVMODEW* devmode, std::int32_t feature, std::int32_t value,
                               std::int32_t isValueEnum) const;

    // The printer's features in table order.
    const std::vector<MsDevmodeFeatureRow>& GetFeatureList() const { return m_featureList; }
    // The first list entry of the feature, null when none.
    const MsDevmodeFeatureRow* FindFeatureListEntry(std::int32_t feature) const;
    DEVMODEW* GetDevmode() const { return m_pDevmode; }
    HANDLE GetPrinterHandle() const { return m_hPrinter; }
    bool IsPostScriptCore() const { return m_bPostScriptCore; }
    std::uint64_t GetPdlBits() const { return m_ullPdlBits; }
    std::uint64_t GetColourClass() const { return m_ullColourClass; }
    std::uint64_t GetBaseDriverBits() const { return m_ullBaseDriverBits; }

    // The static table, ended by a row of feature 0.
    static const MsDevmodeFeatureRow* GetStaticFeatureTable();

protected:
    // Whether the static table's row applies to this printer.
    bool RowAppliesToPrinter(const MsDevmodeFeatureRow& row) const;
    // Run by each access layer's constructor once it can answer slot 7.
    void RemoveUnsupportedFeatures();
    static void TerminateNameFields(DEVMODEW* devmode);

    HANDLE m_hPrinter;
    DEVMODEW* m_pDevmode;
    std::uint64_t m_ullPdlBits;
    std::uint64_t m_ullColourClass;
    std::uint64_t m_ullBaseDriverBits;
    bool m_bPostScriptCore;
    std::vector<MsDevmodeFeatureRow> m_featureList;

private:
    void BuildFeatureList();
    void RemoveFeatureFromList(std::int32_t feature);
};

// The value tables, by feature (the core-driver variants of orientation
// and sides, the two resolution tables).
namespace MsDevmodeTables {
const MsDevmodeValueRow* GetValueTable(std::int32_t feature, bool postScriptCore);
const MsDevmodeValueRow* GetResolutionTable(bool postScriptNames);
}  // namespace MsDevmodeTables
