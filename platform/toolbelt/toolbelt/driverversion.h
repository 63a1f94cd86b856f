// A driver version of four 16-bit components, major first
// ("5130.0.0.0"), as Windows file versions are written. It travels in
// settings as two 32-bit halves: high = major << 16 | minor, low =
// build << 16 | revision.
#pragma once

#include <cstdint>

#include "toolbelt/cxstring.h"

class DriverVersion {
public:
    // 0.0.0.0
    DriverVersion() = default;
    // Components above 65535 or negative throw ExceptionInvalidArgument.
    DriverVersion(std::int32_t major, std::int32_t minor, std::int32_t build, std::int32_t revision);
    // From the two halves, high first.
    DriverVersion(std::uint32_t high, std::uint32_t low) : m_high(high), m_low(low) {}

    void GetLongComponents(std::uint32_t& high, std::uint32_t& low) const
    {
        high = m_high;
        low = m_low;
    }
    std::uint16_t GetMajor() const { return static_cast<std::uint16_t>(m_high >> 16); }
    std::uint16_t GetMinor() const { return static_cast<std::uint16_t>(m_high & 0xFFFF); }
    std::uint16_t GetBuild() const { return static_cast<std::uint16_t>(m_low >> 16); }
    std::uint16_t GetRevision() const { return static_cast<std::uint16_t>(m_low & 0xFFFF); }

    // "5130.0.0.0"
    CXString GetVersionDisplayString() const;
    // The version and its two halves: "5130.0.0.0 (0x140A0000, 0x00000000)".
    CXString GetDumpDisplayString() const;

    // Components compare in order, major first.
    friend bool operator==(const DriverVersion& a, const DriverVersion& b)
    {
        return a.m_high == b.m_high && a.m_low == b.m_low;
    }
    friend bool operator!=(const DriverVersion& a, const DriverVersion& b) { return !(a == b); }
    friend bool operator<(const DriverVersion& a, const DriverVersion& b)
    {
        return a.m_high != b.m_high ? a.m_high < b.m_high : a.m_low < b.m_low;
    }
    friend bool operator>(const DriverVersion& a, const DriverVersion& b) { return b < a; }
    friend bool operator<=(const DriverVersion& a, const DriverVersion& b) { return !(b < a); }
    friend bool operator>=(const DriverVersion& a, const DriverVersion& b) { return !(a < b); }

private:
    std::uint32_t m_high = 0;
    std::uint32_t m_low = 0;
};

// The version of the driver this build belongs to.
extern const DriverVersion gkoCurrentBuildDriverVersion;
