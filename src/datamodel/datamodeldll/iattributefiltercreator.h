// Makes the attribute filters of the imports and translators: which feature
// set takes part, and whether the contexts and features named are included
// or excluded. The data-model manager implements it.
#pragma once

#include <memory>

#include "datamodel/datamodeldll/attributefilterenums.h"

class AttributeFilter;

class IAttributeFilterCreator {
public:
    virtual ~IAttributeFilterCreator() = default;

    // A new filter, owned by the caller.
    virtual std::unique_ptr<AttributeFilter> CreateAttributeFilter(
        DataModelIds::FeaturesParticipatingInFormatEnum format, DataModelIds::IncludeOrExcludeContextsEnum contexts,
        DataModelIds::IncludeOrExcludeFeaturesEnum features) = 0;

protected:
    IAttributeFilterCreator() = default;
    IAttributeFilterCreator(const IAttributeFilterCreator&) = default;
    IAttributeFilterCreator& operator=(const IAttributeFilterCreator&) = default;
};
