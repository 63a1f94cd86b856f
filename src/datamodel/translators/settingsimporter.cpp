#include "datamodel/translators/settingsimporter.h"

#include <utility>

#include "datamodel/attributes/attribute.h"
#include "datamodel/attributes/listvalue.h"
#include "datamodel/datamodeldll/scopedexecutioncontext.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/translators/singlesettingsimportstate.h"

namespace {

const char* const kSettingsImporterSource = "datamodel/translators/settingsimporter";
const char* const kSettingsImporterImport = "SettingsImporter::ImportSettings";
constexpr std::uint32_t kSettingsImporterContext = 31633;

}  // namespace

SettingsImporter::SettingsImporter(std::unique_ptr<AttributeFilter> filter, Settings& destination)
    : AttributeTranslator(std::move(filter)),
      m_destination(destination),
      m_bStartParentUnspecified(false),
      m_pStartList(&destination.GetRootList())
{
}

SettingsImporter::SettingsImporter(std::unique_ptr<AttributeFilter> filter, Settings& destination,
                                   const SettingIdentifier& start, bool startParentUnspecified, ListValue& startList)
    : AttributeTranslator(std::move(filter)),
      m_destination(destination),
      m_startIdentifier(start),
      m_bStartParentUnspecified(startParentUnspecified),
      m_pStartList(&startList)
{
}

SettingsImporter::~SettingsImporter() = default;

std::unique_ptr<ImportState> SettingsImporter::CreateImportState(std::unique_ptr<AttributeFilter> filter)
{
    return std::make_unique<SingleSettingsImportState>(this, std::move(filter), m_destination,
                                                       m_destination.GetRootList(), m_startIdentifier,
                                                       m_bStartParentUnspecified, *m_pStartList);
}

SettingIdentifier SettingsImporter::GetUpdatedContextForAttribute(const SettingIdentifier& parent,
                                                                  const AttributeId& id,
                                                                  bool useCorrespondingFeature) const
{
    return m_destination.BuildSettingIdentifierInContext(parent, id, useCorrespondingFeature);
}

void SettingsImporter::ImportSettings(const Settings& source)
{
    const ScopedExecutionContext context(kSettingsImporterContext, kSettingsImporterSource, kSettingsImporterImport,
                                         __LINE__);
    if (&source == &m_destination) {
        return;
    }
    ImportSettings(GetListOfAttributesFromSettings(source), false);
}

void SettingsImporter::ImportSettings(const ListValue& sourceList, bool destinationPrepared)
{
    const ScopedExecutionContext context(kSettingsImporterContext, kSettingsImporterSource, kSettingsImporterImport,
                                         __LINE__);
    // Reading and writing one list at once would chase its own tail.
    if (&sourceList == m_pStartList) {
        return;
    }
    m_destination.CheckWritable(kSettingsImporterImport);
    const std::unique_ptr<ImportState> made = CreateImportState(GetAttributeFilter().Clone());
    auto* state = dynamic_cast<SingleSettingsImportState*>(made.get());
    if (state == nullptr) {
        return;
    }
    // Another settings tree of this data model is data of this version,
    // and its lists replace the destination's.
    const SourceOfTranslatorDataEnum source = E_INTERNAL_DATA_CURRENT_VERSION;
    const ImportListOfValuesActionEnum action = E_ACTION_REPLACE;
    if (!destinationPrepared) {
        PrepareDestinationForImport(source, action, *state);
    }
    ImportAttributeList(source, action, destinationPrepared, *state, state->GetStartIdentifier(), sourceList,
                        state->IsStartParentUnspecified(), state->IsStartParentUnspecified(), false,
                        state->GetStartList());
    FinishImport(source, action, *state);
}

void SettingsImporter::ImportAttributeList(SourceOfTranslatorDataEnum source, ImportListOfValuesActionEnum action,
                                           bool destinationPrepared, SingleSettingsImportState& state,
                                           const SettingIdentifier& setting, const ListValue& sourceList,
                                           bool oldParentUnspecified, bool newParentUnspecified,
                                           bool isListOfFeatures, ListValue& destination)
{
    const AttributeFilter& filter = state.GetFilter();
    const bool skipped = !sourceList.IsSpecified() && !filter.m_allFeatures &&
                         filter.m_valueScope == AttributeFilter::VALUE_SCOPE_SPECIFIED_ONLY;
    if (!skipped) {
        bool oldUnspecified = oldParentUnspecified;
        bool newUnspecified = newParentUnspecified;
        ProcessListValueSpecifiedState(state, setting, destination, sourceList.IsSpecified(), oldParentUnspecified,
                                       newParentUnspecified, oldUnspecified, newUnspecified);
        const std::uint64_t sourceCount = sourceList.GetSize();
        const std::uint64_t destinationCount = destination.GetSize();
        for (auto it = sourceList.GetIterator(); sourceList.IsValid(*it); sourceList.Increment(*it)) {
            if (const Attribute* member = sourceList.GetAttribute(*it)) {
                ImportAttributeInstance(source, action, destinationPrepared, state, setting, *member, oldUnspecified,
                                        newUnspecified, isListOfFeatures, sourceCount, destinationCount,
                                        destination);
            }
        }
    }
    state.m_parentsToUnspecifyIfNotFound.erase(setting);
}

void SettingsImporter::ImportAttributeInstance(SourceOfTranslatorDataEnum source, ImportListOfValuesActionEnum action,
                                               bool destinationPrepared, SingleSettingsImportState& state,
                                               const SettingIdentifier& parent, const Attribute& sourceAttribute,
                                               bool oldParentUnspecified, bool newParentUnspecified,
                                               bool isListOfFeatures, std::uint64_t sourceItemCount,
                                               std::uint64_t destinationItemCount, ListValue& destination)
{
    const AttributeFilter& filter = state.GetFilter();
    const AttributeValue* value = sourceAttribute.GetAttributeValue();
    if (value == nullptr) {
        return;
    }
    const std::int32_t scope = filter.m_valueScope;
    if (!value->IsSpecified() && !filter.m_allFeatures && scope == AttributeFilter::VALUE_SCOPE_SPECIFIED_ONLY) {
        return;
    }
    const AttributeId& id = sourceAttribute.GetAttributeId();
    const SettingIdentifier setting = GetUpdatedContextForAttribute(parent, id, false);
    if (!TakesPart(filter, setting, value->IsList())) {
        return;
    }
    if (!value->IsList()) {
        ImportNewAttribute(action, state, parent, destination, setting, oldParentUnspecified, newParentUnspecified,
                           isListOfFeatures, id.Clone(), value->Clone());
        return;
    }
    const ListValue& list = value->GetListValue();
    if (!list.IsSpecified() && scope != AttributeFilter::VALUE_SCOPE_ALL &&
        (scope == AttributeFilter::VALUE_SCOPE_SPECIFIED_ONLY || !list.IsAnyItemSpecified())) {
        return;
    }
    const ImportedList imported{&id, list.GetAttributeValueType(), list.IsSpecified(), sourceItemCount == 1,
                                !destinationPrepared};
    ImportListIntoChild(source, action, state, parent, destination, destinationItemCount, setting, imported,
                        newParentUnspecified, [&](ListValue& child, bool childIsListOfFeatures) {
                            ImportAttributeList(source, action, destinationPrepared, state, setting, list,
                                                oldParentUnspecified, newParentUnspecified, childIsListOfFeatures,
                                                child);
                        });
}
