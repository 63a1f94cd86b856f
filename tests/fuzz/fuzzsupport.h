// What the fuzz targets share: a state folder of their own for the process
// (set up before main, so that no target needs an initializer for it), and
// the one way outside input may fail (a named exception of the code base;
// anything else reaches libFuzzer as a fault).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tavik/temporaryfolder.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/tavikexception.h"

namespace fuzzsupport {

// Points TAVIK_ROOT at a fresh temporary folder, removed when the process ends.
inline void UseFreshStateFolder()
{
    static const tavik::test::TemporaryFolder root("tavik-fuzz");
    setenv("TAVIK_ROOT", root.Path().c_str(), 1);
}

inline const bool g_bFreshStateFolder = (UseFreshStateFolder(), true);

inline ByteBuffer Buffer(const std::uint8_t* data, std::size_t size)
{
    return size == 0 ? ByteBuffer() : ByteBuffer(data, size);
}

// The input written to the file of that name in the state folder, for the
// parsers that read files; its path.
inline CXString InputAsFile(const char* name, const std::uint8_t* data, std::size_t size)
{
    const std::string path = std::string(std::getenv("TAVIK_ROOT")) + "/" + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return CXString::FromUtf8(path);
}

// Runs one parse; a refusal of the input is the expected outcome.
template <typename Parse>
void Refusing(Parse&& parse)
{
    try {
        parse();
    } catch (const TavikException&) {
    }
}

}  // namespace fuzzsupport
