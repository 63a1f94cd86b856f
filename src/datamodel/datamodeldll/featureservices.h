// The interface through which clients reach one data model. So far it holds
// the names of its filter arguments for dumps and logs; its operations join
// it with the data model's services.
#pragma once

#include "datamodel/attributes/datamodelids.h"
#include "datamodel/datamodeldll/attributefilterenums.h"
#include "toolbelt/cxstring.h"

class FeatureServices {
public:
    virtual ~FeatureServices();

    // Each gives the enumerator's name, "UNKNOWN!" for any other number.
    static CXString GetDebugDisplayStringForParticipatingFeatures(DataModelIds::FeaturesParticipatingInFormatEnum value);
    static CXString GetDebugDisplayStringForFilterMeaning(DataModelIds::IncludeOrExcludeFeaturesEnum value);
    static CXString GetDebugDisplayStringForContextFilter(DataModelIds::IncludeOrExcludeContextsEnum value);
    static CXString GetDebugDisplayStringForCpssDefinedFlagEnum(DataModelIds::CpssDefinedFlagEnum value);

protected:
    FeatureServices() = default;
};
