#include "jobmonitor/links/supportlinks.h"

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "deviceinterface/controllerfamilies.h"
#include "deviceinterface/productidlists.h"
#include "netkit/csnmptransaction.h"
#include "netkit/simpleoid.h"
#include "netkit/xhttp.h"
#include "toolbelt/encodeuri.h"
#include "toolbelt/jsontext.h"
#include "toolbelt/miscroutines.h"
#include "toolbelt/productdata.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/textresourceloader.h"
#include "toolbelt/trace.h"
#include "toolbelt/user.h"
#include "viewkit/uitooltips.h"
#include "xml/microsoftxmlparser.h"

namespace {

// The callers' mode of reading a setting: its value, or its default.
constexpr auto kSupportReadMode = static_cast<DataModelIds::UnsupportedFeatureAssertEnum>(4);
const char* const kSupportResponseRoot = "<GetPrinterElementsResponse";

// The text of the first element of that name anywhere in a device answer
// that holds the response document; empty when there is none or the answer
// is no document.
bool SupportAnswerElement(const ByteBuffer& answer, const char* element, CXString& text)
{
    if (answer.getAsStringValueFromAnsiBuffer().Find(CXString(kSupportResponseRoot)) < 0) {
        return false;
    }
    try {
        MicrosoftXmlParser parser("Don't know", false);
        parser.RefuseDocumentType();
        parser.parse(answer.GetData(), answer.GetSize());
        const XmlDomNode root = parser.getDocument().GetDocumentElement();
        const XmlDomNode found = root.GetNodeName() == CXString(element)
                                     ? root
                                     : root.FindNamedChildElementNodeRecursive(CXString(element));
        text = found.IsValid() ? found.GetTextValue() : CXString();
        text.Trim();
        return true;
    } catch (...) {
        TavikTrace::Write(CXString("printwatch: the device's support answer is no document"));
        return false;
    }
}

// The words of a text, split at blanks.
std::vector<CXString> SupportWords(const CXString& text)
{
    std::vector<CXString> words;
    CXString word;
    for (const char16_t c : text.Str()) {
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') {
            if (!word.IsEmpty()) {
                words.push_back(word);
                word.Empty();
            }
        } else {
            word += c;
        }
    }
    if (!word.IsEmpty()) {
        words.push_back(word);
    }
    return words;
}

// "KEY=" and the value encoded for a query, with its ampersand; nothing for
// an empty value.
CXString SupportQueryPart(const char* key, const CXString& value)
{
    return value.IsEmpty() ? CXString() : CXString(key) + TavikUtilities::EncodeURIComponent(value) + "&";
}

CXString SupportLocationPart(const CXString& language)
{
    return language.IsEmpty() ? CXString() : CXString("loc=") + TavikUtilities::EncodeURIComponent(language);
}

}  // namespace

SupportLinks::SupportLinks(HWND tabControl, const ProductData* product, FeatureServices* services,
                           const CXString& deviceAddress)
    : m_tabControl(tabControl), m_product(product), m_services(services), m_deviceAddress(deviceAddress),
      m_stopEvent(std::make_shared<ManualResetEvent>()), m_opener(std::make_shared<SupportLinkOpener>())
{
}

SupportLinks::~SupportLinks()
{
    // A download still running ends now, so that its thread is joined
    // without waiting for its time-out.
    m_stopEvent->Set();
    for (auto& [thread, request] : m_workers) {
        if (thread.joinable()) {
            thread.join();
        }
    }
    m_progress.reset();
}

bool SupportLinks::HasButtons(std::int32_t controllerFamily, const CXString& productId)
{
    const auto family = static_cast<DataModelIds::tagValueEnum>(controllerFamily);
    if (family == ControllerFamilies::kObelisk) {
        return !ProductIdLists::Contains(ProductIdLists::kStatusLinkButtonsExcluded, productId);
    }
    return family == ControllerFamilies::kLudgate ||
           ProductIdLists::Contains(ProductIdLists::kStatusLinkButtons, productId);
}

void SupportLinks::CreateButtons()
{
    if (m_product == nullptr || m_supportButton != nullptr ||
        !HasButtons(m_product->GetControllerFamily(false), m_product->GetPrinterProductUniqueId())) {
        return;
    }
    m_supportButton = MakeButton(kSupportButton, kSupportText, kSupportIcon);
    m_webPageButton = MakeButton(kWebPageButton, kWebPageText, kWebPageIcon);
}

std::unique_ptr<UIButtonControl> SupportLinks::MakeButton(int id, std::uint32_t textId, int icon)
{
    // Made where the page starts them; Layout moves them.
    const POINT start{12, 0};
    const SIZE size{200, 25};
    CXString text = TextResourceLoader::LoadStringW(textId);
    ToolTipToolInfo tip;
    const bool cut = MiscRoutines::FormatStringToFitControlSize(m_tabControl, id, size.cx, text, &tip);
    auto button = std::make_unique<UIButtonControl>(m_tabControl, id, text.Str(), icon, start, size);
    if (cut) {
        if (m_toolTips == nullptr) {
            m_toolTips = std::make_unique<UIToolTips>(m_tabControl);
        }
        m_toolTips->AddTool(id, tip.text.Str());
        button->SetToolTip(tip.text.Str());
    }
    return button;
}

void SupportLinks::Layout(const RECT& client)
{
    const LONG bottom = client.bottom - 3;
    const SIZE size{150, 25};
    if (m_supportButton != nullptr) {
        m_supportButton->Move(POINT{client.right - 350, bottom - 50}, size);
        m_supportButton->Show(true);
    }
    if (m_webPageButton != nullptr) {
        m_webPageButton->Move(POINT{client.right - 190, bottom - 50}, size);
        m_webPageButton->Show(true);
    }
}

void SupportLinks::Hide()
{
    for (UIButtonControl* button : {m_supportButton.get(), m_webPageButton.get()}) {
        if (button != nullptr) {
            button->Show(false);
        }
    }
}

bool SupportLinks::HandleCommand(WPARAM wParam)
{
    switch (wParam & 0xFFFF) {
    case kSupportButton:
        OnSupportButton();
        return true;
    case kWebPageButton:
        OnWebPageButton();
        return true;
    default:
        return false;
    }
}

const UIButtonControl* SupportLinks::GetButton(int id) const
{
    if (id == kSupportButton) {
        return m_supportButton.get();
    }
    return id == kWebPageButton ? m_webPageButton.get() : nullptr;
}

void SupportLinks::OnWebPageButton()
{
    if (m_webPageButton == nullptr) {
        return;
    }
    const CXString address = ModelString("web-link-system");
    CXString blank = address;
    if (!blank.Trim().IsEmpty()) {
        m_webPageOpener.Open(address);
    }
}

void SupportLinks::OnSupportButton()
{
    // One click's work at a time: the button stays disabled until it is done.
    if (m_supportButton == nullptr || !m_supportButton->IsEnabled()) {
        return;
    }
    m_supportButton->Enable(false);
    ByteBuffer answer;
    CXString link;
    CXString fallback;
    if (QuerySupportLink(answer) && ParseSupportLinkAnswer(answer, link, fallback)) {
        if (IsSupportWebAddress(link)) {
            OpenSupportLinkWithProgress(link, fallback);
            return;
        }
        m_opener->Open(fallback);
    } else {
        m_opener->Open(FailureFallback());
    }
    m_supportButton->Enable(true);
}

bool SupportLinks::QuerySupportLink(ByteBuffer& answer)
{
    answer.Clear();
    try {
        CXString language = GetLanguageCode();
        CXString format("application/octet-stream");
        CXString user = User::GetCurrentUserName();
        CXString domain = User(CXString("PrinterDriver")).GetCurrentUsersDomain();
        XHttp::UnderscoreEncodeStringForUseAsUrlParameter(language);
        XHttp::UnderscoreEncodeStringForUseAsUrlParameter(format);
        XHttp::UnderscoreEncodeStringForUseAsUrlParameter(user);
        XHttp::UnderscoreEncodeStringForUseAsUrlParameter(domain);
        domain = TavikUtilities::EncodeURI(domain);
        const CXString path = CXString("get-printer-attributes?attributes-charset=utf-8&attributes-natural-language=") +
                              language + "&document-format=" + format + "&job-originating-user-name=" + user +
                              "&job-originating-user-domain=" + domain + "&requested-attributes=web-link-support";
        XHttp http(m_stopEvent.get(), kQueryTimeoutMilliseconds, nullptr);
        return http.DownloadHttpContent(m_deviceAddress, path, answer, false, nullptr, nullptr) == XHttp::kSucceeded &&
               answer.GetSize() > 0;
    } catch (...) {
        answer.Clear();
        return false;
    }
}

bool SupportLinks::ParseSupportLinkAnswer(const ByteBuffer& answer, CXString& link, CXString& fallback) const
{
    link.Empty();
    fallback.Empty();
    CXString model;
    if (!SupportAnswerElement(answer, "printer-make-and-model", model)) {
        // No response document is no answer: the caller falls back as for
        // a device that did not answer.
        return false;
    }
    SupportAnswerElement(answer, "web-link-support", link);
    const std::vector<CXString> words = SupportWords(model);
    if (words.size() >= 4) {
        model = words[0] + " " + words[1] + " " + words[2];
    }
    fallback = CXString("http://") + SupportHost() + "/go/ma/go.asp?" + SupportQueryPart("Model=", model) +
               SupportLocationPart(GetLanguageCode());
    return true;
}

CXString SupportLinks::FailureFallback() const
{
    const CXString model = m_product != nullptr ? m_product->GetModelName() : CXString();
    return CXString("http://") + SupportHost() + "/go/ma/go.asp?" + SupportQueryPart("Model=", model) +
           SupportLocationPart(GetLanguageCode());
}

void SupportLinks::OpenSupportLinkWithProgress(const CXString& link, const CXString& fallback)
{
    JoinFinishedWorkers();
    auto request = std::make_shared<SupportLinkRequest>();
    request->link = link;
    request->language = GetLanguageCode();
    request->fallback = fallback;
    request->stopEvent = m_stopEvent;
    request->opener = m_opener;
    request->timeoutMilliseconds = kLinkTimeoutMilliseconds;
    m_request = request;
    m_workers.emplace_back(std::thread(SupportLinkThreadProc, request), request);
    m_progress = std::make_unique<SupportLinkProgress>(m_tabControl, request, [this] { OnProgressEnded(); });
}

void SupportLinks::OnProgressEnded()
{
    // Cancelled, or the bar ran out: unless the worker opened its page, the
    // fallback opens now and the worker, finishing later, opens nothing.
    if (m_request != nullptr && m_request->Claim()) {
        m_opener->Open(m_request->fallback);
    }
    if (m_supportButton != nullptr) {
        m_supportButton->Enable(true);
    }
}

void SupportLinks::JoinFinishedWorkers()
{
    std::erase_if(m_workers, [](auto& worker) {
        if (!worker.second->finished.IsSet()) {
            return false;
        }
        if (worker.first.joinable()) {
            worker.first.join();
        }
        return true;
    });
}

bool SupportLinks::WaitForWorkers(DWORD timeoutMilliseconds) const
{
    for (const auto& [thread, request] : m_workers) {
        if (!request->finished.Wait(timeoutMilliseconds)) {
            return false;
        }
    }
    return true;
}

int SupportLinks::GetRunningWorkers() const
{
    int running = 0;
    for (const auto& [thread, request] : m_workers) {
        running += request->finished.IsSet() ? 0 : 1;
    }
    return running;
}

CXString SupportLinks::GetLanguageCode()
{
    return TextResourceLoader::GetCurrentLanguage();
}

CXString SupportLinks::SupportHost()
{
    const RegistryKey settings(3, kSettingsKey, KEY_READ);
    CXString host = settings.GetStringValue(kSupportHostValue, CXString());
    host.Trim();
    // A host name, with a port at most: nothing that could end it or start
    // a path, a query or another address.
    for (const char16_t c : host.Str()) {
        const bool allowed = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                             c == u'-' || c == u'.' || c == u':' || c == u'[' || c == u']';
        if (!allowed) {
            TavikTrace::Write(CXString("printwatch: the support host setting is no host name; the default is used"));
            return CXString(kDefaultSupportHost);
        }
    }
    return host.IsEmpty() ? CXString(kDefaultSupportHost) : host;
}

CXString SupportLinks::GetSerialNumber()
{
    try {
        CSNMPTransaction snmp(m_stopEvent.get());
        SimpleOID record{CXString(kSerialNumberOid)};
        if (snmp.ExecuteOneOID(m_deviceAddress, &record) != 0) {
            CXString serial = record.GetText();
            return serial.Trim();
        }
    } catch (...) {
    }
    return CXString();
}

CXString SupportLinks::GetCollectionTag(const CXString& serialNumber)
{
    static const CXString kTag("CollTag=");
    if (serialNumber.IsEmpty()) {
        return CXString();
    }
    CXString page;
    try {
        XHttp http(m_stopEvent.get(), kQueryTimeoutMilliseconds, nullptr);
        ByteBuffer answer;
        if (http.DownloadHttpContent(m_deviceAddress, CXString("tavikRedirectURL.dhtml"), answer, false, nullptr,
                                     nullptr) != XHttp::kSucceeded) {
            return CXString();
        }
        page = answer.getAsStringValueFromAnsiBuffer();
    } catch (...) {
        return CXString();
    }
    if (page.Find(kTag) < 0 || page.Find(serialNumber) < 0) {
        return CXString();
    }
    int start = 0;
    while (start <= page.GetLength()) {
        int end = page.Find(u'&', start);
        if (end < 0) {
            end = page.GetLength();
        }
        CXString part = page.Mid(start, end - start);
        if (part.Find(kTag) >= 0) {
            part.Replace(kTag, CXString());
            return part.Trim();
        }
        start = end + 1;
    }
    return CXString();
}

CXString SupportLinks::GetModelFromAttributes(const ByteBuffer& answer)
{
    CXString model;
    if (!SupportAnswerElement(answer, "printer-make-and-model", model)) {
        return CXString();
    }
    model.Replace(CXString("Tavik "), CXString());
    model.Trim();
    std::vector<CXString> words = SupportWords(model);
    if (words.size() == 2) {
        words[1].Filter(CXString("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
        model = words[0] + " " + words[1];
        model.Trim();
    }
    return model;
}

CXString SupportLinks::BuildTroubleshootingUrl()
{
    const CXString serial = GetSerialNumber();
    CXString tag;
    CXString model;
    ByteBuffer answer;
    if (QuerySupportLink(answer)) {
        tag = GetCollectionTag(serial);
        model = GetModelFromAttributes(answer);
    }
    return CXString("http://") + SupportHost() + "/go/ma/go.asp?" + SupportQueryPart("SerNum=", serial) +
           SupportQueryPart("CollTag=", tag) + SupportQueryPart("Model=", model) +
           SupportLocationPart(GetLanguageCode());
}

const TroubleshootingButton& SupportLinks::GetTroubleshootingButton()
{
    if (!m_bTroubleshootingWorkedOut) {
        m_troubleshooting = WorkOutTroubleshootingButton();
        m_bTroubleshootingWorkedOut = true;
    }
    return m_troubleshooting;
}

TroubleshootingButton SupportLinks::WorkOutTroubleshootingButton()
{
    TroubleshootingButton button;
    if (m_product == nullptr) {
        return button;
    }
    const auto family = static_cast<DataModelIds::tagValueEnum>(m_product->GetControllerFamily(false));
    const bool obeliskOrLudgate = family == ControllerFamilies::kObelisk || family == ControllerFamilies::kLudgate;
    button.considered =
        (ModelSupports("web-link-support") && family != ControllerFamilies::kBasalt) || obeliskOrLudgate;
    if (!button.considered || obeliskOrLudgate) {
        return button;
    }
    const CXString deviceLink = ModelString("web-link-support");
    const CXString branding = ModelOption("web-link-support-branding");
    const bool troubleshooting = m_product->IsPrintwatchTroubleshootingSupported();
    if (branding == CXString("corvane-smart")) {
        button.text = TextResourceLoader::LoadStringW(troubleshooting ? 615 : 2397);
        button.url = troubleshooting ? BuildTroubleshootingUrl() : deviceLink;
    } else if (branding == CXString("glint-esolutions")) {
        button.text = TextResourceLoader::LoadStringW(615);
        button.url = troubleshooting ? BuildTroubleshootingUrl() : deviceLink;
    } else {
        return button;
    }
    // The page opens the address in a browser: a web address or no button.
    button.on = IsSupportWebAddress(button.url);
    if (!button.on) {
        button.text.Empty();
        button.url.Empty();
    }
    return button;
}

CXString SupportLinks::ModelString(const char* keyword) const
{
    CXString text;
    if (m_services == nullptr) {
        return text;
    }
    try {
        m_services->GetStringFeature(SettingIdentifier(FeatureId(keyword))).GetValue(text, kSupportReadMode);
    } catch (...) {
        text.Empty();
    }
    return text;
}

CXString SupportLinks::ModelOption(const char* keyword) const
{
    if (m_services == nullptr) {
        return CXString();
    }
    try {
        ValueId value;
        m_services->GetOptionFeature(SettingIdentifier(FeatureId(keyword))).GetValue(value, kSupportReadMode);
        if (value.GetValueEnum() == DataModelIds::VALUE_ENUM_UNSPECIFIED) {
            return CXString();
        }
        return value.GetAsCpssString();
    } catch (...) {
        return CXString();
    }
}

bool SupportLinks::ModelSupports(const char* keyword) const
{
    try {
        return m_services != nullptr && m_services->IsFeatureSupported(SettingIdentifier(FeatureId(keyword)), true);
    } catch (...) {
        return false;
    }
}

std::string SupportLinks::DescribeButtons() const
{
    std::string json = ",\"buttons\":[";
    bool first = true;
    for (const UIButtonControl* button : {m_supportButton.get(), m_webPageButton.get()}) {
        if (button == nullptr) {
            continue;
        }
        const bool support = button == m_supportButton.get();
        json += first ? "" : ",";
        first = false;
        json += "{\"id\":" + std::to_string(button->GetId()) +
                ",\"text_id\":" + std::to_string(support ? kSupportText : kWebPageText) +
                ",\"text\":" + JsonString(CXString(button->GetText())) +
                ",\"icon\":" + std::to_string(button->GetIcon()) +
                ",\"x\":" + std::to_string(button->GetPosition().x) +
                ",\"y\":" + std::to_string(button->GetPosition().y) +
                ",\"width\":" + std::to_string(button->GetSize().cx) +
                ",\"height\":" + std::to_string(button->GetSize().cy) +
                ",\"enabled\":" + (button->IsEnabled() ? "true" : "false") +
                ",\"shown\":" + (button->IsShown() ? "true" : "false") + ",\"opened\":[";
        const std::vector<CXString> opened = support ? m_opener->GetOpened() : m_webPageOpener.GetOpened();
        for (std::size_t i = 0; i < opened.size(); ++i) {
            json += (i == 0 ? "" : ",") + JsonString(opened[i]);
        }
        json += "]";
        if (support) {
            json += ",\"progress\":" +
                    (m_progress != nullptr && m_progress->IsRunning() ? m_progress->Describe() : std::string("null"));
        }
        json += "}";
    }
    return json + "]";
}
