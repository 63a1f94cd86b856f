// Resets one setting of a set to its default through the setting's typed
// reference, when the filter lets the setting in. The services apply it to
// every member of a set.
#pragma once

#include "datamodel/datamodeldll/settingidwithcontextoperator.h"

class AttributeFilter;
class DataModelFeatureServices;

class DefaultValueSetterForFeatureRef : public SettingIdWithContextOperator {
public:
    // Neither is owned; a null filter lets every setting in.
    DefaultValueSetterForFeatureRef(DataModelFeatureServices& services, const AttributeFilter* filter);
    ~DefaultValueSetterForFeatureRef() override;

    using SettingIdWithContextOperator::operator();
    void operator()(const SettingIdentifier& id) const override;

private:
    DataModelFeatureServices* m_pServices;
    const AttributeFilter* m_pFilter;
};
