// The resources built into the core library (the build embeds their files
// as byte arrays, each registering itself by name when the library loads).
// A resource's bytes live as long as the library.
#pragma once

#include <cstddef>
#include <cstdint>

class ModuleResource {
public:
    // The resource of that name ("XMLFILE/100"); false when there is none.
    static bool Find(const char* name, const std::uint8_t*& bytes, std::size_t& size);

    struct Registration {
        Registration(const char* name, const unsigned char* bytes, std::size_t size);
    };
};
