// The MS features through the core driver's property-sheet items, while
// its document pages are open: a change made in this driver's own pages
// shows at once on the core driver's controls, and a value is read from
// the item the user sees. A feature whose item the sheet lacks (or that
// has none) lives in the public DEVMODE.
//
// The layer points into the core driver's item array: it must let go of it
// (ReleaseOptitems) before the pages close; from then on every feature is
// read and written in the public DEVMODE.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "complugins/devmode/msdevmodebase.h"
#include "win/printoemui.h"

class MSDeviceCapabilities;

class MsDevmodeUsingOptitems : public MsDevmodeBase {
public:
    // The sheet's parameters (its printer, core object and item array) and
    // the core driver's interface stay the caller's. For a driver that is
    // not PostScript, the input bins come from the device-capability
    // answers when given, else from the spooler, and become the value
    // table of the default source, whose item is then the sheet's own.
    MsDevmodeUsingOptitems(OEMCUIPPARAM* sheet, IPrintOemDriverUI* driverUi, DEVMODEW* devmode,
                           MSDeviceCapabilities* deviceCapabilities = nullptr);
    ~MsDevmodeUsingOptitems() override;

    std::int32_t GetMsFeatureValue(std::int32_t feature, std::int32_t asValueEnum) override;
    void SetMsFeatureValue(std::int32_t feature, std::int32_t value, std::int32_t isValueEnum) override;
    // Whether the feature can be set here: a public field, or an item the
    // sheet carries.
    bool IsMsFeatureSupported(std::int32_t feature) override { return IsMsFeatureAvailable(feature); }
    bool IsMsFeatureAvailable(std::int32_t feature);

    // The sheet's item for the feature; null when the feature is not in
    // the list, has neither a public id nor a name, or the items are
    // released; ExceptionCpsuiOptitemNotFound when the sheet lacks the item.
    OPTITEM* FindOptitem(std::int32_t feature);
    // A text name as it is; a resource name loaded from the item's module
    // (else the core driver's user-interface module, the common property
    // sheet's, the resource library of the other core), at most 256
    // units, every '&' taken out ("&&" leaves one).
    std::u16string LoadOptitemName(const OPTITEM& item, const MsDevmodeDisplayName& name) const;

    // The pages are closing: the item array is no longer touched.
    void ReleaseOptitems();

private:
    bool OptitemNameMatches(const OPTITEM& item, const MsDevmodeDisplayName& name) const;
    OPTITEM* FindByPublicId(BYTE id) const;
    OPTITEM* FindByName(const MsDevmodeDisplayName& name) const;
    void BuildInputBinTable(MSDeviceCapabilities* deviceCapabilities);
    void UpdateCoreSetting(OPTITEM& item);

    OEMCUIPPARAM* m_pSheet;
    IPrintOemDriverUI* m_pDriverUi;
    DWORD m_dwSheetKind = OEMCUIP_DOCPROP;
    std::vector<std::unique_ptr<MsDevmodeValueRow[]>> m_sharedTables;
};
