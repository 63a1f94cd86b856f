// The face of the data model's defaults that clients get: which upper layer
// is active, switching it, making the current settings the defaults, and
// moving one setting's default to another place.
#pragma once

#include <cstdint>

#include "datamodel/attributes/datamodelids.h"
#include "datamodel/datamodeldll/attributefilterenums.h"
#include "toolbelt/cxstring.h"

class ListOfFeaturesRef;
class SettingIdentifier;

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

class IDefaultSettings {
public:
    virtual ~IDefaultSettings() = default;

    // STANDARD or OVERRIDDEN.
    virtual DataModelIds::DefaultSettingsEnum GetActiveDefaultsKind() const = 0;
    // The job root's collection reference over the layer of the kind.
    virtual ListOfFeaturesRef GetDefaultSettingsFeatures(DataModelIds::DefaultSettingsEnum kind) = 0;
    // Makes STANDARD or OVERRIDDEN active; any other kind, or the kind
    // already active, changes nothing.
    virtual void SetActiveDefaults(DataModelIds::DefaultSettingsEnum kind) = 0;
    // Copies the current settings of the feature set into the overridden
    // layer and makes it active.
    virtual void MakeCurrentSettingsTheActiveDefaults(DataModelIds::FeaturesParticipatingInFormatEnum features) = 0;
    // Copies one setting's default to another place in the active, the
    // standard and the supplemental layer.
    virtual void CopyDefaultValue(const SettingIdentifier& from, const SettingIdentifier& to) = 0;
    virtual CXString GetActiveDefaultsDisplayString() const = 0;
    virtual void Dump() const = 0;

protected:
    IDefaultSettings() = default;
    IDefaultSettings(const IDefaultSettings&) = default;
    IDefaultSettings& operator=(const IDefaultSettings&) = default;
};
