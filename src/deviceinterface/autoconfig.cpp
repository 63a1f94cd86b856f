#include "deviceinterface/autoconfig.h"

#include <system_error>
#include <utility>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/scopedexecutioncontext.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "deviceinterface/cacheblock.h"
#include "deviceinterface/productidlists.h"
#include "netkit/csnmptransaction.h"
#include "netkit/simpleoid.h"
#include "toolbelt/ansitext.h"
#include "toolbelt/exceptionboundary.h"
#include "toolbelt/printer.h"

namespace {

const char* const kAutoConfigSource = "deviceinterface/autoconfig";
const char* const kSystemObjectIdProbe = "1.3.6.1.2.1.1.2.0";
constexpr int kMaxOidLength = SimpleOID::kMaxNameLength - 1;

std::int32_t MappingType(const CXString& keyword)
{
    const char* const keywords[] = {"ACF_VALUE_EQUALS_MAP", "ACF_VALUE_CONTAINS_MAP", "ACF_SEQUENCE_EQUALS",
                                    "ACF_SEQUENCE_CONTAINS", "ACF_SEQUENCE_CONTAINS_OID",
                                    "ACF_SEQUENCE_CONTAINS_PRIORITY_MATCH"};
    for (std::int32_t i = 0; i < 6; ++i) {
        if (keyword == CXString(keywords[i])) {
            return i + 1;
        }
    }
    return 0;
}

// Takes the next field (up to and with its semicolon) off the line, without
// its trailing blanks; the rest of the line when there is no semicolon.
CXString NextField(CXString& line)
{
    const int end = line.Find(u';');
    CXString field = end < 0 ? line : line.Left(end);
    line = end < 0 ? CXString() : line.Mid(end + 1);
    field.TrimRight();
    return field;
}

CXString LastArc(const CXString& oid)
{
    const int dot = oid.ReverseFind(u'.');
    return dot < 0 ? oid : oid.Mid(dot + 1);
}

CXString Truncated(const CXString& oid)
{
    return oid.GetLength() > kMaxOidLength ? oid.Left(kMaxOidLength) : oid;
}

}  // namespace

AutoConfig::AutoConfig(const CXString& readCommunity)
    : ThreadedBidi(DataModelIds::EVENT_UPDATE_AUTOCONFIG_DATA, _DataModelMode(1), "XAutoConfig", kCacheTag, -1),
      m_strCommunity(readCommunity)
{
}

AutoConfig::~AutoConfig()
{
    ShutDownThreads();
}

bool AutoConfig::IsUniversalDriver() const
{
    const CXString productId = m_productData.GetPrinterProductUniqueId();
    return ProductIdLists::Contains(ProductIdLists::kUniversalDriver, productId);
}

bool AutoConfig::AllowEmptyPortCaseToExecute()
{
    if (IsUniversalDriver()) {
        return true;
    }
    const Printer printer(m_productData.GetAssociatedPrinterHandle());
    return printer.IsValidHandle() && !printer.GetPrinterDataDword(kHasRunValue).has_value();
}

bool AutoConfig::ProceedWithBidi()
{
    return m_productData.GetInfo("TKDS_SUPPORT").IsEmpty();
}

std::unique_ptr<ThreadHandle> AutoConfig::RunDownloadThread()
{
    const Printer printer(m_hPrinter);
    if (printer.IsValidHandle() && IsUniversalDriver()) {
        m_bFirstRun = m_strAddress.IsEmpty();
    } else if (!printer.IsValidHandle() || printer.GetPrinterDataDword(kHasRunValue).has_value()) {
        if (m_strAddress.IsEmpty()) {
            return nullptr;
        }
    } else {
        printer.SetPrinterDataDword(kHasRunValue, 1);
        m_bFirstRun = true;
    }
    return StartWorkerThread(kWorkerContextId, kAutoConfigSource, "RunAutoConfig", __LINE__, [this] { RunWorker(); });
}

void AutoConfig::RunWorker()
{
    if (!GetAutoFile()) {
        return;
    }
    ParseAutoConfigMappings();
    ExecuteQueries();
}

bool AutoConfig::GetAutoFile()
{
    OwnedCriticalResource lock(m_dataLock);
    return m_productData.LoadFile(kAcfFileKind, m_acf);
}

void AutoConfig::ParseAutoConfigMappings()
{
    const std::string bytes(reinterpret_cast<const char*>(m_acf.GetData()), m_acf.GetSize());
    const CXString text = TavikUtilities::ConvertFromAnsi(bytes);
    std::vector<CXString> lines;
    int start = 0;
    for (int end = text.Find(u'\n'); end >= 0; end = text.Find(u'\n', start)) {
        CXString line = text.Mid(start, end - start);
        line.TrimRight();
        if (!line.IsEmpty() && line.Left(8) != CXString("comment;")) {
            lines.push_back(line);
        }
        start = end + 1;
    }
    // The text after the last line feed counts, comment or not.
    CXString last = text.Mid(start);
    last.TrimRight();
    if (!last.IsEmpty()) {
        lines.push_back(last);
    }

    const CXString model = m_productData.GetInfo(4);
    for (std::size_t i = 0; i < lines.size();) {
        CXString header = lines[i++];
        AutoConfigInfo mapping;
        mapping.m_iMappingType = MappingType(NextField(header));
        mapping.m_strTarget = NextField(header);
        mapping.m_strOID = NextField(header);
        CXString defaultValue;
        while (i < lines.size()) {
            CXString entry = lines[i++];
            entry.TrimLeft();
            const CXString first = NextField(entry);
            if (first == CXString("end")) {
                break;
            }
            if (first == CXString("default")) {
                defaultValue = NextField(entry);
            } else if (first == CXString("model-default")) {
                const CXString entryModel = NextField(entry);
                const CXString value = NextField(entry);
                if (m_bFirstRun ? entryModel == model : model.IsEmpty()) {
                    defaultValue = value;
                }
            } else {
                mapping.m_pairs.emplace_back(first, NextField(entry));
            }
        }
        mapping.m_strResult = defaultValue;
        m_mappings.push_back(std::move(mapping));
    }
}

CXString AutoConfig::AnswerText(const SimpleOID& answer)
{
    if (answer.m_iType == SimpleOID::kInteger) {
        return TavikUtilities::formatString("%d", answer.m_iValue);
    }
    // A value that reads as text up to its length is that text; one with a
    // terminator or other control characters inside is binary.
    const CXString& value = answer.m_strValue;
    bool text = answer.m_iValueOrLength == value.GetLength();
    for (int i = 0; i < value.GetLength() && text; ++i) {
        text = value[i] >= 0x20 || value[i] == u'\t';
    }
    if (text) {
        return answer.GetText();
    }
    CXString hex;
    for (int i = 0; i < value.GetLength(); ++i) {
        if (i > 0) {
            hex += CXString(" ");
        }
        hex += TavikUtilities::formatString("%02lX", static_cast<unsigned long>(value[i]));
    }
    return hex;
}

void AutoConfig::Match(AutoConfigInfo& mapping, const CXString& text)
{
    const bool priority = mapping.m_iMappingType == 5 || mapping.m_iMappingType == 6;
    std::int32_t index = 0;
    for (const auto& [key, value] : mapping.m_pairs) {
        if (priority && mapping.m_iBestPairIndex != -1 && index >= mapping.m_iBestPairIndex) {
            return;
        }
        if (text.Find(key) >= 0) {
            mapping.m_strResult = value;
            if (priority) {
                mapping.m_iBestPairIndex = index;
            }
            return;
        }
        ++index;
    }
}

void AutoConfig::ExecuteQueries()
{
    if (m_strAddress.IsEmpty()) {
        return;
    }
    CSNMPTransaction transaction(&m_stopEvent);
    if (!m_strCommunity.IsEmpty()) {
        const std::string community = TavikUtilities::ConvertToAnsi(m_strCommunity);
        transaction.initialize(community, community);
    }
    SimpleOID probe(kSystemObjectIdProbe);
    if (transaction.ExecuteOneOID(m_strAddress, &probe) == 0) {
        return;
    }
    const CXString variableMark("*VAR");
    for (AutoConfigInfo& mapping : m_mappings) {
        if (m_stopEvent.IsSet()) {
            return;
        }
        const int reference = mapping.m_strOID.Find(variableMark);
        if (reference >= 0) {
            const int lastStar = mapping.m_strOID.ReverseFind(u'*');
            const CXString name = mapping.m_strOID.Mid(reference, lastStar - reference + 1);
            const auto held = m_variables.find(name);
            if (held != m_variables.end()) {
                if (held->second == CXString("UNSPECIFIED")) {
                    continue;
                }
                mapping.m_strOID.Replace(name, held->second);
            }
        }
        if (mapping.m_iMappingType == 1 || mapping.m_iMappingType == 2) {
            SimpleOID record(Truncated(mapping.m_strOID));
            if (transaction.ExecuteOneOID(m_strAddress, &record) != 0) {
                Match(mapping, AnswerText(record));
            }
        } else if (mapping.m_iMappingType >= 3 && mapping.m_iMappingType <= 6) {
            SimpleOID record(Truncated(mapping.m_strOID));
            while (transaction.ExecuteGetNextOID(m_strAddress, nullptr, &record) != 0 &&
                   record.m_strName.Find(mapping.m_strOID) >= 0) {
                Match(mapping, mapping.m_iMappingType == 5 ? record.m_strName : AnswerText(record));
                if (mapping.m_strResult == CXString("ACF_GET_INDEX")) {
                    mapping.m_strResult = LastArc(record.m_strName);
                }
                if (m_stopEvent.IsSet()) {
                    return;
                }
                record = SimpleOID(record.m_strName);
            }
        }
        if (mapping.m_strTarget.Find(variableMark) >= 0) {
            m_variables[mapping.m_strTarget] = mapping.m_strResult;
            mapping.m_bIsVariable = true;
        }
    }
    m_bSuccess = true;
}

void AutoConfig::UpdateDataModel_Internal(FeatureServices* featureServices, const std::list<AutoConfigInfo>& mappings)
{
    if (featureServices == nullptr) {
        return;
    }
    OwnedCriticalResource lock(m_dataLock);
    featureServices->BeginMassSet();
    const FeatureId installedOptions(CXString("installable-options-actual-col"));
    for (const AutoConfigInfo& mapping : mappings) {
        if (mapping.m_strResult.IsEmpty() || mapping.m_bIsVariable) {
            continue;
        }
        // A target or value the data model does not know skips that mapping only.
        RunReportingExceptions(kAutoConfigSource, __LINE__, "AutoConfig::UpdateDataModel_Internal", [&] {
            const FeatureId target(mapping.m_strTarget);
            if (mapping.m_strResult == CXString("BOOLEAN_TRUE") || mapping.m_strResult == CXString("BOOLEAN_FALSE")) {
                featureServices->GetFeatures().GetBooleanFeature(target).SetValue(mapping.m_strResult ==
                                                                                  CXString("BOOLEAN_TRUE"));
            } else {
                featureServices->GetFeatures()
                    .GetOptionFeatureFromContext(SettingIdentifier(installedOptions, target))
                    .SetValue(ValueId::GetValueIdForStringValueHelper(target, mapping.m_strResult, nullptr), true,
                              false);
            }
        });
    }
    featureServices->EndMassSet();
}

bool AutoConfig::UpdateDataModelWithBidiInfo()
{
    if (m_mappings.empty()) {
        return false;
    }
    UpdateDataModel_Internal(m_pFeatureServices, m_mappings);
    return true;
}

bool AutoConfig::UpdateDataModelWithCachedBidiInfo()
{
    if (m_cachedMappings.empty()) {
        return false;
    }
    UpdateDataModel_Internal(m_pFeatureServices, m_cachedMappings);
    return true;
}

bool AutoConfig::ProvideCacheDataBytes(ByteBuffer& bytes)
{
    ByteBuffer block;
    std::uint32_t count = 0;
    for (const AutoConfigInfo& mapping : m_mappings) {
        count += mapping.m_bIsVariable ? 0 : 1;
    }
    CacheBlock::AppendNumber(block, count);
    for (const AutoConfigInfo& mapping : m_mappings) {
        if (!mapping.m_bIsVariable) {
            CacheBlock::AppendText(block, mapping.m_strTarget);
            CacheBlock::AppendText(block, mapping.m_strResult);
        }
    }
    InvalidatePrintTicketCachesWhenChanged(block, kCacheTag);
    bytes.Append(block);
    return true;
}

bool AutoConfig::UnpackCachedDataBytes(ByteBuffer& bytes)
{
    CacheBlock::Reader reader(bytes);
    std::list<AutoConfigInfo> restored;
    const std::size_t count = reader.NextCount(8);
    for (std::size_t i = 0; i < count; ++i) {
        AutoConfigInfo mapping;
        mapping.m_strTarget = reader.NextText();
        mapping.m_strResult = reader.NextText();
        restored.push_back(std::move(mapping));
    }
    m_cachedMappings.splice(m_cachedMappings.end(), restored);
    return true;
}

void AutoConfig::SetDefaults(ProductData* productData, FeatureServices* featureServices)
{
    if (productData != nullptr) {
        m_productData.CopyFromAnother(*productData, false, false);
    }
    if (GetAutoFile()) {
        ParseAutoConfigMappings();
        UpdateDataModel_Internal(featureServices, m_mappings);
    }
}

void AutoConfig::GetFeatureValuePairs(std::vector<CXString>& features, std::vector<CXString>& values)
{
    OwnedCriticalResource lock(m_dataLock);
    for (const AutoConfigInfo& mapping : m_mappings) {
        if (!mapping.m_strResult.IsEmpty() && !mapping.m_bIsVariable) {
            features.push_back(mapping.m_strTarget);
            values.push_back(mapping.m_strResult);
        }
    }
}
