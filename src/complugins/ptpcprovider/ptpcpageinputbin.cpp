/*
 * Translates between input-bin options and the bin number of a DEVMODE by way of one table that
 * pairs each bin's number with its option name. The three conversions get the table from
 * GetBinTable, which fills it from the device's cached answers and then keeps it in the object.
 * The capabilities list every entry of the table, while the two ticket conversions take the first
 * entry that matches, so the order of the table decides between bins that share a keyword or a
 * number.
 */
#include "complugins/ptpcprovider/ptpcpageinputbin.h"

#include <algorithm>

#include "complugins/devicecapabilities/mscacheddevicecapabilities.h"
#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/ptpcprovider/tavikptprovider.h"
#include "datamodel/attributes/valueid.h"

namespace {

const WCHAR* const kInputBin = u"PageInputBin";
constexpr std::int32_t kAutomatic = 7165;
constexpr std::int32_t kManual = 9163;
constexpr std::uint16_t kDmBinAuto = 7;

}  // namespace

PtPcPageInputBin::~PtPcPageInputBin() = default;

// Once the table holds an entry it is returned without another look at the DEVMODE, so the DEVMODE
// of the first successful call shapes it for the life of the converter. The reference points into
// the object and stays good because a filled table is not rebuilt.
const std::vector<PtPcPageInputBin::BinEntry>& PtPcPageInputBin::GetBinTable(DEVMODEW* devmode)
{
    if (m_bTableBuilt) {
        return m_bins;
    }
    m_bins.clear();
    std::vector<DevCapsBinPair> pairs;
    std::vector<CXString> names;
    WithCachedDeviceCapabilities(devmode, [&](MsCachedDeviceCapabilities& cached) {
        MSDeviceCapabilities& capabilities = cached.GetDeviceCapabilities();
        // The view is declared outside the branch because the pointer to it must stay valid
        // through both queries below.
        XDevmode view;
        XDevmode* attached = nullptr;
        if (devmode != nullptr) {
            view.AttachDevmode(devmode);
            attached = &view;
        }
        const HANDLE printer = GetProvider()->GetPrinterHandle();
        capabilities.GetInputBinEnumPairsCachedDeviceCapabilitiesVector(printer, attached, pairs);
        capabilities.GetInputBinNamesCachedDeviceCapabilitiesVector(printer, attached, names);
    });
    // Numbers and names come from two separate answers and are joined by position, so only the
    // part both cover is used: 5 pairs and 4 names give at most 4 bins.
    const std::size_t count = std::min(pairs.size(), names.size());
    for (std::size_t i = 0; i < count; ++i) {
        BinEntry entry{names[i], static_cast<DataModelIds::tagValueEnum>(pairs[i].trayValue), pairs[i].binId,
                       CXString(), true, std::u16string()};
        if (entry.value == PtPcIds::kUnspecified || entry.value == kAutomatic) {
            entry.keyword = CXString("AutoSelect");
        } else if (entry.value == kManual) {
            entry.keyword = CXString("Manual");
        } else if (ValueId::DoesValueIdExist(entry.value)) {
            entry.keyword = ValueId(entry.value).GetAsCpssString();
            // This keyword comes from the data model's own dictionary, so it is marked as not
            // belonging to the public print schema keywords; readers and writers need the flag to
            // pick the right namespace.
            entry.standardKeyword = false;
        } else {
            // The cached answer is outside input: a bin of a value no
            // dictionary knows has no keyword to offer.
            continue;
        }
        m_bins.push_back(std::move(entry));
    }
    m_bTableBuilt = !m_bins.empty();
    return m_bins;
}

HRESULT PtPcPageInputBin::UpdatePrintCapabilities(PrintCapabilitiesXmlDocument& capabilities, PrintTicketXmlDocument&,
                                                  DEVMODEW* devmode)
{
    return ReturningComFailures([&]() -> HRESULT {
        const std::vector<BinEntry>& bins = GetBinTable(devmode);
        // The test comes before the feature is replaced, so a device that reports no bins leaves
        // the capabilities as they were.
        if (bins.empty()) {
            return E_FAIL;
        }
        CComPtr<IXMLDOMElement> feature = ReplacePickOneFeature(capabilities, kInputBin, 1569);
        HRESULT result = S_OK;
        for (const BinEntry& bin : bins) {
            result = AppendCapabilityOption(capabilities, feature, bin.keyword, bin.standardKeyword,
                                            CComBSTR(bin.name.GetString()));
        }
        capabilities.AppendChildToRootNode(feature);
        return result;
    });
}

HRESULT PtPcPageInputBin::ConvertPrintTicketToDevmode(PrintTicketXmlDocument& ticket, DEVMODEW* devmode)
{
    // A failure on the way changes nothing and is no failure of the request.
    ReturningComFailures([&]() -> HRESULT {
        CComBSTR option;
        CComBSTR prefix;
        if (FAILED(ReadTicketOption(ticket, kInputBin, option, prefix))) {
            return S_OK;
        }
        const std::vector<BinEntry>& bins = GetBinTable(devmode);
        if (bins.empty()) {
            return S_OK;
        }
        // An option that was read but matches no bin selects automatic feeding, unlike an
        // unreadable option or an empty table, which leave the DEVMODE alone.
        std::uint16_t chosen = kDmBinAuto;
        for (const BinEntry& bin : bins) {
            if (IsSameOption(ticket, bin.keyword, bin.standardKeyword, option, prefix)) {
                chosen = bin.binId;
                break;
            }
        }
        // The field is signed while bin numbers are not. Bin 40000 is stored as -25536, and the
        // cast back to unsigned in ConvertDevmodeToPrintTicket yields 40000 again.
        devmode->dmDefaultSource = static_cast<std::int16_t>(chosen);
        return S_OK;
    });
    return S_OK;
}

HRESULT PtPcPageInputBin::ConvertDevmodeToPrintTicket(PrintTicketXmlDocument& ticket, XDevmode& devmode)
{
    return ReturningComFailures([&]() -> HRESULT {
        DEVMODEW* attached = devmode.GetDevmode();
        const std::vector<BinEntry>& bins = GetBinTable(attached);
        if (bins.empty()) {
            return E_FAIL;
        }
        if (attached == nullptr) {
            return S_OK;
        }
        // A bin number that is not in the table writes nothing and still counts as success.
        for (const BinEntry& bin : bins) {
            if (bin.binId == static_cast<std::uint16_t>(attached->dmDefaultSource)) {
                WriteTicketFeatureOption(ticket, kInputBin, bin.standardKeyword, bin.keyword);
                break;
            }
        }
        return S_OK;
    });
}
