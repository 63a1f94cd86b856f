// The settings trees of one data model, for the parts of the model that act
// on more than one of them. The data model's services provide it.
#pragma once

class DefaultSettings;
class Settings;

class IDataModelSettings {
public:
    virtual ~IDataModelSettings() = default;

    virtual Settings& GetCurrentSettingsRef() = 0;
    virtual DefaultSettings& GetDefaultSettingsRef() = 0;

protected:
    IDataModelSettings() = default;
    IDataModelSettings(const IDataModelSettings&) = default;
    IDataModelSettings& operator=(const IDataModelSettings&) = default;
};
