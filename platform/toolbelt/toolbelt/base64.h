// Base64 (RFC 4648 alphabet) between bytes and wide text, with the sizes a
// caller allocates first. Flags: kBase64FlagNoPad leaves out the trailing
// '=' fill, kBase64FlagNoCrLf writes one line; without it a CR-LF follows
// every full line of 76 characters that more text follows.
#pragma once

#include <cstdint>

namespace TavikUtilities {

constexpr std::uint32_t kBase64FlagNone = 0;
constexpr std::uint32_t kBase64FlagNoPad = 1;
constexpr std::uint32_t kBase64FlagNoCrLf = 2;

// Characters that Base64Encode writes for that many bytes; 0 for a negative count.
int Base64EncodeGetRequiredLength(int sourceLength, std::uint32_t flags);
// *destinationLength holds the capacity in characters on entry and the
// characters written on return. False (nothing counted as written) for a
// null argument, a negative length or too small a capacity; no null is
// appended.
bool Base64Encode(const std::uint8_t* source, int sourceLength, char16_t* destination, int* destinationLength,
                  std::uint32_t flags);

// Bytes enough for any text of that many characters.
int Base64DecodeGetRequiredLength(int sourceLength);
// Blanks and line ends are passed over, the '=' fill is optional. False for
// any other character, fill in the wrong place, a lone last character or
// too small a capacity; *destinationLength then holds the bytes decoded
// before the fault.
bool Base64Decode(const char16_t* source, int sourceLength, std::uint8_t* destination, int* destinationLength);

}  // namespace TavikUtilities
