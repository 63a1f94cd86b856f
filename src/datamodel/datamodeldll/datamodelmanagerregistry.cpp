// The registry forms of the data model's state and of single instances.
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/secretfeatures.h"
#include "datamodel/translators/attributebyteslisttranslator.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/registrykey.h"

using namespace DataModelIds;

void DataModelManager::ExportDataModelState(RegistryKey& key, const CXString& valueName,
                                            FeaturesParticipatingInFormatEnum features,
                                            IncludeOrExcludeContextsEnum contexts,
                                            IncludeOrExcludeFeaturesEnum inclusion)
{
    ByteBuffer state;
    ExportDataModelState(state, features, contexts, inclusion);
    key.SetBytesValue(valueName, state);
}

void DataModelManager::ImportDataModelState(const RegistryKey& key, const CXString& valueName,
                                            ImportListOfValuesActionEnum action,
                                            FeaturesParticipatingInFormatEnum features,
                                            IncludeOrExcludeContextsEnum contexts,
                                            IncludeOrExcludeFeaturesEnum inclusion)
{
    ByteBuffer state;
    if (!key.GetBytesValue(valueName, state) || state.getDword() == 0) {
        return;
    }
    ImportDataModelState(state, E_EXTERNAL_DATA_MAY_BE_OLD_VERSION, action, features, contexts, inclusion);
}

void DataModelManager::ExportAttributeBytesRawListToRegistryKey(RegistryKey& key, const CXString& valueName,
                                                                AttributeBytesListTranslator& translator)
{
    const ByteBuffer bytes =
        SecretFeatures::WithoutSecretFeatures(translator.ExportSettings()).GetAttributeBytesRawListState();
    if (bytes.getDword() != 0) {
        key.SetBytesValue(valueName, bytes);
    }
}

void DataModelManager::ImportAttributeBytesRawListFromRegistryKey(const RegistryKey& key, const CXString& valueName,
                                                                  AttributeBytesListTranslator& translator,
                                                                  ImportListOfValuesActionEnum action)
{
    // A missing value leaves the list empty.
    ByteBuffer bytes;
    key.GetBytesValue(valueName, bytes);
    // The list is read whole before the translator sees any of it.
    const AttributeBytesIndexedList list(bytes);
    translator.ImportSettings(list, E_EXTERNAL_DATA_MAY_BE_OLD_VERSION, action);
}
