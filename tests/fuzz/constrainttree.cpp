// Constraint documents handed to the data model as a buffer, read by the
// document-tree reader.
#include <cstddef>
#include <cstdint>

#include "constraintmodel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const ByteBuffer document = fuzzsupport::Buffer(data, size);
    constraintmodel::PopulateAndSetUpJob(
        [&](SourceDataIntegratorInterfaces& integrator) { integrator.ImportXmlConstraints(document); });
    return 0;
}
