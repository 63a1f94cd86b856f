// Settings between the data model and its three stores: the job's DEVMODE
// (public part and private block, through the current XDevmode), the
// printer data ("AdminDocDefaults", "AdminDevDefaults", the cached device
// settings) and the printer's default DEVMODEs of levels 9 and 8.
#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "complugins/featureservices/applicationfeatureservices.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/scopedexecutioncontext.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "datamodel/translators/attributebyteslisttranslator.h"
#include "deviceinterface/deviceinterface.h"
#include "toolbelt/application.h"
#include "toolbelt/attributebytes.h"
#include "toolbelt/attributebytescodec.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebyteslistvalue.h"
#include "toolbelt/attributebytesnamespaces.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/printer.h"
#include "toolbelt/textresourceloader.h"
#include "toolbelt/trace.h"
#include "workflow/workflowbase/workflowbase.h"
#include "workflow/workflowbase/workflowkeywords.h"

using namespace DataModelIds;
using namespace WorkflowKeywords;

namespace {

// Passed as the source name to each ScopedExecutionContext opened below, next to the context
// number, the method name and the line.
const char* const kWwbSource = "workflow\\workflowbase\\workflowbase";

// The execution contexts of the store steps.
constexpr std::uint32_t kWwbDocumentImportContext = 31559;
// Opened when the document settings source is 2 and the administrator's stored document defaults
// go into a model being populated; kWwbLoadImportContext marks the import of the same list while a
// model is loaded for a DEVMODE.
constexpr std::uint32_t kWwbAdminDocDefaultsImportContext = 31568;
constexpr std::uint32_t kWwbDeviceSettingsImportContext = 31563;
constexpr std::uint32_t kWwbAdminDevDefaultsImportContext = 31564;
constexpr std::uint32_t kWwbDevmodeContext = 31565;
constexpr std::uint32_t kWwbRegistryContext = 31566;
// This and the next two mark the consecutive phases of
// LoadSettingsInitializeDataModelAndWriteDevmode: the import inside the mass set, the closing of
// the mass set, and the validation after it.
constexpr std::uint32_t kWwbLoadImportContext = 31567;
constexpr std::uint32_t kWwbLoadEndMassSetContext = 31569;
constexpr std::uint32_t kWwbLoadValidationContext = 31541;

// How the capabilities validation of the administrator's defaults treats
// required features.
constexpr auto kWwbValidation = static_cast<FeatureServices::EnforceRequiredFeaturesEnum>(3);

// The default DEVMODEs: the user's (level 9), then the printer's (level 8).
constexpr std::int32_t kWwbDefaultDevmodeLevels[] = {9, 8};

// The feature and value ids used here are plain integers, while the model's interfaces want their
// own types; this helper and the two after it keep those casts in one place.
SettingIdentifier WwbSetting(std::int32_t feature)
{
    return SettingIdentifier(static_cast<tagFeatureEnum>(feature));
}

ValueId WwbValue(std::int32_t value)
{
    return ValueId(static_cast<tagValueEnum>(value));
}

AttributeBytesNameSpacesId WwbNameSpace(std::int32_t id)
{
    return AttributeBytesNameSpacesId(id);
}

// A stored settings state's list of the name space; false when the value
// is absent, empty or does not read as a state.
bool WwbStoredList(HANDLE printer, const char* valueName, std::int32_t nameSpace, AttributeBytesRawList& list)
{
    ByteBuffer state;
    if (!Printer(printer).GetPrinterDataBytes(CXString(valueName), state) || state.GetSize() == 0) {
        // An unreadable value and a zero-length one end here alike, before anything is parsed.
        return false;
    }
    // Another process wrote it: what does not read counts as absent.
    const PersistentAttributes stored(state, true, nullptr);
    // The list has to be taken out before the next line zeroes the buffer that the stored state
    // was built from.
    const bool found = stored.GetAttributeBytesListForNameSpace(WwbNameSpace(nameSpace), list);
    std::fill(state.GetData(), state.GetData() + state.GetSize(), std::uint8_t{0});
    // A list that is present but empty also counts as absent. Callers import with a replacing
    // action, so an empty stored value leads to no import at all rather than to one with nothing
    // in it.
    return found && list.GetNumberOfAttributeBytes() != 0;
}

// Every import in this file comes through here, so stored data is always declared as possibly
// written by an older version and always replaces what the model holds for its ids. Callers open
// their ScopedExecutionContext first, so that the import runs under the number of its own step.
void WwbImport(DataModelManager& model, FeaturesParticipatingInFormatEnum format, const AttributeBytesList& list)
{
    model.GetAttributeBytesListTranslator(format, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE)
        ->ImportSettings(list, E_EXTERNAL_DATA_MAY_BE_OLD_VERSION, E_ACTION_REPLACE);
}

// Uses the same translator and the same two inclusive filters as WwbImport, so a format selects
// features in the same way in both directions.
AttributeBytesRawList WwbExport(DataModelManager& model, FeaturesParticipatingInFormatEnum format)
{
    return model.GetAttributeBytesListTranslator(format, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE)->ExportSettings();
}

// Wraps one list as the sole name space of a state. ExportDeviceDefaultsState builds its state
// itself because it may need two name spaces.
ByteBuffer WwbStateOf(std::int32_t nameSpace, const AttributeBytesRawList& list)
{
    AttributeBytesNameSpaces nameSpaces;
    nameSpaces.SetNameSpaceAttributes(WwbNameSpace(nameSpace), list);
    return PersistentAttributes(nameSpaces).GetPersistentAttributesState();
}

// The feature of a stored entry; -1 for an entry of another kind of id.
std::int32_t WwbFeatureOf(const AttributeBytes& entry)
{
    // The type check has to come before the cast: the feature number exists just in the feature
    // kind of id. Callers that need a feature treat a negative result as "not a feature entry".
    const AttributeBytesId& id = entry.GetAttributeBytesId();
    return id.GetAttributeBytesIdType() == AttributeBytesId::ABIT_FEATURE
               ? static_cast<const AttributeBytesFeatureId&>(id).GetFeatureId()
               : -1;
}

// Accepts null so that the result of a lookup can be passed straight in; a missing entry and an
// entry holding a plain value both give null. Callers that must tell these two apart test the
// entry pointer as well.
const AttributeBytesListValue* WwbListValueOf(const AttributeBytes* entry)
{
    if (entry == nullptr ||
        entry->GetAttributeBytesValue().GetAttributeBytesValueType() != AttributeBytesValue::ABVT_LIST) {
        return nullptr;
    }
    return static_cast<const AttributeBytesListValue*>(&entry->GetAttributeBytesValue());
}

// The device settings the model writes back, with what the stored ones
// hold beyond the model's reach: a stored setting, or a member of a stored
// collection, that the model has no capability for and does not export is
// kept as it was stored. A device may report more than the product's
// capabilities name (an accounting system among its installed options), and
// a model that cannot hold such a value cannot speak for it either.
AttributeBytesRawList WwbWithSettingsBeyondTheModel(DataModelManager& model, const AttributeBytesRawList& stored,
                                                    const AttributeBytesRawList& exported)
{
    ICapabilitiesIntegrator& capabilities = model.GetCapabilitiesIntegrator();
    // Asked with a feature alone for a top-level setting, and with collection and member together
    // for a member, since support for a member is judged within its collection.
    const auto supported = [&capabilities](const SettingIdentifier& setting) {
        return capabilities.IsFeatureSupported(setting, true, true);
    };
    AttributeBytesIndexedList result;
    // Starting from the export gives the model's values precedence: a stored entry is added where
    // its id is missing, and does not overwrite one the model wrote.
    result.ImportFromRawList(exported);
    bool kept = false;
    for (const AttributeBytes& entry : stored.GetEntries()) {
        const std::int32_t feature = WwbFeatureOf(entry);
        if (feature < 0) {
            continue;
        }
        const auto collection = static_cast<tagFeatureEnum>(feature);
        const AttributeBytes* written = result.GetAttributeBytesPtr(entry.GetAttributeBytesId());
        const AttributeBytesListValue* storedMembers = WwbListValueOf(&entry);
        if (storedMembers == nullptr) {
            // Both conditions are needed. If the model supports the feature but did not export it,
            // its absence is the model's answer and the stored value is dropped; if the model has
            // no capability for it, the absence says nothing and the stored value stays.
            if (written == nullptr && !supported(SettingIdentifier(collection))) {
                result.SetAttributeBytes(entry);
                kept = true;
            }
            continue;
        }
        // A collection, member by member, over what the model wrote of it.
        const AttributeBytesListValue* writtenMembers = WwbListValueOf(written);
        // The model wrote this id as a plain value while the stored one is a list. There is
        // nothing to merge member by member, so the model's value stands.
        if (written != nullptr && writtenMembers == nullptr) {
            continue;
        }
        AttributeBytesIndexedList members;
        // When the model wrote nothing for the collection, the member list starts empty and ends
        // up with just the stored members the model does not support.
        if (writtenMembers != nullptr) {
            members.ImportFromRawList(writtenMembers->GetValue());
        }
        bool memberKept = false;
        for (const AttributeBytes& member : storedMembers->GetValue().GetEntries()) {
            const std::int32_t memberFeature = WwbFeatureOf(member);
            // Example: stored members A=1, B=2, C=3; the model wrote A=5 and supports A and B but
            // not C. A is skipped because it is already written, B because the model could have
            // written it, and C is added, which gives A=5, C=3.
            if (memberFeature < 0 || members.GetAttributeBytesPtr(member.GetAttributeBytesId()) != nullptr ||
                supported(SettingIdentifier(collection, static_cast<tagFeatureEnum>(memberFeature)))) {
                continue;
            }
            members.SetAttributeBytes(member);
            memberKept = true;
        }
        // Without a kept member the entry is left as it is. A stored collection whose members are
        // all supported and which the model did not export is therefore not brought back.
        if (memberKept) {
            AttributeBytesRawList raw;
            raw.ImportFromIndexedList(members);
            // The model's kind of list wins where it wrote the collection. It is read before
            // SetAttributeBytes puts the merged list in place of the entry that writtenMembers was
            // taken from.
            const std::uint8_t kind = writtenMembers != nullptr ? writtenMembers->GetKindOfList()
                                                                : storedMembers->GetKindOfList();
            result.SetAttributeBytes(entry.GetAttributeBytesId(), AttributeBytesListValue(kind, std::move(raw)));
            kept = true;
        }
    }
    // With nothing to add, the export is returned as it came, without the detour through the
    // indexed list.
    if (!kept) {
        return exported;
    }
    AttributeBytesRawList list;
    list.ImportFromIndexedList(result);
    return list;
}

// Whether two lists hold the same settings, in whatever order their ids,
// and the members of their collections, come. A list that names an id
// twice is never the same.
bool WwbSameSettings(const AttributeBytesRawList& a, const AttributeBytesRawList& b)
{
    // Equal counts, unique ids in b and the erase at the end of the loop together prove a
    // one-to-one match, so no second pass from b to a is needed.
    if (a.GetNumberOfAttributeBytes() != b.GetNumberOfAttributeBytes()) {
        return false;
    }
    // Holds pointers into b's entries, which stay valid because b is not changed during the
    // comparison.
    std::unordered_map<std::string, const AttributeBytes*> byId;
    for (const AttributeBytes& entry : b.GetEntries()) {
        byId.emplace(AttributeBytesCodec::GetIdKey(entry.GetAttributeBytesId()), &entry);
    }
    // A repeated id in b makes the map smaller than the list: three entries with two distinct ids
    // give a map of 2 against a count of 3, and the lists count as different.
    if (byId.size() != b.GetNumberOfAttributeBytes()) {
        return false;
    }
    for (const AttributeBytes& entry : a.GetEntries()) {
        const auto found = byId.find(AttributeBytesCodec::GetIdKey(entry.GetAttributeBytesId()));
        if (found == byId.end()) {
            return false;
        }
        const AttributeBytesListValue* members = WwbListValueOf(&entry);
        const AttributeBytesListValue* others = WwbListValueOf(found->second);
        // Order is ignored just for lists of the collection kind on both sides. Lists of another
        // kind, plain values and mixed pairs go to the entries' own comparison below.
        const bool collections = members != nullptr && others != nullptr &&
                                 members->GetKindOfList() == AttributeBytesListValue::kKindCollection &&
                                 others->GetKindOfList() == AttributeBytesListValue::kKindCollection;
        // Two collections match if they agree on being specified and their members match by this
        // same function, so nested collections are compared without regard to order as well.
        if (collections ? members->IsSpecified() != others->IsSpecified() ||
                              !WwbSameSettings(members->GetValue(), others->GetValue())
                        : entry != *found->second) {
            return false;
        }
        // Each entry of b can be matched once. With a = {X, X} and b = {X, Y} the counts agree,
        // but the second X finds nothing and the result is false.
        byId.erase(found);
    }
    return true;
}

// The list without the name and version of the application that made it,
// which the settings' header carries.
AttributeBytesRawList WwbWithoutCreator(const AttributeBytesRawList& list)
{
    AttributeBytesRawList kept;
    for (const AttributeBytes& entry : list.GetEntries()) {
        const std::int32_t feature = WwbFeatureOf(entry);
        // Looks at top-level entries alone. The result serves for comparing in
        // UpdateCurrentDeviceSettings; the list stored there still carries the creator.
        if (feature != kCreatorNamePdl && feature != kCreatorVersionPdl) {
            kept.AddAttributeBytes(entry);
        }
    }
    return kept;
}

}  // namespace

// ---- Helpers ----

ByteBuffer WorkflowBase::ExportDocumentSettingsState()
{
    const AttributeBytesRawList list = WwbExport(*m_pDataModelManager, FPE_DEVMODE_FEATURES);
    if (m_pDataSourceProvider != nullptr) {
        // The provider's sources are asked for as the plug-ins do before a
        // write; the list itself is not used here.
        TaggedDataSourceList unused;
        m_pDataSourceProvider->ProvideDataSources(unused);
    }
    return WwbStateOf(kDocumentNameSpace, list);
}

// Tells beforehand whether the private block can take the state, so that callers can give up
// before changing an entry. The XDevmode must have been read with ReadOemDevmode first, because
// the entries counted are the ones in its property bag. Pass removeApplicationName exactly when
// that entry will be removed before the write, or the sum is not that of the block written.
bool WorkflowBase::FitsPrivateBlock(XDevmode& xdevmode, const ByteBuffer& state, bool removeApplicationName)
{
    // The state has a limit of its own, checked apart from the room left by the other entries.
    if (state.GetSize() > kLargestDocumentSettings) {
        return false;
    }
    // Every entry together, as the block would hold them after the write:
    // entry 1, its hash entry, and the others as they are.
    std::size_t needed = 4 + state.GetSize() + 4 + 4;
    // Each entry costs 4 bytes besides its value. With a state of 1000 bytes and one other entry
    // of 20 the sum is 4 + 1000 + 4 + 4 + 4 + 20 = 1036. The present settings and hash entries are
    // skipped because their sizes after the write are already in the starting sum.
    for (const auto& [key, value] : xdevmode.GetPropertyBag()) {
        if (key == XDevmode::kEntryPersistedSettings || key == XDevmode::kEntryDocPropHash ||
            (removeApplicationName && key == XDevmode::kEntryApplicationName)) {
            continue;
        }
        needed += 4 + value->GetSize();
    }
    return needed <= XDevmode::kEntryAreaSize;
}

// Builds the device defaults from the model and, on request, adds the document defaults as the
// printer data holds them, not as the model has them. If none are stored, the state has the device
// name space alone. The model must exist: unlike StoreAdminDevDefaults, this method does not test
// for it.
ByteBuffer WorkflowBase::ExportDeviceDefaultsState(std::uint32_t context, const char* method,
                                                   bool withDocumentDefaults)
{
    const ScopedExecutionContext scope(context, kWwbSource, method, __LINE__);
    AttributeBytesNameSpaces nameSpaces;
    nameSpaces.SetNameSpaceAttributes(WwbNameSpace(kDeviceNameSpace),
                                     WwbExport(*m_pDataModelManager, FPE_DEFAULT_SETTINGS_DEVICE_FEATURES));
    AttributeBytesRawList documentDefaults;
    if (withDocumentDefaults && WwbStoredList(m_hPrinter, kAdminDocDefaultsValue, kDocumentNameSpace, documentDefaults)) {
        nameSpaces.SetNameSpaceAttributes(WwbNameSpace(kDocumentNameSpace), documentDefaults);
    }
    return PersistentAttributes(nameSpaces).GetPersistentAttributesState();
}

// A refusal is traced here and also returned, so a caller that has to react can do so.
bool WorkflowBase::WriteAdminDevDefaults(const ByteBuffer& state)
{
    if (Printer(m_hPrinter).SetPrinterDataBytes(CXString(kAdminDevDefaultsValue), state)) {
        return true;
    }
    TavikTrace::Write(CXString("WorkflowBase: the printer data refused \"AdminDevDefaults\""));
    return false;
}

void WorkflowBase::StoreAdminDevDefaults(std::uint32_t context, const char* method)
{
    if (m_pDataModelManager == nullptr) {
        return;
    }
    // Stores the device name space without the document defaults. The outcome of the write is not
    // passed on; a refusal shows in the trace.
    ByteBuffer state = ExportDeviceDefaultsState(context, method, false);
    WriteAdminDevDefaults(state);
    // The defaults may carry the device's community names.
    std::fill(state.GetData(), state.GetData() + state.GetSize(), std::uint8_t{0});
}

// Leaves all four pointers null, which is what the other methods test before using the model, and
// which makes a second call harmless. The feature services and the source data integrator are
// merely dropped here, whereas the device interface and the model are deleted, in that order.
void WorkflowBase::DeleteDataModel()
{
    // What the old model handed out goes with it.
    m_pFeatureServices = nullptr;
    m_pSourceDataIntegrator = nullptr;
    delete m_pDeviceInterface;
    m_pDeviceInterface = nullptr;
    delete m_pDataModelManager;
    m_pDataModelManager = nullptr;
}

// Replaces the model and then stores its device settings. With writeCapabilityCaches, the
// application's feature services are reset and set to write the capability caches at once while
// the new model is built; their earlier flags are put back afterwards.
void WorkflowBase::RebuildDataModel(DataModelModeEnum mode, bool writeCapabilityCaches)
{
    DeleteDataModel();
    bool defer = false;
    bool force = false;
    // Null here stands for "leave the caches alone" as well as for "no services", so the two
    // blocks below need a single test.
    ApplicationFeatureServicesBase* services = writeCapabilityCaches ? m_pApplicationFeatureServices : nullptr;
    if (services != nullptr) {
        // The setters hand back the previous flags, which are kept for the restore after
        // InstantiateDatamodel.
        defer = services->SetDeferDeviceCapsCacheWrites(false);
        force = services->SetForceDeviceCapsCacheWrites(true);
        services->ResetAndUnbind();
    }
    InstantiateDatamodel(mode, WF_DM_FULLBLOWN_WITH_UI);
    if (services != nullptr) {
        services->SetDeferDeviceCapsCacheWrites(defer);
        services->SetForceDeviceCapsCacheWrites(force);
    }
    if (DataSourceProvider* provider = GetDataSourceProviderForNuggets()) {
        provider->ReleaseDataCache();
    }
    // The parameter has no effect in UpdateRegistryWithDataModelData, which still applies its own
    // checks for permission, a cancelled device sheet and a missing model.
    UpdateRegistryWithDataModelData(false);
}

// ---- Loading a model for a DEVMODE ----

void WorkflowBase::LoadSettingsInitializeDataModelAndWriteDevmode(MsFeatureManager* featureManager,
                                                                  std::uint32_t level, std::int32_t mode,
                                                                  bool loadAdministratorDefaults, bool writeDevmode)
{
    // Has to be set before the DEVMODE is written at the end, because
    // UpdatePublicAndPrivateDevmodeWithDataModelData writes the public part through this pointer
    // and leaves that part out when it is null.
    m_pMsFeatureManager = featureManager;
    TextResourceLoader::Initialize(m_hPrinter, false);
    XDevmode& xdevmode = GetCurrentXDevmode();
    // The job's own settings must not compete with the administrator's. The stored entry is
    // removed and the block written back at once, since the ReadOemDevmode further down would
    // otherwise bring the entry back from the DEVMODE.
    if (loadAdministratorDefaults) {
        RemoveXDevmodeEntry(xdevmode, XDevmode::kEntryPersistedSettings);
        xdevmode.WriteOemDevmode();
        if (DEVMODEW* devmode = xdevmode.GetDevmode()) {
            // -1 is none of the DMDUP_ values, which run from 1 to 3, so the public part no longer
            // names a duplex choice.
            devmode->dmDuplex = static_cast<SHORT>(-1);
        }
    }
    xdevmode.ReadOemDevmode();
    InstantiateDatamodel(static_cast<DataModelModeEnum>(mode), level);

    AttributeBytesRawList documentDefaults;
    // The order of the tests keeps the printer data from being read unless defaults are wanted and
    // a model exists. Missing defaults are no error: the model stays as it was instantiated, and
    // the DEVMODE is still written if asked for.
    if (!loadAdministratorDefaults || m_pDataModelManager == nullptr ||
        !WwbStoredList(m_hPrinter, kAdminDocDefaultsValue, kDocumentNameSpace, documentDefaults)) {
        if (writeDevmode) {
            UpdatePublicAndPrivateDevmodeWithDataModelData();
        }
        return;
    }
    DataModelManager& model = *m_pDataModelManager;
    // The import, the settings from the XML configuration and the first validation form one mass
    // set. The configuration comes after the import, so it is applied on top of the
    // administrator's defaults, and the validation sees both.
    model.BeginMassSet();
    {
        const ScopedExecutionContext scope(kWwbLoadImportContext, kWwbSource,
                                           "WorkflowBase::LoadSettingsInitializeDataModelAndWriteDevmode", __LINE__);
        try {
            WwbImport(model, FPE_DEFAULT_SETTINGS_DOCUMENT_FEATURES, documentDefaults);
            LoadCommonlyUsedFeaturesFromXmlConfigFile(1);
            model.ExecuteCapabilitiesValidationOnCurrentSettings(kWwbValidation);
            model.ClearPrevious();
        } catch (...) {
            // The mass set is closed whatever went wrong inside it.
            model.EndMassSet();
            throw;
        }
    }
    {
        const ScopedExecutionContext scope(kWwbLoadEndMassSetContext, kWwbSource,
                                           "WorkflowBase::LoadSettingsInitializeDataModelAndWriteDevmode", __LINE__);
        model.EndMassSet();
    }
    {
        const ScopedExecutionContext scope(kWwbLoadValidationContext, kWwbSource,
                                           "WorkflowBase::LoadSettingsInitializeDataModelAndWriteDevmode", __LINE__);
        // Runs a second time, now on the settings as they stand once the mass set is closed.
        model.ExecuteCapabilitiesValidationOnCurrentSettings(kWwbValidation);
    }
    // Written last, so that the DEVMODE receives the validated settings.
    if (writeDevmode) {
        UpdatePublicAndPrivateDevmodeWithDataModelData();
    }
}

// ---- Into a model being populated ----

void WorkflowBase::UpdateCurrentDocumentSettings()
{
    XDevmode& xdevmode = GetCurrentXDevmode();
    xdevmode.ReadOemDevmode();
    // A DEVMODE without a settings entry leaves the model untouched: no import, no creator, no
    // public settings. m_bModelChanged also keeps its value on this path.
    if (!xdevmode.HasAttribute(XDevmode::kEntryPersistedSettings) || m_pDataModelManager == nullptr ||
        m_pFeatureServices == nullptr) {
        return;
    }
    DataModelManager& model = *m_pDataModelManager;
    // The source decides what is imported: 0 takes the job's private block, 2 the administrator's
    // document defaults, and any other value, such as 1, imports nothing and keeps what the model
    // has.
    const std::int32_t source = GetDocumentSettingsSource();
    if (source == 0) {
        const ScopedExecutionContext scope(kWwbDocumentImportContext, kWwbSource,
                                           "WorkflowBase::UpdateCurrentDocumentSettings", __LINE__);
        const AttributeBytesIndexedList& list =
            xdevmode.GetAttributeBytesIndexedListRef(PersistentAttributes::GetDataModelDocPropNameSpaceId());
        // A block an older driver wrote has no application collection but
        // a specified orientation: it reads as saved settings.
        const bool older = list.GetCollection(AttributeBytesFeatureId(kApplicationCol)) == nullptr &&
                           list.GetOptionValue(AttributeBytesFeatureId(kMsOrientation)) != kUnspecified;
        // The format must fit the age of the block, as it selects which features the translator
        // takes from the list.
        WwbImport(model, older ? FPE_ALL_SAVED_SETTINGS_FEATURES : FPE_DEVMODE_FEATURES, list);
    } else if (source == 2) {
        AttributeBytesRawList documentDefaults;
        if (WwbStoredList(m_hPrinter, kAdminDocDefaultsValue, kDocumentNameSpace, documentDefaults)) {
            const ScopedExecutionContext scope(kWwbAdminDocDefaultsImportContext, kWwbSource,
                                               "WorkflowBase::UpdateCurrentDocumentSettings", __LINE__);
            WwbImport(model, FPE_DEFAULT_SETTINGS_DOCUMENT_FEATURES, documentDefaults);
        }
    }

    // Who made the document: the calling program's name and version.
    const CXString creator = Application::GetCallingApplicationFilenameWithoutExtensionOrSpaces();
    ListOfFeaturesRef features = m_pFeatureServices->GetFeatures();
    // The name is free text for an option feature, so it first gets a value id, which is then
    // added to the feature's options and selected. With an empty name the feature is left alone,
    // though the version below is still set.
    if (!creator.IsEmpty()) {
        ICapabilitiesIntegrator& caps = model.GetCapabilitiesIntegrator();
        const FeatureId creatorName(static_cast<tagFeatureEnum>(kCreatorNamePdl));
        const ValueId value = caps.GetValueIdForStringValue(creatorName, RunTimeValueName(creator), creator);
        caps.AddOptionsCapability(WwbSetting(kCreatorNamePdl), {value}, true);
        features.GetOptionFeature(creatorName).SetValue(value, true, false);
    }
    features.GetStringFeature(FeatureId(static_cast<tagFeatureEnum>(kCreatorVersionPdl)))
        .SetValue(Application::GetCallingApplicationOrDllVersionString());

    // Comes after the import, so the public DEVMODE settings are applied over the imported ones.
    // With source 1 the model is kept, and they are applied just when the model has changed and
    // the workflow type is 2.
    if (m_pMsFeatureManager != nullptr) {
        if (source != 1) {
            m_pMsFeatureManager->SetCurrentMsPublicAndPrivateDmSettingsInDataModel(*m_pFeatureServices, 0);
        } else if (m_bModelChanged && GetWorkFlowType() == 2) {
            m_pMsFeatureManager->SetCurrentMsPublicAndPrivateDmSettingsInDataModel(*m_pFeatureServices, 1);
        }
    }
    // The change has been dealt with, so a later call with source 1 does not apply the public
    // settings again on its account.
    m_bModelChanged = false;
}

void WorkflowBase::UpdateCurrentDeviceSettings()
{
    if (m_pDataModelManager == nullptr) {
        return;
    }
    DataModelManager& model = *m_pDataModelManager;
    // Stays empty when there are no cached settings. It is used again at the end, both for what
    // the model cannot hold and to decide whether to store.
    AttributeBytesRawList cached;
    if (DeviceSettingsManager(Printer(m_hPrinter)).GetDeviceSettingsRawListForDataModel(cached)) {
        const ScopedExecutionContext scope(kWwbDeviceSettingsImportContext, kWwbSource,
                                           "WorkflowBase::UpdateCurrentDeviceSettings", __LINE__);
        WwbImport(model, FPE_DEVICE_FEATURES, cached);
    }
    AttributeBytesRawList deviceDefaults;
    // The administrator's device defaults count while the printer is being initialized. If it is
    // not, or if no such defaults are stored, the device interface supplies its automatic
    // configuration instead.
    if (m_bPrinterInitializing && WwbStoredList(m_hPrinter, kAdminDevDefaultsValue, kDeviceNameSpace, deviceDefaults)) {
        const ScopedExecutionContext scope(kWwbAdminDevDefaultsImportContext, kWwbSource,
                                           "WorkflowBase::UpdateCurrentDeviceSettings", __LINE__);
        WwbImport(model, FPE_DEFAULT_SETTINGS_DEVICE_FEATURES, deviceDefaults);
    } else if (m_pDeviceInterface != nullptr) {
        m_pDeviceInterface->UpdateDataModelWithAutoConfigInfo();
    }
    // The value id is found by offset: context c selects kAdminDevDefaultsContext + c. The value
    // ids must therefore keep the same order and spacing as the explorer contexts from
    // ADMIN_DEFAULTS to SHELL_APPLICATION_DEFAULTS.
    if (m_pFeatureServices != nullptr && m_eExplorerContext >= Application::EXPLORER_CONTEXT_ADMIN_DEFAULTS &&
        m_eExplorerContext <= Application::EXPLORER_CONTEXT_SHELL_APPLICATION_DEFAULTS &&
        m_pFeatureServices->IsFeatureSupported(WwbSetting(kDevSettingsMode), true)) {
        m_pFeatureServices->GetOptionFeature(WwbSetting(kDevSettingsMode))
            .SetValue(WwbValue(kAdminDevDefaultsContext + m_eExplorerContext), true, false);
    }
    if (m_pFeatureServices != nullptr) {
        LoadCommonlyUsedDeviceFeaturesFromXmlConfigFile(1);
    }
    // The printer's device settings are kept as the list itself (the state
    // that DeviceSettingsManager stores and reads back). Settings that are
    // the cached ones but for the application whose session made the model
    // are not stored again: a session that only reads stores nothing.
    const AttributeBytesRawList settings =
        WwbWithSettingsBeyondTheModel(model, cached, WwbExport(model, FPE_DEVICE_FEATURES));
    // An empty cache is always filled. Otherwise both sides are compared without the creator, so
    // opening the same printer from another application does not by itself cause a write.
    if (cached.GetNumberOfAttributeBytes() == 0 ||
        !WwbSameSettings(WwbWithoutCreator(cached), WwbWithoutCreator(settings))) {
        const ByteBuffer state = settings.GetAttributeBytesRawListState();
        CacheDeviceSettingWithDatamodelData(
            std::vector<unsigned char>(state.GetData(), state.GetData() + state.GetSize()));
    }
    // Cleared whether or not the settings were stored.
    m_bShareDiagnosticDataChanged = false;
}

// ---- Out of the model ----

bool WorkflowBase::UpdateDevmodeWithDataModelData(ValueId settingsMode)
{
    if (m_pDataModelManager == nullptr) {
        return false;
    }
    const ScopedExecutionContext scope(kWwbDevmodeContext, kWwbSource, "WorkflowBase::UpdateDevmodeWithDataModelData",
                                       __LINE__);
    DataModelManager& model = *m_pDataModelManager;
    // Copies the printer chooses are one copy in the DEVMODE.
    std::int32_t copies = 1;
    // If the value cannot be read, copies keeps its initial 1 and nothing is changed. Example: 5
    // copies with the selection at kPrinterDefaultCopies becomes 1. The model itself is changed,
    // before the export, so the private block and a public part written later from the model
    // agree.
    if (model.GetIntegerFeature(WwbSetting(kMsCopies)).GetValue(copies, UnsupportedFeatureAssertEnum(4)) &&
        copies != 1 && model.IsFeatureSupported(WwbSetting(kCopiesSelection), true) &&
        model.GetOptionFeature(WwbSetting(kCopiesSelection)).GetValue().GetValueEnum() == kPrinterDefaultCopies) {
        model.GetIntegerFeature(WwbSetting(kMsCopies)).SetValue(1);
    }
    const ByteBuffer state = ExportDocumentSettingsState();
    XDevmode& xdevmode = GetCurrentXDevmode();
    // Reads the block first so that its other entries are counted in the size check and survive
    // the write.
    xdevmode.ReadOemDevmode();
    // Administrator and user defaults belong to no single application, so its name is taken out of
    // them. The same flag goes to FitsPrivateBlock, which then leaves that entry out of the sum.
    const bool defaultsMode = settingsMode.GetValueEnum() == kAdminDefaultsContext ||
                              settingsMode.GetValueEnum() == kUserDefaultsContext;
    // Giving up here leaves the DEVMODE's block as it was, as no entry has been changed yet.
    if (!FitsPrivateBlock(xdevmode, state, defaultsMode)) {
        return false;
    }
    xdevmode.SetBytesValue(XDevmode::kEntryPersistedSettings, state);
    if (defaultsMode) {
        xdevmode.RemoveValue(XDevmode::kEntryApplicationName);
    }
    xdevmode.WriteOemDevmode();
    return true;
}

bool WorkflowBase::UpdatePublicAndPrivateDevmodeWithDataModelData()
{
    // The private block goes first because it is the part that can fail for lack of room; the
    // public part follows once it is in place.
    const bool written = UpdateDevmodeWithDataModelData(WwbValue(kUnspecified));
    if (!written) {
        // The public part stays in step with the block that was not written.
        return false;
    }
    if (m_pMsFeatureManager != nullptr && m_pDataModelManager != nullptr) {
        m_pMsFeatureManager->WriteDataModelSettingsToMsDevmode(*m_pDataModelManager, MsDevmodeValueMapper::kWriteAll,
                                                               true);
        // The feature manager is handed the DEVMODE that now holds both parts, and its answer
        // becomes the result.
        return m_pMsFeatureManager->SetDevmode(GetCurrentXDevmode().GetDevmode());
    }
    // Reached without a feature manager; true then means that the private block alone was written.
    return written;
}

// Works on a DEVMODE the caller has attached rather than the current one. It writes the private
// block alone: the public fields, the copies rule and the application name are not touched.
bool WorkflowBase::UpdateXDevmodeWithDataModelData(XDevmode& xdevmode)
{
    if (m_pDataModelManager == nullptr) {
        return false;
    }
    const ByteBuffer state = ExportDocumentSettingsState();
    xdevmode.ReadOemDevmode();
    if (!FitsPrivateBlock(xdevmode, state, false)) {
        // Nothing written is said so: the caller keeps what it had.
        return false;
    }
    xdevmode.SetBytesValue(XDevmode::kEntryPersistedSettings, state);
    xdevmode.WriteOemDevmode();
    return true;
}

void WorkflowBase::UpdateDefaultDevmodesWithDataModelData(HANDLE printer)
{
    // INVALID_HANDLE_VALUE stands for "no printer", and nothing is done.
    if (printer == INVALID_HANDLE_VALUE) {
        return;
    }
    // Each level has its own try block, so a failure at level 9 does not keep level 8 from being
    // updated.
    for (const std::int32_t level : kWwbDefaultDevmodeLevels) {
        try {
            const Printer opened(printer);
            ByteBuffer devmode;
            if (!opened.GetPrinterInfo(level, devmode)) {
                continue;
            }
            XDevmode local;
            // The cast takes the start of the buffer as the DEVMODE itself, not as a structure
            // that points to one. The XDevmode works on that buffer, which is why the same buffer
            // is handed to SetPrinterInfo afterwards.
            local.AttachDevmode(reinterpret_cast<DEVMODEW*>(devmode.GetData()));
            // When the settings do not fit or there is no model, the printer's default is not
            // written at all.
            if (UpdateXDevmodeWithDataModelData(local)) {
                opened.SetPrinterInfo(level, devmode, 0);
            }
        } catch (const std::exception&) {
            // A default that cannot be updated keeps what it holds.
        }
    }
}

// Makes the capabilities and the feature manager follow a new DEVMODE. Both integers are ignored
// and the result is true in every case; the current XDevmode is not changed here.
bool WorkflowBase::SetDevmode(DEVMODEW* devmode, std::int32_t, std::int32_t)
{
    if (auto* services = dynamic_cast<ApplicationFeatureServices*>(m_pApplicationFeatureServices)) {
        // The rebind keeps the product data, string loader and printer handle and exchanges just
        // the DEVMODE. It comes before the reload so that the capabilities are read for the new
        // one. Services of another class cannot be rebound this way and are merely reloaded.
        services->Rebind(services->m_pProductData, services->GetProductStringLoader(), devmode,
                         services->GetPrinterHandle());
        services->ResetAndReloadDeviceCapabilities();
    } else if (m_pApplicationFeatureServices != nullptr) {
        m_pApplicationFeatureServices->ResetAndReloadDeviceCapabilities();
    }
    if (m_pMsFeatureManager != nullptr) {
        m_pMsFeatureManager->SetDevmode(devmode);
    }
    return true;
}

void WorkflowBase::UpdateRegistryWithDataModelData(bool)
{
    // Nothing is stored for a user without permission, after a cancelled device sheet, or without
    // a model. These cases return silently, as the method has no result.
    if (m_bNoPermission || m_bDeviceSheetCancelled || m_pDataModelManager == nullptr) {
        return;
    }
    const ScopedExecutionContext scope(kWwbRegistryContext, kWwbSource, "WorkflowBase::UpdateRegistryWithDataModelData",
                                       __LINE__);
    DataModelManager& model = *m_pDataModelManager;
    if (model.IsFeatureSupported(WwbSetting(kCustomMediaTypesSource), true)) {
        // Reset before the export below, so that the source the model was holding does not go into
        // the stored device settings.
        model.GetStringFeature(WwbSetting(kCustomMediaTypesSource)).SetValue(CXString());
    }
    // The export is taken here, after the reset above; swapping the two would store the old
    // source.
    DeviceSettingsManager(Printer(m_hPrinter)).SaveUpdatedDeviceSettingsFromDataModel(WwbExport(model, FPE_DEVICE_FEATURES));
    SaveDataModelInfoNuggets(m_hPrinter);
    m_bShareDiagnosticDataChanged = false;
}
