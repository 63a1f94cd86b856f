// The tracker's link to its printer and device: the printer handle, the
// product data of the model serving the device, the data model fed by a
// DeviceInterface (which asks the device on threads of its own) and the
// Listener that turns the model's changes into the dialog's messages.
// Made by TrackerDlg::OpenPrinterInterface; everything is called on the
// user-interface thread.
#pragma once

#include <memory>

#include "jobmonitor/trackerdlg.h"
#include "toolbelt/productdata.h"
#include "toolbelt/productstringloader.h"

class ApplicationFeatureServices;
class DataModelManager;
class DeviceInterface;
class Listener;

class TrackerDlg::PrinterLink {
public:
    PrinterLink() = default;
    ~PrinterLink();
    PrinterLink(const PrinterLink&) = delete;
    PrinterLink& operator=(const PrinterLink&) = delete;

    // Opens the printer, identifies the device at the address (the
    // printer's port when empty) and builds and populates the model; false
    // when one of them fails.
    bool Open(const CXString& printerName, const CXString& deviceAddress);
    // Registers the dialog's Listener with the model.
    void Listen(HWND dialog);

    ProductData& Product() { return m_product; }
    HANDLE GetPrinterHandle() const { return m_hPrinter; }
    const CXString& GetDeviceAddress() const { return m_address; }
    TrackerPageFacts PageFacts();
    // The model's "tkdv-device-connection" value keyword; empty without one.
    CXString GetConnection() const;
    bool HasProductInformation() const;
    void ForcedRefreshDeviceStatus();
    void SetRefreshInterval(std::int32_t status, std::int32_t jobs);
    // The model's text of the feature; empty when it has none.
    CXString ModelString(const char* keyword) const;
    // The device settings' value of the keyword; empty when absent.
    CXString DeviceSetting(const char* keyword) const;

private:
    HANDLE m_hPrinter = nullptr;
    CXString m_address;
    ProductData m_product;
    ProductStringLoader m_productStrings;
    std::unique_ptr<ApplicationFeatureServices> m_application;
    std::unique_ptr<DeviceInterface> m_device;
    std::unique_ptr<DataModelManager> m_model;
    std::unique_ptr<Listener> m_listener;
};
