// Where a settings tree takes the value a new node starts with: the data
// model's defaults for a setting.
#pragma once

#include <memory>

#include "datamodel/attributes/attributevalue.h"
#include "datamodel/datamodeldll/settingidentifier.h"

class IDefaultValuesProvider {
public:
    virtual ~IDefaultValuesProvider() = default;

    // The default of the setting (owned by the caller), or null when it has
    // none. fullDefault asks for the whole default, lists with their items.
    virtual std::unique_ptr<AttributeValue> GetDefaultAttributeValue(const SettingIdentifier& setting,
                                                                     bool fullDefault) = 0;

protected:
    IDefaultValuesProvider() = default;
    IDefaultValuesProvider(const IDefaultValuesProvider&) = default;
    IDefaultValuesProvider& operator=(const IDefaultValuesProvider&) = default;
};
