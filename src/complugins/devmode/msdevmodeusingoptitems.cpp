#include "complugins/devmode/msdevmodeusingoptitems.h"

#include <cstring>

#include "complugins/compluginsexceptions.h"
#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "spooler/devicecapabilities.h"
#include "spooler/printerhandle.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/throwexception.h"
#include "win/devicecapabilities.h"
#include "win/moduleapi.h"
#include "win/stringresources.h"

namespace {

constexpr const char* kMsDevmodeUsingOptitemsSource = "complugins/devmode/msdevmodeusingoptitems";

constexpr std::int32_t kFeatureInputBin = 7;
constexpr std::int32_t kFeatureCollation = 6;
constexpr std::int32_t kFeatureNup = 19;
constexpr std::int32_t kFeatureBooklet = 20;
constexpr BYTE kDefaultSourceItem = 4;
constexpr std::int32_t kCollated = 5410;
constexpr std::int32_t kUncollated = 5411;
// A loaded name is cut to this many units.
constexpr int kMaxOptitemName = 256;
// The media type of the spooler probe: a value no driver has, so that the
// answer is the driver's own list and not one filtered by a media.
constexpr DWORD kProbeMediaType = 0xBAADF00D;

// pName holds a resource number when its upper bits are zero.
bool IsResourceNumber(const WCHAR* name)
{
    return reinterpret_cast<std::uintptr_t>(name) <= 0xFFFF;
}

bool HasName(const MsDevmodeDisplayName& name)
{
    return name.resourceId != 0 || name.resourceName != nullptr;
}

// '&' marks a key letter: it goes, "&&" leaves one '&'.
std::u16string WithoutAccelerators(const std::u16string& text)
{
    std::u16string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            if (i + 1 < text.size() && text[i + 1] == u'&') {
                plain.push_back(u'&');
                ++i;
            }
            continue;
        }
        plain.push_back(text[i]);
    }
    return plain;
}

std::u16string LoadFromModule(HMODULE module, UINT id)
{
    if (module == nullptr) {
        return {};
    }
    WCHAR buffer[kMaxOptitemName + 1] = {};
    const int copied = LoadStringW(module, id, buffer, kMaxOptitemName + 1);
    return copied > 0 ? std::u16string(buffer, static_cast<std::size_t>(copied)) : std::u16string();
}

// The bins the spooler answers for a probe DEVMODE; the second answer is
// taken only up to the first count, the array's size.
std::vector<std::uint16_t> AskSpoolerForBins(HANDLE printer)
{
    const std::u16string name = GetPrinterNameFromHandle(printer);
    if (name.empty()) {
        return {};
    }
    DEVMODEW probe;
    std::memset(&probe, 0, sizeof probe);
    probe.dmSpecVersion = 0x401;
    probe.dmSize = sizeof(DEVMODEW);
    probe.dmMediaType = kProbeMediaType;
    probe.dmFields = DM_MEDIATYPE;
    const int count = DeviceCapabilitiesW(name.c_str(), nullptr, DC_BINS, nullptr, &probe);
    if (count <= 0) {
        return {};
    }
    std::vector<std::uint16_t> ids(static_cast<std::size_t>(count));
    const int answered =
        DeviceCapabilitiesW(name.c_str(), nullptr, DC_BINS, reinterpret_cast<LPWSTR>(ids.data()), &probe);
    if (answered <= 0) {
        return {};
    }
    if (answered < count) {
        ids.resize(static_cast<std::size_t>(answered));
    }
    return ids;
}

}  // namespace

MsDevmodeUsingOptitems::MsDevmodeUsingOptitems(OEMCUIPPARAM* sheet, IPrintOemDriverUI* driverUi, DEVMODEW* devmode,
                                               MSDeviceCapabilities* deviceCapabilities)
    : MsDevmodeBase(sheet != nullptr ? sheet->hPrinter : nullptr, devmode), m_pSheet(sheet), m_pDriverUi(driverUi)
{
    if (!m_bPostScriptCore) {
        BuildInputBinTable(deviceCapabilities);
    }
    RemoveUnsupportedFeatures();
}

MsDevmodeUsingOptitems::~MsDevmodeUsingOptitems() = default;

void MsDevmodeUsingOptitems::BuildInputBinTable(MSDeviceCapabilities* deviceCapabilities)
{
    std::vector<std::uint16_t> ids;
    if (deviceCapabilities == nullptr || FAILED(deviceCapabilities->GetInputBinIdsForDevmode(m_hPrinter, m_pDevmode, ids))) {
        ids.clear();
    }
    if (ids.empty()) {
        ids = AskSpoolerForBins(m_hPrinter);
    }
    if (ids.empty()) {
        return;  // the input bin keeps its earlier table
    }
    auto table = std::make_unique<MsDevmodeValueRow[]>(ids.size() + 1);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        table[i] = {ids[i], ids[i], "(value name not available)", nullptr, static_cast<std::int32_t>(i)};
    }
    table[ids.size()] = {0, 0, nullptr, nullptr, 0};
    for (MsDevmodeFeatureRow& row : m_featureList) {
        if (row.feature == kFeatureInputBin) {
            row.propertySheetItem = kDefaultSourceItem;
            row.valueTable = table.get();
        }
    }
    m_sharedTables.push_back(std::move(table));
}

void MsDevmodeUsingOptitems::ReleaseOptitems()
{
    m_pSheet = nullptr;
}

OPTITEM* MsDevmodeUsingOptitems::FindByPublicId(BYTE id) const
{
    if (m_pSheet == nullptr || m_pSheet->pDrvOptItems == nullptr) {
        return nullptr;
    }
    for (DWORD i = 0; i < m_pSheet->cDrvOptItems; ++i) {
        if (m_pSheet->pDrvOptItems[i].DMPubID == id) {
            return &m_pSheet->pDrvOptItems[i];
        }
    }
    return nullptr;
}

OPTITEM* MsDevmodeUsingOptitems::FindByName(const MsDevmodeDisplayName& name) const
{
    if (m_pSheet == nullptr || m_pSheet->pDrvOptItems == nullptr) {
        return nullptr;
    }
    for (DWORD i = 0; i < m_pSheet->cDrvOptItems; ++i) {
        if (OptitemNameMatches(m_pSheet->pDrvOptItems[i], name)) {
            return &m_pSheet->pDrvOptItems[i];
        }
    }
    return nullptr;
}

bool MsDevmodeUsingOptitems::OptitemNameMatches(const OPTITEM& item, const MsDevmodeDisplayName& name) const
{
    if (item.pName == nullptr) {
        return false;
    }
    if (IsResourceNumber(item.pName)) {
        return name.resourceId != 0 && reinterpret_cast<std::uintptr_t>(item.pName) == name.resourceId;
    }
    const std::u16string wanted = LoadOptitemName(item, name);
    return !wanted.empty() && wanted == std::u16string(item.pName);
}

std::u16string MsDevmodeUsingOptitems::LoadOptitemName(const OPTITEM& item, const MsDevmodeDisplayName& name) const
{
    if (name.resourceId == 0) {
        return name.resourceName != nullptr ? std::u16string(name.resourceName) : std::u16string();
    }
    const bool otherCore = (m_ullBaseDriverBits & 0x9) != 0;
    HMODULE module = nullptr;
    if (item.pOIExt != nullptr) {
        module = static_cast<const OIEXT*>(item.pOIExt)->hInstCaller;
    } else {
        module = GetModuleHandleW(otherCore ? u"unidrvui.dll" : u"ps5ui.dll");
    }
    std::u16string text = LoadFromModule(module, name.resourceId);
    if (text.empty()) {
        text = LoadFromModule(GetModuleHandleW(u"compstui.dll"), name.resourceId);
    }
    if (text.empty() && otherCore) {
        text = LoadFromModule(GetModuleHandleW(u"UNIRES.DLL"), name.resourceId);
    }
    return WithoutAccelerators(text);
}

OPTITEM* MsDevmodeUsingOptitems::FindOptitem(std::int32_t feature)
{
    const MsDevmodeFeatureRow* entry = FindFeatureListEntry(feature);
    if (entry == nullptr || m_pSheet == nullptr) {
        return nullptr;
    }
    OPTITEM* item = nullptr;
    if (entry->propertySheetItem != 0) {
        item = FindByPublicId(static_cast<BYTE>(entry->propertySheetItem));
    } else if (!HasName(entry->displayName)) {
        return nullptr;
    } else {
        item = FindByName(entry->displayName);
    }
    if (item == nullptr) {
        ThrowTavikException<ExceptionCpsuiOptitemNotFound>(kMsDevmodeUsingOptitemsSource, __LINE__,
                                                           "MsDevmodeUsingOptitems::FindOptitem");
    }
    return item;
}

bool MsDevmodeUsingOptitems::IsMsFeatureAvailable(std::int32_t feature)
{
    for (const MsDevmodeFeatureRow* row = GetStaticFeatureTable(); row->feature != 0; ++row) {
        if (row->feature != feature || !RowAppliesToPrinter(*row)) {
            continue;
        }
        if (row->publicField != 0) {
            return true;
        }
        if (row->propertySheetItem != 0) {
            return FindByPublicId(static_cast<BYTE>(row->propertySheetItem)) != nullptr;
        }
        if (HasName(row->displayName)) {
            return FindByName(row->displayName) != nullptr;
        }
        return false;
    }
    return false;
}

namespace {

bool ExtendedBoxChecked(const OPTITEM& item)
{
    // The oldest system kind reports the box in any of three flags.
    const DWORD checkedFlags = OperatingSystem::GetCurrentOS() == 3 ? (OPTIF_ECB_CHECKED | 0x100 | 0x2)
                                                                    : OPTIF_ECB_CHECKED;
    return (item.Flags & checkedFlags) != 0;
}

}  // namespace

std::int32_t MsDevmodeUsingOptitems::GetMsFeatureValue(std::int32_t feature, std::int32_t asValueEnum)
{
    OPTITEM* item = FindOptitem(feature);
    if (item == nullptr) {
        return GetPublicDevmodeValue(m_pDevmode, feature, asValueEnum, nullptr);
    }
    if (feature == kFeatureCollation) {
        const bool checked = ExtendedBoxChecked(*item);
        if (asValueEnum == 1) {
            return checked ? kCollated : kUncollated;
        }
        return checked ? 1 : 0;
    }
    return GetFeatureValueFromOptitemSelValue_Helper(feature, static_cast<std::int32_t>(item->Sel), asValueEnum);
}

void MsDevmodeUsingOptitems::SetMsFeatureValue(std::int32_t feature, std::int32_t value, std::int32_t isValueEnum)
{
    OPTITEM* item = FindOptitem(feature);
    if (item == nullptr) {
        SetPublicDevmodeValue(m_pDevmode, feature, value, isValueEnum);
        return;
    }
    if (feature == kFeatureCollation) {
        const bool check = value == 1 || value == kCollated;
        if (check == ExtendedBoxChecked(*item)) {
            return;
        }
        if (check) {
            item->Flags |= OPTIF_ECB_CHECKED;
        } else {
            item->Flags &= ~(OPTIF_ECB_CHECKED | 0x100u | 0x2u);
        }
    } else if (feature == kFeatureNup || feature == kFeatureBooklet) {
        // N-up and booklet share one item: the other's value decides.
        if (GetMsFeatureValue(feature, isValueEnum) == value) {
            return;
        }
        item->Sel = GetOptitemSelValueFromFeatureValue_Helper(feature, value, isValueEnum);
    } else {
        const std::int32_t selection = GetOptitemSelValueFromFeatureValue_Helper(feature, value, isValueEnum);
        if (item->Sel == selection) {
            return;
        }
        item->Sel = selection;
    }
    UpdateCoreSetting(*item);
}

void MsDevmodeUsingOptitems::UpdateCoreSetting(OPTITEM& item)
{
    item.Flags |= OPTIF_CHANGED;
    const DWORD mode = m_dwSheetKind == OEMCUIP_DOCPROP ? OEMCUIP_DOCPROP : OEMCUIP_PRNPROP;
    if (m_pDriverUi == nullptr || FAILED(m_pDriverUi->DrvUpdateUISetting(m_pSheet->poemuiobj, &item, 0, mode))) {
        ThrowTavikException<ExceptionCpsuiDrvUpdateUISettingFailed>(kMsDevmodeUsingOptitemsSource, __LINE__,
                                                                    "MsDevmodeUsingOptitems::SetMsFeatureValue");
    }
}
