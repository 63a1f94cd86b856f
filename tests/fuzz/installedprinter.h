// A printer installed as tavik-host print installs it, for the targets that
// go through the user-interface plug-in: the default fixture product, the
// system's workflow plug-in (flowplugC), the driver's configuration file,
// and the real plug-in (panelsC) bound by the core user-interface driver
// beside the program, which serves the printer's DocumentPropertiesW and
// printer events. Adding the printer raises its installation event, which
// publishes its default DEVMODE.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "complugins/devmode/xdevmode.h"
#include "deviceproduct.h"
#include "fixtureproducts.h"
#include "spooler/documentproperties.h"
#include "spooler/printerevents.h"
#include "spooler/printerhandle.h"
#include "toolbelt/printdriver.h"
#include "uicore/uicoredriver.h"
#include "win/unicodetext.h"

namespace fuzzsupport {

class InstalledUiPrinter {
public:
    static constexpr const char16_t* kDriverName = u"Tavik PostScript Colour Driver";
    // PostScript colour on the PostScript core, served by flowplugC.
    static constexpr std::uint32_t kDriverCapability = 0x200 | 0x800 | 0x2;
    static constexpr std::uint32_t kWorkflowType = 3;
    static constexpr int kConfigurationFileType = 22;

    // Any failure of the set-up aborts: the target would test nothing.
    explicit InstalledUiPrinter(const std::u16string& name) : m_name(name)
    {
        std::string error;
        const fixtureproducts::FixtureProduct* product = fixtureproducts::FixtureProductFromEnvironment(error);
        if (product == nullptr) {
            std::abort();
        }
        fixtureproducts::CatalogueFixtureProduct(*product);
        deviceproduct::UseLocalPackRepository();
        if (!OpenPrinterW(m_name.c_str(), &m_printer, nullptr)) {
            std::abort();
        }
        const std::string configuration =
            PrintDriver::GetDriverFiles(m_printer, kConfigurationFileType, CXString()).ToUtf8();
        std::filesystem::create_directories(std::filesystem::path(configuration).parent_path());
        std::ofstream(configuration, std::ios::binary | std::ios::trunc)
            << "[ModelNames]\nxModelName1=" << Utf16ToUtf8(kDriverName) << "\n[ModelIds]\nxModelId1="
            << product->productId << "\nxModelVersion1=1\n";
        m_core = UiCoreDriver::Load(UiCoreDriver::PluginBesideCore(), error);
        if (m_core == nullptr) {
            std::abort();
        }
        m_core->Serve(m_name);
        if (!AddPrinterW(m_name.c_str(), kDriverName,
                         {{PrintDriver::kDriverCapabilityValue, kDriverCapability}, {"XWorkflowDLL", kWorkflowType}})) {
            std::abort();
        }
        const LONG size = DocumentPropertiesW(nullptr, m_printer, nullptr, nullptr, nullptr, 0);
        if (size <= 0) {
            std::abort();
        }
        m_devmode.resize(static_cast<std::size_t>(size));
        if (DocumentPropertiesW(nullptr, m_printer, nullptr, reinterpret_cast<DEVMODEW*>(m_devmode.data()), nullptr,
                                DM_OUT_BUFFER) != IDOK) {
            std::abort();
        }
        const auto* block = reinterpret_cast<const std::uint8_t*>(
            XDevmode::GetOemDevmodeFromDevmode(reinterpret_cast<DEVMODEW*>(m_devmode.data())));
        if (block == nullptr) {
            std::abort();
        }
        m_blockOffset = static_cast<std::size_t>(block - m_devmode.data());
    }

    HANDLE Handle() const { return m_printer; }
    const std::u16string& Name() const { return m_name; }
    UiCoreDriver& Core() const { return *m_core; }
    // The printer's default DEVMODE, as DocumentPropertiesW gives it, and
    // where the plug-in's private block starts in it.
    const std::vector<std::uint8_t>& DefaultDevmode() const { return m_devmode; }
    std::size_t BlockOffset() const { return m_blockOffset; }

private:
    std::u16string m_name;
    HANDLE m_printer = nullptr;
    std::unique_ptr<UiCoreDriver> m_core;
    std::vector<std::uint8_t> m_devmode;
    std::size_t m_blockOffset = 0;
};

}  // namespace fuzzsupport
