// What the device interface tests share: a Halcyon fixture device on a
// real snmpd, the machine's product catalogue naming it, compatibility-pack
// checks kept off the network, and a populated data model that holds the
// device interface among its sources.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bidisourcetesting.h"
#include "deviceinterface/dcpupdatehandler.h"
#include "deviceinterface/deviceinterface.h"
#include "snmpdpeer.h"
#include "statusmodeltesting.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/user.h"

namespace deviceinterfacetesting {

using namespace bidisourcetesting;
using namespace statusmodeltesting;

constexpr const char* kHalcyonObjectId = "1.3.6.1.4.1.57319.1.2";
constexpr const char* kHalcyonModel = "Halcyon 5200";
constexpr const char* kHalcyonProductId = "HAL1";

// The installed driver's catalogue serves the device with that identifier
// by the model of that product id.
inline void CatalogueDevice(const char* objectId, const char* productId)
{
    RegistryKey(3, CXString(ProductData::kCatalogKey) + "\\" + ProductData::kCatalogDevicesKey, KEY_ALL_ACCESS, true)
        .SetStringValue(objectId, productId);
}

// Compatibility-pack checks look into an empty repository folder of the
// test's state root, never at the maker's server.
inline void UseEmptyPackRepository()
{
    const std::string folder = std::string(std::getenv("TAVIK_ROOT")) + "/dcp-repository";
    std::filesystem::create_directories(folder);
    RegistryKey(12, DCPUpdateHandler::GenerateRegKeyPath("DeviceCompatibilityPack"), KEY_ALL_ACCESS, true)
        .SetStringValue(DCPUpdateHandler::kRepositoryPathValue, CXString::FromUtf8(folder));
}

// A colour Halcyon device with its status, LAN-fax servers and job tables;
// its job 3, "Memo.odt", is one of the user running the test (the job
// monitor cancels only the user's own jobs).
inline std::string HalcyonDeviceTable()
{
    return FixtureText("halcyon-status.snmp") + FixtureText("halcyon-jobs.snmp") +
           ".1.3.6.1.2.1.25.3.2.1.3.1 string " + kHalcyonModel + "\n" +
           ".1.3.6.1.4.1.57319.8.51.5.1.1.4.2.22.3 string " + User::GetCurrentUserName().ToUtf8() + "\n";
}

inline std::unique_ptr<tavik::peers::SnmpdPeer> StartHalcyonDevice()
{
    return std::make_unique<tavik::peers::SnmpdPeer>(
        std::vector<std::string>{std::string("sysObjectID .") + kHalcyonObjectId}, HalcyonDeviceTable());
}

inline void DescribeHalcyonProduct(ProductData& product)
{
    product.SetControllerFamily(kHalcyon);
    product.SetInfo(18, "ColorKCMY_Order");
    product.SetPlatformVersion(3.0);
    product.SetPrinterProductUniqueId(kHalcyonProductId);
}

inline std::unique_ptr<DeviceInterface> MakeDeviceInterface(TestPrinter& printer, const CXString& port,
                                                            DeviceInterface::_BidiFlag bidi,
                                                            std::uint64_t optionBits = 3)
{
    return std::make_unique<DeviceInterface>("Tavik Test Printer", port, printer.Handle(), bidi, optionBits,
                                             &printer.Product(), nullptr, "public", "private", false);
}

// A data model populated from the sources given, the device interface among them.
inline std::unique_ptr<DataModelManager> PopulateModel(std::vector<DataSource*> sources)
{
    static ProductStringLoader strings;
    auto model = std::make_unique<DataModelManager>(DataModelIds::DM_MODE_DOCUMENT, CXString(), strings, nullptr,
                                                    false, false);
    model->PopulateFromSourceData(sources, false);
    return model;
}

}  // namespace deviceinterfacetesting
