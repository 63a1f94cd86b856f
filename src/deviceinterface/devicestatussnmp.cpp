// Which reader serves which controller family (the family as Update stores
// it; "tkdv-basalt" devices are stored as "tkdv-halcyon"):
//   tkdv-tamarack: alerts GetTamarackStatusStrings, location read, supplies
//     GetV52TamarackTonerLevels then GetTamarackTonerLevels, trays
//     GetTamarackTrayStatus, saved-job disk "disk-space-ample" without a query;
//   tkdv-halcyon, tkdv-obelisk, tkdv-ludgate: alerts GetHalcyonProductionStatus,
//     location read, supplies GetTonerLevels, trays GetHalcyon4TrayStatus,
//     saved-job disk from its private object ("unspecified" for Basalt models);
//   tkdv-quilln: as Halcyon, but no location and saved-job disk "unspecified"
//     without a query;
//   still unspecified: as Halcyon, but the tray step fails.
#include "deviceinterface/devicestatussnmp.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <utility>

#include "deviceinterface/controllerfamilies.h"
#include "deviceinterface/devicesnmpsession.h"
#include "deviceinterface/devicevaluekeyword.h"
#include "deviceinterface/productidlists.h"
#include "toolbelt/ansitext.h"
#include "toolbelt/textresourceloader.h"
#include "toolbelt/trace.h"

namespace {

using DataModelIds::tagFeatureEnum;
using DataModelIds::tagValueEnum;

constexpr tagValueEnum kSnmpUnspecified = DataModelIds::VALUE_ENUM_UNSPECIFIED;
// The three severities are compared by equality only. Their numbers fall as the severity rises
// (critical 9940, info 9942), so a test for the worse of two must not be written as "greater
// than".
constexpr tagValueEnum kSnmpCritical = tagValueEnum(9940);
constexpr tagValueEnum kSnmpWarning = tagValueEnum(9941);
constexpr tagValueEnum kSnmpInfo = tagValueEnum(9942);
constexpr tagFeatureEnum kSnmpSavedJobDiskFeature = tagFeatureEnum(274);  // "tkdv-saved-job-disk-avail"

// The private status objects of Tamarack devices.
const char* const kTamarackStatusColumn = "1.3.6.1.4.1.57319.8.53.17.2.1.3";
const char* const kTamarackLanguageColumn = "1.3.6.1.4.1.57319.8.51.4.1.1.5";
// Not queried by itself: GetTamarackStatusStrings spells this OID out inside the index of a
// localized text's name, to say which object the text belongs to.
const char* const kTamarackStatusObject = "1.3.6.1.4.1.57319.8.53.17.2.1.10";
const char* const kTamarackLocalizedColumn = "1.3.6.1.4.1.57319.8.51.16.2.1.3";
const char* const kTamarackUriColumn = "1.3.6.1.4.1.57319.8.53.17.2.1.11.1";
// The length of kTamarackStatusObject and its ".1", as an octet-string index.
constexpr int kTamarackStatusObjectLength = 15;
// Localized alert texts: at most this many units and bytes.
constexpr std::size_t kLocalizedTextLength = 260;

const char* const kSysLocation = "1.3.6.1.2.1.1.6.0";
// The alert columns already end in the device index 1, so appending ".<row>" gives a complete
// instance name. The host-resources names below carry the same index and are asked for as they
// stand.
const char* const kAlertSeverityColumn = "1.3.6.1.2.1.43.18.1.1.2.1";
const char* const kAlertGroupColumn = "1.3.6.1.2.1.43.18.1.1.4.1";
const char* const kAlertCodeColumn = "1.3.6.1.2.1.43.18.1.1.7.1";
const char* const kAlertEntry = "1.3.6.1.2.1.43.18.1.1";
const char* const kHrDeviceStatus = "1.3.6.1.2.1.25.3.2.1.5.1";
const char* const kHrPrinterStatus = "1.3.6.1.2.1.25.3.5.1.1.1";
const char* const kHrPrinterErrorState = "1.3.6.1.2.1.25.3.5.1.2.1";
const char* const kSupplyCapacityColumn = "1.3.6.1.2.1.43.11.1.1.8.1";
const char* const kSupplyLevelColumn = "1.3.6.1.2.1.43.11.1.1.9.1";
const char* const kV52Black = "1.3.6.1.4.1.57319.8.53.13.2.1.6.1.251.5210";
const char* const kV52Cyan = "1.3.6.1.4.1.57319.8.53.13.2.1.6.1.251.5207";
const char* const kV52Magenta = "1.3.6.1.4.1.57319.8.53.13.2.1.6.1.251.5208";
const char* const kV52Yellow = "1.3.6.1.4.1.57319.8.53.13.2.1.6.1.251.5209";
const char* const kSavedJobDisk = "1.3.6.1.4.1.57319.8.74.6.2.1.7.22.600.348.1";

// Product-data information item of the supplies layout.
constexpr std::int32_t kSuppliesLayoutItem = 18;

// The supply indexes of a supplies layout; 0: not asked for.
struct SnmpSupplyLayout {
    // Compared whole with the layout text of the product data. A text that matches no entry makes
    // GetTonerLevels fail.
    const char* name;
    int black;
    // Counted together with the first black: capacities and levels are summed before the
    // percentage is taken, as the model has a single black level.
    int secondBlack;
    int cyan;
    int magenta;
    int yellow;
    // The capacity column is not asked for, and the level is stored as a state instead of a
    // percentage. The capacity pointers of such a layout stay null.
    bool levelsOnly;
};
// Each entry has a non-zero black index, and GetTonerLevels relies on it: it reads the black level
// record without a null test. A new entry needs a black index too.
constexpr SnmpSupplyLayout kSnmpSupplyLayouts[] = {
    {"MonoSingleBlack", 1, 0, 0, 0, 0, false},
    {"SpecialCaseMonoDoubleBlack", 3, 4, 0, 0, 0, false},
    {"ColorKKCMY_Order", 1, 2, 3, 4, 5, false},
    {"Basalt_YMCKK", 30, 31, 4, 3, 2, false},
    {"ColorKCMY_Order", 1, 0, 2, 3, 4, false},
    {"ColorKYMC_Order", 1, 0, 4, 3, 2, false},
    {"ColorCMYK _Order", 4, 0, 1, 2, 3, false},
    {"ColorOnOff", 1, 0, 2, 3, 4, true},
    {"MonoOnOff", 1, 0, 0, 0, 0, true},
};
// The second black of this layout comes in a request of its own.
const char* const kDoubleBlackLayout = "SpecialCaseMonoDoubleBlack";

// The column constants already hold the device index, so the capacity column with supply 3 gives
// "1.3.6.1.2.1.43.11.1.1.8.1.3".
CXString SnmpSupplyName(const char* column, int supply)
{
    return TavikUtilities::formatString("%s.%d", column, supply);
}

// 100 x level / capacity, truncated, without overflowing on odd answers.
std::int32_t SnmpPercent(std::int64_t level, std::int64_t capacity)
{
    // The capacity must not be 0; the callers test for that before they call. The product is
    // formed in 64 bits, so a level near the 32-bit limit does not overflow. Level 45 of 60 gives
    // 75, and 1 of 3 gives 33.
    const std::int64_t percent = 100 * level / capacity;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(percent, INT32_MIN, INT32_MAX));
}

// The localized text of a Tamarack alert: its octets, as the ANSI code page
// narrows them, are UTF-8.
CXString TamarackLocalizedText(const CXString& value)
{
    // The value holds one character per octet, so it is narrowed back to bytes before it is
    // decoded. An "é" sent as the two octets C3 A9 becomes one character that way.
    const std::string bytes = TavikUtilities::ConvertToAnsi(value, kLocalizedTextLength);
    CXString text(Utf8ToUtf16(bytes));
    return text.GetLength() > static_cast<int>(kLocalizedTextLength) ? text.Left(kLocalizedTextLength) : text;
}

// The two-letter code a Tamarack device lists its languages by.
CXString TamarackLanguageCode(const CXString& interfaceLanguage)
{
    // The keys are the codes found in the interface-language text of the caller's resource module.
    // The comparison ignores case, so "deu" also gives "DE".
    static const std::pair<const char*, const char*> kCodes[] = {
        {"ENU", "EN"}, {"ESN", "ES"}, {"DEU", "DE"}, {"FRA", "FR"}, {"ITA", "IT"}, {"JPN", "JA"}, {"PTB", "PT"},
    };
    for (const auto& [language, code] : kCodes) {
        if (interfaceLanguage.CompareNoCase(language) == 0) {
            return code;
        }
    }
    // A language outside the table is looked up as English.
    return "EN";
}

tagValueEnum SnmpSeverityOfPrinterAlert(std::int32_t level)
{
    // prtAlertSeverityLevel uses 3 for critical and 4 and 5 for warnings, so 1 and 2 become info.
    // SnmpReadAlertTable applies the same limits to its overall severity; change both together.
    return level == 3 ? kSnmpCritical : (level > 3 ? kSnmpWarning : kSnmpInfo);
}

tagValueEnum SnmpSeverityOfHostResources(std::int16_t deviceStatus, std::int16_t printerStatus)
{
    // hrDeviceStatus decides first and hrPrinterStatus refines it. Device 3 with printer 4 gives a
    // warning, device 3 with printer 1 gives info, and device 5 is critical whatever the printer
    // status says.
    switch (deviceStatus) {
    case 1:
        return printerStatus == 6 ? kSnmpCritical : kSnmpInfo;
    case 3:
    case 4:
        return printerStatus >= 3 && printerStatus <= 5 ? kSnmpWarning : kSnmpInfo;
    case 5:
        return kSnmpCritical;
    default:
        return kSnmpInfo;
    }
}

DeviceStatus::_AlertInfo SnmpAlert(tagValueEnum severity, const CXString& text, const CXString& uri)
{
    DeviceStatus::_AlertInfo alert;
    alert.m_veSeverity = severity;
    alert.m_strDetailedText = text;
    alert.m_strUri = uri;
    return alert;
}

// Walks the Printer MIB's alert table into the alerts, in row order; the
// worst severity met goes into overall (left as it was without rows).
// False when a row's index cannot be read.
bool SnmpReadAlertTable(DeviceSnmpSession& session, std::vector<DeviceStatus::_AlertInfo>& alerts,
                        tagValueEnum& overall)
{
    // GetNext uses this record both ways: it asks for the successor of the name in it and leaves
    // the answer's name and value there for the next step.
    SimpleOID row(kAlertSeverityColumn);
    // No answer to the first step counts as an empty table, not as a failure. The caller then sees
    // no alerts and an unchanged overall severity.
    if (session.GetNext(row) == 0) {
        return true;
    }
    // GetNext runs on into the following column once the rows end, so the name test ends the walk.
    // The step limit ends it for a device whose answers keep matching the column.
    for (int step = 0; step < DeviceSnmpSession::kMaxWalkSteps && row.m_strName.Find(kAlertSeverityColumn) >= 0;
         ++step) {
        // The last number of the name is the row's index, which the same row has in the other
        // columns. Alerts already appended stay in the vector when this fails, so a caller that
        // goes on must drop them.
        const int index = DeviceSnmpSession::LastIndex(row.m_strName);
        if (index == -1) {
            return false;
        }
        const std::int32_t level = row.m_iValueOrLength;
        // Critical is final, and a warning replaces info only. The caller must therefore pass
        // overall in as kSnmpInfo; with another starting value a warning would not register.
        if (level == 3) {
            overall = kSnmpCritical;
        } else if (level > 3 && overall == kSnmpInfo) {
            overall = kSnmpWarning;
        }
        CSimpleOIDList request(1);
        request.AddOID(TavikUtilities::formatString("%s.%d", kAlertGroupColumn, index));
        request.AddOID(TavikUtilities::formatString("%s.%d", kAlertCodeColumn, index));
        SimpleOID* description = request.AddOID(TavikUtilities::formatString("%s.8.1.%d", kAlertEntry, index));
        session.GetList(request);
        alerts.push_back(SnmpAlert(SnmpSeverityOfPrinterAlert(level), description->GetText(), CXString()));
        if (session.GetNext(row) == 0) {
            break;
        }
    }
    return true;
}

}  // namespace

DeviceStatusSNMP::DeviceStatusSNMP(const void* resourceModule, const CXString& deviceIdentifier,
                                   const CXString& community, std::uint64_t queryMask)
    : DeviceStatus(queryMask), m_strDeviceIdentifier(deviceIdentifier), m_strCommunity(community)
{
    // The header promises that the LDAP data are read on the caller's thread, which is why this
    // stands in the constructor and not in Update.
    InitializeLDAPData();
    // The loader has to be initialized before the two texts below are loaded. They are kept as
    // members, so Update needs no resource access later.
    if (resourceModule != nullptr) {
        TextResourceLoader::Initialize(resourceModule, false);
    } else {
        TextResourceLoader::InitializeByUsingFirstAvailableThreadData();
    }
    m_strInterfaceLanguage = TextResourceLoader::LoadStringW(kInterfaceLanguageText);
    m_strNoDetailText = TextResourceLoader::LoadStringW(kNoDetailText);
}

DeviceStatusSNMP::~DeviceStatusSNMP()
{
    // Must happen in this destructor and not be left to the base class: once this body ends, the
    // strings of this class are destroyed and Update no longer dispatches here, so a thread still
    // working in it would lose both.
    ShutDownThreads();
}

DeviceSnmpSession DeviceStatusSNMP::OpenSession()
{
    // The session is given the address of m_stopEvent, so it must not outlive this object. The
    // callers keep it as a local variable, which ensures that.
    return DeviceSnmpSession(&m_stopEvent, m_strCommunity, m_strAddress);
}

bool DeviceStatusSNMP::IsModel(const char* listName) const
{
    return ProductIdLists::Contains(listName, m_productData.GetPrinterProductUniqueId());
}

tagValueEnum DeviceStatusSNMP::ProductControllerFamily() const
{
    // Asks the product data afresh. Unlike m_veControllerFamily, the answer still tells Basalt
    // from Halcyon, which UpdateSavedJobAbilities depends on.
    return static_cast<tagValueEnum>(m_productData.GetControllerFamily(true));
}

bool DeviceStatusSNMP::Update()
{
    const tagValueEnum family = ProductControllerFamily();
    {
        OwnedCriticalResource lock(m_dataLock);
        using namespace ControllerFamilies;
        // A family in neither list leaves m_veControllerFamily as it was. If that is still
        // unspecified, the steps below fall through to their non-Tamarack branches.
        if (IsAnyOf(family, {kTamarack, kObelisk, kQuilln, kLudgate})) {
            m_veControllerFamily = family;
        } else if (IsAnyOf(family, {kHalcyon, kBasalt})) {
            m_veControllerFamily = ControllerFamilies::kHalcyon;
        }
    }
    // Comes after the family is stored, so that is known even for models that are not queried. No
    // request goes to the device on this path.
    if (IsModel(ProductIdLists::kNoStatus)) {
        return false;
    }
    // The results start as true so that a query mask without kQueryStatus does not count as a
    // failed read.
    bool status = true;
    bool supplies = true;
    bool trays = true;
    if ((m_ullQueryMask & kQueryStatus) != 0) {
        // A stop request is looked for between the steps, as each may wait for the network.
        // Leaving here keeps what earlier steps stored and does not touch m_bSuccess.
        if (IsStopRequested()) {
            return false;
        }
        status = UpdateStatusString();
        if (IsStopRequested()) {
            return false;
        }
        // Runs even if the alerts could not be read; one failed step does not keep the others from
        // updating their part of the model.
        supplies = UpdateTonerLevels();
        if (IsStopRequested()) {
            return false;
        }
        trays = UpdateTrayStatus();
        if (IsStopRequested()) {
            return false;
        }
    }
    // Outside the mask test, so the saved-job disk is refreshed on each pass that gets this far.
    // The step returns nothing and has no part in m_bSuccess.
    UpdateSavedJobAbilities();
    if (IsStopRequested()) {
        return false;
    }
    m_bSuccess = status && supplies && trays;
    if (!m_bSuccess) {
        // What was not read keeps its last value.
        TavikTrace::Write(TavikUtilities::formatString(
            "DeviceStatusSNMP: the status of %s was not read in full (alerts %s, supplies %s, trays %s)", m_strAddress,
            status ? "read" : "not read", supplies ? "read" : "not read", trays ? "read" : "not read"));
    }
    return m_bSuccess;
}

bool DeviceStatusSNMP::UpdateStatusString()
{
    const tagValueEnum family = m_veControllerFamily;
    // The readers fill this local list while they talk to the device. The data lock is taken only
    // afterwards, for the comparison and the swap, so users of the model do not wait for the
    // network.
    std::vector<_AlertInfo> fresh;
    bool read = false;
    if (family == ControllerFamilies::kTamarack) {
        read = GetTamarackStatusStrings(fresh);
    } else {
        read = GetHalcyonProductionStatus(fresh);
        // The result is ignored: an unread location leaves the previous one in place and does not
        // fail the alert step.
        if (family != ControllerFamilies::kQuilln) {
            GetTamarackDeviceLocation();
        }
    }
    // Leaves m_vAlerts as it was, so the last alerts read remain visible.
    if (!read) {
        return false;
    }
    OwnedCriticalResource lock(m_dataLock);
    // The other reader gives its alerts an empty URI, so there is nothing to compare for the other
    // families.
    const bool compareUri = family == ControllerFamilies::kTamarack;
    const auto same = [compareUri](const _AlertInfo& a, const _AlertInfo& b) {
        return a.m_veSeverity == b.m_veSeverity && a.m_strDetailedText == b.m_strDetailedText &&
               (!compareUri || a.m_strUri == b.m_strUri);
    };
    // The size test must come first: std::equal walks the length of fresh and would run past the
    // end of a shorter m_vAlerts. Order counts too, so the same alerts in another order are a
    // change.
    const bool differs =
        fresh.size() != m_vAlerts.size() || !std::equal(fresh.begin(), fresh.end(), m_vAlerts.begin(), same);
    // The flag is only ever raised here, so a change noted earlier is not lost when the alerts are
    // the same.
    m_bChanged = m_bChanged || differs;
    if (m_bChanged) {
        m_vAlerts.swap(fresh);
    }
    return true;
}

bool DeviceStatusSNMP::GetTamarackStatusStrings(std::vector<_AlertInfo>& alerts)
{
    DeviceSnmpSession session = OpenSession();
    // -1 means the device has not been asked yet. The index is set to 1 before the walk, so a
    // device that does not list the language gets 1 and is not walked again on the next update.
    if (m_iLanguageIndex == -1) {
        m_iLanguageIndex = 1;
        const CXString code = TamarackLanguageCode(m_strInterfaceLanguage);
        SimpleOID row(TavikUtilities::formatString("%s.1.0", kTamarackLanguageColumn));
        for (int step = 0; step < DeviceSnmpSession::kMaxWalkSteps && session.GetNext(row) == 1 &&
                           row.m_strName.Find(kTamarackLanguageColumn) >= 0;
             ++step) {
            if (row.m_strValue == code) {
                // The language index is the last character of the row's name: a name ending in
                // ".1.4" gives 4. The stand-by 'x' for an empty name fails the digit test and
                // leaves the index at 1.
                const char16_t last = row.m_strName.IsEmpty() ? u'x' : row.m_strName[row.m_strName.GetLength() - 1];
                if (last >= u'0' && last <= u'9') {
                    m_iLanguageIndex = last - u'0';
                }
                break;
            }
        }
    }

    // Starts at ".1.0", just before the first row, because GetNext answers with the successor of
    // the name it is given.
    SimpleOID row(TavikUtilities::formatString("%s.1.0", kTamarackStatusColumn));
    for (int step = 0; step < DeviceSnmpSession::kMaxWalkSteps && session.GetNext(row) != 0 &&
                       row.m_strName.Find(kTamarackStatusColumn) >= 0;
         ++step) {
        // Value 8 is treated as critical (2), value 2 as a warning (1) and the rest as info (0).
        // Only the first two classes cause a further request for text and URI.
        const std::int32_t severityClass = row.m_iValue == 8 ? 2 : (row.m_iValue == 2 ? 1 : 0);
        {
            // Held for this one assignment, so the requests of the walk run without the data lock.
            OwnedCriticalResource lock(m_dataLock);
            m_iSeverityClass = severityClass;
        }
        CXString text;
        CXString uri;
        if (severityClass == 0) {
            // A row without usable index gets neither this text nor the ones requested below; it
            // still becomes an alert, with its severity and empty texts.
            text = m_strNoDetailText;
        } else if (const int index = DeviceSnmpSession::LastIndex(row.m_strName); index > 0) {
            CSimpleOIDList request(1);
            // The index part of this name is itself an OID preceded by its length: 13 numbers of
            // kTamarackStatusObject, then 1, then the row index, which makes 15. The language
            // index follows as the last number. A different status object needs a different
            // length.
            SimpleOID* localized =
                request.AddOID(TavikUtilities::formatString("%s.%d.%s.1.%d.%d", kTamarackLocalizedColumn,
                                                            kTamarackStatusObjectLength, kTamarackStatusObject, index,
                                                            m_iLanguageIndex));
            SimpleOID* link = request.AddOID(TavikUtilities::formatString("%s.%d", kTamarackUriColumn, index));
            session.GetList(request);
            text = TamarackLocalizedText(localized->m_strValue);
            uri = link->GetText();
        }
        alerts.push_back(SnmpAlert(severityClass == 2 ? kSnmpCritical : (severityClass == 1 ? kSnmpWarning : kSnmpInfo),
                               text, uri));
    }
    if (alerts.empty()) {
        // A device without the private status rows may tell its alerts in
        // the Printer MIB's alert table, as the other families' devices do:
        // a jam it reports there is a jam, not the ready state.
        tagValueEnum overall = kSnmpInfo;
        // The overall severity is not needed here. A table that breaks off may have left some rows
        // behind; clearing them lets the default entry below apply.
        if (!SnmpReadAlertTable(session, alerts, overall)) {
            alerts.clear();
        }
    }
    if (alerts.empty()) {
        // Gives the model one info entry for a device that reports nothing, so a Tamarack list
        // does not end up empty. The URI "blank" sets it apart from an alert read from the device.
        alerts.push_back(SnmpAlert(kSnmpInfo, CXString(), "blank"));
    }
    GetTamarackDeviceLocation();
    return true;
}

bool DeviceStatusSNMP::GetHalcyonProductionStatus(std::vector<_AlertInfo>& alerts)
{
    DeviceSnmpSession session = OpenSession();
    tagValueEnum overall = kSnmpInfo;
    if (!SnmpReadAlertTable(session, alerts, overall)) {
        return false;
    }
    // A warning or worse in the alert table is the full answer. With info rows or no rows, the
    // host-resources objects are asked as well and their findings are added behind the rows.
    if (overall != kSnmpInfo) {
        return true;
    }

    CSimpleOIDList request(1);
    const SimpleOID* deviceStatus = request.AddOID(kHrDeviceStatus);
    const SimpleOID* printerStatus = request.AddOID(kHrPrinterStatus);
    const SimpleOID* errorState = request.AddOID(kHrPrinterErrorState);
    // Failing here also discards the info rows already collected, since UpdateStatusString stores
    // nothing after a false result.
    if (session.GetList(request) == 0) {
        return false;
    }
    alerts.push_back(SnmpAlert(SnmpSeverityOfHostResources(static_cast<std::int16_t>(deviceStatus->m_iValueOrLength),
                                                   static_cast<std::int16_t>(printerStatus->m_iValueOrLength)),
                           CXString(), CXString()));
    const CXString& octets = errorState->m_strValue;
    // The first octet becomes the low byte and the second the high byte; octets that were not sent
    // count as 0. The octets 40 04 give 0x0440, and a single octet 04 gives 0x0004.
    const std::uint16_t errors = static_cast<std::uint16_t>((octets.GetLength() > 0 ? octets[0] & 0xFF : 0) |
                                                            (octets.GetLength() > 1 ? (octets[1] & 0xFF) << 8 : 0));
    // noPaper or inputTrayEmpty, offline, noToner, doorOpen, jammed, inputTrayMissing, outputFull.
    static constexpr std::pair<std::uint16_t, tagValueEnum> kErrorBits[] = {
        {0x0440, kSnmpWarning}, {0x0002, kSnmpCritical}, {0x0010, kSnmpWarning}, {0x0008, kSnmpCritical},
        {0x0004, kSnmpCritical}, {0x8000, kSnmpWarning}, {0x0800, kSnmpCritical},
    };
    // Each entry adds at most one alert. Octets 40 04 set both bits of the first entry and still
    // give a single warning, while 0x000C gives two critical alerts, door open and jammed.
    for (const auto& [bits, severity] : kErrorBits) {
        if ((errors & bits) != 0) {
            alerts.push_back(SnmpAlert(severity, CXString(), CXString()));
        }
    }
    return true;
}

bool DeviceStatusSNMP::GetTamarackDeviceLocation()
{
    DeviceSnmpSession session = OpenSession();
    SimpleOID location(kSysLocation);
    // Without an answer the previous location is kept.
    if (session.Get(location) == 0) {
        return false;
    }
    OwnedCriticalResource lock(m_dataLock);
    m_strLocation = location.GetText();
    return true;
}

void DeviceStatusSNMP::StoreLevel(std::int32_t& member, std::int32_t level)
{
    // GetTonerLevels, GetV52TamarackTonerLevels and GetTamarackTonerLevels call this while they
    // already hold m_dataLock, so the lock must allow its owner to enter again.
    OwnedCriticalResource lock(m_dataLock);
    if (member != level) {
        member = level;
        m_bChanged = true;
    }
}

bool DeviceStatusSNMP::UpdateTonerLevels()
{
    if (m_veControllerFamily == ControllerFamilies::kTamarack) {
        // The second reader is asked only if the first returned false, which it does for an older
        // platform, a failed request or four zero levels. The step fails only if both do.
        return GetV52TamarackTonerLevels() || GetTamarackTonerLevels();
    }
    return GetTonerLevels();
}

bool DeviceStatusSNMP::GetTonerLevels()
{
    const CXString layoutName = m_productData.GetInfo(kSuppliesLayoutItem);
    // A model without supply levels has nothing to read, so this counts as success and Update does
    // not report the supplies as missing.
    if (layoutName == CXString("StatusButNoToner")) {
        return true;
    }
    const SnmpSupplyLayout* layout =
        std::find_if(std::begin(kSnmpSupplyLayouts), std::end(kSnmpSupplyLayouts),
                     [&layoutName](const SnmpSupplyLayout& entry) { return layoutName == CXString(entry.name); });
    if (layout == std::end(kSnmpSupplyLayouts)) {
        return false;
    }
    const bool doubleBlack = layoutName == CXString(kDoubleBlackLayout);

    // Capacity and level records of each supply asked for, in one request.
    struct Supply {
        // These point into the request list. The list must outlive them, and its records must stay
        // in place while further ones are added.
        const SimpleOID* capacity = nullptr;
        const SimpleOID* level = nullptr;
    };
    CSimpleOIDList request(1);
    const auto ask = [&](int supply) {
        Supply records;
        // An index of 0 gives a pair of null pointers, which the code below takes as "this device
        // has no such supply".
        if (supply != 0) {
            if (!layout->levelsOnly) {
                records.capacity = request.AddOID(SnmpSupplyName(kSupplyCapacityColumn, supply));
            }
            records.level = request.AddOID(SnmpSupplyName(kSupplyLevelColumn, supply));
        }
        return records;
    };
    const Supply black = ask(layout->black);
    // Left empty for the double-black layout, whose second cartridge is fetched separately further
    // down.
    const Supply secondBlack = doubleBlack ? Supply() : ask(layout->secondBlack);
    const Supply cyan = ask(layout->cyan);
    const Supply magenta = ask(layout->magenta);
    const Supply yellow = ask(layout->yellow);
    DeviceSnmpSession session = OpenSession();
    if (session.GetList(request) == 0) {
        return false;
    }

    std::int64_t blackCapacity = 0;
    std::int64_t blackLevel = 0;
    if (!layout->levelsOnly) {
        // A negative level is a Printer MIB code (-2 unknown, -3 some left) and no amount, so the
        // cartridge is left out of both sums.
        if (black.level->m_iValue >= 0) {
            blackCapacity = black.capacity->m_iValue;
            blackLevel = black.level->m_iValue;
        }
        if (doubleBlack) {
            CSimpleOIDList second(1);
            const SimpleOID* capacity = second.AddOID(SnmpSupplyName(kSupplyCapacityColumn, layout->secondBlack));
            const SimpleOID* level = second.AddOID(SnmpSupplyName(kSupplyLevelColumn, layout->secondBlack));
            // If this request fails, the first cartridge stands alone. If it answers, 80 of 100
            // and 10 of 200 add up to 90 of 300, which is stored as 30.
            if (session.GetList(second) != 0 && level->m_iValue >= 0) {
                blackCapacity += capacity->m_iValue;
                blackLevel += level->m_iValue;
            }
        } else if (secondBlack.level != nullptr && secondBlack.level->m_iValue >= 0) {
            blackCapacity += secondBlack.capacity->m_iValue;
            blackLevel += secondBlack.level->m_iValue;
        }
    }

    // Taken after the last request, so the model is not locked while the device answers, and held
    // to the end so that the colours change together.
    OwnedCriticalResource lock(m_dataLock);
    if (layout->levelsOnly) {
        const auto onOff = [this](std::int32_t& member, const Supply& supply) {
            if (supply.level != nullptr) {
                const std::int32_t level = supply.level->m_iValue;
                // -3 (some left) and 0 (empty) are kept as they are. Another value says nothing in
                // this kind of layout: a level of 57 is stored as unspecified.
                StoreLevel(member, level == -3 || level == 0 ? level : std::int32_t(kSnmpUnspecified));
            }
        };
        onOff(m_iBlackLevel, black);
        onOff(m_iCyanLevel, cyan);
        onOff(m_iMagentaLevel, magenta);
        onOff(m_iYellowLevel, yellow);
        return true;
    }
    // Tested before the capacity because a black supply with a negative level leaves both sums at
    // 0, and that is to show as empty instead of keeping the old level.
    if (blackLevel == 0) {
        m_iBlackLevel = 0;
        m_bChanged = true;
    } else if (blackCapacity != 0) {
        StoreLevel(m_iBlackLevel, SnmpPercent(blackLevel, blackCapacity));
    }
    const auto colour = [this](std::int32_t& member, const Supply& supply) {
        // The level pointer is tested first: for a supply that was not asked for, the capacity
        // pointer is null as well. A capacity of 0 keeps the last level, as no percentage can be
        // formed.
        if (supply.level == nullptr || supply.capacity->m_iValue == 0) {
            return;
        }
        const std::int32_t level = supply.level->m_iValue;
        // Unlike the on/off layouts, negative codes become 0 here. Level 30 of 120 gives 25, and
        // -3 gives 0.
        StoreLevel(member, level < 0 ? 0 : SnmpPercent(level, supply.capacity->m_iValue));
    };
    colour(m_iCyanLevel, cyan);
    colour(m_iMagentaLevel, magenta);
    colour(m_iYellowLevel, yellow);
    return true;
}

bool DeviceStatusSNMP::GetV52TamarackTonerLevels()
{
    // Returning false sends UpdateTonerLevels on to GetTamarackTonerLevels; it does not by itself
    // fail the step.
    if (m_productData.GetPlatformVersion() < 3.2) {
        return false;
    }
    DeviceSnmpSession session = OpenSession();
    if (m_productData.GetInfo(kSuppliesLayoutItem) == CXString("TamarackBW")) {
        SimpleOID black(kV52Black);
        if (session.Get(black) == 0) {
            return false;
        }
        // These objects are stored as they come, without a capacity to divide by.
        StoreLevel(m_iBlackLevel, black.m_iValue);
        return true;
    }
    CSimpleOIDList request(1);
    const SimpleOID* black = request.AddOID(kV52Black);
    const SimpleOID* cyan = request.AddOID(kV52Cyan);
    const SimpleOID* magenta = request.AddOID(kV52Magenta);
    const SimpleOID* yellow = request.AddOID(kV52Yellow);
    if (session.GetList(request) == 0) {
        return false;
    }
    // Four zeros count as no answer. One other value is enough to accept the whole set: 0, 0, 0
    // and 40 are stored as they are.
    if (black->m_iValue == 0 && cyan->m_iValue == 0 && magenta->m_iValue == 0 && yellow->m_iValue == 0) {
        return false;  // the Printer MIB reader serves instead
    }
    OwnedCriticalResource lock(m_dataLock);
    StoreLevel(m_iBlackLevel, black->m_iValue);
    StoreLevel(m_iCyanLevel, cyan->m_iValue);
    StoreLevel(m_iMagentaLevel, magenta->m_iValue);
    StoreLevel(m_iYellowLevel, yellow->m_iValue);
    return true;
}

bool DeviceStatusSNMP::GetTamarackTonerLevels()
{
    const CXString layout = m_productData.GetInfo(kSuppliesLayoutItem);
    if (layout == CXString("StatusButNoToner")) {
        return true;
    }
    const bool monochrome = layout == CXString("TamarackBW");
    CSimpleOIDList request(1);
    std::vector<std::pair<const SimpleOID*, const SimpleOID*>> supplies;  // capacity, level
    // Supply 1 is black on a monochrome device but cyan on a colour device, where the order is
    // cyan, magenta, yellow, black. The members array below has to match it.
    for (int supply = 1; supply <= (monochrome ? 1 : 4); ++supply) {
        const SimpleOID* capacity = request.AddOID(SnmpSupplyName(kSupplyCapacityColumn, supply));
        supplies.emplace_back(capacity, request.AddOID(SnmpSupplyName(kSupplyLevelColumn, supply)));
    }
    DeviceSnmpSession session = OpenSession();
    if (session.GetList(request) == 0) {
        return false;
    }
    OwnedCriticalResource lock(m_dataLock);
    if (monochrome) {
        const std::int32_t capacity = supplies[0].first->m_iValue;
        // Here the code -2 is looked for in the capacity; the colour branch looks for it in the
        // level. In both cases an unknown amount is stored as 0.
        if (capacity == -2) {
            StoreLevel(m_iBlackLevel, 0);
        } else if (capacity != 0) {
            StoreLevel(m_iBlackLevel, SnmpPercent(supplies[0].second->m_iValue, capacity));
        }
        return true;
    }
    std::int32_t* const members[] = {&m_iCyanLevel, &m_iMagentaLevel, &m_iYellowLevel, &m_iBlackLevel};
    for (std::size_t i = 0; i < supplies.size(); ++i) {
        const std::int32_t capacity = supplies[i].first->m_iValue;
        const std::int32_t level = supplies[i].second->m_iValue;
        // The codes are handled before the division, so -3 reaches the model unchanged instead of
        // being scaled by the capacity. A capacity of 0 leaves the last level in place.
        if (level == -3) {
            StoreLevel(*members[i], -3);
        } else if (level == -2) {
            StoreLevel(*members[i], 0);
        } else if (capacity != 0) {
            StoreLevel(*members[i], SnmpPercent(level, capacity));
        }
    }
    return true;
}

void DeviceStatusSNMP::UpdateSavedJobAbilities()
{
    // Locks for the single write, so the query between two calls of store runs without the data
    // lock.
    const auto store = [this](tagValueEnum state) {
        OwnedCriticalResource lock(m_dataLock);
        m_veSavedJobDiskState = state;
    };
    const tagValueEnum family = m_veControllerFamily;
    if (family == ControllerFamilies::kTamarack) {
        store(DeviceValueForKeyword(kSnmpSavedJobDiskFeature, "disk-space-ample"));
        return;
    }
    // Stored before the query, so a device that does not answer ends up as unspecified and not
    // with the state of an earlier pass.
    store(kSnmpUnspecified);
    // Basalt has to be asked of the product data, because Update stores it as Halcyon in
    // m_veControllerFamily.
    if (family == ControllerFamilies::kQuilln || ProductControllerFamily() == ControllerFamilies::kBasalt) {
        return;
    }
    DeviceSnmpSession session = OpenSession();
    SimpleOID disk(kSavedJobDisk);
    if (session.Get(disk) == 0) {
        return;
    }
    const auto space = static_cast<std::uint32_t>(disk.m_iValue);
    // 0 and 1 mean too low, 2 and 3 a warning, and 4 or more ample. The keyword is turned into the
    // data-model value of the saved-job disk feature.
    store(DeviceValueForKeyword(kSnmpSavedJobDiskFeature, space <= 1   ? "disk-space-too-low"
                                                          : space <= 3 ? "disk-space-warning"
                                                                       : "disk-space-ample"));
}
