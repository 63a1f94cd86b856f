/*
 * Applies the default to one setting at a time through the reference the services create for it,
 * once the wildcard, non-feature identifiers and whatever the filter refuses have been turned
 * away.
 */
#include "datamodel/datamodeldll/defaultvaluesetterforfeatureref.h"

#include <memory>

#include "datamodel/datamodeldll/datamodelfeatureservices.h"
#include "datamodel/featureref/featureref.h"
#include "datamodel/translators/attributefilter.h"

DefaultValueSetterForFeatureRef::DefaultValueSetterForFeatureRef(DataModelFeatureServices& services,
                                                                 const AttributeFilter* filter)
    : m_pServices(&services), m_pFilter(filter)
{
}

DefaultValueSetterForFeatureRef::~DefaultValueSetterForFeatureRef() = default;

void DefaultValueSetterForFeatureRef::operator()(const SettingIdentifier& id) const
{
    // The wildcard alone stands for "every setting" and has no reference.
    if (id == SettingIdentifier(DataModelIds::FEATURE_ENUM_ANY)) {
        return;
    }
    // The order of the tests matters: the filter is asked about features only, and not called when
    // null.
    if (!id.IsFeatureIdentifier() || (m_pFilter != nullptr && !m_pFilter->TakesPartInImport(id, true))) {
        return;
    }
    const std::unique_ptr<FeatureRef> reference = m_pServices->GetFeature(id);
    reference->SetToDefaultValue();
}
