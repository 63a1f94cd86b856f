/*
 * Finds out which custom colour modes a Tamarack device holds and trims the placeholder values in
 * the data model to match. Product data come first and set the integrator and the default texts; a
 * background thread then fetches and parses the device's answer into a locked list, which is
 * applied later from a copy. The cache path packs that list into a block and unpacks it into a
 * second list, and both lists go through the same apply step. The number in a placeholder's name
 * ties it to a device slot.
 */
#include "deviceinterface/tamarackvcds.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/scopedexecutioncontext.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "deviceinterface/cacheblock.h"
#include "deviceinterface/controllerfamilies.h"
#include "deviceinterface/devicewebservice.h"
#include "netkit/xhttp.h"
#include "toolbelt/exceptionboundary.h"
#include "toolbelt/textresourceloader.h"
#include "xml/microsoftxmlparser.h"

namespace {

const char* const kTamarackVcdsSource = "deviceinterface/tamarackvcds";
// The default display texts of placeholders 1 to 10, again for 11 to 20.
constexpr std::uint32_t kDefaultTexts[] = {3746, 4342, 935, 3646, 1695, 2158, 3041, 3874, 2157, 624};

FeatureId VcdFeature(const char* keyword)
{
    return FeatureId(CXString(keyword));
}

// n (1 to 20) when the value is the n-th placeholder, else 0.
int PlaceholderNumber(const ValueId& value)
{
    // The name is only asked for once the value is known to exist. The whole name is compared, so
    // "tkdv-custom-vcd-21" gives 0 and counts as an ordinary value.
    if (!ValueId::DoesValueIdExist(value.GetValueEnum())) {
        return 0;
    }
    const CXString& name = value.GetValueName();
    for (int n = 1; n <= TamarackVCDs::kPlaceholders; ++n) {
        if (name == TavikUtilities::formatString("tkdv-custom-vcd-%d", n)) {
            return n;
        }
    }
    return 0;
}

// Gives the first mode in list order when two share a slot. The pointer leads into the caller's
// list and is valid only as long as that list is. Modes left at slot 0 are never found, as the
// callers ask for 1 to 20.
const TamarackVCDs::_ColorMode* EntryForSlot(const std::list<TamarackVCDs::_ColorMode>& modes, int slot)
{
    for (const TamarackVCDs::_ColorMode& mode : modes) {
        if (mode.m_iSlotNumber == slot) {
            return &mode;
        }
    }
    return nullptr;
}

}  // namespace

TamarackVCDs::TamarackVCDs()
    : ThreadedBidi(DataModelIds::EVENT_UPDATE_TAMARACK_VCDS_DATA, _DataModelMode(1), "XTamarackVCDs", 1, -1)
{
}

TamarackVCDs::~TamarackVCDs()
{
    // The download thread works on this object through its captured pointer, so it has to end
    // before the lists below go away; the base destructor runs only after these members are
    // destroyed.
    ShutDownThreads();
    downloadedColorModes.clear();
    cachedColorModes.clear();
}

bool TamarackVCDs::ProceedWithBidi()
{
    // The null check comes first because the query below dereferences the integrator. Placeholder
    // 1 stands for the whole set: without it in the correction list no query is made.
    if (m_productData.GetControllerFamily(true) != ControllerFamilies::kTamarack ||
        m_pCapabilitiesIntegrator == nullptr) {
        return false;
    }
    std::vector<ValueId> options;
    m_pCapabilitiesIntegrator->GetSupportedValues(SettingIdentifier(VcdFeature("tkdv-color-output-correction")),
                                                  options);
    return std::any_of(options.begin(), options.end(),
                       [](const ValueId& value) { return PlaceholderNumber(value) == 1; });
}

void TamarackVCDs::IntegrateFromProductData(const ProductData& productData,
                                            ICapabilitiesIntegrator* capabilitiesIntegrator)
{
    // Both members are set before ProceedWithBidi, which reads them. The integrator is kept as a
    // plain pointer and used again by ApplyColorModes, so it must live until the last update.
    m_pCapabilitiesIntegrator = capabilitiesIntegrator;
    m_productData.CopyFromAnother(productData, false, false);
    if (!ProceedWithBidi()) {
        return;
    }
    std::vector<ValueId> options;
    m_pCapabilitiesIntegrator->GetSupportedValues(SettingIdentifier(VcdFeature("tkdv-color-output-correction")),
                                                  options);
    for (const ValueId& value : options) {
        const int n = PlaceholderNumber(value);
        if (n != 0) {
            // The remainder folds twenty numbers onto ten texts: 1 and 11 give index 0 (3746), 10
            // and 20 give index 9 (624). Without the test for 0 an ordinary value would give index
            // -1.
            m_pCapabilitiesIntegrator->ChangeValueDisplayString(
                value, TextResourceLoader::LoadStringW(kDefaultTexts[(n - 1) % 10]));
        }
    }
}

std::unique_ptr<ThreadHandle> TamarackVCDs::RunDownloadThread()
{
    // Failure to start a thread shows as system_error and becomes a null handle. Exceptions of
    // Download arise on the new thread and go to RunReportingExceptions instead.
    try {
        return std::make_unique<ThreadHandle>([this] {
            const ScopedExecutionContext context(kDownloadContextId, kTamarackVcdsSource, "RunVCDDownload", __LINE__);
            m_threadTokenManager.SetThreadToken();
            RunReportingExceptions(kTamarackVcdsSource, __LINE__, "RunVCDDownload", [this] { Download(); });
        });
    } catch (const std::system_error&) {
        return nullptr;
    }
}

void TamarackVCDs::Download()
{
    XHttp http(&m_stopEvent, nullptr);
    ByteBuffer answer;
    const int result = http.DownloadHttpContent(m_strAddress, "downloadedvcds.html", answer, true, nullptr, nullptr);
    m_bAborted = false;
    if (result == XHttp::kCancelled) {
        m_bAborted = true;
        return;
    }
    if (result != XHttp::kSucceeded || answer.GetSize() == 0 || answer.GetSize() > DeviceWebService::kMaxDocumentBytes ||
        !DeviceWebService::AnswerHolds(answer, "ColorModeCount")) {
        return;
    }
    MicrosoftXmlParser parser("Don't know", false);
    parser.parse(answer.GetData(), answer.GetSize());
    const XmlDomNode multiple = parser.getDocument().GetDocumentElement().FindNamedChildElementNodeRecursive("MULTIRSP");
    // Modes are gathered in a local list without the lock, which is then needed only for the
    // splice. A parsed answer without MULTIRSP leaves the list empty and still counts as success:
    // ApplyColorModes then drops every placeholder from the correction list.
    std::list<_ColorMode> modes;
    if (multiple.IsValid()) {
        for (XmlDomNode child = multiple.GetFirstChild(); child.IsValid(); child = child.GetNextSibling()) {
            const XmlDomNode instance = child.FindNamedChildElementNodeRecursive("INSTANCE");
            if (instance.IsNull() || instance.GetAttribute("CLASSNAME") != CXString("TavikCIM_DownloadedColorMode")) {
                continue;
            }
            _ColorMode mode;
            mode.m_iSequenceNumber = static_cast<std::int32_t>(modes.size()) + 1;
            for (XmlDomNode property = instance.GetFirstChild(); property.IsValid();
                 property = property.GetNextSibling()) {
                if (!property.IsElement() || property.GetAttributes().GetNamedItem("NAME").IsNull()) {
                    continue;
                }
                const XmlDomNode value = property.FindNamedChildElementNode("VALUE");
                if (value.IsNull()) {
                    continue;
                }
                const CXString name = property.GetAttribute("NAME");
                // The defaults stand when a property is missing or VCDType holds neither text:
                // colour space 0 and slot 0, and slot 0 matches no placeholder.
                if (name == CXString("ColorModeName")) {
                    mode.m_strName = value.GetTextValue();
                } else if (name == CXString("VCDType")) {
                    const CXString type = value.GetTextValue();
                    if (type == CXString("CMYK")) {
                        mode.m_iColorSpace = 0;
                    } else if (type == CXString("RGB")) {
                        mode.m_iColorSpace = 1;
                    }
                } else if (name == CXString("ColorModeSlotIndex")) {
                    mode.m_iSlotNumber = value.GetLongValue();
                }
            }
            modes.push_back(mode);
        }
    }
    OwnedCriticalResource lock(m_dataLock);
    downloadedColorModes.splice(downloadedColorModes.end(), modes);
    m_bSuccess = true;
}

bool TamarackVCDs::UpdateDataModelWithBidiInfo()
{
    std::list<_ColorMode> modes;
    {
        // Copied under the lock and applied outside it, so the download thread never has to wait
        // for the data model. The cached list below needs no lock against Download, which does not
        // touch it.
        OwnedCriticalResource lock(m_dataLock);
        modes = downloadedColorModes;
    }
    ApplyColorModes(modes);
    return true;
}

bool TamarackVCDs::UpdateDataModelWithCachedBidiInfo()
{
    ApplyColorModes(cachedColorModes);
    return true;
}

void TamarackVCDs::ApplyColorModes(const std::list<_ColorMode>& modes)
{
    if (m_pCapabilitiesIntegrator == nullptr) {
        return;
    }
    ICapabilitiesIntegrator& capabilities = *m_pCapabilitiesIntegrator;
    const FeatureId correction = VcdFeature("tkdv-color-output-correction");
    std::vector<ValueId> listA;
    capabilities.GetSupportedValues(SettingIdentifier(correction), listA);
    if (listA.empty()) {
        return;
    }
    std::vector<ValueId> listB = listA;
    std::vector<bool> matched(listB.size(), false);
    std::size_t k = listA.size();
    // k is the position of placeholder 1, the base for the positions below. If it is absent, k
    // stays at the list size, so no position passes the range check and nothing is named.
    for (std::size_t i = 0; i < listA.size(); ++i) {
        if (PlaceholderNumber(listA[i]) == 1) {
            k = i;
            break;
        }
    }
    for (const ValueId& value : listA) {
        const int n = PlaceholderNumber(value);
        const _ColorMode* mode = n == 0 ? nullptr : EntryForSlot(modes, n);
        if (mode == nullptr || (mode->m_iColorSpace != 0 && mode->m_iColorSpace != 1)) {
            continue;
        }
        // A slot from 1 to 10 leads to the first ten placeholders for CMYK and to the next ten for
        // RGB, which needs the placeholders in unbroken order from k. With k = 2, slot 3 gives
        // position 4 for CMYK and 14 for RGB.
        const std::size_t at = k + static_cast<std::size_t>(n) - 1 + (mode->m_iColorSpace == 1 ? 10 : 0);
        if (at >= listB.size()) {
            continue;
        }
        capabilities.ChangeValueDisplayString(listB[at], mode->m_strName);
        matched[at] = true;
    }
    std::vector<ValueId> kept;
    for (std::size_t i = 0; i < listB.size(); ++i) {
        if (matched[i] || PlaceholderNumber(listB[i]) == 0) {
            kept.push_back(listB[i]);
        }
    }
    capabilities.AddOptionsCapability(SettingIdentifier(correction), kept, false);

    // The pairs for undefined sources: placeholders 1 to 10 stay only for
    // colour modes of their kind.
    struct Pair {
        const char* images;
        const char* text;
        int keptSpace;  // -1: any colour space
        bool names;
    };
    for (const Pair& pair : {Pair{"undefined-source-rgb-images", "undefined-source-rgb-text", 1, true},
                             Pair{"undefined-source-cmyk-images", "undefined-source-cmyk-text", 0, false},
                             Pair{"undefined-spot-color-images", "undefined-spot-color-text", -1, false}}) {
        const FeatureId images = VcdFeature(pair.images);
        std::vector<ValueId> options;
        capabilities.GetSupportedValues(SettingIdentifier(images), options);
        // The lists are written back only if something was dropped, so settings that lose no
        // placeholder stay untouched.
        bool removed = false;
        std::vector<ValueId> remaining;
        for (const ValueId& value : options) {
            const int n = PlaceholderNumber(value);
            if (n < 1 || n > 10) {
                remaining.push_back(value);
                continue;
            }
            const _ColorMode* mode = EntryForSlot(modes, n);
            if (mode != nullptr && pair.names) {
                capabilities.ChangeValueDisplayString(value, mode->m_strName);
            }
            // A CMYK mode in slot 3 keeps placeholder 3 for the CMYK and spot-colour pairs and
            // removes it from the RGB pair.
            if (mode != nullptr && (pair.keptSpace < 0 || mode->m_iColorSpace == pair.keptSpace)) {
                remaining.push_back(value);
            } else {
                removed = true;
            }
        }
        if (removed) {
            capabilities.AddOptionsCapability(SettingIdentifier(images), remaining, false);
            capabilities.AddOptionsCapability(SettingIdentifier(VcdFeature(pair.text)), remaining, false);
        }
    }
}

bool TamarackVCDs::ProvideCacheDataBytes(ByteBuffer& bytes)
{
    // Held over the whole loop so that the count written first matches the entries that follow. An
    // empty list still gives a block, with count 0, which unpacks to no modes.
    OwnedCriticalResource lock(m_dataLock);
    CacheBlock::AppendNumber(bytes, static_cast<std::uint32_t>(downloadedColorModes.size()));
    for (const _ColorMode& mode : downloadedColorModes) {
        CacheBlock::AppendText(bytes, mode.m_strName);
        CacheBlock::AppendNumber(bytes, static_cast<std::uint32_t>(mode.m_iColorSpace));
    }
    return true;
}

bool TamarackVCDs::UnpackCachedDataBytes(ByteBuffer& bytes)
{
    if (bytes.GetSize() == 0) {
        return false;
    }
    CacheBlock::Reader reader(bytes);
    // Filled locally and spliced in at the end, so a read that throws leaves cachedColorModes as
    // it was.
    std::list<_ColorMode> modes;
    const std::size_t count = reader.NextCount(8);
    for (std::size_t i = 0; i < count; ++i) {
        _ColorMode mode;
        mode.m_strName = reader.NextText();
        mode.m_iColorSpace = static_cast<std::int32_t>(reader.NextNumber());
        mode.m_iSequenceNumber = static_cast<std::int32_t>(i) + 1;
        // The third entry gets slot 3 even if the device had it in slot 7.
        mode.m_iSlotNumber = mode.m_iSequenceNumber;
        modes.push_back(mode);
    }
    cachedColorModes.splice(cachedColorModes.end(), modes);
    return true;
}
