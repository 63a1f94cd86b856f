// What one call of RenBase::GenerateTkif works on, shared by its phases.
// Both views of the job's settings that the phases read and write are the
// job root of the model's current settings, so they are reached here
// through the model's feature services alone.
#pragma once

#include <cstdint>
#include <memory>

#include "complugins/devmode/xoempdev.h"
#include "complugins/renbase/renbase.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/secretbytes.h"

struct RenBase::TicketJob {
    TicketJob() = default;
    TicketJob(const TicketJob&) = delete;
    TicketJob& operator=(const TicketJob&) = delete;
    ~TicketJob()
    {
        TavikUtilities::WipeSecret(userPasscode);
        TavikUtilities::WipeSecret(billingPasscode);
    }

    // The call's arguments; pdev and product never null here (an empty
    // object of the call's own stands in).
    HANDLE printer = nullptr;
    DEVMODEW* publicDevmode = nullptr;
    XOemPdev* pdev = nullptr;
    XDevmode* privateDevmode = nullptr;
    std::uint32_t driverKind = 0;
    std::uint32_t pcl5Variant = 0;
    ProductData* product = nullptr;
    // The renderer's own workflow object's product (the job's when that
    // object is not loaded).
    ProductData* ownProduct = nullptr;
    LanFaxVerticalFeature* lanFax = nullptr;

    DataModelManager* model = nullptr;
    FeatureServices* services = nullptr;
    MsFeatureManager* msFeatures = nullptr;
    std::int32_t controllerFamily = 5001;
    CXString productId;

    // The device's settings, and in them its installed options (empty when
    // it reported none).
    std::unique_ptr<Printer> device;
    std::unique_ptr<DeviceSettingsManager> deviceSettings;
    AttributeBytesIndexedList installedOptions;

    // Read before the phases.
    CXString documentName;
    DataModelIds::tagValueEnum accountingSystem = DataModelIds::VALUE_ENUM_UNSPECIFIED;
    DataModelIds::tagValueEnum accountType = DataModelIds::VALUE_ENUM_UNSPECIFIED;
    CXString userId;
    CXString accountId;
    CXString billingId;
    // Already sealed with "tavik-simple-1" by the accounting feature.
    ByteBuffer userPasscode;
    ByteBuffer billingPasscode;
    CXString userName;
    CXString privateJobName;
    CXString jobNameOverride;
    bool jobNameOverridePresent = false;
    CXString privateSender;
    CXString privateRecipient;
    CXString userNameOverride;
    bool userNameOverridePresent = false;
    bool docNameAsJobName = false;
    bool loginNameAsSenderName = false;
    bool loginNameAsRecipientName = false;

    // Decided by the phases.
    CXString jobName;
    // As the collation phase reads it: the filter of the export follows it.
    DataModelIds::tagValueEnum jobTypeForFilter = DataModelIds::VALUE_ENUM_UNSPECIFIED;
    // The job type the encryption, password and saved-job phases go by.
    DataModelIds::tagValueEnum effectiveJobType = DataModelIds::VALUE_ENUM_UNSPECIFIED;
    // The sheet the finishing positions are worked out for (tenths of a
    // millimetre), its effective orientation, whether it goes short edge
    // first, and the DEVMODE's duplex ("sides" value, 0 for none).
    std::int32_t sheetWidth = 0;
    std::int32_t sheetHeight = 0;
    DataModelIds::tagValueEnum effectiveOrientation = DataModelIds::VALUE_ENUM_UNSPECIFIED;
    bool shortEdgeFirst = false;
    std::int32_t duplex = 0;

    // The call's own stand-ins for a null PDEV or product.
    XOemPdev ownPdev;
    ProductData ownProductData;
};
