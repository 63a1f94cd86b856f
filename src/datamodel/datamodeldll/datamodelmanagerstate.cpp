// The data model's state: every settings instance in one name-space
// document, its byte and persistent forms, and single instances as
// attribute-bytes lists.
#include <array>

#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/defaultsettings.h"
#include "datamodel/datamodeldll/scopedexecutioncontext.h"
#include "datamodel/datamodeldll/secretfeatures.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/settingsrollback.h"
#include "datamodel/translators/attributebyteslisttranslator.h"
#include "toolbelt/attributebytes.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesnamespaces.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/throwexception.h"

using namespace DataModelIds;

namespace {

const char* const kDataModelManagerStateSource = "datamodel/datamodeldll/datamodelmanagerstate";

// Name space 0 holds which default layer is active.
constexpr std::int32_t kActiveDefaultsNameSpace = 0;

// The settings name spaces in the order they are written and read: the
// name-space id, the instance and the default layer.
struct StateNameSpace {
    std::int32_t id;
    SettingsEnum instance;
    DefaultSettingsEnum kind;
};
constexpr std::array<StateNameSpace, 6> kStateNameSpaces = {{
    {SETTINGS_CAPABILITIES, SETTINGS_CAPABILITIES, DEFAULT_SETTINGS_ACTIVE},
    {SETTINGS_CURRENT, SETTINGS_CURRENT, DEFAULT_SETTINGS_ACTIVE},
    {DEFAULT_SETTINGS_STANDARD, SETTINGS_DEFAULT, DEFAULT_SETTINGS_STANDARD},
    {DEFAULT_SETTINGS_OVERRIDDEN, SETTINGS_DEFAULT, DEFAULT_SETTINGS_OVERRIDDEN},
    {DEFAULT_SETTINGS_SUPPLEMENTAL, SETTINGS_DEFAULT, DEFAULT_SETTINGS_SUPPLEMENTAL},
    {DEFAULT_SETTINGS_PRINTER, SETTINGS_DEFAULT, DEFAULT_SETTINGS_PRINTER},
}};

}  // namespace

// ---- The state document ----

void DataModelManager::ExportDataModelNameSpaces(AttributeBytesNameSpaces& out, FeaturesParticipatingInFormatEnum features,
                                                 IncludeOrExcludeContextsEnum contexts,
                                                 IncludeOrExcludeFeaturesEnum inclusion)
{
    out = AttributeBytesNameSpaces();
    for (const StateNameSpace& space : kStateNameSpaces) {
        out.SetNameSpaceAttributes(AttributeBytesNameSpacesId(space.id),
                                   ExportAttributeBytesRawList(space.instance, space.kind, features, contexts, inclusion));
    }
    AttributeBytesRawList active;
    active.AddAttributeBytes(AttributeBytes(
        std::make_unique<AttributeBytesFeatureId>(0),
        std::make_unique<AttributeBytesIntegerValue>(GetDefaultSettingsRef().GetActiveDefaultsKind(), true)));
    out.SetNameSpaceAttributes(AttributeBytesNameSpacesId(kActiveDefaultsNameSpace), active);
}

void DataModelManager::ImportDataModelNameSpaces(const AttributeBytesNameSpaces& document,
                                                 SourceOfTranslatorDataEnum source, ImportListOfValuesActionEnum action,
                                                 FeaturesParticipatingInFormatEnum features,
                                                 IncludeOrExcludeContextsEnum contexts,
                                                 IncludeOrExcludeFeaturesEnum inclusion)
{
    // Each instance's import puts its own settings back when it fails; the
    // instances imported before it are put back here, so that a document
    // that fails anywhere changes nothing.
    SettingsRollback rollback;
    for (const StateNameSpace& space : kStateNameSpaces) {
        if (document.Exists(AttributeBytesNameSpacesId(space.id))) {
            rollback.Keep(SelectStateSettings(space.instance, space.kind));
        }
    }
    try {
        for (const StateNameSpace& space : kStateNameSpaces) {
            const AttributeBytesNameSpacesId id(space.id);
            if (!document.Exists(id)) {
                continue;
            }
            // Capabilities are always this build's own data.
            const SourceOfTranslatorDataEnum spaceSource =
                space.instance == SETTINGS_CAPABILITIES ? E_INTERNAL_DATA_CURRENT_VERSION : source;
            ImportAttributeBytesList(document.GetNameSpaceAttributes(id), spaceSource, action, space.instance,
                                     space.kind, features, contexts, inclusion);
        }
        ImportActiveDefaultsNameSpace(document);
    } catch (...) {
        rollback.Restore();
        throw;
    }
}

void DataModelManager::ImportActiveDefaultsNameSpace(const AttributeBytesNameSpaces& document)
{
    const AttributeBytesNameSpacesId activeId(kActiveDefaultsNameSpace);
    if (!document.Exists(activeId)) {
        return;
    }
    AttributeBytesIndexedList active;
    active.ImportFromRawList(document.GetNameSpaceAttributes(activeId));
    const AttributeBytes* entry = active.GetAttributeBytesPtr(AttributeBytesFeatureId(0));
    if (entry != nullptr && entry->GetAttributeBytesValue().GetAttributeBytesValueType() ==
                                AttributeBytesValue::ABVT_INTEGER) {
        const auto& kind = static_cast<const AttributeBytesIntegerValue&>(entry->GetAttributeBytesValue());
        GetDefaultSettingsRef().SetActiveDefaults(static_cast<DefaultSettingsEnum>(kind.GetValue()));
    }
}

void DataModelManager::ExportDataModelState(ByteBuffer& out, FeaturesParticipatingInFormatEnum features,
                                            IncludeOrExcludeContextsEnum contexts,
                                            IncludeOrExcludeFeaturesEnum inclusion)
{
    AttributeBytesNameSpaces document;
    ExportDataModelNameSpaces(document, features, contexts, inclusion);
    out = document.GetAttributeBytesNameSpacesState();
}

void DataModelManager::ImportDataModelState(const ByteBuffer& state, SourceOfTranslatorDataEnum source,
                                            ImportListOfValuesActionEnum action,
                                            FeaturesParticipatingInFormatEnum features,
                                            IncludeOrExcludeContextsEnum contexts,
                                            IncludeOrExcludeFeaturesEnum inclusion)
{
    // The whole document is read before anything is imported, so that bad
    // bytes leave the model as it was.
    const AttributeBytesNameSpaces document(state, nullptr);
    ImportDataModelNameSpaces(document, source, action, features, contexts, inclusion);
}

PersistentAttributes DataModelManager::ExportDataModelPersistentAttributes(FeaturesParticipatingInFormatEnum features,
                                                                           IncludeOrExcludeContextsEnum contexts,
                                                                           IncludeOrExcludeFeaturesEnum inclusion)
{
    AttributeBytesNameSpaces document;
    ExportDataModelNameSpaces(document, features, contexts, inclusion);
    return PersistentAttributes(document);
}

void DataModelManager::ImportDataModelPersistentAttributes(const PersistentAttributes& attributes,
                                                           SourceOfTranslatorDataEnum source,
                                                           ImportListOfValuesActionEnum action,
                                                           FeaturesParticipatingInFormatEnum features,
                                                           IncludeOrExcludeContextsEnum contexts,
                                                           IncludeOrExcludeFeaturesEnum inclusion)
{
    ImportDataModelNameSpaces(attributes.GetAttributeBytesNameSpaces(), source, action, features, contexts,
                              inclusion);
}

// ---- A model from state ----

void DataModelManager::PopulateFromStateData(const ByteBuffer& state, SourceOfTranslatorDataEnum source,
                                             ImportListOfValuesActionEnum action,
                                             FeaturesParticipatingInFormatEnum features,
                                             IncludeOrExcludeContextsEnum contexts,
                                             IncludeOrExcludeFeaturesEnum inclusion)
{
    const ScopedExecutionContext context(31546, kDataModelManagerStateSource, "DataModelManager::PopulateFromStateData",
                                         __LINE__);
    // Observers get the imported changes together at the end. A failing
    // import releases the hold too; what an observer then raises must not
    // hide the import's own error.
    m_featureChangeObserverManager.DisableObserverNotification();
    try {
        ImportDataModelState(state, source, action, features, contexts, inclusion);
        DefaultSettings& defaults = GetDefaultSettingsRef();
        defaults.SetPostProcessingEnabled(true);
        defaults.PostProcessActiveDefaultsChange();
        GetCapabilitiesRef().SetPopulated();
    } catch (...) {
        try {
            m_featureChangeObserverManager.EnableObserverNotification();
        } catch (...) {
        }
        throw;
    }
    m_featureChangeObserverManager.EnableObserverNotification();
}

std::unique_ptr<DataModelManager> DataModelManager::CreateReadOnlyDataModelFromStateData(
    const ByteBuffer& state, DataModelModeEnum mode, const CXString& dataFilesRootPath,
    ProductStringLoader& productStrings, ApplicationFeatureServicesBase* applicationServices,
    SourceOfTranslatorDataEnum source, FeaturesParticipatingInFormatEnum features,
    IncludeOrExcludeContextsEnum contexts, IncludeOrExcludeFeaturesEnum inclusion)
{
    // The capabilities flag makes the capabilities call every setting
    // read-only.
    auto model =
        std::make_unique<DataModelManager>(mode, dataFilesRootPath, productStrings, applicationServices, true, false);
    model->PopulateFromStateData(state, source, E_ACTION_REPLACE, features, contexts, inclusion);
    model->GetCurrentSettingsRef().SetReadOnly();
    DefaultSettings& defaults = model->GetDefaultSettingsRef();
    for (DefaultSettingsEnum kind : {DEFAULT_SETTINGS_STANDARD, DEFAULT_SETTINGS_OVERRIDDEN,
                                     DEFAULT_SETTINGS_SUPPLEMENTAL, DEFAULT_SETTINGS_PRINTER}) {
        defaults.GetSettings(kind).SetReadOnly();
    }
    return model;
}

// ---- Single instances ----

Settings& DataModelManager::SelectStateSettings(SettingsEnum instance, DefaultSettingsEnum kind)
{
    switch (instance) {
    case SETTINGS_CURRENT:
        return GetCurrentSettingsRef();
    case SETTINGS_DEFAULT:
        if (kind >= DEFAULT_SETTINGS_ACTIVE && kind <= DEFAULT_SETTINGS_PRINTER) {
            return GetDefaultSettingsRef().GetSettings(kind);
        }
        break;
    case SETTINGS_CAPABILITIES:
        return GetCapabilitiesRef().GetCapabilitiesSettings();
    case SETTINGS_SUPPLEMENTAL_DEFAULT:
        return GetDefaultSettingsRef().GetSettings(DEFAULT_SETTINGS_SUPPLEMENTAL);
    case SETTINGS_PRINTER_DEFAULT:
        return GetDefaultSettingsRef().GetSettings(DEFAULT_SETTINGS_PRINTER);
    default:
        break;
    }
    ThrowTavikException<ExceptionIndexOutOfBounds>(kDataModelManagerStateSource, __LINE__,
                                                   "DataModelManager::CreateAttributeBytesListTranslator");
}

std::unique_ptr<AttributeBytesListTranslator> DataModelManager::CreateAttributeBytesListTranslator(
    SettingsEnum instance, DefaultSettingsEnum kind, FeaturesParticipatingInFormatEnum features,
    IncludeOrExcludeContextsEnum contexts, IncludeOrExcludeFeaturesEnum inclusion)
{
    return CreateAttributeBytesListTranslator(SelectStateSettings(instance, kind), features, contexts, inclusion);
}

std::unique_ptr<AttributeBytesListTranslator> DataModelManager::CreateAttributeBytesListTranslator(
    Settings& settings, FeaturesParticipatingInFormatEnum features, IncludeOrExcludeContextsEnum contexts,
    IncludeOrExcludeFeaturesEnum inclusion)
{
    return std::make_unique<AttributeBytesListTranslator>(CreateAttributeFilter(features, contexts, inclusion),
                                                          settings);
}

AttributeBytesRawList DataModelManager::ExportAttributeBytesRawList(SettingsEnum instance, DefaultSettingsEnum kind,
                                                                    FeaturesParticipatingInFormatEnum features,
                                                                    IncludeOrExcludeContextsEnum contexts,
                                                                    IncludeOrExcludeFeaturesEnum inclusion)
{
    return SecretFeatures::WithoutSecretFeatures(
        CreateAttributeBytesListTranslator(instance, kind, features, contexts, inclusion)->ExportSettings());
}

void DataModelManager::ImportAttributeBytesList(const AttributeBytesList& list, SourceOfTranslatorDataEnum source,
                                                ImportListOfValuesActionEnum action, SettingsEnum instance,
                                                DefaultSettingsEnum kind, FeaturesParticipatingInFormatEnum features,
                                                IncludeOrExcludeContextsEnum contexts,
                                                IncludeOrExcludeFeaturesEnum inclusion)
{
    CreateAttributeBytesListTranslator(instance, kind, features, contexts, inclusion)
        ->ImportSettings(list, source, action);
}

AttributeBytesRawList DataModelManager::ExportCapabilitiesState(FeaturesParticipatingInFormatEnum features,
                                                                IncludeOrExcludeContextsEnum contexts,
                                                                IncludeOrExcludeFeaturesEnum inclusion)
{
    return ExportAttributeBytesRawList(SETTINGS_CAPABILITIES, DEFAULT_SETTINGS_ACTIVE, features, contexts, inclusion);
}

AttributeBytesRawList DataModelManager::ExportCurrentSettingsState(FeaturesParticipatingInFormatEnum features,
                                                                   IncludeOrExcludeContextsEnum contexts,
                                                                   IncludeOrExcludeFeaturesEnum inclusion)
{
    return ExportAttributeBytesRawList(SETTINGS_CURRENT, DEFAULT_SETTINGS_ACTIVE, features, contexts, inclusion);
}

AttributeBytesRawList DataModelManager::ExportDefaultsState(DefaultSettingsEnum kind,
                                                            FeaturesParticipatingInFormatEnum features,
                                                            IncludeOrExcludeContextsEnum contexts,
                                                            IncludeOrExcludeFeaturesEnum inclusion)
{
    return ExportAttributeBytesRawList(SETTINGS_DEFAULT, kind, features, contexts, inclusion);
}

void DataModelManager::ImportCapabilitiesState(const AttributeBytesList& list, ImportListOfValuesActionEnum action,
                                               FeaturesParticipatingInFormatEnum features,
                                               IncludeOrExcludeContextsEnum contexts,
                                               IncludeOrExcludeFeaturesEnum inclusion)
{
    ImportAttributeBytesList(list, E_INTERNAL_DATA_CURRENT_VERSION, action, SETTINGS_CAPABILITIES,
                             DEFAULT_SETTINGS_ACTIVE, features, contexts, inclusion);
}

void DataModelManager::ImportCurrentSettingsState(const AttributeBytesList& list, SourceOfTranslatorDataEnum source,
                                                  ImportListOfValuesActionEnum action,
                                                  FeaturesParticipatingInFormatEnum features,
                                                  IncludeOrExcludeContextsEnum contexts,
                                                  IncludeOrExcludeFeaturesEnum inclusion)
{
    ImportAttributeBytesList(list, source, action, SETTINGS_CURRENT, DEFAULT_SETTINGS_ACTIVE, features, contexts,
                             inclusion);
}

void DataModelManager::ImportDefaultsState(const AttributeBytesList& list, SourceOfTranslatorDataEnum source,
                                           ImportListOfValuesActionEnum action, DefaultSettingsEnum kind,
                                           FeaturesParticipatingInFormatEnum features,
                                           IncludeOrExcludeContextsEnum contexts,
                                           IncludeOrExcludeFeaturesEnum inclusion)
{
    ImportAttributeBytesList(list, source, action, SETTINGS_DEFAULT, kind, features, contexts, inclusion);
}

// ---- The model's translators ----

std::unique_ptr<AttributeBytesListTranslator> DataModelManager::GetAttributeBytesListTranslatorForCapabilities(
    FeaturesParticipatingInFormatEnum features)
{
    return CreateAttributeBytesListTranslator(GetCapabilitiesRef().GetCapabilitiesSettings(), features,
                                              IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE);
}

std::unique_ptr<AttributeBytesListTranslator> DataModelManager::GetAttributeBytesListTranslatorForActiveDefaults(
    FeaturesParticipatingInFormatEnum features)
{
    return GetAttributeBytesListTranslatorForDefaults(features);
}
