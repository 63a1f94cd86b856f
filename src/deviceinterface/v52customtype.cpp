#include "deviceinterface/v52customtype.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/runtimeentryexceptions.h"
#include "datamodel/datamodeldll/scopedexecutioncontext.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "deviceinterface/cacheblock.h"
#include "deviceinterface/controllerfamilies.h"
#include "deviceinterface/devicewebservice.h"
#include "netkit/xhttp.h"
#include "toolbelt/exceptionboundary.h"
#include "toolbelt/exceptions.h"
#include "xml/microsoftxmlparser.h"

namespace {

const char* const kV52CustomTypeSource = "deviceinterface/v52customtype";
constexpr int kFixedCustomTypes = 7;

FeatureId CustomTypeFeature(const char* keyword)
{
    return FeatureId(CXString(keyword));
}

}  // namespace

V52CustomType::V52CustomType()
    : ThreadedBidi(DataModelIds::EVENT_UPDATE_V52_CUSTOM_TYPE_DATA, _DataModelMode(1), "XV52CustomTypes", 1, -1)
{
}

V52CustomType::~V52CustomType()
{
    ShutDownThreads();
    downloadedTypeNames.clear();
    cachedTypeNames.clear();
}

bool V52CustomType::ProceedWithBidi()
{
    return m_productData.GetControllerFamily(true) == ControllerFamilies::kTamarack &&
           m_productData.GetPlatformVersion() >= 3.5;
}

std::unique_ptr<ThreadHandle> V52CustomType::RunDownloadThread()
{
    return StartWorkerThread(kDownloadContextId, kV52CustomTypeSource, "RunV52CustomTypeDownload", __LINE__,
                             [this] { Download(); });
}

void V52CustomType::Download()
{
    XHttp http(&m_stopEvent, nullptr);
    ByteBuffer answer;
    const int result =
        http.DownloadHttpContent(m_strAddress, "device.xml?custompapertypes=1", answer, true, nullptr, nullptr);
    if (result == XHttp::kCancelled) {
        m_bAborted = true;
        return;
    }
    if (result != XHttp::kSucceeded || answer.GetSize() == 0 || answer.GetSize() > DeviceWebService::kMaxDocumentBytes ||
        !DeviceWebService::AnswerHolds(answer, "<customPaperTypes>")) {
        return;
    }
    MicrosoftXmlParser parser("Don't know", false);
    parser.parse(answer.GetData(), answer.GetSize());
    const XmlDomNode root = parser.getDocument().GetDocumentElement();
    const XmlDomNode version = root.FindNamedChildElementNodeRecursive("version");
    if (version.IsNull() || version.GetTextValue() != CXString("0.1a")) {
        m_bSuccess = true;
        return;
    }
    std::list<CXString> names;
    const XmlDomNode printer = root.FindNamedChildElementNodeRecursive("printer");
    if (printer.IsValid()) {
        for (XmlDomNode child = printer.GetFirstChild(); child.IsValid(); child = child.GetNextSibling()) {
            if (!child.IsElement() || child.GetNodeName() != CXString("customPaperType")) {
                continue;
            }
            const XmlDomNode name = child.FindNamedChildElementNode("name");
            if (name.IsValid()) {
                names.push_back(name.GetTextValue());
            }
        }
    }
    OwnedCriticalResource lock(m_dataLock);
    downloadedTypeNames.splice(downloadedTypeNames.end(), names);
    m_bSuccess = true;
}

bool V52CustomType::UpdateDataModelWithBidiInfo()
{
    std::list<CXString> names;
    {
        OwnedCriticalResource lock(m_dataLock);
        names = downloadedTypeNames;
    }
    ApplyCustomTypeNames(names);
    return true;
}

bool V52CustomType::UpdateDataModelWithCachedBidiInfo()
{
    ApplyCustomTypeNames(cachedTypeNames);
    return true;
}

void V52CustomType::ApplyCustomTypeNames(const std::list<CXString>& names)
{
    if (m_pCapabilitiesIntegrator == nullptr) {
        return;
    }
    ICapabilitiesIntegrator& capabilities = *m_pCapabilitiesIntegrator;
    const FeatureId mediaType = CustomTypeFeature("media-type");
    const SettingIdentifier mediaTypeSetting(CustomTypeFeature("media-col"), mediaType);
    std::vector<ValueId> options;
    capabilities.GetSupportedValues(mediaTypeSetting, options);

    std::vector<ValueId> fixed;
    for (int n = 1; n <= kFixedCustomTypes; ++n) {
        const CXString blocking = TavikUtilities::formatString("custom-media-type-%d", n);
        if (ValueId::DoesValueIdExist(mediaType, blocking) &&
            std::find(options.begin(), options.end(), ValueId(mediaType, blocking)) != options.end()) {
            return;
        }
        fixed.push_back(ValueId(mediaType, TavikUtilities::formatString("custom%d", n)));
    }
    std::erase_if(options, [&fixed](const ValueId& value) {
        return value.IsDynamicallyGeneratedAttributeId() ||
               std::find(fixed.begin(), fixed.end(), value) != fixed.end();
    });
    std::vector<CXString> fixedNames;
    for (int n = 1; n <= kFixedCustomTypes; ++n) {
        fixedNames.push_back(TavikUtilities::formatString("Custom Type %d", n));
    }
    // Once the data model takes no more run-time values, only names it
    // knows already can be offered; the others are not tried one by one.
    bool modelFull = false;
    for (const CXString& name : names) {
        const auto found = std::find(fixedNames.begin(), fixedNames.end(), name);
        if (found != fixedNames.end()) {
            options.push_back(fixed[static_cast<std::size_t>(found - fixedNames.begin())]);
            continue;
        }
        const CXString keyword = DeviceWebService::KeywordForDeviceName(name);
        if (modelFull && !ValueId::DoesValueIdExist(mediaType, keyword)) {
            continue;
        }
        // A name the data model cannot take (too long) is left out.
        RunReportingExceptions(kV52CustomTypeSource, __LINE__, "V52CustomType::ApplyCustomTypeNames", [&] {
            try {
                options.push_back(capabilities.GetValueIdForStringValue(mediaType, keyword, name));
            } catch (const ExceptionTooManyRunTimeEntries&) {
                modelFull = true;
                throw;
            }
        });
    }
    const FeatureId mediaCol = CustomTypeFeature("media-col");
    capabilities.AddOptionsCapability(mediaTypeSetting, options, false);
    capabilities.AddOptionsCapability(SettingIdentifier(CustomTypeFeature("tkdv-effective-col"), mediaCol, mediaType),
                                      options, false);
    capabilities.AddOptionsCapability(SettingIdentifier(CustomTypeFeature("input-trays-col"), mediaCol, mediaType),
                                      options, false);
}

bool V52CustomType::ProvideCacheDataBytes(ByteBuffer& bytes)
{
    OwnedCriticalResource lock(m_dataLock);
    CacheBlock::AppendNumber(bytes, static_cast<std::uint32_t>(downloadedTypeNames.size()));
    for (const CXString& name : downloadedTypeNames) {
        CacheBlock::AppendText(bytes, name);
    }
    return true;
}

bool V52CustomType::UnpackCachedDataBytes(ByteBuffer& bytes)
{
    if (bytes.GetSize() == 0) {
        return false;
    }
    CacheBlock::Reader reader(bytes);
    std::list<CXString> names;
    const std::size_t count = reader.NextCount(4);
    for (std::size_t i = 0; i < count; ++i) {
        names.push_back(reader.NextText());
    }
    cachedTypeNames.splice(cachedTypeNames.end(), names);
    return true;
}
