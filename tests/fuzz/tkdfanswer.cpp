// A device's TKDF answer read into the capabilities and current settings of
// a populated model.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "ticketdevicemodel.h"
#include "fuzzsupport.h"
#include "reusedmodel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace DataModelIds;
    static fuzzsupport::ReusedModel reused([] { return ticketdevicemodel::MakeTicketModel(); });
    reused.ReadAndUndo([&](DataModelManager& model) {
        fuzzsupport::Refusing([&] {
            model.ImportTkdfDocument(fuzzsupport::Buffer(data, size), false, std::vector<CXString>(), ValueId(),
                                     E_EXTERNAL_DATA_MAY_BE_OLD_VERSION, E_ACTION_REPLACE);
        });
    });
    return 0;
}
