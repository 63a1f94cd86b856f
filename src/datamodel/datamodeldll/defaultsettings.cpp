/*
 * Keeps four settings trees of defaults, finds a setting's default across them and switches which
 * tree is active. LookUpDefaultValue asks the layers about one identifier;
 * GetDefaultAttributeValue repeats that along a ContextFallbackWalk and weighs an early weak find
 * against later ones. Filling the overridden layer follows a fixed order: the layer becomes
 * active, the feature set is noted, the values come in, and post-processing then completes it from
 * the standard layer. m_eActiveKind steers look-up and filling alike and is either STANDARD or
 * OVERRIDDEN, because the callers of MakeActive pass nothing else.
 */
#include "datamodel/datamodeldll/defaultsettings.h"

#include <utility>

#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/contextfallbackwalk.h"
#include "datamodel/datamodeldll/datamodelfeatureservices.h"
#include "datamodel/datamodeldll/featurepolicies.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/observermanager/featurechangeobservermanager.h"
#include "datamodel/translators/attributebyteslisttranslator.h"
#include "datamodel/translators/attributefilter.h"
#include "datamodel/translators/settingsimporter.h"
#include "toolbelt/executioncontext.h"

using namespace DataModelIds;

namespace {

const char* const kDefaultSettingsSource = "datamodel/datamodeldll/defaultsettings";

// Tells whether a find lies below the active layer. The standard layer counts as lower only while
// another one is active: with OVERRIDDEN active a STANDARD find is lower, with STANDARD active it
// is not.
bool IsLowerLayer(DefaultSettingsEnum kind, DefaultSettingsEnum activeKind)
{
    return kind == DEFAULT_SETTINGS_SUPPLEMENTAL || kind == DEFAULT_SETTINGS_PRINTER ||
           (kind == DEFAULT_SETTINGS_STANDARD && activeKind != DEFAULT_SETTINGS_STANDARD);
}

// One value found on the walk, with where it came from.
struct Candidate {
    std::unique_ptr<AttributeValue> value;
    DefaultSettingsEnum kind = DEFAULT_SETTINGS_ACTIVE;
    SettingIdentifier place;
};

// A value beats the remembered one when it is specified and the other is
// not, or when both are alike and it comes from a higher layer.
bool Beats(const AttributeValue& value, DefaultSettingsEnum kind, const Candidate& best)
{
    // The caller must have checked that best.value is set, since it is dereferenced here.
    if (value.IsSpecified() != best.value->IsSpecified()) {
        return value.IsSpecified();
    }
    // The smaller enumerator is the higher layer, so the numeric order of DefaultSettingsEnum
    // matters. With equal kinds the remembered value stays.
    return kind < best.kind;
}

}  // namespace

// The standard and overridden layers share the instance SETTINGS_DEFAULT and are told apart by
// their kind alone. The services are kept as a plain pointer that later calls use, so they must
// outlive this object.
DefaultSettings::DefaultSettings(DataModelFeatureServices& services, FeaturePolicies& policies,
                                 FeatureChangeObserverManager& featureManager, EventObserverManager& eventManager)
    : m_pServices(&services),
      m_standard(MakeLayerContext(services, SETTINGS_DEFAULT, DEFAULT_SETTINGS_STANDARD, policies, featureManager,
                                  eventManager)),
      m_overridden(MakeLayerContext(services, SETTINGS_DEFAULT, DEFAULT_SETTINGS_OVERRIDDEN, policies, featureManager,
                                    eventManager)),
      m_supplemental(MakeLayerContext(services, SETTINGS_SUPPLEMENTAL_DEFAULT, DEFAULT_SETTINGS_SUPPLEMENTAL, policies,
                                      featureManager, eventManager)),
      m_printer(MakeLayerContext(services, SETTINGS_PRINTER_DEFAULT, DEFAULT_SETTINGS_PRINTER, policies,
                                 featureManager, eventManager))
{
}

// The members go in reverse order: printer, supplemental, overridden,
// standard.
DefaultSettings::~DefaultSettings() = default;

// Static, so that the constructor's initializer list can call it while the layers themselves are
// still being built.
SettingsContext DefaultSettings::MakeLayerContext(DataModelFeatureServices& services, SettingsEnum instance,
                                                  DefaultSettingsEnum kind, FeaturePolicies& policies,
                                                  FeatureChangeObserverManager& featureManager,
                                                  EventObserverManager& eventManager)
{
    // New nodes of the upper layers start from the model's defaults; the
    // lower layers hold only what their sources put there.
    const bool upper = kind == DEFAULT_SETTINGS_STANDARD || kind == DEFAULT_SETTINGS_OVERRIDDEN;
    return SettingsContext(instance, featureManager, eventManager, true, &services.GetTranslatorUpgradeServicesRef(),
                           &services, nullptr, upper ? static_cast<IDefaultValuesProvider*>(&services) : nullptr,
                           &policies, kind, IOECONTEXT_INCLUSIVE, nullptr);
}

Settings& DefaultSettings::GetSettings(DefaultSettingsEnum kind)
{
    // ACTIVE is resolved once, before the switch; m_eActiveKind must therefore hold a concrete
    // kind and not ACTIVE itself, which would end in the default branch.
    switch (kind == DEFAULT_SETTINGS_ACTIVE ? m_eActiveKind : kind) {
    case DEFAULT_SETTINGS_OVERRIDDEN:
        return m_overridden;
    case DEFAULT_SETTINGS_SUPPLEMENTAL:
        return m_supplemental;
    case DEFAULT_SETTINGS_PRINTER:
        return m_printer;
    default:
        return m_standard;
    }
}

const Settings& DefaultSettings::GetSettings(DefaultSettingsEnum kind) const
{
    // Casting const away is harmless because the other overload merely picks a member and changes
    // nothing.
    return const_cast<DefaultSettings*>(this)->GetSettings(kind);
}

ListOfFeaturesRef DefaultSettings::GetDefaultSettingsFeatures(DefaultSettingsEnum kind)
{
    return m_pServices->GetFeaturesFromSettings(GetSettings(kind));
}

// ---- Look-up ----

std::unique_ptr<AttributeValue> DefaultSettings::LookUpDefaultValue(const SettingIdentifier& setting,
                                                                    DefaultSettingsEnum& kind) const
{
    std::unique_ptr<AttributeValue> value;
    GetSettings(DEFAULT_SETTINGS_ACTIVE).GetAttributeValue(setting, value);
    if (value) {
        // kind is written only together with a value; when null is returned it keeps what the
        // caller put in.
        kind = m_eActiveKind;
        if (value->IsSpecified()) {
            return value;
        }
    }
    // With the standard layer active this step would ask the same tree twice.
    if (m_eActiveKind != DEFAULT_SETTINGS_STANDARD) {
        std::unique_ptr<AttributeValue> standard;
        m_standard.GetAttributeValue(setting, standard);
        // The active layer knows nothing of the setting, so the standard value stands in with its
        // own specified flag unchanged.
        if (standard && !value) {
            value = std::move(standard);
            kind = DEFAULT_SETTINGS_STANDARD;
        } else if (standard && standard->IsSpecified()) {
            // The active layer has the setting but leaves it open.
            value = std::move(standard);
            value->SetIsSpecified(false);
            kind = DEFAULT_SETTINGS_STANDARD;
        }
    }
    // Any value from the upper layers, even an unspecified one, keeps the supplemental and printer
    // layers from being asked.
    if (value) {
        return value;
    }
    m_supplemental.GetAttributeValue(setting, value);
    if (value) {
        kind = DEFAULT_SETTINGS_SUPPLEMENTAL;
    } else {
        m_printer.GetAttributeValue(setting, value);
        if (value) {
            kind = DEFAULT_SETTINGS_PRINTER;
        }
    }
    if (value) {
        // Only supplemental and printer values get here. Clearing the flag lets
        // GetDefaultAttributeValue treat them as weak finds that a later candidate may beat.
        value->SetIsSpecified(false);
    }
    return value;
}

// Walks from the setting itself through its fall-back candidates. An unspecified find from a lower
// layer at the first place is only remembered, and a later candidate may replace it. When null is
// returned, kind and place are left untouched.
std::unique_ptr<AttributeValue> DefaultSettings::GetDefaultAttributeValue(const SettingIdentifier& setting,
                                                                          DefaultSettingsEnum& kind,
                                                                          std::unique_ptr<SettingIdentifier>& place) const
{
    Candidate best;
    Candidate result;
    // Becomes true once a further unchanged candidate is tried or a changed one yields nothing; a
    // value found after that is reported as unspecified.
    bool fallbackOnly = false;
    bool unchangedCandidate = true;
    ContextFallbackWalk walk(setting, false);
    SettingIdentifier candidate(setting);
    // A whole list of collections takes no default from a changed context:
    // its items would be another list's.
    const bool wholeListOfCollections = setting.IsListOfValuesOfListOfAttributes();

    for (;;) {
        DefaultSettingsEnum found = DEFAULT_SETTINGS_ACTIVE;
        std::unique_ptr<AttributeValue> value = LookUpDefaultValue(candidate, found);
        if (value) {
            // Only the setting itself can pass this test: each later candidate is either changed
            // or has already set fallbackOnly.
            if (IsLowerLayer(found, m_eActiveKind) && !value->IsSpecified() && !fallbackOnly && unchangedCandidate) {
                // Kept in case nothing better turns up further on.
                best.value = std::move(value);
                best.kind = found;
                best.place = candidate;
            } else if (!best.value || Beats(*value, found, best)) {
                // Example with OVERRIDDEN active: the setting has a supplemental value, which is
                // remembered as unspecified; the next candidate is changed and has a specified
                // overridden value, which wins and stays specified. A find that does not beat the
                // remembered one is dropped and the walk goes on.
                result.value = std::move(value);
                result.kind = found;
                result.place = candidate;
                break;
            }
        } else if (!unchangedCandidate) {
            // The first changed candidate without any value settles the search for the remembered
            // one.
            if (best.value) {
                result = std::move(best);
                break;
            }
            fallbackOnly = true;
        }

        if (!walk.HasMore()) {
            if (best.value) {
                result = std::move(best);
            }
            break;
        }
        const TvkUniquePtr<SettingIdentifier> next = walk.GetNext();
        // A capability on the walk ends the search without a default.
        if (next->IsCapabilityIdentifier()) {
            return nullptr;
        }
        candidate = *next;
        // The answer concerns the candidate GetNext has just handed out, so it has to be asked
        // after that call.
        unchangedCandidate = walk.LastCandidateWasUnchanged();
        if (!unchangedCandidate && wholeListOfCollections) {
            return nullptr;
        }
        // A remembered value is weighed against changed contexts only; as soon as the walk returns
        // to an unchanged candidate, it is taken.
        if (unchangedCandidate && best.value) {
            result = std::move(best);
            break;
        }
        if (unchangedCandidate) {
            fallbackOnly = true;
        }
    }

    if (!result.value) {
        return nullptr;
    }
    if (fallbackOnly) {
        result.value->SetIsSpecified(false);
    }
    kind = result.kind;
    place = std::make_unique<SettingIdentifier>(result.place);
    // The pointer is a member of a local, which a return statement does not move by itself, and a
    // unique_ptr cannot be copied.
    return std::move(result.value);
}

// ---- Layer changes ----

void DefaultSettings::MakeActive(DefaultSettingsEnum kind)
{
    // Fetched before m_eActiveKind changes, as afterwards the layer that was active could no
    // longer be told from it.
    Settings& previous = GetSettings(m_eActiveKind);
    m_eActiveKind = kind;
    if (previous.GetSupportedFeatureNotificationManager() != nullptr) {
        // The services' current manager is preferred; the one the previous layer used serves only
        // when the services have none.
        SupportedFeatureNotificationManager* manager = m_pServices->GetSupportedFeatureNotificationManager();
        GetSettings(kind).SetSupportedFeatureNotificationManager(
            manager != nullptr ? manager : previous.GetSupportedFeatureNotificationManager());
    }
}

// Does no post-processing itself; a caller that wants the overridden layer completed must call
// PostProcessActiveDefaultsChange afterwards, as SetActiveDefaults does.
bool DefaultSettings::ChangeActiveDefaultsKind(DefaultSettingsEnum kind)
{
    if ((kind != DEFAULT_SETTINGS_STANDARD && kind != DEFAULT_SETTINGS_OVERRIDDEN) || kind == m_eActiveKind) {
        return false;
    }
    MakeActive(kind);
    return true;
}

void DefaultSettings::SetActiveDefaults(DefaultSettingsEnum kind)
{
    if (ChangeActiveDefaultsKind(kind)) {
        PostProcessActiveDefaultsChange();
    }
}

void DefaultSettings::MakeCurrentSettingsTheActiveDefaults(FeaturesParticipatingInFormatEnum features)
{
    if (m_eActiveKind != DEFAULT_SETTINGS_OVERRIDDEN) {
        MakeActive(DEFAULT_SETTINGS_OVERRIDDEN);
    }
    const BasicExecutionContext context(31570, kDefaultSettingsSource,
                                        "DefaultSettings::MakeCurrentSettingsTheActiveDefaults", __LINE__, false, CXString());
    const ExecutionContextLifetime lifetime(context);
    // Noted before post-processing, which builds its filter from this very set.
    m_eOverriddenFeatures = features;
    m_pServices->AssignCurrentSettingsToThisSettings(m_overridden, features, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE);
    PostProcessActiveDefaultsChange();
}

void DefaultSettings::ImportOverriddenDefaults(FeaturesParticipatingInFormatEnum features,
                                               const AttributeBytesList& list)
{
    // Returning here also leaves the noted feature set as it was, so it keeps describing what the
    // layer was filled with.
    if (m_eActiveKind == DEFAULT_SETTINGS_OVERRIDDEN) {
        return;
    }
    MakeActive(DEFAULT_SETTINGS_OVERRIDDEN);
    m_eOverriddenFeatures = features;
    m_pServices->GetAttributeBytesListTranslatorForDefaultSettings(features, DEFAULT_SETTINGS_OVERRIDDEN)
        ->ImportSettings(list, E_INTERNAL_DATA_CURRENT_VERSION, E_ACTION_REPLACE);
    PostProcessActiveDefaultsChange();
}

void DefaultSettings::PostProcessActiveDefaultsChange()
{
    // Returning here does not set the merged flag, so a later call can still do the merge once
    // post-processing is enabled. Enabling it does not start the merge by itself.
    if (!m_bPostProcessingEnabled || m_eActiveKind != DEFAULT_SETTINGS_OVERRIDDEN) {
        return;
    }
    // A layer filled with all features has no gaps to complete.
    if (m_bStandardDefaultsMerged || m_eOverriddenFeatures == FPE_ALL_FEATURES) {
        return;
    }
    const BasicExecutionContext context(31571, kDefaultSettingsSource,
                                        "DefaultSettings::PostProcessActiveDefaultsChange", __LINE__, false, CXString());
    const ExecutionContextLifetime lifetime(context);
    std::unique_ptr<AttributeFilter> filter =
        m_pServices->CreateAttributeFilter(m_eOverriddenFeatures, IOECONTEXT_EXCLUSIVE, IOEFE_EXCLUSIVE);
    if (!filter) {
        // Without a filter the whole standard layer would overwrite what
        // the overridden layer was filled with.
        return;
    }
    SettingsImporter importer(std::move(filter), m_overridden);
    importer.ImportSettings(m_standard);
    // Set only after the import has run, so the early return for a missing filter leaves a later
    // call free to try again.
    m_bStandardDefaultsMerged = true;
}

// ---- Copying one default ----

void DefaultSettings::CopyDefaultValueInLayer(Settings& layer, const SettingIdentifier& from,
                                              const SettingIdentifier& to)
{
    // An unspecified source copies nothing, and the target keeps its value.
    if (layer.IsSettingSpecified(from)) {
        std::unique_ptr<AttributeValue> value;
        layer.GetAttributeValue(from, value);
        layer.SetAttributeValue(std::move(value), to);
    }
    // The job root is turned away before its leaf feature is asked for a context counterpart.
    if (from.IsFeatJob() || to.IsFeatJob()) {
        return;
    }
    const std::unique_ptr<FeatureId> fromContext =
        FeatureId(from.GetLeafFeatureEnum()).TryToGetCorrespondingContextFeature();
    const std::unique_ptr<FeatureId> toContext = FeatureId(to.GetLeafFeatureEnum()).TryToGetCorrespondingContextFeature();
    // Both sides need a context feature, otherwise there is no pair of twins to copy between.
    if (!fromContext || !toContext) {
        return;
    }
    SettingIdentifier fromTwin(from);
    fromTwin.SetFeatureId(*fromContext);
    SettingIdentifier toTwin(to);
    toTwin.SetFeatureId(*toContext);
    bool parentUnspecified = false;
    const AttributeValue* list = layer.FindValue(fromTwin, parentUnspecified);
    // The twin is copied on its own terms, whether or not the plain value was: it must be a
    // specified list under a specified parent. FindValue gives a bare pointer to a value owned
    // elsewhere, hence the clone.
    if (list != nullptr && list->IsList() && !parentUnspecified && list->IsSpecified()) {
        layer.SetAttributeValue(list->Clone(), toTwin);
    }
}

void DefaultSettings::CopyDefaultValue(const SettingIdentifier& from, const SettingIdentifier& to)
{
    CopyDefaultValueInLayer(GetSettings(DEFAULT_SETTINGS_ACTIVE), from, to);
    // Without this test the standard layer would be copied twice when it is the active one. The
    // printer layer is not touched at all.
    if (m_eActiveKind != DEFAULT_SETTINGS_STANDARD) {
        CopyDefaultValueInLayer(m_standard, from, to);
    }
    CopyDefaultValueInLayer(m_supplemental, from, to);
    // Told once, after the last layer, so that observers do not see a copy made in some layers
    // only.
    m_pServices->NotifyObservers();
}

CXString DefaultSettings::GetDebugDisplayString(DefaultSettingsEnum kind)
{
    switch (kind) {
    case DEFAULT_SETTINGS_ACTIVE:
        return CXString("DEFAULT_SETTINGS_ACTIVE");
    case DEFAULT_SETTINGS_STANDARD:
        return CXString("DEFAULT_SETTINGS_STANDARD");
    case DEFAULT_SETTINGS_OVERRIDDEN:
        return CXString("DEFAULT_SETTINGS_OVERRIDDEN");
    case DEFAULT_SETTINGS_SUPPLEMENTAL:
        return CXString("DEFAULT_SETTINGS_SUPPLEMENTAL");
    case DEFAULT_SETTINGS_PRINTER:
        return CXString("DEFAULT_SETTINGS_PRINTER");
    }
    return CXString("UNKNOWN!");
}
