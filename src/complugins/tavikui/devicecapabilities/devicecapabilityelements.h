// What the user-interface plug-in knows of each DeviceCapabilities number:
// the size of one output element (which decides whether an answer may be
// kept in the in-memory cache), and how the plug-in's own numbers above
// 0xF000 are answered.
#pragma once

#include <cstdint>
#include <optional>

// The plug-in's own numbers.
constexpr std::uint16_t DCX_SETUPFORCOLLECTION = 0xF001;
constexpr std::uint16_t DCX_LOWINTEGRITYFOLDER = 0xFFEB;
constexpr std::uint16_t DCX_PRIVATEVERSION = 0xFFEC;
// The first number of the plug-in's own range.
constexpr std::uint16_t DCX_FIRSTPRIVATE = 0xF002;
// The answer of DCX_PRIVATEVERSION.
constexpr std::uint32_t kPrivateCapabilityVersion = 2;
// The answer of DCX_IMAGEABLEMARGINS (four 32-bit margins).
constexpr std::uint32_t kImageableMarginsBytes = 16;
// Size queries at most this count are fetched with data at once.
constexpr std::uint32_t kLargestPrefetchCount = 1048575;

// The bytes of one output element of a cacheable standard capability (0 for
// an answer of a single value, no array); nothing for a capability that is
// not cached.
std::optional<std::uint32_t> DeviceCapabilityElementSize(std::uint16_t capability);

// How DeviceCapabilities_impl answers a number.
enum class PrivateCapabilityKind {
    Standard,        // a platform number below 0xF001
    Setup,           // DCX_SETUPFORCOLLECTION
    LowIntegrity,    // DCX_LOWINTEGRITYFOLDER
    Version,         // DCX_PRIVATEVERSION
    Margins,         // DCX_IMAGEABLEMARGINS
    CachedLike,      // answered by the capabilities object like a cached standard one
    Unchanged,       // any other number from 0xF002: the result stays, S_OK
};
PrivateCapabilityKind GetPrivateCapabilityKind(std::uint16_t capability);

// Whether the capability is answered whatever the printer's state.
bool IsAlwaysAnsweredCapability(std::uint16_t capability);

// The count a size query is given before the printer is ready, so that the
// caller allocates enough room; nothing for capabilities without one.
std::optional<std::uint32_t> NotReadySizeQueryCount(std::uint16_t capability);
