#include "datamodel/datamodeldll/listitemoptionvalue.h"

#include "toolbelt/throwexception.h"

namespace {

const char* const kListItemOptionValueSource = "datamodel/datamodeldll/listitemoptionvalue";

}  // namespace

const OptionValue* TryListItemOptionValue(const ListOfValues& list, std::uint32_t position)
{
    const AttributeValue* value = list.GetAttributeValueByIndex(position);
    if (value == nullptr || value->GetAttributeValueType() != AttributeValue::AVTE_OPTION) {
        return nullptr;
    }
    return static_cast<const OptionValue*>(value);
}

const OptionValue& ListItemOptionValue(const ListOfValues& list, std::uint32_t position)
{
    const OptionValue* value = TryListItemOptionValue(list, position);
    if (value == nullptr) {
        ThrowTavikException<ExceptionAttributeValueTypeMismatch>(kListItemOptionValueSource, __LINE__,
                                                                 "ListItemOptionValue");
    }
    return *value;
}
