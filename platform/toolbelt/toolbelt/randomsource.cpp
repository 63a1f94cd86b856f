#include "toolbelt/randomsource.h"

#include <sodium.h>

#include <array>
#include <cstring>
#include <mutex>

#include "toolbelt/throwexception.h"

namespace {

struct SeededStream {
    bool seeded = false;
    std::array<unsigned char, crypto_stream_chacha20_ietf_KEYBYTES> key{};
    // One nonce per request, so that no two requests share keystream.
    std::uint64_t request = 0;
};

std::mutex g_randomSourceLock;
SeededStream g_randomSourceStream;

void RandomSourceInitialize()
{
    static const bool ready = sodium_init() >= 0;
    if (!ready) {
        ThrowTavikException<ExceptionOperatingSystemFailure>("toolbelt/randomsource", __LINE__,
                                                             "RandomSource::Fill");
    }
}

}  // namespace

void RandomSource::Fill(void* buffer, std::size_t count)
{
    if (count == 0) {
        return;
    }
    RandomSourceInitialize();
    const std::lock_guard<std::mutex> guard(g_randomSourceLock);
    if (!g_randomSourceStream.seeded) {
        randombytes_buf(buffer, count);
        return;
    }
    std::array<unsigned char, crypto_stream_chacha20_ietf_NONCEBYTES> nonce{};
    const std::uint64_t request = g_randomSourceStream.request++;
    std::memcpy(nonce.data(), &request, sizeof request);
    crypto_stream_chacha20_ietf(static_cast<unsigned char*>(buffer), count, nonce.data(),
                                g_randomSourceStream.key.data());
}

std::uint32_t RandomSource::Uniform(std::uint32_t upperBound)
{
    if (upperBound < 2) {
        return 0;
    }
    RandomSourceInitialize();
    {
        const std::lock_guard<std::mutex> guard(g_randomSourceLock);
        if (!g_randomSourceStream.seeded) {
            return randombytes_uniform(upperBound);
        }
    }
    // The seeded stream, without the bias of a plain remainder: words at or
    // above the largest multiple of the bound are drawn again.
    const std::uint32_t limit = static_cast<std::uint32_t>(-upperBound) % upperBound;
    for (;;) {
        std::uint32_t word = 0;
        Fill(&word, sizeof word);
        if (word >= limit) {
            return word % upperBound;
        }
    }
}

void RandomSource::Seed(std::uint64_t seed)
{
    RandomSourceInitialize();
    const std::lock_guard<std::mutex> guard(g_randomSourceLock);
    unsigned char material[sizeof seed];
    std::memcpy(material, &seed, sizeof seed);
    crypto_generichash(g_randomSourceStream.key.data(), g_randomSourceStream.key.size(), material, sizeof material,
                       nullptr, 0);
    g_randomSourceStream.request = 0;
    g_randomSourceStream.seeded = true;
}

void RandomSource::Unseed()
{
    const std::lock_guard<std::mutex> guard(g_randomSourceLock);
    sodium_memzero(g_randomSourceStream.key.data(), g_randomSourceStream.key.size());
    g_randomSourceStream.request = 0;
    g_randomSourceStream.seeded = false;
}
