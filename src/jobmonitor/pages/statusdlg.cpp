/*
 * Shows the device's status in the embedded browser, either as the device's own web page or as a
 * page built here from a template. The constructor picks the mode. For a built page, a status
 * change reads the device, fills the placeholder table, replaces the template's markers with its
 * values, writes the result to a file and then navigates to that file. Values enter the table
 * through SetPlaceholder, which escapes them for the page's script. The first Show runs this path
 * if no status change has done so yet.
 */
#include "jobmonitor/pages/statusdlg.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "deviceinterface/controllerfamilies.h"
#include "deviceinterface/moduleresource.h"
#include "deviceinterface/productidlists.h"
#include "jobmonitor/links/supportlinks.h"
#include "toolbelt/encodeuri.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/jsontext.h"
#include "toolbelt/modulepath.h"
#include "toolbelt/productdata.h"
#include "toolbelt/textresourceloader.h"
#include "toolbelt/trace.h"
#include "win/atomicfile.h"
#include "win/headlessuser.h"

// The templates' resources (built from jobmonitor/resources/statuspage*.htm).
void StatusPageTemplate573();
void StatusPageTemplate5110();

namespace {

// The tracker's client area the page lays out in (the window's least size)
// and the bottom of its tab items.
constexpr int kStatusClientWidth = 470;
constexpr int kStatusClientHeight = 330;
// Layout starts the browser 3 below this, at 27, and ends it 3 above the client height, at 327.
constexpr int kStatusTabItemBottom = 24;

// Wraps a short name into the marker that stands in the template. SetPlaceholder expects the
// wrapped key, while GetPlaceholder takes the short name and wraps it itself; mixing the two finds
// nothing.
CXString StatusKey(const char* name)
{
    return CXString("<<TVK_") + CXString(name) + CXString(">>");
}

}  // namespace

// The support links are made in the initializer list because SetDefaultPlaceholders, called in the
// body, reads their troubleshooting button.
StatusDlg::StatusDlg(HWND tabControl, ProductData* product, const CXString& printerName, const CXString& runFolder,
                     FeatureServices* services, ProductStringLoader* strings, const CXString& deviceAddress)
    : TabBase(tabControl, product, printerName, runFolder), m_pFeatureServices(services),
      m_deviceAddress(deviceAddress),
      m_supportLinks(std::make_unique<SupportLinks>(tabControl, product, services, deviceAddress)),
      m_pProductStrings(strings), m_supplies(kSupplyRecords)
{
    // Gives these keys a value from the start, so their markers are replaced in the page even when
    // no later step fills them.
    SetDefaultPlaceholders();
    // The program's images lie in its folder, beside the program.
    m_imagePrefix = FileAddress(TavikUtilities::getModulePath(nullptr));
    if (m_product != nullptr) {
        using namespace ControllerFamilies;
        // Three things must hold for the device's own page: one of three controller families, a
        // blank "TKDS_SUPPORT" and a product id with a known page path. If one fails, or there is
        // no product, the page is built here.
        const auto family = static_cast<DataModelIds::tagValueEnum>(m_product->GetControllerFamily(false));
        CXString support = m_product->GetInfo(CXString("TKDS_SUPPORT"));
        // Only a product whose device has a status page of its own shows
        // it; for any other the page is the program's, from the device's
        // data, never an empty browser.
        m_bDevicePageMode = (family == kHalcyon || family == kObelisk || family == kLudgate) &&
                            support.Trim().IsEmpty() &&
                            DevicePagePath(m_product->GetPrinterProductUniqueId()).has_value();
    }
    // The function keeps a pointer to this object, so it must not be called after the object is
    // gone.
    m_readDevice = [this]() { return ReadDeviceData(); };
}

StatusDlg::~StatusDlg() = default;

// Splits at the slashes and encodes the parts between them, since encoding the whole path would
// turn the slashes into escapes too. For /tmp/a#b the first part is empty, then come tmp and
// a%23b, each after its own slash.
CXString StatusDlg::FileAddress(const CXString& path)
{
    // Each folder and the name encoded as a part of an address, so that no
    // "#" or "?" of a name ends the path.
    CXString address("file://");
    const std::u16string& text = path.Str();
    std::size_t start = 0;
    for (std::size_t slash = text.find(u'/'); ; slash = text.find(u'/', start)) {
        // For the last part slash is npos; the length is then far too large, and substr cuts it to
        // the rest of the text. A path without a slash takes this way at once.
        address += TavikUtilities::EncodeURIComponent(CXString(text.substr(start, slash - start)));
        if (slash == std::u16string::npos) {
            break;
        }
        address += u'/';
        start = slash + 1;
    }
    return address;
}

void StatusDlg::Create()
{
    m_title = TextResourceLoader::LoadStringW(GetTitleTextId());
    // Kept for LoadTemplate, which chooses the template by reading direction, so it has to be
    // known before the first build.
    m_bRightToLeft = TextResourceLoader::IsRightToLeftLanguage();
    m_supportLinks->CreateButtons();
    m_browser.StartBrowser(m_tabControl, RECT{});
    // Keeps the empty browser out of sight until Show.
    m_browser.HideWindow();
    if (m_product != nullptr) {
        m_product->GetPath(9, m_helpFolder);
    }
    Layout();
}

void StatusDlg::Hide()
{
    m_bShowing = false;
    m_browser.HideWindow();
    m_supportLinks->Hide();
}

void StatusDlg::Show()
{
    m_bShowing = true;
    Layout();
    // The flag is set by ShowStatusPage, so a status change that came before the first show has
    // already done the work. Later shows reuse the page as it stands.
    if (!m_bBuilt) {
        OnDeviceStatusChanged();
    }
    m_browser.ShowWindow();
}

void StatusDlg::Layout()
{
    const RECT area{0, kStatusTabItemBottom + 3, kStatusClientWidth, kStatusClientHeight - 3};
    m_browser.ResizeWebControl(area);
    // The buttons stand over the browser's lower right.
    m_supportLinks->Layout(RECT{0, 0, kStatusClientWidth, kStatusClientHeight});
}

// The order matters: the file has to be written before the browser is sent to it. In device page
// mode the first step returns at once and only the navigation remains.
void StatusDlg::OnDeviceStatusChanged()
{
    BuildStatusPage();
    Layout();
    ShowStatusPage();
}

// A command that the support links handle ends here; the base class sees the rest.
LRESULT StatusDlg::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && m_supportLinks->HandleCommand(wParam)) {
        return 0;
    }
    return TabBase::HandleMessage(message, wParam, lParam);
}

// Keeps one entry per key: an existing key gets the new value in its old place, a new one is added
// at the end. The value is held in escaped form, so pass raw text; text escaped beforehand would
// have its backslashes doubled.
void StatusDlg::SetPlaceholder(const CXString& key, const CXString& value)
{
    const CXString placed = ScriptLiteralText(value);
    for (auto& [existing, held] : m_placeholders) {
        if (existing == key) {
            held = placed;
            return;
        }
    }
    m_placeholders.emplace_back(key, placed);
}

CXString StatusDlg::ScriptLiteralText(const CXString& value)
{
    static const char16_t kHex[] = u"0123456789abcdef";
    std::u16string text;
    for (const char16_t c : value.Str()) {
        if (c == u'\\') {
            text += u"\\\\";
        } else if (c == u'"') {
            text += u"\\\"";
        } else if (c < 0x20 || c == 0x7F || c == 0x2028 || c == 0x2029 || c == u'<' || c == u'>' || c == u'&') {
            text += u"\\u";
            // Takes the four hex digits from the highest down. For the less-than sign, 0x3C, the
            // shifts 12, 8, 4 and 0 give 0, 0, 3 and c.
            for (int shift = 12; shift >= 0; shift -= 4) {
                text += kHex[(c >> shift) & 0x0F];
            }
        } else {
            text += c;
        }
    }
    return CXString(text);
}

// Returns the escaped form as held, not the raw text once passed in. An unknown key gives empty
// text, just like a key whose value is empty.
CXString StatusDlg::GetPlaceholder(const char* key) const
{
    const CXString wanted = StatusKey(key);
    for (const auto& [existing, value] : m_placeholders) {
        if (existing == wanted) {
            return value;
        }
    }
    return CXString();
}

void StatusDlg::SetDefaultPlaceholders()
{
    for (const char* empty : {"HEADERDEVICENAME", "HEADERDEVICEIPORDNS", "HEADERDEVICELOCATION", "HEADERTONERINK",
                              "HEADERPAPERSUPPLY"}) {
        SetPlaceholder(StatusKey(empty), CXString());
    }
    SetPlaceholder(StatusKey("HEADERTONERPOPUPTONERLEVEL"), TextResourceLoader::LoadStringW(2868));
    SetPlaceholder(StatusKey("HEADERPAPERTRAYPOPUPTRAYSTATUS"), TextResourceLoader::LoadStringW(3633));
    SetPlaceholder(StatusKey("HEADERMACHINESTATUS"), TextResourceLoader::LoadStringW(2054));
    for (const char* empty : {"DEVICENAME", "DEVICEIPORDNS", "DEVICELOCATION", "DEVICEMIMIC",
                              "MACHINESTATUSBAR_GIF_RESOURCE"}) {
        SetPlaceholder(StatusKey(empty), CXString());
    }
    // The troubleshooting button, as the support links work it out.
    const TroubleshootingButton& troubleshooting = m_supportLinks->GetTroubleshootingButton();
    // When the button is off, its text value is the word false and its address is empty, so the
    // three values have to be set together from the same state.
    m_bTroubleshootingButton = troubleshooting.on;
    SetPlaceholder(StatusKey("TROUBLESHOOTINGBTN"), CXString(troubleshooting.on ? "true" : "false"));
    SetPlaceholder(StatusKey("TROUBLESHOOTINGBTNTEXT"), troubleshooting.on ? troubleshooting.text : CXString("false"));
    SetPlaceholder(StatusKey("TROUBLESHOOTINGBTNURL"), troubleshooting.on ? troubleshooting.url : CXString());
    SetPlaceholder(StatusKey("TROUBLESHOOTINGBTN_PRESSED_GIF_RESOURCE"), CXString());
    SetPlaceholder(StatusKey("TROUBLESHOOTINGBTN_RELEASED_GIF_RESOURCE"), CXString());
    // Counts are held as text like the other values; zero stands until a build sets them.
    for (const char* count : {"TONERCOUNT", "PAPERTRAYCOUNT", "ALERTCOUNT"}) {
        SetPlaceholder(StatusKey(count), CXString("0"));
    }
}

void StatusDlg::BuildStatusPage()
{
    // The device's own page needs no file, and without a tab control there is no page to fill.
    if (m_bDevicePageMode || m_tabControl == nullptr) {
        return;
    }
    // An empty function gives default data, so the build goes on instead of throwing on the call.
    m_device = m_readDevice ? m_readDevice() : StatusDeviceData();
    SetPlaceholder(StatusKey("DEVICENAME"), m_printerName);
    SetPlaceholder(StatusKey("DEVICEIPORDNS"), m_deviceAddress);
    // Written even when the device reports no location, so that one from an earlier build does not
    // stay on the page.
    SetPlaceholder(StatusKey("DEVICELOCATION"), m_device.location.value_or(CXString()));
    // A device that cannot be reached shows so, not the state it was in
    // when it last answered. A page whose alerts were all dropped is built
    // as one without alerts, never left as the bare template.
    if (m_device.disconnected) {
        PlaceDisconnectedAlert();
    } else if (!SetAlertPlaceholders()) {
        PlaceReadyAlert();
    }
    WriteStatusPage();
}

CXString StatusDlg::LoadTemplate() const
{
    const std::string name =
        "HTML/" + std::to_string(m_bRightToLeft ? kTemplateRightToLeft : kTemplateLeftToRight);
    // Keeps both resources in the program's link.
    StatusPageTemplate573();
    StatusPageTemplate5110();
    const std::uint8_t* bytes = nullptr;
    std::size_t size = 0;
    // A missing resource and an empty one end alike, in empty text, which WriteStatusPage takes as
    // the sign to stop.
    if (!ModuleResource::Find(name.c_str(), bytes, size) || size == 0) {
        return CXString();
    }
    return CXString::FromUtf8(std::string_view(reinterpret_cast<const char*>(bytes), size));
}

// Returns false when the template is missing or the file cannot be placed. The template is checked
// first, so without one the file of an earlier build stays untouched.
bool StatusDlg::WriteStatusPage()
{
    const CXString page = LoadTemplate();
    if (page.IsEmpty()) {
        TavikTrace::Write(CXString("printwatch: the status page's template is missing"));
        return false;
    }
    // Supplies have to be collected and put into the table before the loop below, which reads the
    // table once.
    CollectSupplies();
    SetSupplyPlaceholders();
    std::u16string text = page.Str();
    // One pass over the text for each key. The pieces between markers are copied, the value goes
    // in for each marker, and the tail follows at the end. The search goes on behind the marker
    // just found, so it needs a key that is not empty; StatusKey never makes an empty one. A
    // marker whose key is not in the table stays in the page as it is.
    for (const auto& [key, value] : m_placeholders) {
        const std::u16string& from = key.Str();
        const std::u16string& to = value.Str();
        std::u16string replaced;
        std::size_t at = 0;
        for (std::size_t found = text.find(from); found != std::u16string::npos; found = text.find(from, at)) {
            replaced.append(text, at, found - at);
            replaced += to;
            at = found + from.size();
        }
        replaced.append(text, at, std::u16string::npos);
        text.swap(replaced);
    }
    const std::string file = GetPageFile().ToUtf8();
    std::error_code ignored;
    // The error is not looked at here, because a folder that could not be made shows up as a
    // failed write just below, which is traced.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ignored);
    const std::string bytes = CXString(text).ToUtf8();
    // Written beside and renamed into place: a browser reading the page
    // sees the old one or the new one, and only the user may read it.
    if (PlaceFileAtomically(file, bytes.data(), bytes.size(), 0600, true, false) == -1) {
        TavikTrace::Write(CXString("printwatch: the status page was not written: ") +
                          CXString::FromUtf8(std::strerror(errno)));
        return false;
    }
    TavikTrace::Write(CXString("printwatch: the status page was written: ") + GetPlaceholder("ALERTCOUNT") +
                      CXString(" alerts, ") + GetPlaceholder("TONERCOUNT") + CXString(" colorants, ") +
                      GetPlaceholder("PAPERTRAYCOUNT") + CXString(" trays"));
    return true;
}

// Tells two cases apart that are easy to mix up: an empty path means the device's page is its root
// address, while nullopt means that the product has no page of its own. The constructor tests for
// the second with has_value, so an empty path still selects device page mode. The first list that
// holds the id decides.
std::optional<CXString> StatusDlg::DevicePagePath(const CXString& productId)
{
    static const std::pair<const char*, const char*> kPaths[] = {
        {ProductIdLists::kStatusPageAlertsDhtml, "/status/alerts.dhtml"},
        {ProductIdLists::kStatusPageGeneralPhp, "/status/general.php"},
        {ProductIdLists::kStatusPageStatusAlertsDhtml, "/status/statusAlerts.dhtml"},
        {ProductIdLists::kStatusPageNoPath, ""},
        {ProductIdLists::kStatusPageGeneralStatusHtml, "/status/GeneralStatus.html"},
    };
    for (const auto& [list, path] : kPaths) {
        if (ProductIdLists::Contains(list, productId)) {
            return CXString(path);
        }
    }
    return std::nullopt;
}

void StatusDlg::ShowStatusPage()
{
    // Set in both modes, before navigating, so that Show does not start the whole path again.
    m_bBuilt = true;
    CXString address;
    if (m_bDevicePageMode) {
        const std::optional<CXString> path =
            m_product != nullptr ? DevicePagePath(m_product->GetPrinterProductUniqueId()) : std::nullopt;
        // Without a path the address stays empty, and the browser is handed that empty text.
        if (path) {
            address = CXString("http://") + m_deviceAddress + *path;
        }
    } else {
        address = FileAddress(GetPageFile());
    }
    m_browser.Navigate2Site(address.Str(), false);
}

std::string StatusDlg::DescribeStateMembers() const
{
    const std::vector<std::u16string>& navigations = m_browser.GetNavigations();
    std::string json = ",\"file\":" + JsonString(GetPageFile());
    // Reports the latest navigation; the test for none is needed because back() on an empty vector
    // is undefined.
    json += ",\"navigated\":" + JsonString(navigations.empty() ? CXString() : CXString(navigations.back()));
    json += ",\"placeholders\":{";
    bool first = true;
    for (const auto& [key, value] : m_placeholders) {
        // Keys appear with their marker signs and values in their script-escaped form, just as the
        // page receives them.
        json += (first ? "" : ",") + JsonString(key) + ":" + JsonString(value);
        first = false;
    }
    return json + "}" + m_supportLinks->DescribeButtons();
}
