// Constraint files handed to the data model by path, read by the streaming
// reader: each input is written to a file in a folder of the target's own.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "constraintmodel.h"
#include "tavik/temporaryfolder.h"

namespace constraintstream_fuzz {

const std::string& FilePath()
{
    static const tavik::test::TemporaryFolder folder("tavik-fuzz-constraints");
    static const std::string path = folder.Path() + "/constraints.xml";
    return path;
}

}  // namespace constraintstream_fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& path = constraintstream_fuzz::FilePath();
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!file) {
            std::abort();
        }
    }
    constraintmodel::PopulateAndSetUpJob([&](SourceDataIntegratorInterfaces& integrator) {
        integrator.ImportXmlConstraints(CXString::FromUtf8(path));
    });
    return 0;
}
