// StatusDlg, the tracker's device status page (tab key 1): the device's
// picture, name, address and location, its colorants, paper trays and
// alerts, as an HTML page that the page writes from the device data and
// shows in viewkit's browser. The page is one of two templates of the
// program (573, and 5110 for right-to-left languages) with its placeholders
// ("<<TVK_" name ">>") replaced; every placeholder stands inside a script
// string literal and the template's script puts the values into the page
// as text (textContent), never as markup. Devices that keep no status data
// in the model (the device-page families without the device web service)
// show the device's own status page instead.
//
// Everything runs on the tracker's user-interface thread.
//
// Sources (one class, several files):
//   statusdlg.cpp           life, create, layout, show, the placeholder table, writing and showing the page
//   statusdlgalerts.cpp     the alerts: AlertEntry, their order, texts, links and images
//   statusdlgsupplies.cpp   the colorants and trays: SupplyRecord, levels, image sets, texts
//   statusdlgdevice.cpp     what the page reads of the data model (StatusDeviceData)
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "jobmonitor/pages/tabbase.h"
#include "toolbelt/cxstring.h"
#include "viewkit/uiviews.h"
#include "win/windows.h"

class FeatureServices;
class ProductStringLoader;
class SupportLinks;

// One alert as the page shows it.
struct AlertEntry {
    CXString title;
    CXString description;
    CXString linkAddress;
    CXString linkText;
    CXString severity;  // the value keyword of "alert-severity-level"
};

// One colorant or paper tray of the page.
struct SupplyRecord {
    // 0 cyan, 1 magenta, 2 yellow, 3 black, 4 paper tray.
    int kind = 0;
    CXString image;  // "/GIFS/..." under the image prefix
    CXString name;
    // Percent, or a code: 101 not ready or open, -1 unknown, -3 full, -5 low.
    std::int32_t level = 0;
    CXString type;
    CXString size;
    CXString colour;
    CXString contents;
    // The tray gave no level but said it was ready.
    bool assumedFull = false;
};

// What the page reads of the device in the data model, in the model's
// order (trays in display order).
struct StatusDeviceData {
    struct Alert {
        std::optional<CXString> brief;  // "alert-text-brief" when specified
        CXString detailed;
        std::optional<CXString> uri;  // "alert-uri" when specified
        CXString severity = CXString("unspecified");
    };
    struct Colorant {
        CXString colorant;  // "colorant" value keyword
        std::int32_t level = 0;
    };
    struct Tray {
        CXString name;                          // "tray-name" value keyword
        CXString displayName;                   // as viewkit names it
        CXString paperPath = CXString("normal");  // "tray-paper-path"
        std::int32_t level = 0;                 // "tray-level"
        CXString status;                        // "tray-status" value keyword
        CXString sizeKeyword = CXString("unspecified");
        CXString sizeDisplay;                   // the page size's display text
        bool colourSupported = false;
        CXString colourKeyword;
        CXString colourDisplay;
        CXString typeKeyword = CXString("unspecified");
        std::int32_t typeValue = 0;
        CXString typeProductString;
        CXString typeDisplay;
    };
    // "tkdv-device-connection" is "device-connection-connected-with-data".
    bool connectedWithData = false;
    // It is "device-connection-disconnected": the device's status source
    // failed, and what the model holds of the device is its last answer.
    bool disconnected = false;
    std::optional<CXString> location;
    std::vector<Alert> alerts;
    std::vector<Colorant> colorants;
    std::vector<Tray> trays;
};

class StatusDlg : public TabBase {
public:
    // The page's file: the tab's file prefix followed by this.
    static constexpr const char* kPageFileSuffix = "HTMSt.htm";
    // The templates' resource ids.
    static constexpr int kTemplateLeftToRight = 573;
    static constexpr int kTemplateRightToLeft = 5110;
    // Placed alerts at most; records of supplies.
    static constexpr int kMaxAlerts = 10;
    // The text of a device that cannot be reached, as the activity window's.
    static constexpr std::uint32_t kDisconnectedText = 1170;
    static constexpr int kSupplyRecords = 20;
    // Tray image sets hold the names of trays 1 to 10.
    static constexpr int kTrayImageSets = 10;

    // The services and strings are the tracker's and outlive the page; they
    // may be null (no data model), and the page then shows no device data.
    // The device address is as the tracker formats it (IPv6 in brackets).
    StatusDlg(HWND tabControl, ProductData* product, const CXString& printerName, const CXString& runFolder,
              FeatureServices* services = nullptr, ProductStringLoader* strings = nullptr,
              const CXString& deviceAddress = CXString());
    ~StatusDlg() override;

    void Create() override;
    void Hide() override;
    void Show() override;
    CXString GetTitle() override { return m_title; }
    void Layout() override;
    void OnDeviceStatusChanged() override;
    void OnJobsChanged() override {}
    CXString GetHelpId() override { return CXString("db_status_device"); }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    std::uint32_t GetTitleTextId() const override { return 1263; }

    // ---- The page's own operations ----
    // Stores the value for the key as it goes into a script string literal
    // (see ScriptLiteralText); a new key is appended to the table.
    void SetPlaceholder(const CXString& key, const CXString& value);
    void SetDefaultPlaceholders();
    void BuildStatusPage();
    // The alerts' placeholders; false when every alert item was dropped.
    bool SetAlertPlaceholders();
    void CollectSupplies();
    // The colorant's record: one on a monochrome product (the last told),
    // one a colorant in cyan, magenta, yellow, black order on a colour
    // product; no record is left empty between those placed.
    void AddColorant(const CXString& colorant, std::int32_t level);
    // 0 to 9: the tray image set of the tray (tray numbers 1 to 10).
    int GetTrayImageSet(const CXString& trayName, const CXString& paperPath);
    void SetSupplyPlaceholders();
    CXString GetDeviceMimicImage();
    CXString GetAlertImage(const CXString& severity) const;
    // Writes the page file; false when there is no template or the file
    // cannot be written (the previous file stays).
    bool WriteStatusPage();
    void ShowStatusPage();

    // A value as it stands inside a script's double-quoted string literal:
    // backslashes doubled, double quotes after a backslash, and the control
    // characters, U+2028, U+2029, "<", ">" and "&" as \u escapes, so that
    // neither the literal nor the script element can be left.
    static CXString ScriptLiteralText(const CXString& value);
    // The path of the device's own status page for the product (empty for
    // a product listed without one); none for a product not listed.
    static std::optional<CXString> DevicePagePath(const CXString& productId);
    // A file's path as a file:// address: each of its folders and its name
    // percent-encoded as a part of an address.
    static CXString FileAddress(const CXString& path);
    // The text id of a media colour value; 0 for a value not in the table.
    static std::uint32_t MediaColourTextId(const CXString& colour);

    // ---- The model tests and the state read ----
    // Where the device data come from (the data model unless replaced).
    void SetDeviceDataSource(std::function<StatusDeviceData()> source) { m_readDevice = std::move(source); }
    const std::vector<AlertEntry>& GetAlerts() const { return m_alerts; }
    const std::vector<std::pair<CXString, CXString>>& GetPlaceholders() const { return m_placeholders; }
    // The placeholder's value as placed; empty when it was never set.
    CXString GetPlaceholder(const char* key) const;
    const std::vector<SupplyRecord>& GetSupplies() const { return m_supplies; }
    int GetSupplyCount() const { return m_supplyCount; }
    CXString GetPageFile() const { return m_tempPrefix + CXString(kPageFileSuffix); }
    bool IsDevicePageMode() const { return m_bDevicePageMode; }
    bool IsRightToLeft() const { return m_bRightToLeft; }
    bool IsBuilt() const { return m_bBuilt; }
    const WebControl& GetBrowser() const { return m_browser; }
    // The support and device web page buttons and the troubleshooting button.
    SupportLinks& GetSupportLinks() { return *m_supportLinks; }
    // The image prefix: the program folder's address.
    const CXString& GetImagePrefix() const { return m_imagePrefix; }

protected:
    std::string DescribeStateMembers() const override;

private:
    StatusDeviceData ReadDeviceData();
    void PlaceAlerts(const std::vector<AlertEntry>& alerts);
    void PlaceReadyAlert();
    // The one alert of a device that cannot be reached, in place of the
    // alerts it gave before.
    void PlaceDisconnectedAlert();
    CXString AlertLink(const CXString& uri) const;
    CXString LoadTemplate() const;
    void CollectTray(const StatusDeviceData::Tray& tray, int& imageSet);

    std::vector<AlertEntry> m_alerts;
    FeatureServices* m_pFeatureServices;
    WebControl m_browser;
    bool m_bDevicePageMode = false;
    bool m_bTroubleshootingButton = false;
    CXString m_deviceAddress;
    CXString m_imagePrefix;
    // The support and device web page buttons (made when the product has them).
    std::unique_ptr<SupportLinks> m_supportLinks;
    CXString m_helpFolder;
    bool m_bRightToLeft = false;
    bool m_bBuilt = false;
    std::vector<std::pair<CXString, CXString>> m_placeholders;
    ProductStringLoader* m_pProductStrings;
    int m_supplyCount = 0;
    int m_trayImageSet = 0;
    std::vector<SupplyRecord> m_supplies;
    // Counts of the last collection.
    int m_colorantItems = 0;
    int m_trayItems = 0;
    int m_traysShown = 0;
    bool m_bShowing = false;
    std::function<StatusDeviceData()> m_readDevice;
    // The device data of the current build.
    StatusDeviceData m_device;
};
