// The installed model tavik-host drives a device with: a colour Halcyon
// device without the device web service, with its auto-configuration file
// (the hard disk and the LAN-fax passcode setting), written into the
// printer-driver folder.
#pragma once

#include <string>

#include "toolbelt/datasource.h"
#include "toolbelt/productdata.h"
#include "win/windows.h"

namespace deviceproduct {

// The product's id and the device object identifier of its devices.
constexpr const char* kProductId = "HLC5";
constexpr const char* kDeviceObjectIdentifier = "1.3.6.1.4.1.57319.1.2";
constexpr const char* kModelName = "Halcyon 5200";

// The product data for the open printer of that name. Installing it puts
// the product into the machine's product catalogue (serving devices of its
// object identifier) and on the list of models whose LAN-fax passcode
// default is asked of the device, and points compatibility-pack checks at
// an empty local repository unless one is set.
ProductData InstalledProduct(HANDLE printer, const CXString& printerName);

// The printer-driver folder of the machine, made when it is missing.
std::string DriverFolder();

// Points compatibility-pack checks at an empty repository of the driver
// folder unless an administrator's repository or download server is set,
// so that no check reaches for the maker's download server.
void UseLocalPackRepository();

// What the product's driver offers of what its devices report: the hard
// disk and the LAN-fax passcode, in the installed-options collection (not
// installed, no passcode by default) and the passcode option itself, whose
// default the passcode handler asks of the device; and the input trays.
class InstalledProductSource : public DataSource {
public:
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
    void UpdateCurrentSettings(FeatureServices&) override {}
};

}  // namespace deviceproduct
