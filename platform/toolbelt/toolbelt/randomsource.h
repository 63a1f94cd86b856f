// The one source of random bytes for keys, nonces, salts and pass phrases.
// It draws from the operating system's generator (libsodium's
// randombytes_buf). A test can seed it instead: from then on, until the
// seed is withdrawn, every request is answered from a keystream made from
// the seed, so that two runs with one seed give the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>

class RandomSource {
public:
    // Fills the buffer (nothing for a count of 0).
    static void Fill(void* buffer, std::size_t count);
    // A number from 0 to upperBound - 1, every one equally likely
    // (libsodium's randombytes_uniform); 0 for a bound below 2.
    static std::uint32_t Uniform(std::uint32_t upperBound);

    // Tests only: a seeded, repeatable stream; Unseed goes back to the
    // operating system's generator.
    static void Seed(std::uint64_t seed);
    static void Unseed();

    // Seeds the source for one scope.
    class ScopedSeed {
    public:
        explicit ScopedSeed(std::uint64_t seed) { Seed(seed); }
        ~ScopedSeed() { Unseed(); }
        ScopedSeed(const ScopedSeed&) = delete;
        ScopedSeed& operator=(const ScopedSeed&) = delete;
    };
};
