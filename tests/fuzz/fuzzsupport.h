// What the fuzz targets share: a state folder of their own for the process
// (set up before main, so that no target needs an initializer for it), and
// the one way outside input may fail (a named exception of the code base;
// anything else reaches libFuzzer as a fault).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tavik/temporaryfolder.h"
#include "toolbelt/bytebuffer.h"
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
