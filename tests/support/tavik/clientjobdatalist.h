// A job's client job data for the tests: the parameter list's text stored
// with the job as the print system keeps it (UTF-16LE bytes), so a test
// writes lists of any form, well made or not.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "spooler/clientjobdata.h"

namespace tavik::test {

inline std::vector<std::uint8_t> ClientJobDataBytes(const std::u16string& list)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(list.size() * 2);
    for (const char16_t unit : list) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return bytes;
}

inline void PutClientJobData(HANDLE printer, DWORD jobId, const std::u16string& list)
{
    ASSERT_TRUE(SetClientJobData(printer, jobId, ClientJobDataBytes(list)));
}

}  // namespace tavik::test
