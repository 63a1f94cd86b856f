// Plain settings XML read into the current settings of a populated model,
// with the context conversions of job tickets or none. The model is built
// once; what each input changes is undone.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "datamodel/translators/tests/plainxmltranslator.h"
#include "ticketdevicemodel.h"
#include "fuzzsupport.h"
#include "reusedmodel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace DataModelIds;
    if (size == 0) {
        return 0;
    }
    static fuzzsupport::ReusedModel reused([] { return ticketdevicemodel::MakeTicketModel(true); });
    reused.ReadAndUndo([&](DataModelManager& model) {
        plainxmltranslator::PlainXmlTranslator reader(model, model.GetCurrentSettingsRef());
        // The first byte picks the context conversions.
        reader.importBehaviour = static_cast<AttributeTranslatorForXml::CpssContextConversionBehaviorEnum>(
            AttributeTranslatorForXml::E_NO_SPECIAL_XXX_CONTEXT_CONVERSIONS + data[0] % 4);
        fuzzsupport::Refusing([&] {
            reader.ImportFromBuffer(fuzzsupport::Buffer(data + 1, size - 1), E_EXTERNAL_DATA_MAY_BE_OLD_VERSION,
                                    E_ACTION_REPLACE);
        });
    });
    return 0;
}
