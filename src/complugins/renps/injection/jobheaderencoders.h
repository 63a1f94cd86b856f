// The encoders through which the job-header lines (PJL and DSC comments)
// carry job passwords and accounting identifiers:
//
//   EncodeBase64Short                 Base64 (RFC 4648, "=" fill) of at most
//                                     21 bytes into a 32-byte buffer.
//   ScrambleAndEncodeJobHeaderValue   the low byte of every character XOR
//                                     the low byte of the same letter of
//                                     pattern A (its terminating zero for
//                                     the 21st character), then Base64; at
//                                     most 21 characters.
//   ScrambleJobHeaderValue            every 16-bit character XOR letter
//                                     (i mod 10) of pattern B; the result
//                                     has the value's length.
//
// This is obfuscation, not protection: the two patterns are configuration
// shared with the devices that read the headers (every component and every
// device firmware that reads these values must use the same letters), and
// anyone who knows them reverses the mixing. Values that must stay secret
// travel encrypted in the job ticket instead.
//
// Pattern A's letters are ASCII: only low bytes take part, and the result is
// Base64 text. Pattern B's are Cyrillic small letters (U+0430 to U+044F):
// every printable ASCII character, the digits and letters of both cases
// among them, then scrambles to a Cyrillic letter (U+0400 to U+047F), which
// a quoted header value carries in the system's code page (UTF-8). ASCII
// small letters could not do that for small letters: two of them mixed give
// a control character. Other characters may still mix to a zero, a control
// character or a quote; ScrambleJobHeaderValue keeps them (the value's length
// is kept), so a caller that puts the result into a header line must refuse
// a result that holds one rather than cut it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "toolbelt/cxstring.h"

namespace JobHeaderEncoders {

// Pattern A: 20 lower-case letters, only their low bytes take part.
inline constexpr char16_t kPatternA[] = u"qmzvhcrkatpwoxnlgsje";
// Pattern B: 10 lower-case letters, used cyclically, all 16 bits.
inline constexpr char16_t kPatternB[] = u"\u0434\u043a\u0432\u0449\u0440\u0442\u0437\u043c\u0445\u044b";
inline constexpr std::size_t kPatternALength = sizeof kPatternA / sizeof kPatternA[0] - 1;
inline constexpr std::size_t kPatternBLength = sizeof kPatternB / sizeof kPatternB[0] - 1;
static_assert(kPatternALength == 20 && kPatternBLength == 10);

// The output buffer of EncodeBase64Short and its longest input.
inline constexpr std::size_t kShortOutputSize = 32;
inline constexpr std::size_t kShortInputLimit = 21;

}  // namespace JobHeaderEncoders

// Writes the Base64 text of the bytes and a terminating zero into output
// (JobHeaderEncoders::kShortOutputSize bytes). False, output untouched, when
// the text would exceed 31 characters (more than 21 bytes) or an argument is
// null while bytes are asked for.
bool EncodeBase64Short(const std::uint8_t* input, std::size_t length, char* output);

// The scrambled, Base64-encoded value; empty for an empty value or one of
// more than 21 characters (up to its first zero character).
std::string ScrambleAndEncodeJobHeaderValue(const CXString& value);

// The scrambled value, of the value's length; empty for an empty value.
CXString ScrambleJobHeaderValue(const CXString& value);
