// A basalt job for the family's generators: a printer of its own with
// stored device settings, a DEVMODE of the core driver holding the job's
// settings, the insertion code of a monochrome basalt product, and a host
// whose one network interface beside the loopback is 192.168.1.20.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "complugins/devmode/xdevmode.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "deviceinterface/productidlists.h"
#include "complugins/renps/tests/jobsettingsfixture.h"
#include "netkit/networkinterfaces.h"
#include "complugins/renps/injection/pdlinsertionlist.h"
#include "pscore/pscoredriver.h"
#include "spooler/printerhandle.h"
#include "tavik/testsupport.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/registrykey.h"
#include "complugins/renps/xoempdevps.h"
#include "complugins/renps/injection/xpsinsertioncode.h"

namespace renpstest {

class BasaltJobTest : public PsPrinterTest {
protected:
    BasaltJobTest()
        : PsPrinterTest(u"Tavik Basalt"),
          m_interfaces(NetworkInterfaces::kInterfacesEnvironment, "lo=127.0.0.1,eth0=192.168.1.20")
    {
        PrepareInsertionCode(m_code, m_product, m_insertions);
        m_code.m_productUniqueId = CXString("BSL8");
    }

    // The printer's DEVMODE with the settings, the copies, the paper (9 A4,
    // 1 Letter, 3 Ledger) and the sides (1 simplex, 2 long edge, 3 short
    // edge).
    void MakeDevmode(const AttributeBytesIndexedList& list, std::int16_t copies = 1, std::int16_t paper = 9,
                     std::int16_t duplex = 1)
    {
        MakeJobDevmode(list, [&](DEVMODEW& dm) {
            dm.dmCopies = copies;
            dm.dmPaperSize = paper;
            dm.dmPaperWidth = paper == 9 ? 2100 : paper == 1 ? 2159 : 2794;
            dm.dmPaperLength = paper == 9 ? 2970 : paper == 1 ? 2794 : 4318;
            dm.dmCollate = 1;
            dm.dmFields |= DM_COPIES | DM_PAPERSIZE | DM_COLLATE;
            dm.dmDuplex = duplex;
            dm.dmFields |= DM_DUPLEX;
        });
    }

    // What the device reported of itself, as the printer keeps it.
    void SetDeviceSettings(const AttributeBytesIndexedList& device)
    {
        AttributeBytesRawList raw;
        raw.ImportFromIndexedList(device);
        Printer(m_printer).SetPrinterDataBytes(CXString(DeviceSettingsManager::kDeviceSettingsValue),
                                               raw.GetAttributeBytesRawListState());
    }

    // The product is the one model of a product list.
    static void SetProductList(const char* list, const char* productId)
    {
        RegistryKey(3, CXString(ProductIdLists::kSettingsKey), KEY_ALL_ACCESS, true)
            .SetStringValue(CXString(list), CXString(productId));
    }

    // Each item the list writes at the index on the page, in order.
    static std::vector<std::string> Items(PdlInsertionList& list, std::int32_t index, std::uint32_t page = 1)
    {
        if (list.GetState() == PdlInsertionList::kStateBuilding) {
            list.FinishBuild();
        }
        std::vector<std::string> items;
        PdlInsertion item;
        while (list.GetNextItem(index, item, page)) {
            items.emplace_back(reinterpret_cast<const char*>(item.m_data.GetData()), item.m_data.GetSize());
        }
        return items;
    }
    static std::string Joined(const std::vector<std::string>& items)
    {
        std::string text;
        for (const std::string& item : items) {
            text += item;
        }
        return text;
    }

    tavik::test::ScopedEnvironment m_interfaces;
    // The job's PDEV, a new one for each case that needs one.
    XOemPdevPs& Pdev() { return *m_pdev; }
    void ResetPdev() { m_pdev = std::make_unique<XOemPdevPs>(); }
    std::unique_ptr<XOemPdevPs> m_pdev = std::make_unique<XOemPdevPs>();
    ProductData m_product;
    XPSInsertionCode m_code{nullptr};
    PdlInsertionList m_insertions;
};

}  // namespace renpstest
