// The core PostScript driver of the tests: loaded with the logging plug-in
// of the tests' own (fakeplugin/), on the printer "Tavik PostScript Colour"
// of a fresh state folder; a job of text pages on a DEVMODE, and DEVMODEs
// with the core's settings changed.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pscore/pscoredevice.h"
#include "pscore/pscoredriver.h"
#include "spooler/coredriverdevmode.h"
#include "spooler/printerhandle.h"
#include "spooler/printjobs.h"
#include "tavik/ghostscript.h"
#include "tavik/testsupport.h"
#include "win/devmode.h"

namespace pscoretest {

inline std::string FakePluginPath()
{
    const char* folder = std::getenv("TAVIK_TEST_BINARY_DIR");
    return std::string(folder != nullptr ? folder : ".") + "/fakepsplugin/libfakepsplugin.so";
}

// The core's 16-bit word at the offset of its private part.
inline void SetCoreWord(std::vector<std::uint8_t>& devmode, std::size_t offset, std::uint16_t value)
{
    const auto* dm = reinterpret_cast<const DEVMODEW*>(devmode.data());
    std::uint8_t* word = devmode.data() + dm->dmSize + offset;
    word[0] = static_cast<std::uint8_t>(value);
    word[1] = static_cast<std::uint8_t>(value >> 8);
}

// A flag of the core's flags word on or off.
inline void SetCoreFlag(std::vector<std::uint8_t>& devmode, std::uint32_t flag, bool on)
{
    const auto* dm = reinterpret_cast<const DEVMODEW*>(devmode.data());
    std::uint8_t* flags = devmode.data() + dm->dmSize + PsCoreDevmode::kFlags;
    std::uint16_t value = static_cast<std::uint16_t>(flags[0] | (flags[1] << 8));
    value = static_cast<std::uint16_t>(on ? value | flag : value & ~flag);
    flags[0] = static_cast<std::uint8_t>(value);
    flags[1] = static_cast<std::uint8_t>(value >> 8);
}

inline DEVMODEW& PublicPart(std::vector<std::uint8_t>& devmode)
{
    return *reinterpret_cast<DEVMODEW*>(devmode.data());
}

class PsCoreDriverTest : public tavik::test::StateRootTest {
protected:
    PsCoreDriverTest()
    {
        OpenPrinterW(u"Tavik PostScript Colour", &m_printer, nullptr);
        std::string error;
        m_driver = PsCoreDriver::Load(FakePluginPath(), error);
        EXPECT_NE(m_driver, nullptr) << error;
    }
    ~PsCoreDriverTest() override
    {
        m_driver.reset();
        ClosePrinter(m_printer);
    }

    std::vector<std::string> Log() const
    {
        std::ifstream file(m_root + "/fakepsplugin.log");
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    // The DEVMODE a device of the printer works on by default.
    std::vector<std::uint8_t> DefaultDevmode()
    {
        std::string error;
        std::unique_ptr<PsCoreDevice> device = m_driver->CreateDevice(m_printer, {}, nullptr, error);
        EXPECT_NE(device, nullptr) << error;
        return device != nullptr ? device->Devmode() : std::vector<std::uint8_t>();
    }

    // A whole job of the pages' texts on the DEVMODE (empty: the default);
    // onPage, when given, is called in each page after its text (page
    // numbers from 1). The job stream's path.
    std::string PrintJob(const std::vector<std::u16string>& pages, const std::u16string& title = u"core test",
                         const std::vector<std::uint8_t>& devmode = {},
                         const std::function<void(PsCoreDevice&, int)>& onPage = {})
    {
        std::string error;
        std::unique_ptr<PsCoreDevice> device = m_driver->CreateDevice(m_printer, devmode, nullptr, error);
        EXPECT_NE(device, nullptr) << error;
        if (device == nullptr) {
            return std::string();
        }
        const DWORD job = device->StartDoc(title);
        EXPECT_NE(job, 0u);
        int number = 0;
        for (const std::u16string& text : pages) {
            EXPECT_TRUE(device->StartPage());
            EXPECT_TRUE(device->TextOut(300, 300, text, 12, 0));
            if (onPage) {
                onPage(*device, ++number);
            }
            EXPECT_TRUE(device->EndPage());
        }
        EXPECT_TRUE(device->EndDoc());
        device.reset();
        const std::string path = m_root + "/job.prn";
        std::ofstream(path, std::ios::binary) << tavik::test::ReadWholeFile(GetPrintJobFilePath(m_printer, job));
        return path;
    }

    HANDLE m_printer = nullptr;
    std::unique_ptr<PsCoreDriver> m_driver;
};

}  // namespace pscoretest
