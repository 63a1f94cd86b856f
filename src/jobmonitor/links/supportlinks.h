// The status page's ways to the web: the support button (5106), which asks
// the device for its support link and opens the maker's support page for
// this very device, the device web page button (5107), which opens the
// device's own page, and the address of the page's troubleshooting button.
// The status page owns one and calls it from its creation, layout, hiding,
// commands and state.
//
// A support click asks the device on the user-interface thread (10 s at
// most); when the device names a link, one worker thread follows it (120 s
// at most) behind a progress dialog on the message clock, and whichever of
// the two ends first opens a page, the other nothing. Without a link, or
// when the device does not answer, a fallback address on the support host
// opens at once. The support host is the machine setting "SupportHost" of
// "Software\Tavik\Printwatch" ("support.tavik.example" when unset).
//
// Only http and https addresses ever reach the shell; texts from the user
// and the device go into the support addresses percent-encoded. Workers are
// joined when the object goes: their downloads are stopped first.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "jobmonitor/links/supportlinkprogress.h"
#include "jobmonitor/links/supportlinkrequest.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"
#include "viewkit/uibuttoncontrol.h"
#include "win/geometrytypes.h"
#include "win/manualresetevent.h"
#include "win/windows.h"

class FeatureServices;
class ProductData;
class UIToolTips;

// The troubleshooting button of the status page as the placeholders
// TROUBLESHOOTINGBTN, TROUBLESHOOTINGBTNTEXT and TROUBLESHOOTINGBTNURL take
// it: considered (the product may have one at all), on, its text and
// address. Off, it is "false", "false" and an empty address.
struct TroubleshootingButton {
    bool considered = false;
    bool on = false;
    CXString text;
    CXString url;
};

class SupportLinks {
public:
    static constexpr int kSupportButton = 5106;
    static constexpr int kWebPageButton = 5107;
    static constexpr int kSupportIcon = 588;
    static constexpr int kWebPageIcon = 589;
    static constexpr std::uint32_t kSupportText = 4611;
    static constexpr std::uint32_t kWebPageText = 4612;
    static constexpr const char* kSettingsKey = "Software\\Tavik\\Printwatch";
    static constexpr const char* kSupportHostValue = "SupportHost";
    static constexpr const char* kDefaultSupportHost = "support.tavik.example";
    // The device's serial number: prtGeneralSerialNumber.1 of the Printer MIB.
    static constexpr const char* kSerialNumberOid = "1.3.6.1.2.1.43.5.1.1.17.1";
    static constexpr DWORD kQueryTimeoutMilliseconds = 10000;
    static constexpr DWORD kLinkTimeoutMilliseconds = 120000;

    // Nothing is owned; the product and the model (either may be null)
    // outlive this object. The address is the device's, as the tracker
    // gives it to the pages.
    SupportLinks(HWND tabControl, const ProductData* product, FeatureServices* services, const CXString& deviceAddress);
    ~SupportLinks();
    SupportLinks(const SupportLinks&) = delete;
    SupportLinks& operator=(const SupportLinks&) = delete;

    // Whether a product has the two buttons: the obelisk family (except the
    // models of ProductIdLists::kStatusLinkButtonsExcluded), the ludgate
    // family, and the models of ProductIdLists::kStatusLinkButtons.
    static bool HasButtons(std::int32_t controllerFamily, const CXString& productId);

    // Makes the buttons when the product has them (the page's creation).
    void CreateButtons();
    // Places the buttons over the lower right of the page's client area and
    // shows them.
    void Layout(const RECT& client);
    void Hide();
    // WM_COMMAND of the buttons; false for any other command.
    bool HandleCommand(WPARAM wParam);
    // The page's state member: `,"buttons":[...]`, each button with its id,
    // text id, icon, place, enabled and shown, the addresses its clicks
    // opened, and the support button's running progress dialog (or null).
    std::string DescribeButtons() const;

    // The troubleshooting button, worked out once, at the first call (the
    // page's construction): one SNMP get and up to two HTTP requests.
    const TroubleshootingButton& GetTroubleshootingButton();

    // ---- The steps, for the page and the tests ----
    // The support-link query to the device; true when it answered with a
    // non-empty page.
    bool QuerySupportLink(ByteBuffer& answer);
    // Reads the device's answer: false when it holds no
    // "<GetPrinterElementsResponse" document; else the device's link (may
    // be empty) and the fallback address with the answer's model.
    bool ParseSupportLinkAnswer(const ByteBuffer& answer, CXString& link, CXString& fallback) const;
    // The fallback when the device gave no answer: the product's model name.
    CXString FailureFallback() const;
    // Starts the worker on the link and opens the progress dialog.
    void OpenSupportLinkWithProgress(const CXString& link, const CXString& fallback);
    CXString BuildTroubleshootingUrl();
    // The device's serial number; empty when it does not answer.
    CXString GetSerialNumber();
    // The collection tag of the device's redirect page, when the page also
    // holds the serial number; empty otherwise.
    CXString GetCollectionTag(const CXString& serialNumber);
    // The answer's "printer-make-and-model" without "Tavik "; of a name of
    // exactly two words, the second without capital letters.
    static CXString GetModelFromAttributes(const ByteBuffer& answer);
    static CXString GetLanguageCode();
    static CXString SupportHost();

    const UIButtonControl* GetButton(int id) const;
    // The tool tips of the buttons whose texts were cut; null when both fit.
    const UIToolTips* GetToolTips() const { return m_toolTips.get(); }
    // The progress dialog of the last click with one; null before.
    const SupportLinkProgress* GetProgress() const { return m_progress.get(); }
    SupportLinkProgress* GetProgress() { return m_progress.get(); }
    std::vector<CXString> GetOpened() const { return m_opener->GetOpened(); }
    // The workers still running; waits until none is (false when one still
    // runs after the time, which each worker is given in full).
    int GetRunningWorkers() const;
    bool WaitForWorkers(DWORD timeoutMilliseconds) const;

private:
    void OnSupportButton();
    void OnWebPageButton();
    void OnProgressEnded();
    void JoinFinishedWorkers();
    CXString ModelString(const char* keyword) const;
    CXString ModelOption(const char* keyword) const;
    bool ModelSupports(const char* keyword) const;
    TroubleshootingButton WorkOutTroubleshootingButton();
    // A button made with its text cut to its width, the whole text then its
    // tool tip.
    std::unique_ptr<UIButtonControl> MakeButton(int id, std::uint32_t textId, int icon);

    HWND m_tabControl;
    const ProductData* m_product;
    FeatureServices* m_services;
    CXString m_deviceAddress;
    // Never set while the page lives (the downloads end by their time-outs);
    // set when it goes, so that the workers can be joined at once.
    std::shared_ptr<ManualResetEvent> m_stopEvent;
    std::shared_ptr<SupportLinkOpener> m_opener;
    std::unique_ptr<UIButtonControl> m_supportButton;
    std::unique_ptr<UIButtonControl> m_webPageButton;
    std::unique_ptr<UIToolTips> m_toolTips;
    // What the device web page button opened.
    SupportLinkOpener m_webPageOpener;
    std::shared_ptr<SupportLinkRequest> m_request;
    std::unique_ptr<SupportLinkProgress> m_progress;
    std::vector<std::pair<std::thread, std::shared_ptr<SupportLinkRequest>>> m_workers;
    bool m_bTroubleshootingWorkedOut = false;
    TroubleshootingButton m_troubleshooting;
};
