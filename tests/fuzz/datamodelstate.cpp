// The data model's saved state, as bytes and as a registry value: the whole
// state document, one settings instance as a list, and the read-only model
// built from state alone. A populated model receives every import; a whole
// state it refuses leaves it as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/translators/attributebyteslisttranslator.h"
#include "devicelikemodel.h"
#include "ticketdevicemodel.h"
#include "fuzzsupport.h"
#include "toolbelt/registrykey.h"

namespace datamodelstate_fuzz {

using namespace DataModelIds;

constexpr std::int32_t kMachineSettings = 3;
constexpr FeaturesParticipatingInFormatEnum kAll = FPE_ALL_FEATURES;
constexpr IncludeOrExcludeContextsEnum kContexts = IOECONTEXT_INCLUSIVE;
constexpr IncludeOrExcludeFeaturesEnum kFeatures = IOEFE_INCLUSIVE;

DataModelManager& Model()
{
    static const std::unique_ptr<DataModelManager> model = ticketdevicemodel::MakeTicketModel(true);
    return *model;
}

ByteBuffer State(DataModelManager& model)
{
    ByteBuffer state;
    model.ExportDataModelState(state, kAll, kContexts, kFeatures);
    return state;
}

}  // namespace datamodelstate_fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace datamodelstate_fuzz;
    using fuzzsupport::Refusing;
    DataModelManager& model = Model();
    const ByteBuffer state = fuzzsupport::Buffer(data, size);
    const ByteBuffer before = State(model);
    bool imported = false;
    Refusing([&] {
        model.ImportDataModelState(state, E_EXTERNAL_DATA_MAY_BE_OLD_VERSION, E_ACTION_REPLACE, kAll, kContexts,
                                   kFeatures);
        imported = true;
    });
    // A refused state changes nothing in the model.
    if (!imported && !(State(model) == before)) {
        std::abort();
    }
    if (imported) {
        Refusing([&] {
            DataModelManager::CreateReadOnlyDataModelFromStateData(state, DM_MODE_DOCUMENT, CXString(),
                                                                   devicelikemodel::NoProductStrings(), nullptr,
                                                                   E_EXTERNAL_DATA_MAY_BE_OLD_VERSION, kAll,
                                                                   kContexts, kFeatures);
        });
    }

    RegistryKey key(kMachineSettings, CXString("Software\\Tavik\\Fuzz"), KEY_ALL_ACCESS, true);
    key.SetBytesValue(CXString("State"), state);
    Refusing([&] {
        model.ImportDataModelState(key, CXString("State"), E_ACTION_REPLACE, kAll, kContexts, kFeatures);
    });
    Refusing([&] {
        const std::unique_ptr<AttributeBytesListTranslator> current =
            model.CreateAttributeBytesListTranslator(SETTINGS_CURRENT, DEFAULT_SETTINGS_ACTIVE, kAll, kContexts,
                                                     kFeatures);
        model.ImportAttributeBytesRawListFromRegistryKey(key, CXString("State"), *current, E_ACTION_REPLACE);
    });
    return 0;
}
