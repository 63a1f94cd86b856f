// The tracker's link to its printer and device: the printer handle, the
// product data of the model serving the device, the data model fed by a
// DeviceInterface (which asks the device on threads of its own) and the
// Listener that turns the model's changes into the dialog's messages.
// Made by TrackerDlg::OpenPrinterInterface; everything is called on the
// user-interface thread.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "complugins/workflow/workflowobject.h"
#include "jobmonitor/tracker/trackerdlg.h"
#include "jobmonitor/tracker/watchedjobrules.h"
#include "toolbelt/productdata.h"
#include "toolbelt/productstringloader.h"

class ApplicationFeatureServices;
class DataModelManager;
class CbrServices;
class DeviceInterface;
class FeatureServices;
class Listener;
class TrackerTraySource;
class UserPreferenceVerticalFeature;

class TrackerDlg::PrinterLink {
public:
    PrinterLink() = default;
    ~PrinterLink();
    PrinterLink(const PrinterLink&) = delete;
    PrinterLink& operator=(const PrinterLink&) = delete;

    // Opens the printer, loads its workflow plug-in, identifies the device
    // at the address (the printer's port when empty) and builds the model
    // from the device and the user's preferences; false when the printer,
    // the device or the model fails (a printer without a workflow plug-in
    // still gets its model).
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
    // The device's job list now, without waiting for it.
    void RequestJobRefresh();
    // The model's text of the feature; empty when it has none.
    CXString ModelString(const char* keyword) const;
    // The device settings' value of the keyword; empty when absent.
    CXString DeviceSetting(const char* keyword) const;
    // "tkdv-job-notification" is "tkdv-notification-on": the workflow
    // plug-in's configuration of commonly used device features when it
    // sets the feature, else the printer's device settings.
    bool AreJobNotificationsOn();
    // The workflow plug-in's help address with one "%s" for the page's
    // topic; empty without a plug-in or without help.
    CXString HelpTemplate();
    bool HasDataModel() const { return m_model != nullptr; }
    // The model's feature services and the device interface; null without them.
    FeatureServices* Services();
    DeviceInterface* Device() { return m_device.get(); }
    // The product strings the pages name values with.
    ProductStringLoader* GetProductStrings() const { return m_pStrings; }
    // The model's restriction services; null without a model.
    CbrServices* Restrictions();
    // Whether the model has the feature; the value keyword of an option.
    bool ModelSupports(const char* keyword) const;
    CXString ModelOption(const char* keyword) const;
    // The device's job list and alerts as the model holds them.
    std::vector<DeviceJobItem> Jobs() const;
    std::vector<DeviceAlertItem> Alerts() const;
    // The device answers job queries through its web service
    // ("TKDS_SUPPORT" of the product information is not blank).
    bool IsWebServiceDevice() const;
    // The state keyword of the tamarack device's completed job of that
    // client job id; none when it has not completed.
    std::optional<CXString> FindCompletedTamarackJob(const CXString& clientJobId);

private:
    void LoadWorkflow();

    HANDLE m_hPrinter = nullptr;
    CXString m_address;
    ProductData m_product;
    ProductStringLoader m_productStrings;
    // The workflow plug-in's loader when it has one, else m_productStrings.
    ProductStringLoader* m_pStrings = &m_productStrings;
    WorkflowObject m_workflow;
    // The user's preferences, the model's second source; it lives as long
    // as the model it observes.
    std::unique_ptr<UserPreferenceVerticalFeature> m_preferences;
    // The device's trays in the model where the product offers none.
    std::unique_ptr<TrackerTraySource> m_trays;
    std::unique_ptr<ApplicationFeatureServices> m_application;
    std::unique_ptr<DeviceInterface> m_device;
    std::unique_ptr<DataModelManager> m_model;
    std::unique_ptr<Listener> m_listener;
};
