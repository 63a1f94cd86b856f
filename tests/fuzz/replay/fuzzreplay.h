// The fuzz targets as the replay program holds them: each target's entry
// compiled under a name of its own, so that all of them link into one
// program of the test build.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzzreplay {

struct ReplayTarget {
    const char* name;
    int (*testOneInput)(const std::uint8_t* data, std::size_t size);
    // The target's initializer, when it has one.
    int (*initialize)(int* argc, char*** argv);
};

extern const ReplayTarget kTargets[];
extern const std::size_t kTargetCount;

}  // namespace fuzzreplay
