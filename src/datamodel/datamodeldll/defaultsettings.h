// The data model's defaults, in layers: each layer is a settings tree of its
// own. The standard and the overridden layer take turns as the active
// defaults; the supplemental and printer layers are consulted below them.
#pragma once

#include <cstdint>

#include "datamodel/datamodeldll/settings.h"
#include "datamodel/observermanager/observermanager.h"
#include "toolbelt/cxstring.h"

class DataModelFeatureServices;
class FeatureChangeObserverManager;
class FeaturePolicies;

namespace DataModelIds {

enum DefaultSettingsEnum : std::int32_t {
    // Whichever of the standard and the overridden layer is active.
    DEFAULT_SETTINGS_ACTIVE = 0,
    DEFAULT_SETTINGS_STANDARD = 1,
    DEFAULT_SETTINGS_OVERRIDDEN = 2,
    DEFAULT_SETTINGS_SUPPLEMENTAL = 3,
    DEFAULT_SETTINGS_PRINTER = 4
};

}  // namespace DataModelIds

class DefaultSettings {
public:
    // The four layers, in that order, each an empty tree. The standard
    // layer is active.
    DefaultSettings(DataModelFeatureServices& services, FeaturePolicies& policies,
                    FeatureChangeObserverManager& featureManager, EventObserverManager& eventManager);
    DefaultSettings(const DefaultSettings&) = delete;
    DefaultSettings& operator=(const DefaultSettings&) = delete;
    virtual ~DefaultSettings();

    // STANDARD or OVERRIDDEN.
    DataModelIds::DefaultSettingsEnum GetActiveDefaultsKind() const { return m_eActiveKind; }
    CXString GetActiveDefaultsDisplayString() const { return GetDebugDisplayString(m_eActiveKind); }

    // ACTIVE gives the active layer; an unknown kind the standard layer.
    Settings& GetSettings(DataModelIds::DefaultSettingsEnum kind);
    const Settings& GetSettings(DataModelIds::DefaultSettingsEnum kind) const;

    // Makes STANDARD or OVERRIDDEN the active layer; false, nothing changed,
    // for any other kind or the kind already active. The newly active layer
    // takes over the supported-feature manager of the previous one.
    bool ChangeActiveDefaultsKind(DataModelIds::DefaultSettingsEnum kind);

    // The enumerator's name, "UNKNOWN!" for any other number.
    static CXString GetDebugDisplayString(DataModelIds::DefaultSettingsEnum kind);

private:
    static SettingsContext MakeLayerContext(DataModelIds::SettingsEnum instance, DataModelIds::DefaultSettingsEnum kind,
                                            FeaturePolicies& policies, FeatureChangeObserverManager& featureManager,
                                            EventObserverManager& eventManager);

    DataModelFeatureServices* m_pServices;
    DataModelIds::DefaultSettingsEnum m_eActiveKind = DataModelIds::DEFAULT_SETTINGS_STANDARD;
    Settings m_standard;
    Settings m_overridden;
    Settings m_supplemental;
    Settings m_printer;
};
