// TKIF job tickets, raw and as PJL lines, read into the current settings of
// a populated model.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "ticketdevicemodel.h"
#include "datamodel/translators/tkiftranslator.h"
#include "fuzzsupport.h"
#include "reusedmodel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace DataModelIds;
    static fuzzsupport::ReusedModel reused([] { return ticketdevicemodel::MakeTicketModel(true); });
    reused.ReadAndUndo([&](DataModelManager& model) {
        fuzzsupport::Refusing([&] {
            model.GetTkifTranslator(FPE_TKIF_PRINT_FEATURES)
                ->ImportFromBuffer(fuzzsupport::Buffer(data, size), E_EXTERNAL_DATA_MAY_BE_OLD_VERSION,
                                   E_ACTION_REPLACE);
        });
    });
    return 0;
}
