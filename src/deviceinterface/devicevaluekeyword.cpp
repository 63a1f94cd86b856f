#include "deviceinterface/devicevaluekeyword.h"

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"

DataModelIds::tagValueEnum DeviceValueForKeyword(DataModelIds::tagFeatureEnum feature, const CXString& keyword)
{
    const FeatureId id(feature);
    if (keyword.IsEmpty() || !ValueId::DoesValueIdExist(id, keyword)) {
        return DataModelIds::VALUE_ENUM_UNSPECIFIED;
    }
    return ValueId(id, keyword).GetValueEnum();
}
