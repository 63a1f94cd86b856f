// The tray step of the SNMP status download: the Printer MIB input table
// (1.3.6.1.2.1.43.8.2.1), one record per tray, and the conversions of the
// device's tray names, media types and media colours into data-model values.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "deviceinterface/controllerfamilies.h"
#include "deviceinterface/devicesnmpsession.h"
#include "deviceinterface/devicestatussnmp.h"
#include "deviceinterface/devicevaluekeyword.h"
#include "deviceinterface/productidlists.h"

namespace {

using DataModelIds::tagFeatureEnum;
using DataModelIds::tagValueEnum;

constexpr tagValueEnum kTrayUnspecified = DataModelIds::VALUE_ENUM_UNSPECIFIED;
constexpr tagFeatureEnum kTrayNameFeature = tagFeatureEnum(710);    // "tray-name"
constexpr tagFeatureEnum kTrayStatusFeature = tagFeatureEnum(196);  // "tray-status"
constexpr tagFeatureEnum kMediaTypeFeature = tagFeatureEnum(175);   // "media-type"
constexpr tagFeatureEnum kMediaColorFeature = tagFeatureEnum(174);  // "media-color"

// Columns of prtInputEntry.
const char* const kInputEntry = "1.3.6.1.2.1.43.8.2.1";
constexpr int kInputDimUnit = 3;
constexpr int kInputDimFeedDeclared = 4;
constexpr int kInputDimXFeedDeclared = 5;
constexpr int kInputDimFeedChosen = 6;
constexpr int kInputDimXFeedChosen = 7;
constexpr int kInputMaxCapacity = 9;
constexpr int kInputCurrentLevel = 10;
constexpr int kInputStatus = 11;
constexpr int kInputName = 13;
constexpr int kInputDescription = 18;
constexpr int kInputMediaWeight = 20;
constexpr int kInputMediaType = 21;
constexpr int kInputMediaColor = 22;
// The tray index is one digit of the object names: trays 1 to 9.
constexpr int kLastTrayIndex = 9;
// prtInputDimUnit tenThousandthsOfInches.
constexpr std::int32_t kTenThousandthsOfInches = 3;
// The most of a device's tray name kept (prtInputName holds 63 octets).
constexpr int kLongestTrayName = 255;

CXString InputObject(int column, int tray)
{
    return TavikUtilities::formatString("%s.%d.1.%d", kInputEntry, column, tray);
}

// The tray names come from the fixed tables below, never from the device,
// so a name the thread's dictionary does not know yet ("tray-7", the
// model-specific trays) is entered rather than read as "unspecified".
tagValueEnum TrayNameValue(const char* keyword)
{
    return ValueId::GetValueIdForStringValue(FeatureId(kTrayNameFeature), CXString(keyword)).GetValueEnum();
}

tagValueEnum TrayStatusValue(const char* keyword)
{
    return DeviceValueForKeyword(kTrayStatusFeature, keyword);
}

// Hands the tray's name to the data model's thread where the reader's
// thread cannot give its tray id: a value the naming rules entered at run
// time belongs to this thread's dictionary only (its keyword goes instead),
// and a tray no rule names keeps the device's own name of it (its name, or
// its description), so that it is listed all the same.
void KeepTrayNameForTheModel(DeviceStatus::_TrayState& tray, const SimpleOID& name, const SimpleOID& description)
{
    if (tray.m_veTrayId != kTrayUnspecified) {
        const ValueId value(tray.m_veTrayId);
        if (value.IsDynamicallyGeneratedAttributeId()) {
            tray.m_strTrayName = value.GetValueName();
            tray.m_veTrayId = kTrayUnspecified;
        }
        return;
    }
    for (const SimpleOID* text : {&name, &description}) {
        CXString own = text->GetText();
        own.Trim();
        if (!own.IsEmpty()) {
            tray.m_strTrayName = own.Left(kLongestTrayName);
            tray.m_bNamedByDevice = true;
            return;
        }
    }
}

std::uint32_t TrayDimensionUnit(const SimpleOID& unit)
{
    return unit.m_iValue == kTenThousandthsOfInches ? 1u : 0u;
}

// The names of tray, of tray and feeder or inserter, in order of the rules.
const char* const kTrayFeedNames[4][8] = {
    {"tkdv-tray1-feed1", "tkdv-tray1-feed2", "tkdv-tray1-feed3", "tkdv-tray1-feed4", "tkdv-tray1-feed5",
     "tkdv-tray1-feed6", "tkdv-tray1-feed7", "tkdv-tray1-feed8"},
    {"tkdv-tray2-feed1", "tkdv-tray2-feed2", "tkdv-tray2-feed3", "tkdv-tray2-feed4", "tkdv-tray2-feed5",
     "tkdv-tray2-feed6", "tkdv-tray2-feed7", "tkdv-tray2-feed8"},
    {"tkdv-tray3-feed1", "tkdv-tray3-feed2", "tkdv-tray3-feed3", "tkdv-tray3-feed4", "tkdv-tray3-feed5",
     "tkdv-tray3-feed6", "tkdv-tray3-feed7", "tkdv-tray3-feed8"},
    {"tkdv-tray4-feed1", "tkdv-tray4-feed2", "tkdv-tray4-feed3", "tkdv-tray4-feed4", "tkdv-tray4-feed5",
     "tkdv-tray4-feed6", "tkdv-tray4-feed7", "tkdv-tray4-feed8"},
};
const char* const kFeederNames[8] = {"feeder-1", "feeder-2", "feeder-3", "feeder-4",
                                     "feeder-5", "feeder-6", "feeder-7", "feeder-8"};
const char* const kTrayInsertNames[2][4] = {
    {"tkdv-tray1-insert-a", "tkdv-tray2-insert-a", "tkdv-tray3-insert-a", "tkdv-tray4-insert-a"},
    {"tkdv-tray1-insert-b", "tkdv-tray2-insert-b", "tkdv-tray3-insert-b", "tkdv-tray4-insert-b"},
};
const char* const kInserterNames[2] = {"tkdv-inserter-a", "tkdv-inserter-b"};

// Rule 5 of the tray names: the first substring found decides.
constexpr std::pair<const char*, const char*> kTraySubstrings[] = {
    {"envelope feeder", "6"},
    {"bypass tray", "bypass-tray"},
    {"mp tray", "bypass-tray"},
    {"tray 2", "tray-2"},
    {"tray 3", "tray-3"},
    {"tray 1 (bypass)", "bypass-tray"},
    {"tray 4 (bypass)", "bypass-tray"},
    {"tray 4", "tray-4"},
    {"tray 5 (bypass)", "bypass-tray"},
    {"tray 5", "tray-5"},
    {"tray 6", "tray-6"},
    {"tray 1", "tray-1"},
    {"tray5 (bypass)", "bypass-tray"},
    {"tray2", "tray-2"},
    {"tray3", "tray-3"},
    {"tray4", "tray-4"},
    {"tray5", "tray-5"},
    {"tray6", "tray-6"},
    {"tray1", "tray-1"},
    {"tray7", "tray-7"},
    {"tray 7", "tray-7"},
    {"tray8", "tray-8"},
    {"tray 8", "tray-8"},
    {"tray9", "tray-9"},
    {"tray 9", "tray-9"},
    {"feeder1", "feeder-1"},
    {"feeder2", "feeder-2"},
    {"feeder3", "feeder-3"},
    {"feeder4", "feeder-4"},
    {"feeder5", "feeder-5"},
    {"feeder6", "feeder-6"},
    {"feeder7", "feeder-7"},
    {"feeder8", "feeder-8"},
    {"a1-1", "tkdv-tray-a1-1"},
    {"a1-2", "tkdv-tray-a1-2"},
    {"t1", "tkdv-tray-t1"},
    {"t2", "tkdv-tray-t2"},
};

// Device media-type names that need no model rule, and their values.
constexpr std::pair<const char*, const char*> kMediaTypeNames[] = {
    {"Archival", "archival"},
    {"Archive", "archival"},
    {"Bond", "bond"},
    {"fineQuality", "bond"},
    {"fineQuality(heavyWeight2)", "bond"},
    {"Card Stock", "cardstock"},
    {"Extra Thick Card Stock", "cardstock-extra-heavyweight"},
    {"heavyWeight4", "cardstock-extra-heavyweight"},
    {"tabHeavyWeight4", "cardstock-extra-heavyweight-pre-cut-tabs"},
    {"heavyWeight4(reverse)", "cardstock-extra-heavyweight-reloaded"},
    {"Glossy Coated Paper", "cardstock-glossy"},
    {"Glossy Paper", "cardstock-glossy"},
    {"heavyglossy", "cardstock-glossy"},
    {"coated2(reverse)", "cardstock-glossy-reloaded"},
    {"heavyglossy2", "cardstock-glossy-reloaded"},
    {"extraheavyplus", "cardstock-heavyweight"},
    {"heavyWeight3", "cardstock-heavyweight"},
    {"Thick Card Stock", "cardstock-heavyweight"},
    {"coated3", "cardstock-heavyweight-glossy"},
    {"coated3A", "cardstock-heavyweight-glossy"},
    {"extraheavyglossy", "cardstock-heavyweight-glossy"},
    {"Thick Glossy Paper", "cardstock-heavyweight-glossy"},
    {"coated3(reverse)", "cardstock-heavyweight-glossy-reloaded"},
    {"extraheavyglossy2", "cardstock-heavyweight-glossy-reloaded"},
    {"tabHeavyWeight3", "cardstock-heavyweight-pre-cut-tabs"},
    {"pre-punchedHeavyWeight3", "cardstock-heavyweight-pre-punched"},
    {"extraheavyplus2", "cardstock-heavyweight-reloaded"},
    {"heavyWeight3(reverse)", "cardstock-heavyweight-reloaded"},
    {"heavyWeightS2", "cardstock-heavyweight-s1"},
    {"lightcardstock", "cardstock-lightweight"},
    {"lightweight card stock", "cardstock-lightweight"},
    {"Thin Card Stock", "cardstock-lightweight"},
    {"lightglossy", "cardstock-lightweight-glossy"},
    {"Thin Glossy Paper", "cardstock-lightweight-glossy"},
    {"lightglossy2", "cardstock-lightweight-glossy-reloaded"},
    {"pre-punchedHeavyWeight1", "cardstock-lightweight-pre-punched"},
    {"lightcardstock2", "cardstock-lightweight-reloaded"},
    {"lightweight card stock side 2", "cardstock-lightweight-reloaded"},
    {"Postcard", "cardstock-postcard"},
    {"tabHeavyWeight2", "cardstock-pre-cut-tabs"},
    {"preprintedHeavyWeight2", "cardstock-pre-printed"},
    {"preprintedHeavyWeight2S1", "cardstock-pre-printed-s1"},
    {"pre-punchedHeavyWeight2", "cardstock-pre-punched"},
    {"heavyside2", "cardstock-reloaded"},
    {"heavyWeight2(reverse)", "cardstock-reloaded"},
    {"heavyWeightS1", "cardstock-s1"},
    {"Cotton", "cotton"},
    {"Custom 1", "custom1"},
    {"Custom Type 1", "custom1"},
    {"Custom1", "custom1"},
    {"customPaper()", "custom1"},
    {"Custom 2", "custom2"},
    {"Custom Type 2", "custom2"},
    {"Custom2", "custom2"},
    {"customPaper2()", "custom2"},
    {"Custom 3", "custom3"},
    {"Custom Type 3", "custom3"},
    {"Custom3", "custom3"},
    {"customPaper3()", "custom3"},
    {"Custom 4", "custom4"},
    {"Custom Type 4", "custom4"},
    {"Custom4", "custom4"},
    {"customPaper4()", "custom4"},
    {"Custom 5", "custom5"},
    {"Custom Type 5", "custom5"},
    {"Custom5", "custom5"},
    {"customPaper5()", "custom5"},
    {"Custom 6", "custom6"},
    {"Custom Type 6", "custom6"},
    {"Custom6", "custom6"},
    {"Custom 7", "custom7"},
    {"Custom Type 7", "custom7"},
    {"Custom7", "custom7"},
    {"Envelope", "envelope"},
    {"Envelopes", "envelope"},
    {"transferpaper", "fabric-transfer"},
    {"full cut tab", "full-cut-tabs"},
    {"Label", "labels"},
    {"Labels", "labels"},
    {"Labels1", "labels"},
    {"extraheavylabels", "labels-extra-heavyweight"},
    {"Labels3", "labels-extra-heavyweight"},
    {"heavylabels", "labels-heavyweight"},
    {"Labels2", "labels-heavyweight"},
    {"other", "other"},
    {"special", "other"},
    {"Photo Paper", "photographic"},
    {"Pre-Cut Tabs", "pre-cut-tabs"},
    {"PreCut Tab", "pre-cut-tabs"},
    {"precuttabs", "pre-cut-tabs"},
    {"tabHeavyWeight1", "pre-cut-tabs"},
    {"tackFilm", "self-adhesive"},
    {"Paper", "stationery"},
    {"Plain", "stationery"},
    {"Plain Paper", "stationery"},
    {"standard", "stationery"},
    {"stationery", "stationery"},
    {"stationeryB", "stationery"},
    {"Colored Paper", "stationery-colored"},
    {"stationery(color)", "stationery-colored"},
    {"coated1A", "stationery-glossy-a"},
    {"coated1B", "stationery-glossy-b"},
    {"Heavy Plain Paper", "stationery-heavyweight"},
    {"preprintedHeavyWeight1", "stationery-heavyweight-pre-printed"},
    {"preprintedHeavyWeight1S1", "stationery-heavyweight-pre-printed-s1"},
    {"Letterhead", "stationery-letterhead"},
    {"stationery(letterhead)", "stationery-letterhead"},
    {"Light Plain Paper", "stationery-lightweight"},
    {"lightWeight", "stationery-lightweight"},
    {"lightweight glossy", "stationery-lightweight-glossy"},
    {"lightweight glossy side 2", "stationery-lightweight-glossy-reloaded"},
    {"preprintedLightWeight", "stationery-lightweight-pre-printed"},
    {"Pre printed", "stationery-pre-printed"},
    {"Pre-printed", "stationery-pre-printed"},
    {"Preprinted", "stationery-pre-printed"},
    {"preprintedS1", "stationery-pre-printed-s1"},
    {"Drilled", "stationery-pre-punched"},
    {"pre-punched", "stationery-pre-punched"},
    {"Prepunched", "stationery-pre-punched"},
    {"Punched", "stationery-pre-punched"},
    {"recycled", "stationery-recycled"},
    {"recycledS1", "stationery-recycled-s1"},
    {"2nd Side", "stationery-reloaded"},
    {"reverse", "stationery-reloaded"},
    {"reverseS1", "stationery-reloaded-s1"},
    {"roughSurface", "stationery-rough-surface"},
    {"stationeryS1", "stationery-s1"},
    {"Transparency", "transparency"},
};

// Device media colours named like their values.
const char* const kMediaColorNames[] = {"white",   "yellow",  "pink",    "green",   "goldenrod", "buff",
                                        "blue",    "red",     "ivory",   "gray",    "orange",    "custom1",
                                        "custom2", "custom3", "custom4", "custom5", "custom6",   "custom7"};

}  // namespace

tagValueEnum DeviceStatusSNMP::ConvertSNMPTrayIdToTrayId(CXString text)
{
    if (CXString(text).Trim().IsEmpty()) {
        return kTrayUnspecified;
    }
    text.MakeLower();
    const auto has = [&text](const CXString& part) { return text.Find(part) >= 0; };
    const auto trayNumber = [&has]() {
        for (int tray = 1; tray <= 4; ++tray) {
            if (has(TavikUtilities::formatString("tray%d", tray))) {
                return tray;
            }
        }
        return 0;
    };
    if (has("finisher a") && (has("tray1") || !has("tray"))) {
        return TrayNameValue("tkdv-tray1-finisher-a");
    }
    for (int feeder = 1; feeder <= 8; ++feeder) {
        if (has(TavikUtilities::formatString("feeder %d", feeder))) {
            if (const int tray = trayNumber(); tray != 0) {
                return TrayNameValue(kTrayFeedNames[tray - 1][feeder - 1]);
            }
            return has("tray") ? kTrayUnspecified : TrayNameValue(kFeederNames[feeder - 1]);
        }
    }
    const char* const inserters[] = {"inserter a", "inserter b"};
    for (int inserter = 0; inserter < 2; ++inserter) {
        if (has(inserters[inserter])) {
            if (const int tray = trayNumber(); tray != 0) {
                return TrayNameValue(kTrayInsertNames[inserter][tray - 1]);
            }
            return has("tray") ? kTrayUnspecified : TrayNameValue(kInserterNames[inserter]);
        }
    }
    for (const auto& [part, keyword] : kTraySubstrings) {
        if (has(part)) {
            return TrayNameValue(keyword);
        }
    }
    return kTrayUnspecified;
}

tagValueEnum DeviceStatusSNMP::ConvertSNMPColorToTrayColor(CXString text)
{
    if (text.CompareNoCase("System-Default") == 0) {
        return DeviceValueForKeyword(kMediaColorFeature, "system-default");
    }
    for (const char* name : kMediaColorNames) {
        if (text.CompareNoCase(name) == 0) {
            return DeviceValueForKeyword(kMediaColorFeature, name);
        }
    }
    if (text.CompareNoCase("clear") == 0 || text.CompareNoCase("transparent") == 0) {
        return DeviceValueForKeyword(kMediaColorFeature, "no-color");
    }
    if (text.CompareNoCase("other") == 0) {
        return DeviceValueForKeyword(kMediaColorFeature, "other");
    }
    return kTrayUnspecified;
}

tagValueEnum DeviceStatusSNMP::ConvertSNMPTypeToTrayType(CXString text)
{
    if (text.IsEmpty()) {
        return kTrayUnspecified;
    }
    const auto is = [&text](const char* name) { return text.CompareNoCase(name) == 0; };
    const auto value = [](const char* keyword) { return DeviceValueForKeyword(kMediaTypeFeature, keyword); };
    const bool inserterModel = IsModel(ProductIdLists::kInserter);
    const bool heavyGlossyModel = IsModel(ProductIdLists::kHeavyGlossy);
    const bool heavyweightStationeryModel = inserterModel || IsModel(ProductIdLists::kHeavyweightStationery);
    const tagValueEnum family = ProductControllerFamily();
    if (is("CardStock")) {
        return value(IsModel(ProductIdLists::kCardStock) ? "cardstock" : "cardstock-lightweight");
    }
    if (is("coated")) {
        return value(inserterModel                      ? "stationery-glossy"
                     : family == ControllerFamilies::kBasalt ? "cardstock-lightweight-glossy"
                                                   : "cardstock-glossy");
    }
    if (is("coated(reverse)")) {
        return value(inserterModel ? "stationery-glossy-reloaded" : "cardstock-lightweight-glossy-reloaded");
    }
    if (is("coated2")) {
        return value(heavyGlossyModel ? "cardstock-lightweight-glossy" : "cardstock-glossy");
    }
    if (is("heavyWeight2")) {
        return value(heavyGlossyModel ? "cardstock-heavyweight" : "cardstock");
    }
    if (is("Heavyweight")) {
        return value(heavyweightStationeryModel || family == ControllerFamilies::kTamarack ? "stationery-heavyweight"
                                                                                 : "cardstock-lightweight");
    }
    if (is("heavyWeight(reverse)")) {
        return value(heavyweightStationeryModel ? "stationery-heavyweight-reloaded" : "cardstock-lightweight-reloaded");
    }
    if (is("Tabs")) {
        return value(IsModel(ProductIdLists::kTabStock) ? "tab-stock" : "pre-cut-tabs");
    }
    for (const auto& [name, keyword] : kMediaTypeNames) {
        if (is(name)) {
            return value(keyword);
        }
    }
    return kTrayUnspecified;
}

bool DeviceStatusSNMP::UpdateTrayStatus()
{
    const tagValueEnum family = m_veControllerFamily;
    std::vector<_TrayState> fresh;
    bool read = false;
    if (family == ControllerFamilies::kTamarack) {
        read = GetTamarackTrayStatus(fresh);
    } else if (ControllerFamilies::IsAnyOf(family, {ControllerFamilies::kHalcyon, ControllerFamilies::kQuilln,
                                                    ControllerFamilies::kObelisk, ControllerFamilies::kLudgate})) {
        read = GetHalcyon4TrayStatus(fresh);
    }
    if (!read) {
        return false;
    }
    OwnedCriticalResource lock(m_dataLock);
    // A tray named by text is the same tray while its name is; the held
    // record's id was given on the data model's thread.
    const auto same = [](const _TrayState& a, const _TrayState& b) {
        const bool sameTray = a.m_strTrayName == b.m_strTrayName && a.m_bNamedByDevice == b.m_bNamedByDevice &&
                              (!a.m_strTrayName.IsEmpty() || a.m_veTrayId == b.m_veTrayId);
        return sameTray && a.m_veTrayStatus == b.m_veTrayStatus &&
               a.m_veMediaSize == b.m_veMediaSize && a.m_veMediaType == b.m_veMediaType &&
               a.m_veMediaColor == b.m_veMediaColor && a.m_iFirstDimension == b.m_iFirstDimension &&
               a.m_iSecondDimension == b.m_iSecondDimension && a.m_uiDimensionUnit == b.m_uiDimensionUnit &&
               a.m_iLevel == b.m_iLevel && a.m_iMediaWeight == b.m_iMediaWeight &&
               a.m_strMediaName == b.m_strMediaName;
    };
    const bool differs =
        fresh.size() != m_vTrays.size() || !std::equal(fresh.begin(), fresh.end(), m_vTrays.begin(), same);
    m_bChanged = m_bChanged || differs;
    if (m_bChanged) {
        m_vTrays.swap(fresh);
    }
    return true;
}

template <class PerTray>
bool DeviceStatusSNMP::WalkTrays(const std::vector<int>& columns, PerTray&& perTray)
{
    DeviceSnmpSession session = OpenSession();
    bool firstAnswered = false;
    for (int tray = 1; tray <= kLastTrayIndex && !IsStopRequested(); ++tray) {
        SimpleOID probe(InputObject(kInputStatus, tray));
        if (session.Get(probe) == 0) {
            break;
        }
        firstAnswered = firstAnswered || tray == 1;
        CSimpleOIDList request(1);
        for (const int column : columns) {
            request.AddOID(InputObject(column, tray));
        }
        session.GetList(request);  // a tray without answers keeps its defaults
        perTray(probe, request);
    }
    return firstAnswered;
}

bool DeviceStatusSNMP::GetTamarackTrayStatus(std::vector<_TrayState>& trays)
{
    const std::vector<int> columns = {kInputCurrentLevel, kInputName,          kInputMediaType,
                                      kInputDimUnit,      kInputDimXFeedChosen, kInputDimFeedChosen};
    return WalkTrays(columns, [&](const SimpleOID& probe, const CSimpleOIDList& request) {
        const SimpleOID& level = *request[0];
        const SimpleOID& name = *request[1];
        const SimpleOID& mediaType = *request[2];
        _TrayState tray;
        const std::int32_t status = probe.m_iValue;
        if (status >= 16 && status <= 31) {
            tray.m_veTrayStatus = TrayStatusValue("not-ready");
        } else if (level.m_iValue == 50) {
            tray.m_veTrayStatus = TrayStatusValue("low");
            tray.m_iLevel = -5;
        } else if (level.m_iValue == 0) {
            tray.m_veTrayStatus = TrayStatusValue("empty");
        } else if (status >= 8 && status <= 15) {
            tray.m_veTrayStatus = TrayStatusValue("not-ready");
        } else {
            tray.m_veTrayStatus = TrayStatusValue("ready");
            tray.m_iLevel = -3;
        }
        if (!name.m_strValue.IsEmpty()) {
            tray.m_veTrayId = ConvertSNMPTrayIdToTrayId(name.m_strValue);
        }
        KeepTrayNameForTheModel(tray, name, SimpleOID());
        if (!mediaType.m_strValue.IsEmpty()) {
            tray.m_strMediaTypeText = mediaType.GetText();
            tray.m_veMediaType = ConvertSNMPTypeToTrayType(mediaType.m_strValue);
            if (tray.m_veMediaType == kTrayUnspecified) {
                tray.m_veMediaType = DeviceValueForKeyword(kMediaTypeFeature, "stationery");
            }
            tray.m_strMediaName =
                mediaType.m_strValue.CompareNoCase("Unknown") == 0 ? CXString("Plain Paper") : mediaType.GetText();
        }
        tray.m_uiDimensionUnit = TrayDimensionUnit(*request[3]);
        tray.m_iFirstDimension = request[4]->m_iValue;
        tray.m_iSecondDimension = request[5]->m_iValue;
        if ((tray.m_iFirstDimension == -3 && tray.m_iSecondDimension == -3) ||
            (tray.m_iFirstDimension == -2 && tray.m_iSecondDimension == -2)) {
            tray.m_veMediaSize = kTrayUnspecified;
        }
        trays.push_back(std::move(tray));
    });
}

bool DeviceStatusSNMP::GetHalcyon4TrayStatus(std::vector<_TrayState>& trays)
{
    const bool declared = IsModel(ProductIdLists::kDeclaredDimensions);
    const std::vector<int> columns = {kInputName,
                                      kInputDescription,
                                      kInputMediaType,
                                      kInputDimUnit,
                                      declared ? kInputDimXFeedDeclared : kInputDimXFeedChosen,
                                      declared ? kInputDimFeedDeclared : kInputDimFeedChosen,
                                      kInputMaxCapacity,
                                      kInputCurrentLevel,
                                      kInputMediaColor,
                                      kInputMediaWeight};
    const tagValueEnum family = m_veControllerFamily;
    const bool bypassIsTray5 = IsModel(ProductIdLists::kBypassAsTray5);
    const bool inserterModel = IsModel(ProductIdLists::kInserter);
    return WalkTrays(columns, [&](const SimpleOID& probe, const CSimpleOIDList& request) {
        const SimpleOID& name = *request[0];
        const SimpleOID& description = *request[1];
        const SimpleOID& mediaType = *request[2];
        const std::int32_t capacity = request[6]->m_iValue;
        const std::int32_t current = request[7]->m_iValue;
        _TrayState tray;
        if (current == -3 || current == -2) {
            tray.m_iLevel = current;
        } else if (capacity <= 0 || current < 0) {
            tray.m_iLevel = -2;  // no percentage to be had: unknown
        } else {
            const double percent =
                static_cast<double>(static_cast<std::uint32_t>(current)) / static_cast<std::uint32_t>(capacity) * 100;
            tray.m_iLevel = static_cast<std::int32_t>(std::min(std::trunc(percent), double(INT32_MAX)));
        }

        const std::int32_t status = probe.m_iValue;
        const bool halcyonNotReady = (status >= 16 && status <= 31) || (status >= 48 && status <= 63);
        if ((family == ControllerFamilies::kQuilln && status >= 2 && status <= 4) ||
            (family == ControllerFamilies::kHalcyon && halcyonNotReady)) {
            tray.m_veTrayStatus = TrayStatusValue("not-ready");
        } else if (current == 0) {
            tray.m_veTrayStatus = TrayStatusValue("empty");
        } else if (tray.m_iLevel >= 1 && tray.m_iLevel <= 14) {
            tray.m_veTrayStatus = TrayStatusValue("low");
        } else {
            tray.m_veTrayStatus = TrayStatusValue("ready");
        }

        if (!name.m_strValue.IsEmpty()) {
            tray.m_veTrayId = ConvertSNMPTrayIdToTrayId(name.m_strValue);
        }
        if (tray.m_veTrayId == kTrayUnspecified && !description.m_strValue.IsEmpty()) {
            tray.m_veTrayId = ConvertSNMPTrayIdToTrayId(description.m_strValue);
        }
        if (bypassIsTray5 && tray.m_veTrayId == TrayNameValue("bypass-tray")) {
            tray.m_veTrayId = TrayNameValue("tray-5");
        }
        if (inserterModel && tray.m_veTrayId == TrayNameValue("tray-8")) {
            tray.m_veTrayId = TrayNameValue("post-fuser-inserter");
        }
        KeepTrayNameForTheModel(tray, name, description);

        if (!mediaType.m_strValue.IsEmpty()) {
            tray.m_strMediaTypeText = mediaType.GetText();
            tray.m_veMediaType = ConvertSNMPTypeToTrayType(mediaType.m_strValue);
            if (family == ControllerFamilies::kQuilln && mediaType.m_strValue.CompareNoCase("Unknown") != 0) {
                tray.m_strMediaName = mediaType.GetText();
            }
        }
        if (!request[8]->m_strValue.IsEmpty()) {
            tray.m_veMediaColor = ConvertSNMPColorToTrayColor(request[8]->m_strValue);
        }
        if (family == ControllerFamilies::kQuilln) {
            tray.m_iMediaWeight = request[9]->m_iValue;
        }
        tray.m_uiDimensionUnit = TrayDimensionUnit(*request[3]);
        tray.m_iFirstDimension = request[4]->m_iValue;
        tray.m_iSecondDimension = request[5]->m_iValue;
        const auto unknown = [](std::int32_t dimension) {
            return dimension == 0 || dimension == -2 || dimension == -3;
        };
        if (unknown(tray.m_iFirstDimension) || unknown(tray.m_iSecondDimension)) {
            tray.m_veMediaSize = kTrayUnspecified;
        }
        // Every tray the device reports, by its id or its name.
        if (tray.m_veTrayId != kTrayUnspecified || !tray.m_strTrayName.IsEmpty()) {
            trays.push_back(std::move(tray));
        }
    });
}
