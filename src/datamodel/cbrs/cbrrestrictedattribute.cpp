/*
 * Turns the "restricted" settings of one restriction into attributes, and an attribute into
 * conditions for the constraint engine. ReadFromSettings first gathers the item's plain settings
 * as preferred values; AddFromContextSet then takes the capabilities with a special meaning out of
 * the set, translates them to job types, trays or save contexts, and treats the rest feature by
 * feature. AddAttribute appends the results and uses up the preferred values on the way.
 * BuildCondition is meant to be called with pass 0, 1, 2 and so on until it reports done, since
 * one attribute may need conditions on several features.
 */
#include "datamodel/cbrs/cbrrestrictedattribute.h"

#include <algorithm>
#include <map>
#include <set>

#include "constraintengine/conditionoptions.h"
#include "constraintengine/constrainablefeature.h"
#include "constraintengine/contextset.h"
#include "constraintengine/valset.h"
#include "datamodel/attributes/booleanvalue.h"
#include "datamodel/attributes/integervalue.h"
#include "datamodel/attributes/optionvalue.h"
#include "datamodel/attributes/stringvalue.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/datamodeldll/listoffeaturessettingsreference.h"
#include "datamodel/datamodeldll/listofvaluessettingsreference.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventnotification.h"
#include "toolbelt/exceptions.h"

using namespace DataModelIds;

namespace {

// The numbers are cast to tagFeatureEnum, so the compiler does not notice when one of them no
// longer belongs to the name beside it.
const auto kCbrAttrRoot = static_cast<tagFeatureEnum>(2);                   // "tkdv-job"
const auto kCbrAttrJobType = static_cast<tagFeatureEnum>(36);               // "tkdv-job-type"
const auto kCbrAttrSides = static_cast<tagFeatureEnum>(46);                 // "sides"
const auto kCbrAttrSaveDisposition = static_cast<tagFeatureEnum>(63);       // "save-disposition"
const auto kCbrAttrColorEffects = static_cast<tagFeatureEnum>(115);         // "color-effects-type"
const auto kCbrAttrJobHoldUntil = static_cast<tagFeatureEnum>(153);         // "job-hold-until"
const auto kCbrAttrMedia = static_cast<tagFeatureEnum>(162);                // "media"
const auto kCbrAttrInputTray = static_cast<tagFeatureEnum>(193);            // "input-tray"
const auto kCbrAttrCoverFront = static_cast<tagFeatureEnum>(197);           // "cover-front"
const auto kCbrAttrCoverBack = static_cast<tagFeatureEnum>(198);            // "cover-back"
const auto kCbrAttrJobSaveDisposition = static_cast<tagFeatureEnum>(202);   // "job-save-disposition"
const auto kCbrAttrSaveInfo = static_cast<tagFeatureEnum>(203);             // "save-info"
const auto kCbrAttrFaxOut = static_cast<tagFeatureEnum>(332);               // "fax-out-col"
const auto kCbrAttrSeparator = static_cast<tagFeatureEnum>(420);            // "tkdv-separator-col"
const auto kCbrAttrContext = static_cast<tagFeatureEnum>(610);              // "context"
const auto kCbrAttrRestricted = static_cast<tagFeatureEnum>(617);           // "restricted"
const auto kCbrAttrRestrictedAllBut = static_cast<tagFeatureEnum>(618);     // "restricted-all-but"
const auto kCbrAttrSaveContext = static_cast<tagFeatureEnum>(635);          // "save-context"
const auto kCbrAttrPrintWithSaved = static_cast<tagFeatureEnum>(636);       // "job-print-with-saved-jobs"
const auto kCbrAttrJobPassword = static_cast<tagFeatureEnum>(638);          // "job-password"
const auto kCbrAttrProofPrint = static_cast<tagFeatureEnum>(642);           // "proof-print"
const auto kCbrAttrColorAdjustment = static_cast<tagFeatureEnum>(673);      // "color-adjustment-set"
const auto kCbrAttrHoldUntilTime = static_cast<tagFeatureEnum>(827);        // "job-hold-until-time"
const auto kCbrAttrUiColorEffects = static_cast<tagFeatureEnum>(1098);      // "tkdv-ui-color-effects"

// Looks the value up without an integrator, so a name missing from the dictionary gives
// "unspecified" and nothing is created.
ValueId CbrAttrValue(tagFeatureEnum feature, const char* name)
{
    return GetCbrValue(nullptr, feature, name);
}

bool CbrAttrHasValue(const std::vector<ValueId>& values, const ValueId& value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Takes the value out; true when it was there.
bool CbrAttrTakeValue(std::vector<ValueId>& values, const ValueId& value)
{
    const auto found = std::find(values.begin(), values.end(), value);
    if (found == values.end()) {
        return false;
    }
    values.erase(found);
    return true;
}

// Plain means that the identifier names the setting itself, neither a capability such as its
// supported values nor an item of a list of values.
bool CbrAttrIsPlainSetting(const SettingIdentifier& setting)
{
    return setting.GetCapabilityType() == CAPTYPE_NO_MORE_ENUMS && !setting.IsLeafAListOfValuesItemId();
}

// The members at the path, without the plain entries of the restriction's
// own parts.
std::vector<SettingIdentifier> CbrAttrMembers(const Settings& settings, const SettingIdentifier& path)
{
    std::vector<SettingIdentifier> members;
    const ContextSet set = settings.GetContextsOfSetting(path);
    for (ContextSetIterator it = set.GetIterator(); it.MoreItems();) {
        const SettingIdentifier& member = it.GetItemThenIncrement();
        const tagFeatureEnum leaf = member.GetLeafFeatureEnum();
        if (CbrAttrIsPlainSetting(member) &&
            (leaf == kCbrAttrContext || leaf == kCbrAttrRestricted || leaf == kCbrAttrRestrictedAllBut)) {
            continue;
        }
        members.push_back(member);
    }
    // The order decides which attribute gets a preferred value in AddAttribute, so it must not
    // depend on how the context set iterates.
    std::sort(members.begin(), members.end());
    return members;
}

// The capability of the feature and type, taken out of the set.
bool CbrAttrTakeCapability(std::vector<SettingIdentifier>& set, tagFeatureEnum feature, CapabilityTypeEnum type,
                    SettingIdentifier& found)
{
    for (auto it = set.begin(); it != set.end(); ++it) {
        // The leaf is compared for equality, so FEATURE_ENUM_ANY finds an entry that carries this
        // very value and is no wildcard.
        if (it->GetCapabilityType() == type && it->GetLeafFeatureEnum() == feature) {
            // Copied before the erase, which invalidates the iterator.
            found = *it;
            set.erase(it);
            return true;
        }
    }
    return false;
}

// Empty both when the capability is not specified and when its list has no values; the callers
// treat the two alike.
std::vector<ValueId> CbrAttrReadValues(const Settings& settings, const SettingIdentifier& capability)
{
    std::vector<ValueId> values;
    ListOfValuesSettingsReference list;
    if (settings.GetListOfValuesReference(capability, list) == SETTING_SPECIFIED) {
        list.GetVectorOfValues(values);
    }
    return values;
}

std::vector<FeatureId> CbrAttrReadFeatures(const Settings& settings, const SettingIdentifier& capability)
{
    std::vector<FeatureId> features;
    ListOfFeaturesSettingsReference list(settings, capability);
    if (settings.GetListOfFeaturesReference(capability, list) == SETTING_SPECIFIED) {
        list.GetVectorOfFeatures(features);
    }
    return features;
}

// Chooses the options by the concrete type of the value. Null, an option whose value is not a
// ValueId and a type not listed here all give default options, which carry no preference.
ConditionOptions CbrAttrPreferredOptions(const AttributeValue* preferred)
{
    if (preferred == nullptr) {
        return ConditionOptions();
    }
    if (const auto* option = dynamic_cast<const OptionValue*>(preferred)) {
        if (const auto* value = dynamic_cast<const ValueId*>(&option->GetValue())) {
            return ConditionOptions(*value);
        }
    } else if (const auto* integer = dynamic_cast<const IntegerValue*>(preferred)) {
        return ConditionOptions(static_cast<int>(integer->GetValue()));
    } else if (const auto* text = dynamic_cast<const StringValue*>(preferred)) {
        return ConditionOptions(text->GetValue());
    } else if (const auto* flag = dynamic_cast<const BooleanValue*>(preferred)) {
        return ConditionOptions(flag->GetValue());
    }
    return ConditionOptions();
}

// The private user-interface trays an input tray stands for.
std::vector<ValueId> CbrAttrMapTrays(const std::vector<ValueId>& trays, SourceDataIntegratorInterfaces* integrator)
{
    // Built once, on the first call. One tray stands for several private ones, so "tray-2" covers
    // "tkdv-priv-ui-tray-2" and its manual-feed form. The first name of an entry matters, because
    // BuildCondition takes the front of the result as the preferred tray.
    static const std::map<std::string, std::vector<const char*>> kMapping = {
        {"bypass-tray",
         {"tkdv-priv-ui-bypass", "tkdv-priv-ui-tray-1-bybass", "tkdv-priv-ui-tray-4-bypass",
          "tkdv-priv-ui-bypass-tray-5"}},
        {"tray-1", {"tkdv-priv-ui-tray-1", "tkdv-priv-ui-tray-1-manual-feed"}},
        {"tray-2", {"tkdv-priv-ui-tray-2", "tkdv-priv-ui-tray-2-manual-feed"}},
        {"tray-3", {"tkdv-priv-ui-tray-3", "tkdv-priv-ui-tray-3-manual-feed"}},
        {"tray-4", {"tkdv-priv-ui-tray-4", "tkdv-priv-ui-tray-4-manual-feed"}},
        {"tray-5", {"tkdv-priv-ui-tray-5", "tkdv-priv-ui-tray-5-manual-feed"}},
        {"tray-6", {"tkdv-priv-ui-tray-6", "tkdv-priv-ui-tray-6-manual-feed"}},
        {"tray-7", {"tkdv-priv-ui-tray-7", "tkdv-priv-ui-tray-7-manual-feed"}},
        {"tray-8", {"tkdv-priv-ui-tray-8", "tkdv-priv-ui-tray-8-manual-feed"}},
        {"tray-9", {"tkdv-priv-ui-tray-9", "tkdv-priv-ui-tray-9-manual-feed"}},
    };
    // Throws when the dictionary lacks this feature, so BuildCondition asks
    // CbrAttrHasPrivateTrayFeature before it maps trays.
    const FeatureId privateTray(CXString("tkdv-priv-ui-tray"));
    const tagFeatureEnum privateTrayEnum = privateTray.GetFeatureEnum();
    std::vector<ValueId> mapped;
    for (const ValueId& tray : trays) {
        const std::string name = tray.GetValueName().ToUtf8();
        if (name == "automatic") {
            mapped.emplace_back(VALUE_ENUM_UNSPECIFIED);
            continue;
        }
        const auto found = kMapping.find(name);
        // A tray without an entry is dropped, so the result can be empty even for a filled list.
        if (found == kMapping.end()) {
            continue;
        }
        for (const char* privateName : found->second) {
            mapped.push_back(GetCbrValue(integrator, privateTrayEnum, privateName));
        }
    }
    return mapped;
}

// Probes the dictionary by constructing the id; the exception for an unknown key is the answer
// "no", and other exceptions pass through.
bool CbrAttrHasPrivateTrayFeature()
{
    try {
        FeatureId(CXString("tkdv-priv-ui-tray"));
        return true;
    } catch (const ExceptionUnknownKeyRequest&) {
        return false;
    }
}

// Turns anything but EQUAL_TO into EQUAL_TO, so applying it twice gives back the start value for
// EQUAL_TO and NOT_EQUAL_TO alone.
tagComparisonEnum CbrAttrInverted(tagComparisonEnum comparison)
{
    return comparison == EQUAL_TO ? NOT_EQUAL_TO : EQUAL_TO;
}

}  // namespace

ValueId GetCbrValue(SourceDataIntegratorInterfaces* integrator, tagFeatureEnum feature, const char* name)
{
    try {
        return ValueId(FeatureId(feature), CXString(name));
    } catch (const ExceptionUnknownKeyRequest&) {
        if (integrator == nullptr) {
            return ValueId(VALUE_ENUM_UNSPECIFIED);
        }
        return integrator->GetCapabilitiesIntegrator().GetOrCreateValue(FeatureId(feature), CXString(name),
                                                                        VALUE_ENUM_UNSPECIFIED, nullptr);
    }
}

// Takes over the preferred value and shares the value list. Null values become an empty list, so
// the other methods can dereference m_pValues without a check.
CbrRestrictedAttribute::CbrRestrictedAttribute(const FeatureId& feature,
                                               const TvkSharedPtr<std::vector<ValueId>>& values,
                                               std::unique_ptr<AttributeValue> preferredValue, bool restricted)
    : m_feature(feature),
      m_pValues(values ? values : MakeTvkShared<std::vector<ValueId>>()),
      m_pPreferredValue(std::move(preferredValue)),
      m_bRestricted(restricted)
{
    // The append goes into the shared vector, so an all-but attribute needs one that is not used
    // elsewhere; AddAttribute passes a fresh copy. An empty list becomes {unspecified}.
    if (!m_bRestricted) {
        m_pValues->emplace_back(VALUE_ENUM_UNSPECIFIED);
    }
}

// Gives one condition per call. Forbidding just "color" takes passes 0 to 2; an input tray takes
// passes 0 and 1, or 0 to 5 when the private tray feature exists; other attributes are done after
// pass 0. The comparison passed in is meant for a restricted attribute, and an all-but one turns
// it round: with NOT_EQUAL_TO, restricted values are compared as NOT_EQUAL_TO and allowed values
// as EQUAL_TO.
Condition CbrRestrictedAttribute::BuildCondition(int pass, tagComparisonEnum comparison,
                                                 DataModelObserverInterfaces& observers,
                                                 SourceDataIntegratorInterfaces* integrator, bool& done) const
{
    const tagFeatureEnum feature = m_feature.GetFeatureEnum();
    // The preferred value belongs to the attribute's own feature, which pass 0 constrains; later
    // passes concern other settings and must not receive it untranslated.
    const AttributeValue* preferred = pass == 0 ? m_pPreferredValue.get() : nullptr;
    ConditionOptions options = CbrAttrPreferredOptions(preferred);
    std::vector<ValueId> values = *m_pValues;
    if (!m_bRestricted) {
        comparison = CbrAttrInverted(comparison);
    }
    if (feature == kCbrAttrSides) {
        observers.ProcessEvent(EventNotification(EventId(EVENT_SIDES_RESTRICTED)));
        options = options | ConditionOptions(ConditionOptions::USE_UNSPECIFIED);
    }
    // The event needs proof print as the sole value. A list with further job types still yields
    // its condition, but no event.
    if (feature == kCbrAttrJobType && values.size() == 1 && values.front() == CbrAttrValue(kCbrAttrJobType, "proof-print")) {
        observers.ProcessEvent(EventNotification(EventId(EVENT_PROOF_PRINT_RESTRICTED)));
    }
    // Assumes that this pass is the last; the branches below clear the flag when another one has
    // to follow.
    done = true;
    ConstrainableFeature constrained(m_feature, ContextSet::AnyJobOrSpecialPage(), SET_INCLUDE);
    // The two save settings are addressed by their full path under "job-save-disposition" instead
    // of by the bare feature in any job or special page.
    if (feature == kCbrAttrSaveContext) {
        constrained = ConstrainableFeature(SettingIdentifier(kCbrAttrJobSaveDisposition, kCbrAttrSaveInfo, kCbrAttrSaveContext));
    } else if (feature == kCbrAttrSaveDisposition) {
        constrained = ConstrainableFeature(SettingIdentifier(kCbrAttrJobSaveDisposition, kCbrAttrSaveDisposition));
    }
    // Forbidding color spreads over three features. With NOT_EQUAL_TO, pass 0 falls through to
    // "color-effects-type" not equal to "color", pass 1 asks for "color-adjustment-set" equal to
    // "monochrome-grayscale", and pass 2 for "tkdv-ui-color-effects" equal to "tkdv-monochrome".
    // The comparison is inverted in the last two because they name the value that stays allowed,
    // not the forbidden one.
    if (feature == kCbrAttrColorEffects && m_bRestricted && values.size() == 1 &&
        values.front() == CbrAttrValue(kCbrAttrColorEffects, "color")) {
        if (pass == 0) {
            observers.ProcessEvent(EventNotification(EventId(EVENT_COLOR_RESTRICTED)));
            done = false;
        } else if (pass == 1) {
            done = false;
            return Condition(ConstrainableFeature(kCbrAttrColorAdjustment), CbrAttrInverted(comparison),
                             ValSet(std::vector<ValueId>{CbrAttrValue(kCbrAttrColorAdjustment, "monochrome-grayscale")}),
                             options);
        } else if (pass == 2) {
            return Condition(ConstrainableFeature(kCbrAttrUiColorEffects), CbrAttrInverted(comparison),
                             ValSet(std::vector<ValueId>{GetCbrValue(integrator, kCbrAttrUiColorEffects, "tkdv-monochrome")}),
                             options);
        }
    }
    // Pass 1 covers the separator's tray and pass 2 the private tray feature on its own; passes 3,
    // 4 and 5 cover the private tray of the separator, the front cover and the back cover.
    if (feature == kCbrAttrInputTray && pass > 0) {
        const bool privateTrays = CbrAttrHasPrivateTrayFeature();
        if (pass == 1) {
            // Without the private tray feature no setting is left to constrain, and the sequence
            // ends after two conditions.
            done = !privateTrays;
            return Condition(ConstrainableFeature(SettingIdentifier(kCbrAttrSeparator, kCbrAttrInputTray)), comparison,
                             ValSet(values), options);
        }
        if (privateTrays && pass <= 5) {
            const FeatureId privateTray(CXString("tkdv-priv-ui-tray"));
            ConditionOptions mappedOptions;
            // The options built above have lost the preference after pass 0, so the preferred tray
            // is read again and translated: "tray-3" gives "tkdv-priv-ui-tray-3", the front of its
            // mapping. If nothing maps, the condition carries no preference.
            if (const auto* option = dynamic_cast<const OptionValue*>(m_pPreferredValue.get())) {
                if (const auto* value = dynamic_cast<const ValueId*>(&option->GetValue())) {
                    const std::vector<ValueId> mapped = CbrAttrMapTrays({*value}, integrator);
                    if (!mapped.empty()) {
                        mappedOptions = ConditionOptions(mapped.front());
                    }
                }
            }
            SettingIdentifier setting(privateTray);
            if (pass == 3) {
                setting = SettingIdentifier(SettingIdentifier(kCbrAttrSeparator), privateTray);
            } else if (pass == 4) {
                setting = SettingIdentifier(SettingIdentifier(kCbrAttrCoverFront), privateTray);
            } else if (pass == 5) {
                setting = SettingIdentifier(SettingIdentifier(kCbrAttrCoverBack), privateTray);
            }
            done = pass == 5;
            return Condition(ConstrainableFeature(setting), comparison, ValSet(CbrAttrMapTrays(values, integrator)), mappedOptions);
        }
    } else if (feature == kCbrAttrInputTray) {
        // Pass 0 uses the general condition below and asks for pass 1, which is needed with or
        // without private trays.
        done = false;
    }
    return Condition(constrained, comparison, ValSet(values), options);
}

// Compares by content. Order and duplicates of the values do not count, so {A, B, A} equals {B,
// A}; the preferred values must both be absent or have the same text form.
bool CbrRestrictedAttribute::IsEqual(const CbrRestrictedAttribute& other) const
{
    if (m_feature.GetFeatureEnum() != other.m_feature.GetFeatureEnum() || m_bRestricted != other.m_bRestricted) {
        return false;
    }
    if (std::set<ValueId>(m_pValues->begin(), m_pValues->end()) !=
        std::set<ValueId>(other.m_pValues->begin(), other.m_pValues->end())) {
        return false;
    }
    if (!m_pPreferredValue || !other.m_pPreferredValue) {
        return !m_pPreferredValue && !other.m_pPreferredValue;
    }
    return m_pPreferredValue->GetAsCpssString() == other.m_pPreferredValue->GetAsCpssString();
}

// Orders by the same properties that IsEqual checks: feature, kind, presence of a preferred value,
// its text, then the set of values. Keep the two in step, because CbrRestrictedAttributes::IsEqual
// sorts with this order and then compares position by position.
bool CbrRestrictedAttribute::LessThan(const CbrRestrictedAttribute& other) const
{
    if (m_feature.GetFeatureEnum() != other.m_feature.GetFeatureEnum()) {
        return m_feature.GetFeatureEnum() < other.m_feature.GetFeatureEnum();
    }
    if (m_bRestricted != other.m_bRestricted) {
        return !m_bRestricted;  // all-but first
    }
    // An attribute with a preferred value comes first. After this test both have one or neither
    // has, so checking one side is enough below.
    if ((m_pPreferredValue != nullptr) != (other.m_pPreferredValue != nullptr)) {
        return m_pPreferredValue != nullptr;
    }
    if (m_pPreferredValue) {
        const CXString mine = m_pPreferredValue->GetAsCpssString();
        const CXString theirs = other.m_pPreferredValue->GetAsCpssString();
        if (mine != theirs) {
            return mine < theirs;
        }
    }
    const std::set<ValueId> mine(m_pValues->begin(), m_pValues->end());
    const std::set<ValueId> theirs(other.m_pValues->begin(), other.m_pValues->end());
    return std::lexicographical_compare(mine.begin(), mine.end(), theirs.begin(), theirs.end());
}

// Adds to m_attributes without clearing it, so a second call on the same object extends the first
// result.
bool CbrRestrictedAttributes::ReadFromSettings(const SettingIdentifier& item, const Settings& settings)
{
    m_pSettings = &settings;
    m_preferred.clear();
    for (const SettingIdentifier& member : CbrAttrMembers(settings, item)) {
        if (CbrAttrIsPlainSetting(member)) {
            m_preferred.push_back(member);
        }
    }
    // A failing step stops the chain but leaves the attributes read so far in place, so after
    // false the collection must not be taken as a complete restriction.
    const bool result =
        AddFromContextSet(true, CbrAttrMembers(settings, SettingIdentifier(item, kCbrAttrRestricted))) &&
        AddFromContextSet(false, CbrAttrMembers(settings, SettingIdentifier(item, kCbrAttrRestrictedAllBut))) &&
        !m_attributes.empty();
    // The pointer is borrowed for this call and must not outlive the settings it refers to.
    m_pSettings = nullptr;
    m_preferred.clear();
    return result;
}

// The first plain setting of the feature supplies the preferred value and is used up. When
// "proof-print" and "fax" are added as two job type attributes, the first gets the preferred job
// type and the second gets none. Outside ReadFromSettings the list is empty and the search finds
// nothing.
void CbrRestrictedAttributes::AddAttribute(bool restricted, const FeatureId& feature,
                                           const std::vector<ValueId>& values)
{
    std::unique_ptr<AttributeValue> preferred;
    for (auto it = m_preferred.begin(); it != m_preferred.end(); ++it) {
        if (it->GetLeafFeatureEnum() == feature.GetFeatureEnum()) {
            if (m_pSettings != nullptr) {
                m_pSettings->GetAttributeValue(*it, preferred);
            }
            m_preferred.erase(it);
            break;
        }
    }
    // Forbidding "normal-print" with no preferred job type makes "personal-print" the preference.
    if (!preferred && feature.GetFeatureEnum() == kCbrAttrJobType &&
        CbrAttrHasValue(values, CbrAttrValue(kCbrAttrJobType, "normal-print"))) {
        preferred = std::make_unique<OptionValue>(GetCbrValue(m_pIntegrator, kCbrAttrJobType, "personal-print"));
    }
    m_attributes.push_back(MakeTvkShared<CbrRestrictedAttribute>(
        feature, MakeTvkShared<std::vector<ValueId>>(values), std::move(preferred), restricted));
}

// Forbids features as a whole. With job types, a restricted "fax-out-col" yields two attributes:
// job type "fax" as a forbidden value, and "fax-out-col" itself with "unspecified" as its one
// allowed value.
bool CbrRestrictedAttributes::AddWholeFeatures(bool restricted, const std::vector<FeatureId>& features,
                                               bool withJobTypes)
{
    if (withJobTypes) {
        const std::pair<tagFeatureEnum, const char*> kJobTypes[] = {{kCbrAttrProofPrint, "proof-print"},
                                                                    {kCbrAttrFaxOut, "fax"},
                                                                    {kCbrAttrJobPassword, "secure-print"},
                                                                    {kCbrAttrPrintWithSaved, "print-with"},
                                                                    {kCbrAttrHoldUntilTime, "delayed-print"}};
        for (const auto& [feature, jobType] : kJobTypes) {
            if (std::any_of(features.begin(), features.end(),
                            [feature = feature](const FeatureId& f) { return f.GetFeatureEnum() == feature; })) {
                AddAttribute(restricted, FeatureId(kCbrAttrJobType), {CbrAttrValue(kCbrAttrJobType, jobType)});
            }
        }
    }
    // Only "unspecified" stays allowed.
    for (const FeatureId& feature : features) {
        // The flag is inverted on purpose: an empty list of forbidden values would forbid nothing,
        // whereas an empty all-but list is filled with "unspecified" by the constructor.
        AddAttribute(!restricted, feature, {});
    }
    return true;
}

// Works on its own copy of the set, because each capability with a special translation is taken
// out so that the final loop does not add it a second time.
bool CbrRestrictedAttributes::AddFromContextSet(bool restricted, std::vector<SettingIdentifier> set)
{
    // Any entry under "restricted-all-but" fails the whole restriction, so the code below adds
    // attributes for restricted entries alone.
    if (!restricted && !set.empty()) {
        return false;
    }
    SettingIdentifier found;
    // The second search runs when the first finds nothing. If both entries exist, the one under
    // FEATURE_ENUM_ANY stays in the set and the final loop handles it, without the job types.
    if (CbrAttrTakeCapability(set, kCbrAttrRoot, CAPTYPE_SUPPORTED_FEATURES, found) ||
        CbrAttrTakeCapability(set, FEATURE_ENUM_ANY, CAPTYPE_SUPPORTED_FEATURES, found)) {
        if (!AddWholeFeatures(restricted, CbrAttrReadFeatures(*m_pSettings, found), true)) {
            return false;
        }
    }
    // Values listed for "media" are applied to the input tray; no attribute is made for "media"
    // from them.
    if (CbrAttrTakeCapability(set, kCbrAttrMedia, CAPTYPE_SUPPORTED_VALUES, found)) {
        const std::vector<ValueId> media = CbrAttrReadValues(*m_pSettings, found);
        if (!media.empty()) {
            AddAttribute(restricted, FeatureId(kCbrAttrInputTray), media);
        }
    }
    // Disposition and context are read together because they are judged together. Dispositions
    // {none, save-only} with contexts {private} give job type "normal-print" and save context
    // "private".
    const bool hasDisposition = CbrAttrTakeCapability(set, kCbrAttrSaveDisposition, CAPTYPE_SUPPORTED_VALUES, found);
    std::vector<ValueId> dispositions = hasDisposition ? CbrAttrReadValues(*m_pSettings, found) : std::vector<ValueId>();
    const bool hasContext = CbrAttrTakeCapability(set, kCbrAttrSaveContext, CAPTYPE_SUPPORTED_VALUES, found);
    std::vector<ValueId> contexts = hasContext ? CbrAttrReadValues(*m_pSettings, found) : std::vector<ValueId>();
    if (hasDisposition || hasContext) {
        const bool none = CbrAttrTakeValue(dispositions, CbrAttrValue(kCbrAttrSaveDisposition, "none"));
        const bool saveOnly = CbrAttrTakeValue(dispositions, CbrAttrValue(kCbrAttrSaveDisposition, "save-only"));
        const bool printSave = CbrAttrTakeValue(dispositions, CbrAttrValue(kCbrAttrSaveDisposition, "print-save"));
        const bool isPublic = CbrAttrTakeValue(contexts, CbrAttrValue(kCbrAttrSaveContext, "public"));
        const bool isPrivate = CbrAttrTakeValue(contexts, CbrAttrValue(kCbrAttrSaveContext, "private"));
        if (none) {
            AddAttribute(restricted, FeatureId(kCbrAttrJobType), {CbrAttrValue(kCbrAttrJobType, "normal-print")});
        }
        if (saveOnly || printSave) {
            if (isPublic) {
                AddAttribute(restricted, FeatureId(kCbrAttrSaveContext), {CbrAttrValue(kCbrAttrSaveContext, "public")});
            }
            if (isPrivate) {
                AddAttribute(restricted, FeatureId(kCbrAttrSaveContext),
                             {CbrAttrValue(kCbrAttrSaveContext, "private")});
            }
            // Saving without a named context forbids the "save" job type altogether. The reverse,
            // a context without a save disposition, adds nothing.
            if (!isPublic && !isPrivate) {
                AddAttribute(restricted, FeatureId(kCbrAttrJobType), {CbrAttrValue(kCbrAttrJobType, "save")});
            }
        }
    }
    // Of the hold values, "personal-release" alone has an effect. Others are dropped, since the
    // capability has already left the set.
    if (CbrAttrTakeCapability(set, kCbrAttrJobHoldUntil, CAPTYPE_SUPPORTED_VALUES, found)) {
        std::vector<ValueId> holds = CbrAttrReadValues(*m_pSettings, found);
        if (CbrAttrTakeValue(holds, CbrAttrValue(kCbrAttrJobHoldUntil, "personal-release"))) {
            AddAttribute(restricted, FeatureId(kCbrAttrJobType), {CbrAttrValue(kCbrAttrJobType, "personal-print")});
        }
    }
    // The remaining entries apply to their own leaf feature. Other capability types are passed
    // over, and an empty value list is skipped because it would restrict nothing.
    for (const SettingIdentifier& entry : set) {
        if (entry.GetCapabilityType() == CAPTYPE_SUPPORTED_FEATURES) {
            if (!AddWholeFeatures(restricted, CbrAttrReadFeatures(*m_pSettings, entry), false)) {
                return false;
            }
        } else if (entry.GetCapabilityType() == CAPTYPE_SUPPORTED_VALUES) {
            const std::vector<ValueId> values = CbrAttrReadValues(*m_pSettings, entry);
            if (!values.empty()) {
                AddAttribute(restricted, FeatureId(entry.GetLeafFeatureEnum()), values);
            }
        }
    }
    return true;
}

// Sorts copies of the pointer lists, so both objects keep their order. Duplicates count here: {A,
// A} and {A} differ in size.
bool CbrRestrictedAttributes::IsEqual(const CbrRestrictedAttributes& other) const
{
    if (m_attributes.size() != other.m_attributes.size()) {
        return false;
    }
    const auto less = [](const TvkSharedPtr<CbrRestrictedAttribute>& a, const TvkSharedPtr<CbrRestrictedAttribute>& b) {
        return a->LessThan(*b);
    };
    Attributes mine = m_attributes;
    Attributes theirs = other.m_attributes;
    std::sort(mine.begin(), mine.end(), less);
    std::sort(theirs.begin(), theirs.end(), less);
    for (std::size_t i = 0; i < mine.size(); ++i) {
        if (!mine[i]->IsEqual(*theirs[i])) {
            return false;
        }
    }
    return true;
}
