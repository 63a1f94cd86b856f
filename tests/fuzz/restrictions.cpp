// The device's restriction answers read into the restriction settings.
#include <cstddef>
#include <cstdint>

#include "datamodel/cbrs/cbrservices.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "devicelikemodel.h"
#include "fuzzsupport.h"

// Hands the input's bytes to the restriction import of a model built anew inside each call, so the
// model carries nothing over from one input to the next.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace DataModelIds;
    DataModelManager model(DM_MODE_DOC_AND_DEVICE, CXString(), devicelikemodel::NoProductStrings(), nullptr, false, false);
    fuzzsupport::Refusing([&] { model.GetCbrServices().ImportCbrXmlData(fuzzsupport::Buffer(data, size)); });
    return 0;
}
