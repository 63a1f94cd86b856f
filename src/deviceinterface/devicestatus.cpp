/*
 * Moves a printing device's status between three places: the members a download fills, the data
 * model's settings and the printer's cache block. A download thread runs Update and records its
 * result; the data model's thread then either marks the device disconnected or writes the status
 * under the data lock while the changed flag is set. Web-service devices pass on their raw answer
 * as one document, others have alerts, supplies, trays, job storage and location written in that
 * order inside one transaction. The cache block is a sequence of items without names, so
 * ProvideCacheDataBytes and UnpackCachedDataBytes must keep to the same order.
 */
#include "deviceinterface/devicestatus.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

#include "complugins/featureservices/applicationfeatureservicesbase.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/runtimeentryexceptions.h"
#include "datamodel/datamodeldll/scopedexecutioncontext.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/listofvaluesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "datamodel/handlers/mediahandler.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/transactions/transactionref.h"
#include "datamodel/translators/attributetranslatorenums.h"
#include "toolbelt/exceptionboundary.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/hash32.h"
#include "toolbelt/throwexception.h"

namespace {

using DataModelIds::tagFeatureEnum;
using DataModelIds::tagValueEnum;

const char* const kDeviceStatusSource = "deviceinterface/devicestatus";

// The settings the status model writes.
constexpr tagFeatureEnum kStatusDeviceConnection = tagFeatureEnum(421);    // "tkdv-device-connection"
// The list itself is opened as a setting of the data model; severity, text and URI are features
// inside each of its items.
constexpr tagFeatureEnum kStatusAlertList = tagFeatureEnum(879);           // "alert-status-col"
constexpr tagFeatureEnum kStatusAlertSeverity = tagFeatureEnum(883);       // "alert-severity-level"
constexpr tagFeatureEnum kStatusAlertText = tagFeatureEnum(882);           // "alert-text-detailed"
constexpr tagFeatureEnum kStatusAlertUri = tagFeatureEnum(884);            // "alert-uri"
constexpr tagFeatureEnum kStatusSupplyList = tagFeatureEnum(887);          // "colorant-housing-col"
constexpr tagFeatureEnum kStatusColorant = tagFeatureEnum(889);            // "colorant"
constexpr tagFeatureEnum kStatusColorantLevel = tagFeatureEnum(891);       // "colorant-level"
constexpr tagFeatureEnum kStatusTrayList = tagFeatureEnum(192);            // "input-trays-col"
constexpr tagFeatureEnum kStatusTrayName = tagFeatureEnum(710);            // "tray-name"
constexpr tagFeatureEnum kStatusTrayLevel = tagFeatureEnum(195);           // "tray-level"
constexpr tagFeatureEnum kStatusTrayStatus = tagFeatureEnum(196);          // "tray-status"
// First step of the path through the media collection by which a tray item's media type and size
// are reached; colour and weight use a path that starts at the media collection itself.
constexpr tagFeatureEnum kStatusEffectiveCol = tagFeatureEnum(477);        // "tkdv-effective-col"
constexpr tagFeatureEnum kStatusMediaType = tagFeatureEnum(175);           // "media-type"
constexpr tagFeatureEnum kStatusMediaSizeOption = tagFeatureEnum(168);     // "tkdv-media-size-option"
constexpr tagFeatureEnum kStatusMediaColor = tagFeatureEnum(174);          // "media-color"
constexpr tagFeatureEnum kStatusMediaWeight = tagFeatureEnum(179);         // "media-weight-metric"
constexpr tagFeatureEnum kStatusInstalledOptions = tagFeatureEnum(926);    // "installable-options-actual-col"
constexpr tagFeatureEnum kStatusJobStorage = tagFeatureEnum(267);          // "installable-job-storage-actual"
constexpr tagFeatureEnum kStatusSavedJobDisk = tagFeatureEnum(274);        // "tkdv-saved-job-disk-avail"
constexpr tagFeatureEnum kStatusLocation = tagFeatureEnum(907);            // "printer-location"

constexpr tagValueEnum kUnspecifiedValue = DataModelIds::VALUE_ENUM_UNSPECIFIED;
constexpr tagValueEnum kConnectedWithData = tagValueEnum(8202);  // "device-connection-connected-with-data"
constexpr tagValueEnum kDisconnected = tagValueEnum(8203);       // "device-connection-disconnected"
constexpr tagValueEnum kJobStorageInstalled = tagValueEnum(8311);  // "installed"
constexpr tagValueEnum kColorantCyan = tagValueEnum(9966);
constexpr tagValueEnum kColorantMagenta = tagValueEnum(9968);
constexpr tagValueEnum kColorantYellow = tagValueEnum(9975);
constexpr tagValueEnum kColorantBlack = tagValueEnum(9960);

// Versions of the cache block.
constexpr std::int32_t kServiceAnswerBlock = 1;
// The items of a block carry no names, so a change to their number or order needs a new version
// here, or a block written earlier would be read into the wrong members.
constexpr std::int32_t kDecodedModelBlock = 2;
// Smallest sizes of an alert and a tray in a block: 3 and 13 items of at
// least their 4-byte length each.
constexpr std::size_t kMinimumAlertBytes = 3 * 4;
// One tray is its media name, four values, its media type text and seven more numbers: 1 + 4 + 1 +
// 7 = 13 items.
constexpr std::size_t kMinimumTrayBytes = 13 * 4;

// Each number becomes an item of its own, which StatusBlockReader::NextInteger reads back.
void AppendInteger(ByteBuffer& block, std::int32_t value)
{
    ByteBuffer::createFromIntValue(value).persistToByteStream(block);
}

void AppendText(ByteBuffer& block, const CXString& text)
{
    ByteBuffer(text).persistToByteStream(block);
}

// The LDAP record's numbers and texts in the order of the cache block; the
// login-name attribute comes twice (on reading, the second wins).
template <class Record>
auto LdapBlockNumbers(Record& ldap)
{
    return std::array{&ldap.m_iFaxMemory, &ldap.m_iPrimaryPort, &ldap.m_iBackupPort, &ldap.m_iServerFlag,
                      &ldap.m_iServerType};
}

// Returns pointers into the record, so one list gives the order both for writing the texts and for
// filling them in; the record must outlive the array. A new text changes the block's layout for
// both directions at once.
template <class Record>
auto LdapBlockTexts(Record& ldap)
{
    return std::array{&ldap.m_strLoginNameAttribute, &ldap.m_strLoginNameAttribute, &ldap.m_strNameAttribute,
                      &ldap.m_strEmailAttribute,     &ldap.m_strPhoneAttribute,     &ldap.m_strAddressAttribute,
                      &ldap.m_strOfficeAttribute,    &ldap.m_strCityAttribute,      &ldap.m_strStateAttribute,
                      &ldap.m_strZipAttribute,       &ldap.m_strCountryAttribute,   &ldap.m_strFaxAttribute,
                      &ldap.m_strPrimaryHostName,    &ldap.m_strBackupHostName,     &ldap.m_strPrimaryIP,
                      &ldap.m_strBackupIP,           &ldap.m_strSearchRoot};
}

// Reads the items of a cache block in order; a damaged block throws
// ExceptionCorruptData.
class StatusBlockReader {
public:
    // Keeps a reference, so the block must outlive the reader and stay unchanged while it is read.
    explicit StatusBlockReader(const ByteBuffer& block) : m_block(block) {}

    // Reading an item also moves the cursor on, so each call yields the next one and the order of
    // the calls is the format.
    ByteBuffer NextItem()
    {
        ByteBuffer item;
        item.initializeFromByteStream(m_block, m_cursor);
        return item;
    }
    std::int32_t NextInteger() { return NextItem().getAsIntValue(); }
    CXString NextText() { return NextItem().getAsStringValue(); }
    // A value the data model can take: unspecified, or one of the calling
    // thread's dictionary (0 where it means none).
    tagValueEnum NextValue(bool zeroAllowed = false)
    {
        const auto value = static_cast<tagValueEnum>(NextInteger());
        // One value the dictionary does not hold condemns the whole block, not just its own field.
        // The test depends on the calling thread's dictionary, so unpacking belongs on the thread
        // that will use the values.
        if (value != kUnspecifiedValue && !(zeroAllowed && value == 0) && !ValueId::DoesValueIdExist(value)) {
            ThrowTavikException<ExceptionCorruptData>(kDeviceStatusSource, __LINE__, "DeviceStatus::UnpackCachedDataBytes",
                                                      "unknown value %d", static_cast<int>(value));
        }
        return value;
    }
    // A count of records that each take at least recordBytes of what is left.
    std::size_t NextCount(std::size_t recordBytes)
    {
        const std::int32_t count = NextInteger();
        // Dividing what is left, instead of multiplying the count, cannot overflow. With 40 bytes
        // left and 12 per alert, 40 / 12 gives 3, so a count of 3 passes and 4 throws. The callers
        // size their vectors with the result, so this check also bounds what a damaged count can
        // allocate.
        if (count < 0 || static_cast<std::size_t>(count) > Remaining() / recordBytes) {
            ThrowTavikException<ExceptionCorruptData>(kDeviceStatusSource, __LINE__, "DeviceStatus::UnpackCachedDataBytes",
                                                      "%d records in %zu bytes", count, Remaining());
        }
        return static_cast<std::size_t>(count);
    }

private:
    // Unsigned subtraction: it relies on the cursor not passing the end of the block.
    std::size_t Remaining() const { return m_block.GetSize() - m_cursor; }

    const ByteBuffer& m_block;
    std::size_t m_cursor = 0;
};

// A tray whose "tray-name" value the data model's thread enters from its
// text: its value belongs to this process's dictionary only.
bool IsNamedByText(const DeviceStatus::_TrayState& tray)
{
    return !tray.m_strTrayName.IsEmpty();
}

// Ends the mass set however the application ends, so that the data model
// never stays holding its notifications back.
class MassSetScope {
public:
    // If BeginMassSet throws, the object does not exist and its destructor does not run, so no end
    // is sent for a set that did not begin.
    explicit MassSetScope(FeatureServices& services) : m_services(services) { m_services.BeginMassSet(); }
    ~MassSetScope()
    {
        if (!m_ended) {
            // Reached when an exception leaves the scope before End; a second exception escaping a
            // destructor at that point would terminate the process, hence the reporting wrapper.
            RunReportingExceptions(kDeviceStatusSource, __LINE__, "DeviceStatus::UpdateDataModel_Internal",
                                   [this] { m_services.EndMassSet(); });
        }
    }
    MassSetScope(const MassSetScope&) = delete;
    MassSetScope& operator=(const MassSetScope&) = delete;

    void End()
    {
        // Set before the call, so that an EndMassSet that throws is not called a second time by
        // the destructor. Unlike the destructor, End lets such an exception reach the caller.
        m_ended = true;
        m_services.EndMassSet();
    }

private:
    FeatureServices& m_services;
    bool m_ended = false;
};

}  // namespace

// The changed flag starts out true, so the first application writes the model even when it came
// from the cache and no download has set the flag.
DeviceStatus::DeviceStatus(std::uint64_t queryMask)
    : ThreadedBidi(DataModelIds::EVENT_UPDATE_DATA_MODEL_WITH_STATUS, _DataModelMode(1), "XDeviceStatus", kCacheTag,
                   kMaximumCacheAgeSeconds),
      m_ullQueryMask(queryMask)
{
}

DeviceStatus::~DeviceStatus()
{
    // The subclasses stop the threads first, while Update can still run;
    // this only makes sure that none outlives the status members.
    ShutDownThreads();
}

void DeviceStatus::IntegrateSourceData(SourceDataIntegratorInterfaces& integrator)
{
    // Kept as a plain pointer and not owned: the integrator must stay alive as long as updates can
    // run. Without it a web-service answer has nowhere to be imported.
    m_pSourceDataIntegrator = &integrator;
}

void DeviceStatus::UpdateCurrentSettings(FeatureServices&) {}

void DeviceStatus::RegisterForCurrentSettingsChanges(DataModelObserverInterfaces&) {}

bool DeviceStatus::IsWebServiceDevice() const
{
    CXString support = m_productData.GetInfo("TKDS_SUPPORT");
    return !support.Trim().IsEmpty();
}

// Takes no lock itself, so the caller has to hold the data lock. The pointer leads into m_vTrays
// and is invalid once that vector is replaced or grows.
DeviceStatus::_TrayState* DeviceStatus::GetTrayById(tagValueEnum trayId)
{
    const auto found = std::find_if(m_vTrays.begin(), m_vTrays.end(),
                                    [trayId](const _TrayState& tray) { return tray.m_veTrayId == trayId; });
    return found != m_vTrays.end() ? &*found : nullptr;
}

void DeviceStatus::InitializeLDAPData()
{
    OwnedCriticalResource lock(m_dataLock);
    // Assigning a fresh record also brings back defaults that are not zero, such as port 389 for
    // both servers.
    m_ldapData = _LDAPData();
}

bool DeviceStatus::GetLastUpdateResult()
{
    OwnedCriticalResource lock(m_dataLock);
    return m_bLastDownloadResult;
}

DeviceStatus::_LDAPData DeviceStatus::GetLDAPData()
{
    OwnedCriticalResource lock(m_dataLock);
    return m_ldapData;
}

// The thread works on this object through the captured pointer, so it must have ended before the
// object goes; the destructor's shutdown depends on that. Update runs without the data lock held
// here, since it takes the lock itself.
std::unique_ptr<ThreadHandle> DeviceStatus::RunDownloadThread()
{
    try {
        return std::make_unique<ThreadHandle>([this] {
            const ScopedExecutionContext context(kDownloadContextId, kDeviceStatusSource, "RunUpdate", __LINE__);
            m_threadTokenManager.SetThreadToken();
            // Assigned only when Update returns, so it stays false when Update throws and the
            // download counts as failed.
            bool result = false;
            RunReportingExceptions(kDeviceStatusSource, __LINE__, "RunUpdate", [&] { result = Update(); });
            // Taken after Update has returned, for the result alone; GetLastUpdateResult and
            // UpdateDataModelWithBidiInfo read it under the same lock.
            OwnedCriticalResource lock(m_dataLock);
            m_bLastDownloadResult = result;
        });
    } catch (const std::system_error&) {
        // A thread that cannot be started is reported as a null handle, so the caller has to test
        // the result.
        return nullptr;
    }
}

// Chooses by the last download's result. The inner block releases the data lock before
// UpdateDataModel_Internal takes it again.
bool DeviceStatus::UpdateDataModelWithBidiInfo()
{
    {
        OwnedCriticalResource lock(m_dataLock);
        if (!m_bLastDownloadResult) {
            // Only the connection changes: the last status stays visible, and
            // the next good download rewrites everything.
            SetDeviceConnection(kDisconnected);
            // Update raises this flag only when something differs. If the device comes back with
            // the same status as before, the flag set here is what makes the next application run
            // and replace the disconnected state.
            m_bChanged = true;
            return true;
        }
    }
    return UpdateDataModel_Internal();
}

bool DeviceStatus::UpdateDataModelWithCachedBidiInfo()
{
    // A model from the cache is written whatever the last download gave: that result is still
    // false before the first download and would otherwise mark the device disconnected.
    return UpdateDataModel_Internal();
}

void DeviceStatus::SetDeviceConnection(tagValueEnum connection)
{
    // Tested here because UpdateDataModelWithBidiInfo reports a failed download without checking
    // for feature services first.
    if (m_pFeatureServices != nullptr) {
        m_pFeatureServices->GetOptionFeature(SettingIdentifier(kStatusDeviceConnection))
            .SetValue(ValueId(connection), true, false);
    }
}

// Returns true when the data model is up to date, which includes having nothing to write, and
// false when there is no data model or no web-service answer. The changed flag is cleared at the
// very end, so a false return or an exception leaves it set and the next call tries again.
bool DeviceStatus::UpdateDataModel_Internal()
{
    OwnedCriticalResource lock(m_dataLock);
    if (!m_bChanged) {
        return true;
    }
    if (m_pFeatureServices == nullptr) {
        return false;
    }
    if (IsWebServiceDevice()) {
        // Tested before the connection is set, so a device without an answer is not shown as
        // connected with data.
        if (m_rawServiceAnswer.GetSize() == 0) {
            return false;
        }
        SetDeviceConnection(kConnectedWithData);
        if (m_pSourceDataIntegrator != nullptr) {
            m_pSourceDataIntegrator->ImportTkdfDocument(m_rawServiceAnswer, true, {}, ValueId(kUnspecifiedValue),
                                                        E_EXTERNAL_DATA_MAY_BE_OLD_VERSION, E_ACTION_REPLACE);
        }
    } else {
        std::unique_ptr<TransactionRef> transaction = m_pFeatureServices->GetOpenTransactionRef();
        // Declared after the transaction, so that if a write throws, the mass set is ended before
        // the transaction reference is destroyed.
        MassSetScope massSet(*m_pFeatureServices);
        SetDeviceConnection(kConnectedWithData);
        WriteAlerts();
        WriteSupplies();
        // Must come before WriteTrays: trays named by text get their ids here, and WriteTrays
        // finds the trays by id.
        EnterTrayNames();
        WriteTrays();
        WriteJobStorageAndLocation();
        // Ended explicitly before the transaction closes; a failure here still skips the close,
        // the announcement and the clearing of the flag.
        massSet.End();
        transaction->Close(true);
    }
    AnnounceUpdateComplete();
    m_bChanged = false;
    return true;
}

// Replaces the whole list, so alerts the device no longer reports disappear, and an empty model
// leaves an empty list.
void DeviceStatus::WriteAlerts()
{
    ListOfValuesRef alerts = m_pFeatureServices->GetListOfValues(SettingIdentifier(kStatusAlertList));
    while (alerts.GetNumItems() > 0) {
        // Item 0 is deleted again and again because the remaining items move up after each
        // deletion.
        alerts.DeleteItem(0u);
    }
    for (const _AlertInfo& alert : m_vAlerts) {
        // Asking for the item at the index equal to the current count appends a new one; the
        // supplies and trays are added the same way.
        ListOfFeaturesRef item = alerts.GetListOfFeatures(alerts.GetNumItems());
        item.GetOptionFeature(FeatureId(kStatusAlertSeverity)).SetValue(ValueId(alert.m_veSeverity), true, false);
        item.GetStringFeature(FeatureId(kStatusAlertText)).SetValue(alert.m_strDetailedText);
        item.GetStringFeature(FeatureId(kStatusAlertUri)).SetValue(alert.m_strUri);
    }
}

void DeviceStatus::WriteSupplies()
{
    // Only into an empty list: supplies already listed are never rewritten here.
    ListOfValuesRef supplies = m_pFeatureServices->GetListOfValues(SettingIdentifier(kStatusSupplyList));
    if (supplies.GetNumItems() != 0) {
        return;
    }
    const std::pair<tagValueEnum, std::int32_t> levels[] = {
        {kColorantCyan, m_iCyanLevel},
        {kColorantMagenta, m_iMagentaLevel},
        {kColorantYellow, m_iYellowLevel},
        {kColorantBlack, m_iBlackLevel},
    };
    for (const auto& [colorant, level] : levels) {
        // Only -1 means not reported. With cyan 40, magenta -1, yellow 0 and black 75, three items
        // are written, yellow at 0 among them; a special negative value other than -1 is written
        // as it stands.
        if (level == -1) {
            continue;
        }
        ListOfFeaturesRef item = supplies.GetListOfFeatures(supplies.GetNumItems());
        item.GetOptionFeature(FeatureId(kStatusColorant)).SetValue(ValueId(colorant), true, false);
        item.GetIntegerFeature(FeatureId(kStatusColorantLevel)).SetValue(level);
    }
}

// Works in two steps: first each tray named by text gets its id from the dictionary of this
// thread, then the ids the model's tray names lack are added to its capabilities. The first step
// is done even when there is no capabilities integrator; the second needs one.
void DeviceStatus::EnterTrayNames()
{
    const FeatureId trayName(kStatusTrayName);
    for (_TrayState& tray : m_vTrays) {
        if (tray.m_strTrayName.IsEmpty()) {
            continue;
        }
        // Inside the loop, so that one refused name does not keep the following trays from getting
        // theirs. A refused tray keeps the id it had, normally unspecified, and is then passed
        // over when names are added.
        try {
            // A name covered by the naming rules, such as "tray-9", is itself the keyword and
            // needs no display string.
            if (!tray.m_bNamedByDevice) {
                tray.m_veTrayId = ValueId::GetValueIdForStringValue(trayName, tray.m_strTrayName).GetValueEnum();
            } else {
                // The device's own words are the value's display string;
                // its keyword is one of ours, so no outside text becomes a
                // keyword the model could write into a job.
                const CXString keyword = DeviceTrayKeyword(tray.m_strTrayName);
                // With an integrator the value is entered through it, otherwise straight into the
                // dictionary; both take the same keyword and display string.
                tray.m_veTrayId =
                    (m_pCapabilitiesIntegrator != nullptr
                         ? m_pCapabilitiesIntegrator->GetValueIdForStringValue(trayName, keyword, tray.m_strTrayName)
                         : ValueId::GetValueIdForStringValue(trayName, keyword, tray.m_strTrayName))
                        .GetValueEnum();
            }
        } catch (const ExceptionInvalidRunTimeName&) {
            // Not listed: no value can name the tray.
        } catch (const ExceptionTooManyRunTimeEntries&) {
        }
    }
    // A model that names the trays it takes (as a device's capabilities
    // document does) takes every tray this device reports too, so that the
    // model's validation keeps them; one whose list of trays names no tray
    // yet (the job monitor's, of a product that offers none) takes them all.
    const SettingIdentifier names(kStatusTrayList, kStatusTrayName);
    std::vector<ValueId> supported;
    if (m_pCapabilitiesIntegrator == nullptr || !m_pCapabilitiesIntegrator->IsFeatureSupported(names, true, true)) {
        return;
    }
    if (!m_pCapabilitiesIntegrator->GetSupportedValues(names, supported)) {
        // A failed query counts as no names listed, so each tray with an id is added below.
        supported.clear();
    }
    std::vector<ValueId> added;
    const auto listed = [](const std::vector<ValueId>& values, tagValueEnum value) {
        return std::any_of(values.begin(), values.end(),
                           [value](const ValueId& held) { return held.GetValueEnum() == value; });
    };
    for (const _TrayState& tray : m_vTrays) {
        // Tests the names collected so far as well, because two trays can share an id. With A and
        // B supported and trays B, C, C and one unspecified, just one C is added.
        if (tray.m_veTrayId != kUnspecifiedValue && !listed(supported, tray.m_veTrayId) &&
            !listed(added, tray.m_veTrayId)) {
            added.emplace_back(tray.m_veTrayId);
        }
    }
    if (!added.empty()) {
        m_pCapabilitiesIntegrator->AddOptionsCapability(names, added, true);
    }
}

// The keyword depends on the name alone, so the same tray gets the same keyword at each download
// and in each process, though the number of its value may differ.
CXString DeviceStatus::DeviceTrayKeyword(const CXString& deviceName)
{
    const std::u16string& units = deviceName.Str();
    // The length is wanted in bytes: "Fach 1" has 6 UTF-16 units, so 12 bytes are hashed.
    const std::uint32_t hash = Hash32::GetHash32(units.data(), units.size() * sizeof(char16_t));
    // Padded to eight hexadecimal digits, so the keyword has a fixed length: a hash of 0x1a2b
    // gives "tkdv-device-tray-00001a2b".
    return TavikUtilities::formatString("tkdv-device-tray-%08x", static_cast<unsigned int>(hash));
}

// Brings the list of trays into line first and writes their state last. An empty list takes the
// model's trays, a list of another length loses the items the model does not know, and then
// missing trays named by text are appended. The caller holds the data lock throughout, which keeps
// GetTrayById's pointers valid.
void DeviceStatus::WriteTrays()
{
    ListOfValuesRef trays = m_pFeatureServices->GetListOfValues(SettingIdentifier(kStatusTrayList));
    const auto addItem = [&trays](const _TrayState& tray) {
        trays.GetListOfFeatures(trays.GetNumItems())
            .GetOptionFeature(FeatureId(kStatusTrayName))
            .SetValue(ValueId(tray.m_veTrayId), true, false);
    };
    if (trays.GetNumItems() == 0) {
        for (const _TrayState& tray : m_vTrays) {
            addItem(tray);
        }
    }
    const auto trayName = [&trays](unsigned int index) {
        return trays.GetListOfFeatures(index).GetOptionFeature(FeatureId(kStatusTrayName)).GetValue().GetValueEnum();
    };
    // A model without trays deletes nothing, or it would empty the list. With A, B, C and D listed
    // and the model holding A and B, the lengths 4 and 2 differ, so C and D go. When the lengths
    // agree, items the model does not know stay and are simply not written below.
    if (!m_vTrays.empty() && trays.GetNumItems() != m_vTrays.size()) {
        // The indexes are gathered first and deleted in one call, since deleting inside the loop
        // would shift the items still to be tested.
        std::vector<unsigned int> unknown;
        for (unsigned int index = 0; index < trays.GetNumItems(); ++index) {
            if (GetTrayById(trayName(index)) == nullptr) {
                unknown.push_back(index);
            }
        }
        trays.DeleteSpecificItems(unknown);
    }
    // The trays named by text are not in the cache block (see
    // ProvideCacheDataBytes), so a list the cache made lacks them: each is
    // added once a download brings it, or the list would never show it.
    const auto listed = [&](tagValueEnum trayId) {
        // Reads the list afresh on each call, so a tray just appended counts as listed and a
        // second one with the same id is not added.
        for (unsigned int index = 0; index < trays.GetNumItems(); ++index) {
            if (trayName(index) == trayId) {
                return true;
            }
        }
        return false;
    };
    for (const _TrayState& tray : m_vTrays) {
        // Trays with a fixed value are not added to a list that already had items; for them the
        // list decides which are shown.
        if (IsNamedByText(tray) && tray.m_veTrayId != kUnspecifiedValue && !listed(tray.m_veTrayId)) {
            addItem(tray);
        }
    }
    for (unsigned int index = 0; index < trays.GetNumItems(); ++index) {
        // The list may still hold a tray the model does not know; its state is left as it is.
        if (const _TrayState* tray = GetTrayById(trayName(index))) {
            ListOfFeaturesRef item = trays.GetListOfFeatures(index);
            WriteTray(item, *tray);
        }
    }
}

// Gives WriteTray its second choice of media type. Having no integrator, an empty name and a
// refused name all come back as no value, so the caller can go on to its next choice.
std::optional<ValueId> DeviceStatus::MediaTypeNamed(const CXString& mediaName)
{
    if (mediaName.IsEmpty() || m_pCapabilitiesIntegrator == nullptr) {
        return std::nullopt;
    }
    try {
        return m_pCapabilitiesIntegrator->GetValueIdForStringValue(FeatureId(kStatusMediaType), mediaName);
    } catch (const ExceptionInvalidRunTimeName&) {
        // The device's own wording, no keyword: the tray's media type serves.
    } catch (const ExceptionTooManyRunTimeEntries&) {
    }
    return std::nullopt;
}

// Writes one tray's state into its list item. Media type and size may find no usable value, and
// then what the item held before can remain.
void DeviceStatus::WriteTray(ListOfFeaturesRef& item, const _TrayState& tray)
{
    OptionFeatureRef mediaType =
        item.GetOptionFeatureFromContext(SettingIdentifier(kStatusEffectiveCol, DataModelIds::FEATURE_ENUM_MEDIA_COL,
                                                           kStatusMediaType));
    const std::unique_ptr<const OptionCapability> mediaTypes = mediaType.GetOptionCapabilities();
    // The order of preference: the tray's media type if the model supports it, then the type its
    // media name stands for, then the tray's type even though unsupported. So an unsupported type
    // with an empty media name is still written by the third branch.
    if (tray.m_veMediaType != kUnspecifiedValue && mediaTypes->ValueIsSupported(ValueId(tray.m_veMediaType))) {
        mediaType.SetValue(ValueId(tray.m_veMediaType), true, false);
    } else if (std::optional<ValueId> named = MediaTypeNamed(tray.m_strMediaName)) {
        mediaType.SetValue(*named, true, false);
    } else if (tray.m_veMediaType != kUnspecifiedValue) {
        mediaType.SetValue(ValueId(tray.m_veMediaType), true, false);
    } else if (!mediaTypes->IsRequired()) {
        mediaType.SetIsSpecified(false, false);
    }

    item.GetIntegerFeature(FeatureId(kStatusTrayLevel)).SetValue(tray.m_iLevel);

    OptionFeatureRef sizeOption = item.GetOptionFeatureFromContext(
        SettingIdentifier(kStatusEffectiveCol, DataModelIds::FEATURE_ENUM_MEDIA_COL, kStatusMediaSizeOption));
    // The stored media size only tells whether the dimensions are known; the size written is the
    // page size found from the dimensions, not this value.
    if (tray.m_veMediaSize == kUnspecifiedValue) {
        sizeOption.SetValue(ValueId(kUnspecifiedValue), true, false);
    } else if (ApplicationFeatureServicesBase* pageSizes =
                   m_pFeatureServices->GetMediaHandlerRef().GetApplicationFeatureServicesBase()) {
        Dimension first;
        Dimension second;
        // Dividing by 10.0 keeps the decimal: 82677 becomes 8267.7 thousandths, the 210 mm width
        // of A4, where integer division would give 8267. In micrometres the same width arrives as
        // 210000 and needs no conversion.
        if (tray.m_uiDimensionUnit == 1) {
            // Ten-thousandths of an inch, as thousandths with one decimal.
            first = Dimension(tray.m_iFirstDimension / 10.0, DU_THOUSANDTHS_OF_INCH);
            second = Dimension(tray.m_iSecondDimension / 10.0, DU_THOUSANDTHS_OF_INCH);
        } else if (tray.m_uiDimensionUnit == 0) {
            first = Dimension(tray.m_iFirstDimension, DU_MICROMETRES);
            second = Dimension(tray.m_iSecondDimension, DU_MICROMETRES);
        }
        const PageSize pageSize = pageSizes->SelectPageSize(first, second, ValueId(tray.m_veMediaType), false, nullptr);
        // A default PageSize is taken as no match, and the size option then keeps its present
        // value.
        if (pageSize != PageSize()) {
            sizeOption.SetValue(pageSize.GetValueId(), true, false);
        }
    }

    item.GetOptionFeature(FeatureId(kStatusTrayStatus)).SetValue(ValueId(tray.m_veTrayStatus), true, false);
    // Colour 0 and weight 0 mean none and write nothing, so the item's earlier values are not
    // replaced by a zero.
    if (tray.m_veMediaColor != 0) {
        item.GetOptionFeatureFromContext(SettingIdentifier(DataModelIds::FEATURE_ENUM_MEDIA_COL, kStatusMediaColor))
            .SetValue(ValueId(tray.m_veMediaColor), true, false);
    }
    if (tray.m_iMediaWeight != 0) {
        item.GetIntegerFeatureFromContext(SettingIdentifier(DataModelIds::FEATURE_ENUM_MEDIA_COL, kStatusMediaWeight))
            .SetValue(tray.m_iMediaWeight);
    }
}

void DeviceStatus::WriteJobStorageAndLocation()
{
    const SettingIdentifier jobStorage(kStatusInstalledOptions, kStatusJobStorage);
    // Job storage is set to installed once the device reports a disk state; an unspecified state
    // leaves the setting alone instead of marking the storage as absent.
    if (m_pFeatureServices->IsFeatureSupported(jobStorage, true) && m_veSavedJobDiskState != kUnspecifiedValue) {
        m_pFeatureServices->GetFeatures().GetOptionFeatureFromContext(jobStorage).SetValue(
            ValueId(kJobStorageInstalled), true, false);
    }
    const SettingIdentifier savedJobDisk(kStatusSavedJobDisk);
    if (m_pFeatureServices->IsFeatureSupported(savedJobDisk, true)) {
        // Written even when the state is unspecified, so an earlier disk state does not linger.
        m_pFeatureServices->GetOptionFeature(savedJobDisk).SetValue(ValueId(m_veSavedJobDiskState), true, false);
    }
    m_pFeatureServices->GetStringFeature(SettingIdentifier(kStatusLocation)).SetValue(m_strLocation);
}

// Called after the import or after the transaction is closed, so observers find the finished
// status. The caller still holds the data lock and has not yet cleared the changed flag.
void DeviceStatus::AnnounceUpdateComplete()
{
    if (m_pFeatureServices != nullptr) {
        m_pFeatureServices->ProcessEvent(EventNotification(EventId(DataModelIds::EVENT_DEVICE_DATA_MODEL_UPDATE_COMPLETE)));
    }
}

// Writes one of two kinds of block: the raw answer of a web-service device, or the decoded
// members. A web-service device without an answer yet gets the decoded kind. Each item written
// here has its counterpart, in the same place, in UnpackCachedDataBytes.
bool DeviceStatus::ProvideCacheDataBytes(ByteBuffer& bytes)
{
    bytes.Clear();
    // The buffer is already cleared at this point, so the caller does not keep an old block when
    // there is nothing good to store.
    if (!m_bSuccess) {
        return false;
    }
    OwnedCriticalResource lock(m_dataLock);
    if (IsWebServiceDevice() && m_rawServiceAnswer.GetSize() != 0) {
        AppendInteger(bytes, kServiceAnswerBlock);
        m_rawServiceAnswer.persistToByteStream(bytes);
        return true;
    }
    AppendInteger(bytes, kDecodedModelBlock);
    AppendInteger(bytes, static_cast<std::int32_t>(m_vAlerts.size()));
    for (const _AlertInfo& alert : m_vAlerts) {
        AppendInteger(bytes, alert.m_veSeverity);
        AppendText(bytes, alert.m_strDetailedText);
        AppendText(bytes, alert.m_strUri);
    }
    // Seven integers in the reader's order, the colours as cyan, magenta, yellow, black, which is
    // not the order of their declaration.
    for (const std::int32_t value : {static_cast<std::int32_t>(m_veReserved),
                                     static_cast<std::int32_t>(m_veSavedJobDiskState), m_iSeverityClass, m_iCyanLevel,
                                     m_iMagentaLevel, m_iYellowLevel, m_iBlackLevel}) {
        AppendInteger(bytes, value);
    }
    // A tray named by text has a value of this process's dictionary, whose
    // number means nothing to the process that reads the block: it is left
    // out and comes back with the next download.
    const auto cached = [](const _TrayState& tray) { return !IsNamedByText(tray); };
    // The count and the loop below use the same test and must go on doing so, since the reader
    // takes exactly this many trays. Of three trays, one of them named "Fach 1", the count is 2
    // and two records follow.
    AppendInteger(bytes, static_cast<std::int32_t>(std::count_if(m_vTrays.begin(), m_vTrays.end(), cached)));
    for (const _TrayState& tray : m_vTrays) {
        if (!cached(tray)) {
            continue;
        }
        AppendText(bytes, tray.m_strMediaName);
        for (const std::int32_t value : {static_cast<std::int32_t>(tray.m_veTrayId),
                                         static_cast<std::int32_t>(tray.m_veReserved),
                                         static_cast<std::int32_t>(tray.m_veTrayStatus),
                                         static_cast<std::int32_t>(tray.m_veMediaSize)}) {
            AppendInteger(bytes, value);
        }
        AppendText(bytes, tray.m_strMediaTypeText);
        for (const std::int32_t value :
             {static_cast<std::int32_t>(tray.m_veMediaType), static_cast<std::int32_t>(tray.m_veMediaColor),
              tray.m_iFirstDimension, tray.m_iSecondDimension, static_cast<std::int32_t>(tray.m_uiDimensionUnit),
              tray.m_iLevel, tray.m_iMediaWeight}) {
            AppendInteger(bytes, value);
        }
    }
    // The flag tells the reader whether the directory numbers and texts follow; without it the
    // location could not be found.
    AppendInteger(bytes, m_bLDAPDataRead ? 1 : 0);
    if (m_bLDAPDataRead) {
        for (const std::int32_t* value : LdapBlockNumbers(m_ldapData)) {
            AppendInteger(bytes, *value);
        }
        for (const CXString* text : LdapBlockTexts(m_ldapData)) {
            AppendText(bytes, *text);
        }
    }
    AppendText(bytes, m_strLocation);
    return bytes.GetSize() != 0;
}

// Returns true only after a complete block has been taken over. An empty buffer, an unknown
// version and damaged data all give false and leave the members as they were.
bool DeviceStatus::UnpackCachedDataBytes(ByteBuffer& bytes)
{
    if (bytes.GetSize() == 0) {
        return false;
    }
    OwnedCriticalResource lock(m_dataLock);
    try {
        StatusBlockReader block(bytes);
        const std::int32_t version = block.NextInteger();
        // A raw answer is of use only to a web-service device; for any other device this version
        // fails the next test and the block is refused.
        if (version == kServiceAnswerBlock && IsWebServiceDevice()) {
            ByteBuffer answer = block.NextItem();
            if (answer.GetSize() == 0) {
                return false;
            }
            m_rawServiceAnswer = std::move(answer);
            return true;
        }
        if (version != kDecodedModelBlock) {
            return false;
        }
        // Everything is read aside first: a damaged block changes nothing.
        std::vector<_AlertInfo> alerts(block.NextCount(kMinimumAlertBytes));
        for (_AlertInfo& alert : alerts) {
            alert.m_veSeverity = block.NextValue();
            alert.m_strDetailedText = block.NextText();
            alert.m_strUri = block.NextText();
        }
        // Read as a plain integer without the dictionary check, as is the reserved value of each
        // tray, so a number the dictionary lacks does not spoil the block.
        const std::int32_t reserved = block.NextInteger();
        const tagValueEnum savedJobDiskState = block.NextValue();
        const std::int32_t severityClass = block.NextInteger();
        const std::int32_t cyan = block.NextInteger();
        const std::int32_t magenta = block.NextInteger();
        const std::int32_t yellow = block.NextInteger();
        const std::int32_t black = block.NextInteger();
        std::vector<_TrayState> trays(block.NextCount(kMinimumTrayBytes));
        // The block holds no tray names, so m_strTrayName stays empty and EnterTrayNames later
        // leaves the ids read here alone.
        for (_TrayState& tray : trays) {
            tray.m_strMediaName = block.NextText();
            tray.m_veTrayId = block.NextValue();
            tray.m_veReserved = static_cast<tagValueEnum>(block.NextInteger());
            tray.m_veTrayStatus = block.NextValue();
            tray.m_veMediaSize = block.NextValue();
            tray.m_strMediaTypeText = block.NextText();
            tray.m_veMediaType = block.NextValue();
            // The one value for which 0 is accepted, since 0 stands for no colour.
            tray.m_veMediaColor = block.NextValue(true);
            tray.m_iFirstDimension = block.NextInteger();
            tray.m_iSecondDimension = block.NextInteger();
            // Written as a signed integer and cast back, which keeps all 32 bits.
            tray.m_uiDimensionUnit = static_cast<std::uint32_t>(block.NextInteger());
            tray.m_iLevel = block.NextInteger();
            tray.m_iMediaWeight = block.NextInteger();
        }
        const bool withLDAP = block.NextInteger() == 1;
        // Starts as a copy of the present record, so a block without directory data puts back what
        // was there.
        _LDAPData ldap = m_ldapData;
        if (withLDAP) {
            // The pointers lead into the local copy, so damage found halfway through the record
            // does not reach the member.
            for (std::int32_t* value : LdapBlockNumbers(ldap)) {
                *value = block.NextInteger();
            }
            for (CXString* text : LdapBlockTexts(ldap)) {
                *text = block.NextText();
            }
        }
        CXString location = block.NextText();

        // The last item has been read, so no damaged data can interrupt the assignments from here
        // on, and the model changes as a whole under the lock.
        m_vAlerts = std::move(alerts);
        m_veReserved = static_cast<tagValueEnum>(reserved);
        m_veSavedJobDiskState = savedJobDiskState;
        m_iSeverityClass = severityClass;
        m_iCyanLevel = cyan;
        m_iMagentaLevel = magenta;
        m_iYellowLevel = yellow;
        m_iBlackLevel = black;
        m_vTrays = std::move(trays);
        m_ldapData = std::move(ldap);
        m_strLocation = std::move(location);
        return true;
    } catch (const ExceptionCorruptData&) {
        // Only damaged data is turned into false; other exceptions, such as a failed allocation,
        // go on to the caller.
        return false;
    }
}
