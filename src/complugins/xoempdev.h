// The rendering-time device object of a job, as far as per-job data goes:
// it keeps the job-data items that the user-interface side hands it through
// the private driver escapes on the printer DC, and answers the size and
// bytes queries. Items are byte strings by 32-bit id; strings are kept as
// UTF-16 with their terminator.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"
#include "win/extescape.h"

class XOemPdev : public IPrinterDcDevice {
public:
    // Set one item: input {32-bit id, 32-bit length, bytes} and three zero bytes.
    static constexpr ULONG kEscapeSetJobData = 0xF43574AA;
    // Input the 32-bit id; output the item's 32-bit size, 0 when absent.
    static constexpr ULONG kEscapeGetJobDataSize = 0xF43574AB;
    // Input the 32-bit id; output the item's bytes.
    static constexpr ULONG kEscapeGetJobData = 0xF43574AC;

    XOemPdev() = default;
    virtual ~XOemPdev() = default;
    XOemPdev(const XOemPdev&) = delete;
    XOemPdev& operator=(const XOemPdev&) = delete;

    // Sends one item to the device object of the DC; false when the escape
    // was not answered.
    static bool SendJobDataEscape(HDC dc, std::uint32_t id, const ByteBuffer& bytes);

    void SetJobDataBytes(std::uint32_t id, const ByteBuffer& bytes);
    void SetJobDataLong(std::uint32_t id, std::int32_t value);
    void SetJobDataString(std::uint32_t id, const CXString& value);
    // Empty and false when absent.
    bool GetJobDataString(std::uint32_t id, CXString& value) const;
    // 0 and false when absent or not 4 bytes.
    bool GetJobDataInt(std::uint32_t id, std::int32_t& value) const;

    // The three job-data escapes; 0 for any other.
    int DrvEscape(ULONG escape, ULONG inputSize, const void* input, ULONG outputSize, void* output) override;

private:
    std::map<std::uint32_t, std::vector<std::uint8_t>> m_jobData;
};
