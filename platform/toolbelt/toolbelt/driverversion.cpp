/*
 * Packs four version components into two 32-bit halves and writes them out as text. The
 * constructor passes each component through the range check before shifting it, so the getters
 * return exactly what was given.
 */
#include "toolbelt/driverversion.h"

#include "toolbelt/formatstring.h"
#include "toolbelt/throwexception.h"

namespace {

const char* const kDriverVersionSource = "toolbelt/driverversion";

std::uint32_t Component(std::int32_t value)
{
    // Refused rather than cut off: a minor of 65536 would otherwise spill into the bits of the
    // major.
    if (value < 0 || value > 0xFFFF) {
        ThrowTavikException<ExceptionInvalidArgument>(kDriverVersionSource, __LINE__, "DriverVersion::DriverVersion",
                                                      "version component %ld is not 0 to 65535", value);
    }
    return static_cast<std::uint32_t>(value);
}

}  // namespace

const DriverVersion gkoCurrentBuildDriverVersion(5130, 0, 0, 0);

// 5130.2.0.7 is held as 0x140A0002 and 0x00000007.
DriverVersion::DriverVersion(std::int32_t major, std::int32_t minor, std::int32_t build, std::int32_t revision)
    : m_high(Component(major) << 16 | Component(minor)), m_low(Component(build) << 16 | Component(revision))
{
}

CXString DriverVersion::GetVersionDisplayString() const
{
    return TavikUtilities::formatString("%u.%u.%u.%u", static_cast<unsigned>(GetMajor()),
                                        static_cast<unsigned>(GetMinor()), static_cast<unsigned>(GetBuild()),
                                        static_cast<unsigned>(GetRevision()));
}

CXString DriverVersion::GetDumpDisplayString() const
{
    return TavikUtilities::formatString("%s (0x%08lX, 0x%08lX)", GetVersionDisplayString(), m_high, m_low);
}
