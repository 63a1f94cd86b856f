// What the fuzz targets share: a state folder of their own for the process
// (set up before main, so that no target needs an initializer for it), and
// the one way outside input may fail (a named exception of the code base;
// anything else reaches libFuzzer as a fault).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "toolbelt/bytebuffer.h"
#include "toolbelt/tavikexception.h"

namespace fuzzsupport {

// A folder only this process may use (mode 0700), removed when the process
// ends; the prefix names it under the system's temporary folder.
inline std::string MakePrivateFolder(const char* prefix)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    static std::vector<std::string> folders;
    if (folders.empty()) {
        std::atexit([] {
            for (const std::string& folder : folders) {
                std::error_code ignored;
                std::filesystem::remove_all(folder, ignored);
            }
        });
    }
    folders.push_back(pattern);
    return pattern;
}

// Points TAVIK_ROOT at a fresh private folder.
inline void UseFreshStateFolder()
{
    static const std::string root = MakePrivateFolder("tavik-fuzz");
    setenv("TAVIK_ROOT", root.c_str(), 1);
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
