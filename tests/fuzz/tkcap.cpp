// TKCAP documents read into a populated model, as the printer's capabilities
// and as stock lists.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "ticketdevicemodel.h"
#include "datamodel/translators/tkcaptranslator.h"
#include "fuzzsupport.h"
#include "reusedmodel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace DataModelIds;
    if (size == 0) {
        return 0;
    }
    // The first byte picks what the document is read as.
    const std::int32_t contents = data[0] % 2 == 0 ? TkcapTranslator::ETKCAP_PRINTER : TkcapTranslator::ETKCAP_USER_STOCKS;
    static fuzzsupport::ReusedModel reused([] { return ticketdevicemodel::MakeTicketModel(); });
    reused.ReadAndUndo([&](DataModelManager& model) {
        fuzzsupport::Refusing([&] {
            model.GetTkcapTranslator(contents)->ImportFromBuffer(fuzzsupport::Buffer(data + 1, size - 1),
                                                                 E_EXTERNAL_DATA_MAY_BE_OLD_VERSION, E_ACTION_REPLACE);
        });
    });
    return 0;
}
