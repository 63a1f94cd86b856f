#include "complugins/renps/injection/xpsinsertioncodesettings.h"

#include "datamodel/attributes/valueid.h"
#include "toolbelt/attributebytes.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebyteslistvalue.h"
#include "toolbelt/attributebytesvalue.h"
#include "complugins/renps/injection/xpsinsertioncode.h"

namespace XpsSettings {

std::string ValueName(std::int32_t value)
{
    const auto id = static_cast<DataModelIds::tagValueEnum>(value);
    if (value == XpsIds::kUnspecified || !ValueId::DoesValueIdExist(id)) {
        return std::string();
    }
    return ValueId(id).GetValueName().ToUtf8();
}

namespace {

std::string OptionValueName(const AttributeBytesValue& value)
{
    if (value.GetAttributeBytesValueType() != AttributeBytesValue::ABVT_OPTION) {
        return std::string();
    }
    const AttributeBytesId& id = static_cast<const AttributeBytesOptionValue&>(value).GetValue();
    if (const auto* byNumber = dynamic_cast<const AttributeBytesValueId*>(&id)) {
        return ValueName(byNumber->GetValueId());
    }
    if (const auto* byName = dynamic_cast<const AttributeBytesNewValueId*>(&id)) {
        return byName->GetNewValueId().ToUtf8();
    }
    return std::string();
}

}  // namespace

std::string FirstOptionName(const AttributeBytesIndexedList& list, std::int32_t feature)
{
    const std::vector<std::string> names = OptionNames(list, feature);
    return names.empty() ? std::string() : names.front();
}

std::vector<std::string> OptionNames(const AttributeBytesIndexedList& list, std::int32_t feature)
{
    std::vector<std::string> names;
    const AttributeBytes* entry = list.GetAttributeBytesPtr(AttributeBytesFeatureId(feature));
    if (entry == nullptr) {
        return names;
    }
    const AttributeBytesValue& value = entry->GetAttributeBytesValue();
    if (value.GetAttributeBytesValueType() != AttributeBytesValue::ABVT_LIST) {
        names.push_back(OptionValueName(value));
        return names;
    }
    for (const AttributeBytes& member : static_cast<const AttributeBytesListValue&>(value).GetValue().GetEntries()) {
        names.push_back(OptionValueName(member.GetAttributeBytesValue()));
    }
    return names;
}

std::vector<AttributeBytesIndexedList> CollectionItems(const AttributeBytesIndexedList& list, std::int32_t feature)
{
    std::vector<AttributeBytesIndexedList> items;
    const AttributeBytes* entry = list.GetAttributeBytesPtr(AttributeBytesFeatureId(feature));
    if (entry == nullptr ||
        entry->GetAttributeBytesValue().GetAttributeBytesValueType() != AttributeBytesValue::ABVT_LIST) {
        return items;
    }
    const auto& value = static_cast<const AttributeBytesListValue&>(entry->GetAttributeBytesValue());
    if (value.GetKindOfList() == 1) {
        items.emplace_back();
        items.back().ImportFromRawList(value.GetValue());
        return items;
    }
    for (const AttributeBytes& member : value.GetValue().GetEntries()) {
        if (member.GetAttributeBytesValue().GetAttributeBytesValueType() == AttributeBytesValue::ABVT_LIST) {
            items.emplace_back();
            items.back().ImportFromRawList(
                static_cast<const AttributeBytesListValue&>(member.GetAttributeBytesValue()).GetValue());
        }
    }
    return items;
}

}  // namespace XpsSettings
