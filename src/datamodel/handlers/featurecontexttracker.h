// Knows in which contexts (collections such as the media collection) each
// feature is supported, and which instances of those contexts the current
// settings hold: one instance for a plain context, one per list item for a
// context inside a list of collections. Both caches follow the data model's
// change notifications; a feature's contexts are worked out on its first
// query and kept current from then on.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "toolbelt/datasource.h"
#include "toolbelt/iobserver.h"
#include "toolbelt/tvksharedptr.h"

class FeatureChangeNotification;
class ICapabilitiesIntegrator;

class FeatureContextTracker : public IObserver, public DataSource {
public:
    // Empty; population hands it the data model's interfaces.
    FeatureContextTracker();
    FeatureContextTracker(const FeatureContextTracker&) = delete;
    FeatureContextTracker& operator=(const FeatureContextTracker&) = delete;
    ~FeatureContextTracker() override;

    // ---- Observer ----

    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;
    CXString GetDumpDisplayString(bool verbose) const override;
    void Dump(bool verbose) const override;

    // ---- Data source ----

    // Registers for supported-feature changes of every capability, for the
    // life of the data model.
    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    // Remembers the capabilities; reads no data.
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
    // Remembers the feature services, after which list contexts follow their
    // item counts.
    void UpdateCurrentSettings(FeatureServices& services) override;
    bool ExportSettings(AttributeBytesNameSpacesId& nameSpace, AttributeBytesRawList& list) override;
    void Dump() const override;

    // ---- Queries ----

    // Every instance of every context in which the feature occurs (for the
    // wildcard feature, of every known context); contexts is emptied first.
    void GetAllContextsForFeature(const FeatureId& feature, std::vector<SettingIdentifier>& contexts);
    // Appends, for each context in which the feature is supported, its
    // instances, or the context itself with its item ids zeroed.
    void GetAllSupportedContextsForFeature(const FeatureId& feature, std::vector<SettingIdentifier>& contexts,
                                           bool instances);
    // Appends every known context, in order.
    void GetAllContextKeys(std::vector<SettingIdentifier>& contexts) const;

private:
    using ContextRef = TvkSharedPtr<const SettingIdentifier>;
    // Orders shared contexts by the identifiers they point to, and lets a
    // plain identifier be looked up.
    struct ContextLess {
        using is_transparent = void;
        bool operator()(const ContextRef& a, const ContextRef& b) const { return *a < *b; }
        bool operator()(const ContextRef& a, const SettingIdentifier& b) const { return *a < b; }
        bool operator()(const SettingIdentifier& a, const ContextRef& b) const { return a < *b; }
    };
    using ContextSet = std::set<ContextRef, ContextLess>;
    using InstanceSet = std::set<SettingIdentifier>;

    // Enters the feature with the known contexts that support it.
    ContextSet& TrackFeature(const FeatureId& feature);
    void ProcessCapabilityChange(const FeatureChangeNotification& change);
    // Brings the instances of the contexts at and under the changed setting
    // in line with the item counts of their lists.
    void ProcessCurrentSettingsChange(const SettingIdentifier& setting);
    void ProcessChange(const FeatureChangeNotification& change);

    std::map<FeatureId, ContextSet> m_features;
    std::map<ContextRef, InstanceSet, ContextLess> m_contexts;
    DataModelObserverInterfaces* m_pObserverInterfaces = nullptr;
    ICapabilitiesIntegrator* m_pCapabilities = nullptr;
    FeatureServices* m_pFeatureServices = nullptr;
};
