// Helpers for the tests of the translators and the import engine: entries of
// attribute-byte lists made by hand, imports through a take-everything
// filter, and the change kinds a log of deliveries holds, in order.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "datamodel/datamodeldll/tests/writestesting.h"
#include "datamodel/translators/attributebyteslisttranslator.h"
#include "toolbelt/attributebyteslistvalue.h"
#include "toolbelt/attributebytesrawlist.h"

namespace translatortesting {

using namespace writestesting;

inline AttributeBytes Entry(std::unique_ptr<AttributeBytesId> id, std::unique_ptr<AttributeBytesValue> value)
{
    return AttributeBytes(std::move(id), std::move(value));
}

inline AttributeBytes IntegerEntry(std::unique_ptr<AttributeBytesId> id, std::int32_t value, bool specified = true)
{
    return Entry(std::move(id), std::make_unique<AttributeBytesIntegerValue>(value, specified));
}

inline AttributeBytes FeatureInteger(int feature, std::int32_t value, bool specified = true)
{
    return IntegerEntry(std::make_unique<AttributeBytesFeatureId>(feature), value, specified);
}

inline AttributeBytes ItemInteger(std::int32_t index, std::int32_t value)
{
    return IntegerEntry(std::make_unique<AttributeBytesListOfValuesItemId>(index), value);
}

inline AttributeBytes FeatureOption(int feature, std::unique_ptr<AttributeBytesId> value)
{
    return Entry(std::make_unique<AttributeBytesFeatureId>(feature),
                 std::make_unique<AttributeBytesOptionValue>(std::move(value), true));
}

// kind 1: a list of attributes, 0: a list of values.
inline AttributeBytes ListEntry(std::unique_ptr<AttributeBytesId> id, std::uint8_t kind,
                                const std::vector<AttributeBytes>& members, bool specified = true)
{
    AttributeBytesRawList list;
    for (const AttributeBytes& member : members) {
        list.AddAttributeBytes(member);
    }
    auto value = std::make_unique<AttributeBytesListValue>(kind, std::move(list));
    value->SetIsSpecified(specified);
    return Entry(std::move(id), std::move(value));
}

inline AttributeBytesRawList Bytes(const std::vector<AttributeBytes>& entries)
{
    AttributeBytesRawList list;
    for (const AttributeBytes& entry : entries) {
        list.AddAttributeBytes(entry);
    }
    return list;
}

// A filter that takes part wherever asked, asked setting by setting.
inline std::unique_ptr<AttributeFilter> AskingFilter()
{
    return std::make_unique<TestFilter>(DataModelIds::IOECONTEXT_EXCLUSIVE, DataModelIds::IOEFE_INCLUSIVE, false);
}

inline void ImportBytes(Settings& settings, const AttributeBytesList& list, ImportListOfValuesActionEnum action,
                        SourceOfTranslatorDataEnum source = E_INTERNAL_DATA_CURRENT_VERSION)
{
    AttributeBytesListTranslator(AskingFilter(), settings).ImportSettings(list, source, action);
}

// The change kinds ("22003", "22014", ...) and event numbers ("E21022") of
// a log, in delivery order, one per notification.
inline std::vector<std::string> Kinds(const Log& log)
{
    std::vector<std::string> kinds;
    for (const std::string& line : log) {
        std::size_t at = 0;
        while ((at = line.find("2300", at)) != std::string::npos) {
            kinds.push_back(line.substr(at + 6, 5));
            at += 6;
        }
        if (const std::size_t event = line.find(" E"); event != std::string::npos) {
            kinds.push_back(line.substr(event + 1, 6));
        }
    }
    return kinds;
}

}  // namespace translatortesting
