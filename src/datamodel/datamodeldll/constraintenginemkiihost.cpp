/*
 * Connects the constraint engine to the data model: it answers questions about settings and
 * capabilities, carries out the engine's writes and drives the constraint cycle.
 * SetConstraintEngine makes the registrations the cycle runs on. The first value change turns off
 * the listener for single changes and sends a change of a notifier feature, which calls the host
 * back at the priorities it is registered for. Bundles of changes then refresh the cached feature
 * infos, pending work is done priority by priority, and the read-only priority ends the cycle and
 * starts the listening again. Value writes record the constraint and any old option value
 * beforehand.
 */
#include "datamodel/datamodeldll/constraintenginemkiihost.h"

#include <limits>
#include <set>

#include "constraintengine/constraintenginemkii.h"
#include "constraintengine/featureinfo.h"
#include "constraintengine/unspecifiedoption.h"
#include "datamodel/attributes/capabilityid.h"
#include "datamodel/attributes/listofvalues.h"
#include "datamodel/attributes/optionvalue.h"
#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/datamodeldll/datamodelfeatureservices.h"
#include "datamodel/datamodeldll/populationprobe.h"
#include "datamodel/datamodeldll/scopedexecutioncontext.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/notifications/defersettingsnotifications.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/notifications/eventwithfeaturenotification.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/notificationbundleiterator.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "datamodel/observermanager/featurechangeobservermanager.h"

using namespace DataModelIds;

namespace {

const char* const kConstraintEngineMkIIHostSource = "datamodel/datamodeldll/constraintenginemkiihost";

// "tkdv-priv-mkii-notifier": a change of its state is how the host has
// itself called back at a priority.
constexpr tagFeatureEnum kMkIINotifierFeature = static_cast<tagFeatureEnum>(2221);

constexpr tagFeatureEnum kCoverFront = static_cast<tagFeatureEnum>(197);
constexpr tagFeatureEnum kCoverBack = static_cast<tagFeatureEnum>(198);
constexpr tagFeatureEnum kPageOverrides = static_cast<tagFeatureEnum>(199);
constexpr tagFeatureEnum kNewEditNamedPaperCol = static_cast<tagFeatureEnum>(597);
constexpr tagFeatureEnum kPadPrinting = static_cast<tagFeatureEnum>(739);
constexpr tagFeatureEnum kUiPageOverridesTempCol = static_cast<tagFeatureEnum>(804);
constexpr tagFeatureEnum kUiInsertSheetTempCol = static_cast<tagFeatureEnum>(805);

// The collections that stand for pages differing from the rest of the job. GetCollectionFeature
// reports them through inSpecialPage, and GetBaseFeatureInfo strips them to reach the job's own
// setting.
bool IsSpecialPageCollection(tagFeatureEnum feature)
{
    return feature == kCoverFront || feature == kCoverBack || feature == kPageOverrides || feature == FEATURE_ENUM_INSERT_SHEET;
}

// The levels at which a path search may stop. The two temporary UI collections are not among them;
// GetBaseFeatureInfo tests for those separately.
bool IsCollectionFeature(tagFeatureEnum feature)
{
    return feature == FEATURE_ENUM_TKDV_JOB || IsSpecialPageCollection(feature) || feature == kNewEditNamedPaperCol;
}

const SettingIdentifier& NotifierPath()
{
    // Built on first use and kept until the program ends, so the returned reference stays valid
    // and no feature id is needed while static objects are being set up.
    static const SettingIdentifier path(kMkIINotifierFeature);
    return path;
}

// Wildcard path under which the host hears value changes of all settings. The registration and its
// removal both take the path from here, so they match.
const SettingIdentifier& AnySettingPath()
{
    static const SettingIdentifier path(FEATURE_ENUM_ANY);
    return path;
}

std::vector<SettingIdentifier> ComponentsOf(const SettingIdentifier& path)
{
    std::vector<SettingIdentifier> components;
    path.GetComponents(components);
    return components;
}

// The first count components of the path, with their items.
SettingIdentifier PrefixOf(const std::vector<SettingIdentifier>& components, std::size_t count)
{
    SettingIdentifier prefix;
    for (std::size_t i = 0; i < count; ++i) {
        // Grows the path from an empty identifier, one component at a time. count must not exceed
        // the number of components; a count of 0 gives the empty path.
        prefix = SettingIdentifier(prefix, components[i]);
    }
    return prefix;
}

// The counterpart of PrefixOf: from a/b/c with count 1 it leaves b/c. A count at or beyond the
// length leaves the empty path.
SettingIdentifier WithoutFirstComponents(const SettingIdentifier& path, std::size_t count)
{
    const std::vector<SettingIdentifier> components = ComponentsOf(path);
    SettingIdentifier rest;
    for (std::size_t i = count; i < components.size(); ++i) {
        rest = SettingIdentifier(rest, components[i]);
    }
    return rest;
}

// How many leading components form the nearest collection of the path.
std::size_t NearestCollectionLength(const std::vector<SettingIdentifier>& components)
{
    // An empty path gives 0, and a path that ends in the job counts as a collection in full.
    if (components.empty() || components.back().GetLeafFeatureEnum() == FEATURE_ENUM_TKDV_JOB) {
        return components.size();
    }
    // The search starts one level above the leaf, so a collection feature at the end of a path is
    // a member of what encloses it and not its own collection. For kCoverFront/x/y the second
    // level is no collection and the first is, so the result is 1; for kCoverFront alone it is 0,
    // meaning the job itself.
    for (std::size_t length = components.size() - 1; length > 0; --length) {
        if (IsCollectionFeature(components[length - 1].GetLeafFeatureEnum())) {
            return length;
        }
    }
    return 0;
}

}  // namespace

// Keeps plain pointers to the services and to two objects obtained from them, and owns none of the
// three: the services must outlive the host.
ConstraintEngineMkIIHost::ConstraintEngineMkIIHost(DataModelFeatureServices& services)
    : m_pServices(&services),
      m_pCapabilitiesManager(&services.GetCapabilitiesRef()),
      m_pFeatureChangeObserverManager(&services.GetFeatureChangeObserverManagerRef())
{
}

ConstraintEngineMkIIHost::~ConstraintEngineMkIIHost() = default;

// ---- Policy questions ----

bool ConstraintEngineMkIIHost::IsFeatureApplicableToMode(const SettingIdentifier& setting)
{
    // Only a document feature in a device data model is not.
    return m_pCapabilitiesManager->AreConstraintsInvolvingFeatureAllowed(setting);
}

bool ConstraintEngineMkIIHost::IsNotStatusFeature(const FeatureId& feature)
{
    return !m_pCapabilitiesManager->IsStatusFeature(feature);
}

// Answers yes for each setting without looking at it; real limits come from the questions on
// support, requirement and mode.
bool ConstraintEngineMkIIHost::IsFeatureAvailable(const SettingIdentifier& /*setting*/)
{
    return true;
}

bool ConstraintEngineMkIIHost::IsFeatureSupported(const SettingIdentifier& setting)
{
    return m_pCapabilitiesManager->IsFeatureSupported(setting, true, true);
}

bool ConstraintEngineMkIIHost::IsFeatureRequired(const SettingIdentifier& setting)
{
    return m_pCapabilitiesManager->IsRequired(setting, true);
}

// Whether a feature takes user-defined values is asked of its context, so the path is split into
// context and leaf. The job has no context and a status feature is reported by the device, so both
// get a plain no first.
bool ConstraintEngineMkIIHost::IsFeatureUserDefinable(const SettingIdentifier& setting)
{
    if (setting.IsFeatJob()) {
        return false;
    }
    const FeatureId& feature = FeatureId::GetFeatureIdRef(setting.GetLeafFeatureEnum());
    if (m_pCapabilitiesManager->IsStatusFeature(feature)) {
        return false;
    }
    return m_pCapabilitiesManager->IsFeatureUserDefinable(setting.GetContextCopy(), feature, true);
}

bool ConstraintEngineMkIIHost::IsFeatureFixed(const SettingIdentifier& setting)
{
    return m_pCapabilitiesManager->IsReadOnly(setting, true);
}

bool ConstraintEngineMkIIHost::IsFeatureStateOnly(const SettingIdentifier& setting)
{
    return m_pServices->IsFeatureStateOnly(setting);
}

bool ConstraintEngineMkIIHost::IsFeatureImmutable(const SettingIdentifier& setting)
{
    return m_pCapabilitiesManager->IsImmutable(setting);
}

// Makes the same call as IsFeatureRequired. The fixed and immutable pairs are alike in this, so a
// change to one question of a pair makes their answers differ.
bool ConstraintEngineMkIIHost::IsFeatureRequiredByCapabilities(const SettingIdentifier& setting)
{
    return m_pCapabilitiesManager->IsRequired(setting, true);
}

bool ConstraintEngineMkIIHost::IsFeatureFixedByCapabilities(const SettingIdentifier& setting)
{
    return m_pCapabilitiesManager->IsReadOnly(setting, true);
}

bool ConstraintEngineMkIIHost::IsFeatureImmutableByPolicy(const SettingIdentifier& setting)
{
    return m_pCapabilitiesManager->IsImmutable(setting);
}

// ---- Values ----

bool ConstraintEngineMkIIHost::IsSettingSpecified(const SettingIdentifier& setting)
{
    return m_pServices->GetCurrentSettingsRef().IsSettingSpecified(setting);
}

std::uint32_t ConstraintEngineMkIIHost::GetNumberOfListItems(const SettingIdentifier& setting)
{
    return static_cast<std::uint32_t>(m_pServices->GetCurrentSettingsRef().GetNumberOfListItems(setting));
}

// Hands the engine a value it can keep. An empty pointer means that the settings hold nothing for
// this path.
TvkSharedPtr<AttributeValue> ConstraintEngineMkIIHost::GetCurrentValue(const SettingIdentifier& setting)
{
    std::unique_ptr<AttributeValue> value;
    const SettingValueStateEnum state = m_pServices->GetCurrentSettingsRef().GetAttributeValue(setting, value);
    if (!value) {
        return TvkSharedPtr<AttributeValue>();
    }
    // The settings report the state beside the value, but the engine receives the value alone, so
    // the state is written into it.
    if (state == SETTING_UNSPECIFIED) {
        value->SetIsSpecified(false);
    }
    return TvkSharedPtr<AttributeValue>(value.release());
}

TvkSharedPtr<AttributeValue> ConstraintEngineMkIIHost::GetDefaultValue(const SettingIdentifier& setting)
{
    return TvkSharedPtr<AttributeValue>(
        m_pServices->GetFeatureDefaultAttributeValue(setting, static_cast<UnsupportedFeatureAssertEnum>(4)).release());
}

// Offers a stand-by for a default that has a value but is not marked as specified. A default of 5
// marked unspecified comes back as 5 marked specified. An absent default, one already specified
// and the unspecified option all give an empty pointer.
TvkSharedPtr<AttributeValue> ConstraintEngineMkIIHost::GetSupplementalDefaultValue(const SettingIdentifier& setting)
{
    const TvkSharedPtr<AttributeValue> standard = GetDefaultValue(setting);
    if (!standard || standard->IsSpecified() || IsUnspecifiedOption(*standard)) {
        return TvkSharedPtr<AttributeValue>();
    }
    // A clone is marked, so the default obtained above keeps its own state.
    std::unique_ptr<AttributeValue> standBy = standard->Clone();
    standBy->SetIsSpecified(true);
    return TvkSharedPtr<AttributeValue>(standBy.release());
}

void ConstraintEngineMkIIHost::GetAllContextsForFeature(FeatureId feature, std::vector<SettingIdentifier>& contexts)
{
    m_pServices->GetAllContextsForFeature(feature, contexts);
}

ListOfValuesSettingsReference ConstraintEngineMkIIHost::GetSupportedValues(const SettingIdentifier& setting)
{
    bool found = false;
    return m_pCapabilitiesManager->GetSupportedValuesReference(setting, &found);
}

// Adds the integer ranges allowed for a setting. The first range type in the feature's capability
// list decides, and the other is then not consulted. The vector should be empty on entry, because
// the fallback at the end looks at its size.
void ConstraintEngineMkIIHost::GetIntegerRanges(const SettingIdentifier& setting,
                                                std::vector<std::pair<std::int32_t, std::int32_t>>& ranges)
{
    for (CapabilityTypeEnum type : CapabilityId::GetCapabilityTypeList(setting.GetLeafFeatureEnum())) {
        if (type == CAPTYPE_INT_RANGE) {
            std::int32_t low = 0;
            std::int32_t high = 0;
            m_pCapabilitiesManager->GetIntegerRange(setting, low, high);
            // A range of 0 to 0 is read as no range declared. It is left out, and the fallback
            // below then allows all integers.
            if (low != 0 || high != 0) {
                ranges.emplace_back(std::min(low, high), std::max(low, high));
            }
            break;
        }
        if (type == CAPTYPE_LIST_OF_RANGES) {
            std::vector<RangeOfInteger> list;
            m_pCapabilitiesManager->GetListOfRanges(setting, list);
            for (const RangeOfInteger& range : list) {
                ranges.emplace_back(range.GetLowerBound(), range.GetUpperBound());
            }
            break;
        }
    }
    // With no declared limit the engine still needs a range to work with, so it gets the full
    // 32-bit span, which excludes no value.
    if (ranges.empty()) {
        ranges.emplace_back(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    }
}

void ConstraintEngineMkIIHost::GetDimensionRange(const SettingIdentifier& setting, Dimension& low, Dimension& high)
{
    m_pCapabilitiesManager->GetDimensionRange(setting, low, high, true);
    const Dimension zero;
    // Both ends must count as zero within the tolerance for the range to be taken as undeclared. A
    // range of 0 to 0 mm becomes -1000 to 1000 mm, while 0 to 210 mm is kept since only its lower
    // end is zero.
    if (low.IsEquivalent(zero, DU_MILLIMETRES, 0, 0.499999) && high.IsEquivalent(zero, DU_MILLIMETRES, 0, 0.499999)) {
        low = Dimension(-1000, DU_MILLIMETRES);
        high = Dimension(1000, DU_MILLIMETRES);
    }
}

std::unique_ptr<DeferSettingsNotifications> ConstraintEngineMkIIHost::GetDeferSettingsNotifications()
{
    return m_pServices->GetDeferSettingsNotificationsAutoPtr(SETTINGS_CURRENT);
}

// Has to run before the write, as it reads the value that is about to be replaced. Only settings
// of option syntax are recorded.
void ConstraintEngineMkIIHost::RecordValueBeforeWrite(const SettingIdentifier& setting)
{
    if (setting.GetSetting().GetSyntax() != AttributeValue::AVTE_OPTION) {
        return;
    }
    ValueId value;
    // Any state other than specified is recorded as the unspecified value, so a value that is
    // present but not in force does not pass for a previous choice.
    if (m_pServices->GetCurrentSettingsRef().GetOptionValue(setting, value) != SETTING_SPECIFIED) {
        value = ValueId(VALUE_ENUM_UNSPECIFIED);
    }
    RecordValueBeforeConstraintWrite(setting, value.GetValueEnum());
}

// Writes a value for a constraint. The old value and the constraint number are recorded first;
// after that the kind of value decides whether the state, the list items or the value itself is
// changed.
void ConstraintEngineMkIIHost::SetValue(const SettingIdentifier& setting, const AttributeValue& value,
                                        std::uint32_t constraintNumber)
{
    RecordValueBeforeWrite(setting);
    RecordConstraintWrite(setting, constraintNumber);
    Settings& current = m_pServices->GetCurrentSettingsRef();
    const bool isList = value.GetAttributeValueType() == AttributeValue::AVTE_LISTOFVALUES;
    // The unspecified option is a real value for an option setting only. For any other syntax, an
    // integer for instance, it cannot be stored and means that the setting is to be unspecified.
    if (IsUnspecifiedOption(value) && setting.GetSetting().GetSyntax() != AttributeValue::AVTE_OPTION) {
        current.SetSettingState(setting, false);
    } else if (!value.IsSpecified()) {
        // For a list, unspecified means having no items; for other syntaxes the state is changed
        // and no new value is passed.
        if (isList) {
            current.DeleteAllListOfValuesItems(setting);
        } else {
            // SetValueHelper takes the state by pointer, hence the local variable. The null before
            // it says that no value comes with the call.
            const bool unspecified = false;
            current.SetValueHelper(setting, nullptr, &unspecified, false, false, nullptr);
        }
    } else if (isList && static_cast<const ListOfValues&>(value).GetSize() == 0) {
        // A specified but empty list ends the same way as an unspecified one: its items are
        // deleted.
        current.DeleteAllListOfValuesItems(setting);
    } else {
        // The settings take ownership of what they are given, while the caller keeps its value, so
        // a clone is passed.
        current.SetLeafValue(setting, value.Clone());
    }
    m_pServices->NotifyObservers();
}

// Changes whether a setting is specified and passes no value. With notify false the change waits
// for a later notification, which lets a caller join several steps.
void ConstraintEngineMkIIHost::SetSpecifiedState(const SettingIdentifier& setting, bool specified,
                                                 std::uint32_t constraintNumber, bool notify)
{
    RecordValueBeforeWrite(setting);
    RecordConstraintWrite(setting, constraintNumber);
    m_pServices->GetCurrentSettingsRef().SetValueHelper(setting, nullptr, &specified, false, false, nullptr);
    if (notify) {
        m_pServices->NotifyObservers();
    }
}

// Appends to or replaces a list of options. In replacement, one single unspecified value is an
// instruction to unspecify the setting; among other values it is stored like any item.
void ConstraintEngineMkIIHost::SetListOfValues(const SettingIdentifier& setting, const std::vector<ValueId>& values,
                                               bool replace, std::uint32_t constraintNumber)
{
    RecordValueBeforeWrite(setting);
    RecordConstraintWrite(setting, constraintNumber);
    Settings& current = m_pServices->GetCurrentSettingsRef();
    if (!replace) {
        current.AppendListOfOptionValues(setting, values);
        current.SetSettingState(setting, true);
    } else if (values.size() == 1 && values.front().GetValueEnum() == VALUE_ENUM_UNSPECIFIED) {
        current.SetSettingState(setting, false);
    } else {
        current.SetListOfOptionValues(setting, values);
        // The state is set explicitly, so the list counts as specified after the write even if the
        // setting was unspecified before.
        current.SetSettingState(setting, true);
    }
    m_pServices->NotifyObservers();
}

// ---- Attachment and registrations ----

void ConstraintEngineMkIIHost::SetConstraintEngine(const TvkSharedPtr<IConstraintsIntegratorMkII>& engine)
{
    IConstraintEngineMkIIHost::SetConstraintEngine(engine);
    // This registration is not undone between cycles: at the read-only priority the notifier's
    // change marks the end of a cycle, which ProcessNotifierBundle handles.
    m_pServices->RegisterObserver(*this, SETTINGS_CURRENT, NotifierPath(), FEAT_CHANGE_STATE_CHANGED,
                                  OBSERVER_PRIORITY_FEATURE_READ_ONLY);
    ListenToEveryValueChange(true);
    const struct {
        EventEnum event;
        ObserverPriorityEnum priority;
    } events[] = {
        {EVENT_SETTINGS_LIST_ITEMS_DELETED, OBSERVER_PRIORITY_EVENT_DEFAULT},
        {EVENT_SETTINGS_LIST_ITEMS_REORDERED, OBSERVER_PRIORITY_EVENT_DEFAULT},
        {EVENT_DRIVER_UI_LOAD, OBSERVER_PRIORITY_EVENT_PRIVILEGED},
        {EVENT_DRIVER_UI_DEFAULT_ALL, OBSERVER_PRIORITY_EVENT_PRIVILEGED},
        {EVENT_PRE_IMPORT_TKIF, OBSERVER_PRIORITY_EVENT_PRIVILEGED},
        {EVENT_DRIVER_UI_LOAD, OBSERVER_PRIORITY_EVENT_DELAYED},
        {EVENT_DRIVER_UI_DEFAULT_ALL, OBSERVER_PRIORITY_EVENT_DELAYED},
        {EVENT_POST_IMPORT_TKIF, OBSERVER_PRIORITY_EVENT_DELAYED},
    };
    // The UI load and default-all events appear twice in the table, at the privileged and at the
    // delayed priority, so ProcessEvent clears the previous values at both points. Import uses one
    // event before and one after to the same effect.
    for (const auto& registration : events) {
        m_pServices->RegisterObserver(*this, EventId(registration.event), registration.priority);
    }
}

// Switches the listener that starts a cycle. Both branches must name the same instance, path,
// change and priority, or the removal would not match the registration.
void ConstraintEngineMkIIHost::ListenToEveryValueChange(bool listen)
{
    if (listen) {
        m_pServices->RegisterObserver(*this, SETTINGS_CURRENT, AnySettingPath(), FEAT_CHANGE_VALUE_CHANGED,
                                      OBSERVER_PRIORITY_IMMEDIATE_NOTIFICATION);
    } else {
        m_pServices->UnregisterObserver(*this, SETTINGS_CURRENT, AnySettingPath(), FEAT_CHANGE_VALUE_CHANGED,
                                        OBSERVER_PRIORITY_IMMEDIATE_NOTIFICATION);
    }
}

// The notifier's path serves for all priorities; the priority alone tells the callbacks apart when
// they reach ProcessNotification.
void ConstraintEngineMkIIHost::RegisterNotifier(std::uint32_t priority, bool registerForIt)
{
    if (registerForIt) {
        m_pServices->RegisterObserver(*this, SETTINGS_CURRENT, NotifierPath(), FEAT_CHANGE_STATE_CHANGED, priority);
    } else {
        m_pServices->UnregisterObserver(*this, SETTINGS_CURRENT, NotifierPath(), FEAT_CHANGE_STATE_CHANGED, priority);
    }
}

void ConstraintEngineMkIIHost::SendNotifierChange()
{
    // The change is announced directly and no setting is written for it. Observers must be
    // registered before this call to be reached by it.
    m_pFeatureChangeObserverManager->SendFeatureChangeNotification(SETTINGS_CURRENT, NotifierPath(),
                                                                   FEAT_CHANGE_STATE_CHANGED);
}

// Registers the host for the changes that make a cached feature info out of date. They arrive at
// one priority and end in ProcessCacheDirtyBundle.
void ConstraintEngineMkIIHost::RegisterForFeatureChanges(const FeatureInfo& info)
{
    const SettingIdentifier& path = info.GetSettingIdentifier();
    // Settings inside a later list item rely on their list's registration.
    if (path.ContainsNonZeroListOfValuesItemId()) {
        return;
    }
    if (path.ContainsListOfValuesOfListOfAttributes()) {
        TvkUniquePtr<ListOfValuesItemId> leafItem;
        // The leaf's own item id is set aside, the lists above it are turned into wildcards, and
        // the id is put back. So col[0]/member[0] is registered as col[any]/member[0]: one
        // registration covers the member in each item of the outer list. Without the first step
        // the leaf's id would become a wildcard as well.
        SettingIdentifier any = path.GetWithoutLeafListOfValuesItemId(leafItem);
        any.EnsureParentListOfValuesHaveItemIds();
        any = any.GetCopyWithWildcardedListOfValueItemIds();
        if (leafItem) {
            any.PushListOfValuesItemId(*leafItem);
        }
        // Here one registration for any instance and any change replaces the table used for other
        // paths; ProcessCacheDirtyBundle sorts out what it can use.
        m_pServices->RegisterObserver(*this, SETTINGS_ANY, any, FEAT_CHANGE_ANY,
                                      OBSERVER_PRIORITY_MKII_FEATUREINFO_CACHE_DIRTY);
        return;
    }
    // One reference to the host serves all of them.
    static constexpr BaseFeatureChangeRegistrationOperator::InstanceAndChange registrations[] = {
        {SETTINGS_CURRENT, FEAT_CHANGE_VALUE_CHANGED},
        {SETTINGS_CAPABILITIES, FEAT_CHANGE_VALUE_CHANGED},
        {SETTINGS_CAPABILITIES, FEAT_CHANGE_SUPPORTED_CHANGED},
        {SETTINGS_CAPABILITIES, FEAT_CHANGE_REQUIRED_CHANGED},
        {SETTINGS_CAPABILITIES, FEAT_CHANGE_USER_DEFINABLE_CHANGED},
        {SETTINGS_CAPABILITIES, FEAT_CHANGE_SUPPORTED_FEATURES_CHANGED},
        {SETTINGS_CAPABILITIES, FEAT_CHANGE_REQUIRED_FEATURES_CHANGED},
        {SETTINGS_CAPABILITIES, FEAT_CHANGE_USER_DEFINABLE_FEATURES_CHANGED},
    };
    // Value changes come from both instances, the other kinds from the capabilities alone. A kind
    // added to the table must also be accepted by the test in ProcessCacheDirtyBundle, or its
    // notifications have no effect.
    m_pServices->RegisterObserverForEach(*this, path, registrations, OBSERVER_PRIORITY_MKII_FEATUREINFO_CACHE_DIRTY);
    // The settings' validation reports its repair of a member of the media
    // collection held outside the collection under the collection's path
    // ("media-col" / member): the host listens under that name too.
    SettingIdentifier notified = GetNotifiedName(path);
    // Registered only when the names differ; otherwise the table above already covers value
    // changes of this path.
    if (!(notified == path)) {
        m_pServices->RegisterObserver(*this, SETTINGS_CURRENT, std::move(notified),
                                      FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED),
                                      OBSERVER_PRIORITY_MKII_FEATUREINFO_CACHE_DIRTY);
    }
}

// Gives the path under which the settings report a change of this setting. The job and list items
// keep their path; for others the settings rebuild it from context and leaf.
SettingIdentifier ConstraintEngineMkIIHost::GetNotifiedName(const SettingIdentifier& setting) const
{
    if (setting.IsFeatJob() || setting.IsLeafAListOfValuesItemId()) {
        return setting;
    }
    return m_pServices->GetCurrentSettingsRef().BuildSettingIdentifierInContext(
        setting.GetContextCopy(), FeatureId(setting.GetLeafFeatureEnum()), false);
}

// The reverse of GetNotifiedName: finds the setting held outside the collection whose change is
// reported under the collection's path. It returns null when the path has no collection level or
// no such setting is known.
std::unique_ptr<SettingIdentifier> ConstraintEngineMkIIHost::GetStateObjectNamedThroughMediaCol(
    const SettingIdentifier& notified)
{
    if (notified.IsFeatJob() || notified.IsLeafAListOfValuesItemId()) {
        return nullptr;
    }
    const SettingIdentifier collection = notified.GetContextCopy();
    if (collection.IsFeatJob()) {
        return nullptr;
    }
    // Drops the level above the leaf: x/media-col/m gives the candidate x/m.
    auto held = std::make_unique<SettingIdentifier>(collection.GetContextCopy(), notified.GetLeafFeatureEnum());
    // The candidate is only a guess, since other collections have members too. It counts if it
    // maps forward to the very path reported and a feature info exists for it.
    if (!(GetNotifiedName(*held) == notified) || !GetFeatureInfo(*held, false)) {
        return nullptr;
    }
    return held;
}

void ConstraintEngineMkIIHost::RequestNotifierCallback(std::uint32_t priority, bool registerForPriority)
{
    // Registration comes first, as the change sent below reaches only observers that are
    // registered by then. A caller whose priority is registered already passes false.
    if (registerForPriority) {
        RegisterNotifier(priority, true);
    }
    SendNotifierChange();
}

void ConstraintEngineMkIIHost::SendFeatureChangeNotification(SettingIdentifier&& setting,
                                                             const FeatureChangeId& change)
{
    // The kind of change selects the instance: a value change is sent for the current settings and
    // every other kind for the capabilities.
    const SettingsEnum instance =
        change.GetFeatureChangeEnum() == FEAT_CHANGE_VALUE_CHANGED ? SETTINGS_CURRENT : SETTINGS_CAPABILITIES;
    m_pFeatureChangeObserverManager->SendFeatureChangeNotification(instance, std::move(setting), change);
}

void ConstraintEngineMkIIHost::SendFeatureChangeNotification(const SettingIdentifier& setting,
                                                             const FeatureChangeId& change)
{
    // The other overload consumes its path, so a copy is made and the caller's path stays intact.
    SendFeatureChangeNotification(SettingIdentifier(setting), change);
}

// ---- Capabilities ----

void ConstraintEngineMkIIHost::RemoveListOfRangesCapability(const SettingIdentifier& setting,
                                                            const std::vector<RangeOfInteger>& ranges)
{
    m_pCapabilitiesManager->RemoveListOfRangesCapability(setting, ranges);
}

void ConstraintEngineMkIIHost::RemoveSupportedValues(const SettingIdentifier& setting,
                                                     const std::vector<ValueId>& values)
{
    m_pCapabilitiesManager->RemoveOptionsCapability(setting, values);
}

void ConstraintEngineMkIIHost::RemoveFeatureCapability(const SettingIdentifier& setting)
{
    // The current value is unspecified while the feature is still supported, and only then is the
    // support taken away. Constraint number 0 is recorded for the write, and notify is false so
    // that this step does not notify by itself.
    if (IsSettingSpecified(setting)) {
        SetSpecifiedState(setting, false, 0, false);
    }
    m_pCapabilitiesManager->RemoveFeatureCapability(setting);
}

void ConstraintEngineMkIIHost::MakeFeatureRequired(const SettingIdentifier& setting)
{
    if (setting.IsFeatJob()) {
        return;
    }
    // Required features are listed on their context, so the leaf is appended to the list of the
    // level above it. The job has no such level and is left out above.
    const std::vector<FeatureId> feature{FeatureId(setting.GetLeafFeatureEnum())};
    m_pCapabilitiesManager->AddListOfFeaturesRequiredCapability(setting.GetContextCopy(), feature, true);
    m_pServices->NotifyObservers();
}

void ConstraintEngineMkIIHost::AddDimensionRangeCapability(const SettingIdentifier& setting, const Dimension& low,
                                                           const Dimension& high)
{
    m_pCapabilitiesManager->AddDimensionRangeCapability(setting, low, high);
}

void ConstraintEngineMkIIHost::AddIntegerRangeCapability(const SettingIdentifier& setting, std::int32_t low,
                                                         std::int32_t high)
{
    m_pCapabilitiesManager->AddIntegerRangeCapability(setting, low, high);
}

// Gives each setting an index in the engine, in the order of the priority list.
void ConstraintEngineMkIIHost::RegisterContextSettings(ConstraintEngineMkII& engine)
{
    std::vector<SettingIdentifier> settings;
    BuildPrioritySettingsList(settings);
    for (const SettingIdentifier& setting : settings) {
        engine.AddSettingIndex(setting);
    }
}

// ---- Collections ----

TvkSharedPtr<FeatureInfo> ConstraintEngineMkIIHost::GetBaseFeatureInfo(const SettingIdentifier& setting)
{
    const std::vector<SettingIdentifier> components = ComponentsOf(setting);
    // A path of one component would have nothing left once its collection is cut off.
    if (components.size() < 2) {
        return TvkSharedPtr<FeatureInfo>();
    }
    const tagFeatureEnum first = components.front().GetLeafFeatureEnum();
    std::size_t dropped = 0;
    if (IsSpecialPageCollection(first) || first == kUiPageOverridesTempCol || first == kUiInsertSheetTempCol) {
        dropped = 1;
    } else if (first == kPadPrinting) {
        // Padding may hold one level of its own: kPadPrinting/x becomes x, and kPadPrinting/y/x
        // also becomes x. Two components are dropped only if at least one remains.
        dropped = components.size() < 3 ? 1 : 2;
    } else {
        return TvkSharedPtr<FeatureInfo>();
    }
    const SettingIdentifier base = WithoutFirstComponents(setting, dropped);
    // Asked before the info is fetched, so no info is requested for a setting that is not
    // supported.
    if (!IsFeatureSupported(base)) {
        return TvkSharedPtr<FeatureInfo>();
    }
    return GetFeatureInfo(base, true);
}

// Names the nearest collection around a setting and reports through inSpecialPage whether it is a
// page collection. A path with no collection in it belongs to the job. The two branches cover each
// collection the search can return, so the flag is set on every call.
DataModelIds::tagFeatureEnum ConstraintEngineMkIIHost::GetCollectionFeature(const SettingIdentifier& setting,
                                                                           int& inSpecialPage)
{
    const std::vector<SettingIdentifier> components = ComponentsOf(setting);
    const std::size_t length = NearestCollectionLength(components);
    const tagFeatureEnum collection =
        length == 0 ? FEATURE_ENUM_TKDV_JOB : components[length - 1].GetLeafFeatureEnum();
    if (IsSpecialPageCollection(collection)) {
        inSpecialPage = 1;
    } else if (collection == FEATURE_ENUM_TKDV_JOB || collection == kNewEditNamedPaperCol) {
        inSpecialPage = 0;
    }
    return collection;
}

// Moves a setting to another collection and keeps its path below the old one: kCoverFront/x/y
// rebased on kPageOverrides gives kPageOverrides/x/y. A path that ends in the job has nothing
// below its collection, so the result is the new collection itself.
std::unique_ptr<SettingIdentifier> ConstraintEngineMkIIHost::RebaseSettingOnCollection(
    const SettingIdentifier& collection, const SettingIdentifier& setting)
{
    const std::vector<SettingIdentifier> components = ComponentsOf(setting);
    auto rebased = std::make_unique<SettingIdentifier>(collection);
    for (std::size_t i = NearestCollectionLength(components); i < components.size(); ++i) {
        *rebased = SettingIdentifier(*rebased, components[i]);
    }
    return rebased;
}

// Resolves a source path written with a wildcard to a real setting near the target. It tries the
// target's nearest collection first and works outwards to the job. out tells that the setting
// found lies outside the nearest collection; a null result means that no level supports it.
std::unique_ptr<SettingIdentifier> ConstraintEngineMkIIHost::GetSettingInEnclosingCollection(
    const SettingIdentifier& target, const SettingIdentifier& source, bool& out, bool anyCollection)
{
    out = false;
    // The levels of the source below its last wildcard.
    const std::vector<SettingIdentifier> sourceComponents = ComponentsOf(source);
    std::size_t firstCollected = sourceComponents.size();
    // Ends at the position after the last wildcard. Without a wildcard it is 0 and the whole
    // source is used; with the wildcard at the end nothing is left to add.
    while (firstCollected > 0 && sourceComponents[firstCollected - 1].GetLeafFeatureEnum() != FEATURE_ENUM_ANY) {
        --firstCollected;
    }
    // A source that names the job explicitly needs no search and is returned as it stands. It
    // counts as outside only if the target is in a special page and the source is not, that is 0 <
    // 1.
    if (firstCollected < sourceComponents.size() &&
        sourceComponents[firstCollected].GetLeafFeatureEnum() == FEATURE_ENUM_TKDV_JOB) {
        int sourceInSpecialPage = 0;
        int targetInSpecialPage = 0;
        GetCollectionFeature(source, sourceInSpecialPage);
        GetCollectionFeature(target, targetInSpecialPage);
        out = sourceInSpecialPage < targetInSpecialPage;
        return std::make_unique<SettingIdentifier>(source);
    }
    const std::vector<SettingIdentifier> targetComponents = ComponentsOf(target);
    // The decrement in the condition starts the search one level above the target's leaf and ends
    // it at length 0, the job level. For target kCoverFront/y and source any/x, the candidates are
    // kCoverFront/x and then x.
    for (std::size_t length = targetComponents.size(); length-- > 0;) {
        if (length != 0 && !IsCollectionFeature(targetComponents[length - 1].GetLeafFeatureEnum())) {
            continue;
        }
        SettingIdentifier candidate = PrefixOf(targetComponents, length);
        for (std::size_t i = firstCollected; i < sourceComponents.size(); ++i) {
            candidate = SettingIdentifier(candidate, sourceComponents[i]);
        }
        // With anyCollection the nearest level is accepted without asking for support, so the
        // search ends at once and out stays false.
        if (anyCollection || m_pCapabilitiesManager->IsFeatureSupported(candidate, true, true)) {
            return std::make_unique<SettingIdentifier>(std::move(candidate));
        }
        // Set when a nearer level fails, so each candidate further out is reported as outside.
        out = true;
    }
    return nullptr;
}

void ConstraintEngineMkIIHost::BeginMassSet()
{
    m_pServices->BeginMassSet();
}

void ConstraintEngineMkIIHost::EndMassSet()
{
    m_pServices->EndMassSet();
}

// ---- The constraint cycle ----

void ConstraintEngineMkIIHost::ProcessNotification(const INotification& notification, std::uint32_t priority)
{
    const ProbedPopulationPhase probed(m_pPopulationProbe, PopulationProbe::PHASE_ENGINE_PASS);
    // Null when the notification is not a bundle; the branches that need one test for it.
    const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification);
    switch (priority) {
    case OBSERVER_PRIORITY_IMMEDIATE_NOTIFICATION: {
        const ScopedExecutionContext context(31554, kConstraintEngineMkIIHostSource,
                                             "ConstraintEngineMkIIHost::ProcessNotification", __LINE__);
        // The rest of the cycle's changes come in bundles at 26005.
        ListenToEveryValueChange(false);
        // Registered before the change is sent, so the host is called back once the user's changes
        // are complete. That callback removes the registration again.
        RegisterNotifier(OBSERVER_PRIORITY_CONSTRAINTS_USER_INTENDED_CHANGES_COMPLETE, true);
        SendNotifierChange();
        return;
    }
    case OBSERVER_PRIORITY_MKII_FEATUREINFO_CACHE_DIRTY:
        if (bundle != nullptr) {
            const ScopedExecutionContext context(31554, kConstraintEngineMkIIHostSource,
                                                 "ConstraintEngineMkIIHost::ProcessNotification", __LINE__);
            ProcessCacheDirtyBundle(*bundle);
        }
        return;
    case OBSERVER_PRIORITY_CONSTRAINTS_USER_INTENDED_CHANGES_COMPLETE:
        if (bundle != nullptr) {
            const ScopedExecutionContext context(31554, kConstraintEngineMkIIHostSource,
                                                 "ConstraintEngineMkIIHost::ProcessNotification", __LINE__);
            // Serves once per cycle: the next immediate value change registers it anew.
            RegisterNotifier(OBSERVER_PRIORITY_CONSTRAINTS_USER_INTENDED_CHANGES_COMPLETE, false);
            ClearIdle();
        }
        return;
    case OBSERVER_PRIORITY_EVENT_PRIVILEGED:
    case OBSERVER_PRIORITY_EVENT_DEFAULT:
    case OBSERVER_PRIORITY_EVENT_DELAYED:
        ProcessEvent(notification);
        return;
    default:
        // Takes the read-only priority and those asked for through RequestNotifierCallback;
        // ProcessNotifierBundle tells them apart.
        if (bundle != nullptr) {
            const ScopedExecutionContext context(31554, kConstraintEngineMkIIHostSource,
                                                 "ConstraintEngineMkIIHost::ProcessNotification", __LINE__);
            ProcessNotifierBundle(*bundle, priority);
        }
        return;
    }
}

// Sorts a bundle into capability and value changes, brings the feature infos up to date and then
// asks for the next callback. Capability changes are applied before the value changes are handled,
// so that work sees reset capability states.
void ConstraintEngineMkIIHost::ProcessCacheDirtyBundle(const NotificationBundle& bundle)
{
    // A set, because one setting can report several kinds of change in a bundle while its info
    // needs only one reset. Value changes are kept in a vector, in the order they arrived.
    std::set<SettingIdentifier, SettingPathLess> capabilityChanges;
    std::vector<SettingIdentifier> valueChanges;
    for (NotificationBundleIterator it = bundle.GetIterator(); it.MoreNotifications();) {
        const auto* change = dynamic_cast<const FeatureChangeNotification*>(&it.GetNext());
        if (change == nullptr) {
            continue;
        }
        const SettingsEnum instance = change->GetSettingsInstanceId().GetSettingsEnum();
        const FeatureChangeEnum kind = change->GetFeatureChangeId().GetFeatureChangeEnum();
        if (instance == SETTINGS_CAPABILITIES) {
            // The range test relies on the order of the enumeration: the capability kinds
            // registered in RegisterForFeatureChanges must lie between these two ends.
            if (kind == FEAT_CHANGE_VALUE_CHANGED ||
                (kind >= FEAT_CHANGE_SUPPORTED_CHANGED && kind <= FEAT_CHANGE_USER_DEFINABLE_FEATURES_CHANGED)) {
                capabilityChanges.insert(change->GetSettingIdWithContext());
            }
        } else if (instance == SETTINGS_CURRENT) {
            const SettingIdentifier& setting = change->GetSettingIdWithContext();
            if (std::unique_ptr<SettingIdentifier> held = GetStateObjectNamedThroughMediaCol(setting)) {
                // With nothing held under the name, the change is the member's.
                bool parentUnspecified = false;
                // If the collection itself holds a value under this name, the change belongs to
                // that value and the outside member is not reported.
                if (m_pServices->GetCurrentSettingsRef().FindValue(setting, parentUnspecified) == nullptr) {
                    valueChanges.push_back(std::move(*held));
                }
                // Heard only for the member's sake.
                if (!GetFeatureInfo(setting, false)) {
                    continue;
                }
            }
            valueChanges.push_back(setting);
        }
    }
    for (const SettingIdentifier& setting : capabilityChanges) {
        // A setting without a feature info is skipped; it has no cached state to reset.
        if (const TvkSharedPtr<FeatureInfo> info = GetFeatureInfo(setting, false)) {
            info->ResetCapabilityStates();
            AddFeatureInfo(info);
        }
    }
    if (!valueChanges.empty()) {
        // The pointers refer to elements of valueChanges, so nothing may be added to that vector
        // until the call below has returned.
        std::vector<const SettingIdentifier*> changed;
        changed.reserve(valueChanges.size());
        for (const SettingIdentifier& setting : valueChanges) {
            changed.push_back(&setting);
        }
        HandleFeatureListChanged(changed);
    }
    // Sent after each bundle, even one that yielded no change, so the cycle goes on to the
    // priorities still waiting.
    SendNotifierChange();
}

void ConstraintEngineMkIIHost::ProcessNotifierBundle(const NotificationBundle& bundle, std::uint32_t priority)
{
    for (NotificationBundleIterator it = bundle.GetIterator(); it.MoreNotifications();) {
        const auto* change = dynamic_cast<const FeatureChangeNotification*>(&it.GetNext());
        // The wait is for the host's own notifier; other changes in the bundle are passed over.
        if (change == nullptr || change->GetSettingIdWithContext().GetLeafFeatureEnum() != kMkIINotifierFeature) {
            continue;
        }
        if (priority == OBSERVER_PRIORITY_FEATURE_READ_ONLY) {
            // The cycle is closed before the listener returns. In the other order, a value changed
            // while the cycle ends would be heard as the start of a new one.
            EndCycle();
            ListenToEveryValueChange(true);
        } else {
            ProcessPendingWork(priority);
        }
    }
}

// Handles events that invalidate what the engine remembers: loading, defaults and imports clear
// the previous values, and deleted or reordered list items are passed on with the list they belong
// to.
void ConstraintEngineMkIIHost::ProcessEvent(const INotification& notification)
{
    const auto* event = dynamic_cast<const EventNotification*>(&notification);
    if (event == nullptr) {
        return;
    }
    switch (event->GetEventId().GetEventEnum()) {
    // All four replace settings on a large scale, after which a remembered previous value no
    // longer describes a choice made in the present settings.
    case EVENT_DRIVER_UI_DEFAULT_ALL:
    case EVENT_DRIVER_UI_LOAD:
    case EVENT_PRE_IMPORT_TKIF:
    case EVENT_POST_IMPORT_TKIF: {
        const ScopedExecutionContext context(31554, kConstraintEngineMkIIHostSource,
                                             "ConstraintEngineMkIIHost::ProcessNotification", __LINE__);
        ClearAllPreviousValues();
        return;
    }
    case EVENT_SETTINGS_LIST_ITEMS_DELETED:
        if (const auto* withFeature = dynamic_cast<const EventWithFeatureNotification*>(event)) {
            const ScopedExecutionContext context(31554, kConstraintEngineMkIIHostSource,
                                                 "ConstraintEngineMkIIHost::ProcessNotification", __LINE__);
            // The parameter comes untyped, so the cast is right only for this event: its sender
            // must attach a vector of item ids. Null is accepted and means there is nothing to do.
            const auto* items = static_cast<const std::vector<ListOfValuesItemId>*>(withFeature->GetParam());
            if (items != nullptr) {
                HandleListItemsDeleted(withFeature->GetFeatureIdWithContext(), *items);
            }
        }
        return;
    case EVENT_SETTINGS_LIST_ITEMS_REORDERED:
        if (const auto* withFeature = dynamic_cast<const EventWithFeatureNotification*>(event)) {
            const ScopedExecutionContext context(31554, kConstraintEngineMkIIHostSource,
                                                 "ConstraintEngineMkIIHost::ProcessNotification", __LINE__);
            // For a reordering the same parameter holds the moves, not item ids, so the two cases
            // must not be merged.
            const auto* moves = static_cast<const ListItemMoves*>(withFeature->GetParam());
            if (moves != nullptr) {
                HandleListItemsReordered(withFeature->GetFeatureIdWithContext(), *moves);
            }
        }
        return;
    default:
        return;
    }
}
