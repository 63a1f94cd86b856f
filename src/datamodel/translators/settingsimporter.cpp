#include "datamodel/translators/settingsimporter.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "datamodel/attributes/attribute.h"
#include "datamodel/attributes/listofvalues.h"
#include "datamodel/attributes/listofvaluesitemid.h"
#include "datamodel/attributes/listvalue.h"
#include "datamodel/datamodeldll/settings.h"
#include "toolbelt/executioncontext.h"
#include "toolbelt/throwexception.h"

namespace {

const char* const kSettingsImporterSource = "datamodel/translators/settingsimporter";

}  // namespace

SettingsImporter::SettingsImporter(std::unique_ptr<AttributeFilter> filter, Settings& destination)
    : m_pFilter(std::move(filter)),
      m_destination(destination),
      m_bStartParentUnspecified(false),
      m_pStartList(&destination.GetRootList())
{
}

SettingsImporter::SettingsImporter(std::unique_ptr<AttributeFilter> filter, Settings& destination,
                                   const SettingIdentifier& start, bool startParentUnspecified,
                                   AttributeValue& startValue)
    : m_pFilter(std::move(filter)),
      m_destination(destination),
      m_startIdentifier(start),
      m_bStartParentUnspecified(startParentUnspecified),
      m_pStartList(&startValue.GetListValue())
{
}

SettingsImporter::~SettingsImporter() = default;

bool SettingsImporter::CarriesValue(const AttributeValue& value) const
{
    return !m_pFilter || m_pFilter->CarriesValue(value);
}

bool SettingsImporter::TakesPart(const SettingIdentifier& setting, bool isList) const
{
    return !m_pFilter || m_pFilter->TakesPartInImport(setting, isList);
}

void SettingsImporter::ImportSettings(const Settings& source)
{
    const BasicExecutionContext context(31633, kSettingsImporterSource, "SettingsImporter::ImportSettings", __LINE__,
                                        CXString());
    const ExecutionContextLifetime lifetime(context);
    if (&source == &m_destination) {
        return;
    }
    ImportAttributeList(m_startIdentifier, source.GetRootList(), *m_pStartList, m_bStartParentUnspecified, false);
}

void SettingsImporter::ImportSettings(const AttributeValue& source, bool specifiedOnly)
{
    const BasicExecutionContext context(31633, kSettingsImporterSource, "SettingsImporter::ImportSettings", __LINE__,
                                        CXString());
    const ExecutionContextLifetime lifetime(context);
    const ListValue& sourceList = source.GetListValue();
    // Reading and writing one list at once would chase its own tail.
    if (&sourceList == m_pStartList) {
        return;
    }
    ImportAttributeList(m_startIdentifier, sourceList, *m_pStartList, m_bStartParentUnspecified, specifiedOnly);
}

bool SettingsImporter::ImportAttributeList(const SettingIdentifier& path, const ListValue& source,
                                           ListValue& destination, bool parentUnspecified, bool specifiedOnly)
{
    if (!CarriesValue(source)) {
        return false;
    }
    bool stateChanged = false;
    if (source.IsSpecified() != destination.IsSpecified() && !(specifiedOnly && !source.IsSpecified())) {
        destination.SetIsSpecified(source.IsSpecified());
        stateChanged = destination.IsSpecified() == source.IsSpecified();
    }
    const bool membersParentUnspecified = parentUnspecified || !destination.IsSpecified();
    for (auto it = source.GetIterator(); source.IsValid(*it); source.Increment(*it)) {
        if (const Attribute* member = source.GetAttribute(*it)) {
            ImportAttributeInstance(path, *member, destination, membersParentUnspecified, specifiedOnly);
        }
    }
    // The source's items replace the destination's: items past the
    // source's count go.
    if (source.GetAttributeValueType() == AttributeValue::AVTE_LISTOFVALUES &&
        destination.GetAttributeValueType() == AttributeValue::AVTE_LISTOFVALUES &&
        destination.GetSize() > source.GetSize()) {
        std::vector<ListOfValuesItemId> surplus;
        for (std::uint64_t index = source.GetSize(); index < destination.GetSize(); ++index) {
            surplus.emplace_back(static_cast<std::uint32_t>(index));
        }
        m_destination.DeleteListOfValuesItems(path, surplus);
    }
    return stateChanged;
}

void SettingsImporter::ImportAttributeInstance(const SettingIdentifier& parent, const Attribute& source,
                                               ListValue& destination, bool parentUnspecified, bool specifiedOnly)
{
    const AttributeValue* value = source.GetAttributeValue();
    if (value == nullptr || !CarriesValue(*value)) {
        return;
    }
    const AttributeId& id = source.GetAttributeId();
    SettingIdentifier path = m_destination.BuildSettingIdentifierInContext(parent, id, false);
    if (path.IsFeatJob() || !TakesPart(path, value->IsList())) {
        return;
    }
    if (!value->IsList()) {
        m_destination.SetValueHelper(path, value->Clone(), nullptr, true, specifiedOnly, nullptr);
        return;
    }
    const std::int32_t scope = m_pFilter ? m_pFilter->m_valueScope : AttributeFilter::VALUE_SCOPE_ALL;
    const ListValue& sourceList = value->GetListValue();
    if (!value->IsSpecified() && scope != AttributeFilter::VALUE_SCOPE_ALL &&
        (scope == AttributeFilter::VALUE_SCOPE_SPECIFIED_ONLY || !sourceList.IsAnyItemSpecified())) {
        return;
    }
    Attribute* existing = destination.GetAttribute(id);
    ListValue* child = nullptr;
    bool created = false;
    if (existing != nullptr) {
        AttributeValue* existingValue = existing->GetAttributeValue();
        // A node of another kind is not this setting's list: leave it.
        if (existingValue == nullptr || existingValue->GetAttributeValueType() != value->GetAttributeValueType()) {
            return;
        }
        child = &existingValue->GetListValue();
    } else {
        if (specifiedOnly && !value->IsSpecified()) {
            return;
        }
        if (!m_destination.MayCreate()) {
            ThrowTavikException<ExceptionFeatureNotFound>(kSettingsImporterSource, __LINE__,
                                                          "SettingsImporter::ImportAttributeInstance");
        }
        const bool intoItems = destination.GetAttributeValueType() == AttributeValue::AVTE_LISTOFVALUES;
        // A new item is numbered by its place at the end of the list.
        std::unique_ptr<AttributeId> newId =
            intoItems ? std::unique_ptr<AttributeId>(new ListOfValuesItemId(
                            static_cast<std::uint32_t>(destination.GetSize())))
                      : id.Clone();
        if (intoItems) {
            path = m_destination.BuildSettingIdentifierInContext(parent, *newId, false);
        }
        child = &destination.AddListAttribute(*newId, value->GetAttributeValueType());
        created = true;
        if (intoItems) {
            m_destination.ReportValueChanged(parent);
        }
    }
    const bool stateChanged = ImportAttributeList(path, sourceList, *child, parentUnspecified, specifiedOnly);
    if (created || stateChanged) {
        m_destination.ReportValueChanged(path);
    }
}
