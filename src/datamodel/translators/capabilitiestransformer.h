// Makes a capabilities tree explicit after it was imported (full
// population). A document of capabilities states each capability once, at
// the outermost collection where it applies; afterwards every collection
// that the supported-features capabilities reach has its own list, its own
// supported-, required- and user-definable-features capabilities and, for
// each supported plain member, every capability the member has in the
// capability dictionary, each copied from the nearest enclosing collection
// that has it. The required and user-definable features of each collection
// are cut down to the features it supports. Every change is recorded in an
// import state and reported as an import's changes are.
#pragma once

#include <utility>
#include <vector>

#include "datamodel/attributes/capabilityid.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sharedfeatureidset.h"
#include "datamodel/translators/attributetransformer.h"
#include "toolbelt/tvksharedptr.h"

class FeaturePolicies;
class ListValue;
class Settings;
class SingleSettingsImportState;

class CapabilitiesTransformer : public AttributeTransformer {
public:
    // The collections enclosing the one worked on, outermost first.
    using AncestorStack = std::vector<std::pair<ListValue*, TvkSharedPtr<SettingIdentifier>>>;
    using FeatureVector = std::vector<TvkSharedPtr<const FeatureId>>;

    // destination is the capabilities instance; both outlive the transformer.
    CapabilitiesTransformer(const FeaturePolicies& policies, Settings& destination);
    ~CapabilitiesTransformer() override;

    // The whole run, reported at its end.
    void FullyPopulateCapabilities();

    // One collection and, recursively, those below it; the features it and
    // its descendants support are added to features when given.
    void FullyPopulateContext(SingleSettingsImportState& state, AncestorStack stack, const SettingIdentifier& parent,
                              ListValue& parentList, const FeatureId& contextFeature, bool notifications,
                              SetOfSharedFeatureIds* features);

private:
    void PopulateMembers(SingleSettingsImportState& state, AncestorStack stack, const SettingIdentifier& context,
                         ListValue& contextList, const FeatureVector& supported, bool notifications,
                         SetOfSharedFeatureIds& features);
    // Gives the list the capability, copied from the innermost ancestor that
    // has it; true when the list has it afterwards.
    bool CopyCapabilityFromAncestor(SingleSettingsImportState& state, const AncestorStack& stack,
                                    const SettingIdentifier& identifier, ListValue& list,
                                    const CapabilityId& capability, bool notifications);
    // The features of a list-of-features capability of the list; false when
    // the list holds no such capability.
    static bool GetFeatureListCapability(const ListValue& list, const CapabilityId& capability, FeatureVector& features);
    // Leaves in the capability only the members that are supported; true
    // when it changed.
    bool PruneToSupportedFeatures(SingleSettingsImportState& state, const SettingIdentifier& context,
                                  const FeatureVector& supported, const FeatureVector& members,
                                  const CapabilityId& capability, ListValue& contextList, FeatureVector& kept,
                                  bool notifications);

    const FeaturePolicies& m_policies;
    Settings& m_destination;
};
