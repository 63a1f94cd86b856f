// The status page's alerts: the device's "alert-status-col" items as
// AlertEntry records in severity order, their texts, links and images, and
// the placeholders of the first ten.
#include <algorithm>
#include <climits>
#include <filesystem>
#include <system_error>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "jobmonitor/pages/statusdlg.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/productdata.h"
#include "toolbelt/textresourceloader.h"

namespace {

// "unspecified" first, then by the severity's value enumerator: critical,
// warning, info; a keyword the dictionary does not know goes last.
int AlertSeverityRank(const CXString& severity)
{
    // Answered before the dictionary is asked, so the rank of "unspecified" needs no look-up.
    if (severity == CXString("unspecified")) {
        return DataModelIds::VALUE_ENUM_UNSPECIFIED;
    }
    // A look-up that throws ends like an unknown keyword: the alert gets INT_MAX and is sorted
    // last, and the page build goes on.
    try {
        const FeatureId feature("alert-severity-level");
        if (ValueId::DoesValueIdExist(feature, severity)) {
            return static_cast<int>(ValueId(feature, severity).GetValueEnum());
        }
    } catch (...) {
    }
    return INT_MAX;
}

// The text id that SetAlertPlaceholders uses when an alert has no detailed text. "unspecified" and
// unknown keywords share the last id.
std::uint32_t AlertSeverityText(const CXString& severity)
{
    if (severity == CXString("critical")) {
        return 2126;
    }
    if (severity == CXString("warning")) {
        return 3965;
    }
    if (severity == CXString("info")) {
        return 4026;
    }
    return 3846;
}

bool AlertIsWebAddress(const CXString& uri)
{
    const CXString lower = CXString(uri).MakeLower();
    return lower.Find(u"http://") == 0 || lower.Find(u"https://") == 0;
}

// A name of a help page in the help folder: no folder part, no way up, no
// control characters.
bool AlertIsPlainFileName(const CXString& name)
{
    // ".." is refused anywhere in the name, so "a..b" fails as well as "..".
    if (name.IsEmpty() || name.Find(u'/') >= 0 || name.Find(u'\\') >= 0 || name.Find(u"..") >= 0) {
        return false;
    }
    const std::u16string& text = name.Str();
    return std::none_of(text.begin(), text.end(), [](char16_t c) { return c < 0x20 || c == 0x7F; });
}

// For n = 1 and "TITLE" the key is "<<TVK_ALERT1TITLE>>".
CXString AlertKey(int n, const char* field)
{
    return TavikUtilities::formatString("<<TVK_ALERT%d", n) + TavikUtilities::formatString("%s>>", field);
}

}  // namespace

// Turns the device's uri into a link in one of two ways, chosen by the product's TKDS_SUPPORT
// entry: a web address as it stands, or a help page on disk. An empty result means no link, and
// the caller then leaves the link text empty too.
CXString StatusDlg::AlertLink(const CXString& uri) const
{
    // A missing product reads as an empty entry and so takes the help folder way.
    CXString support = m_product != nullptr ? m_product->GetInfo(CXString("TKDS_SUPPORT")) : CXString();
    if (!support.Trim().IsEmpty()) {
        // The device web service names its help pages by web address.
        return AlertIsWebAddress(uri) ? uri : CXString();
    }
    if (m_helpFolder.IsEmpty() || !AlertIsPlainFileName(uri)) {
        return CXString();
    }
    // With help folder "C:/help", language "en" and uri "e01" this gives "C:/help/en/e01.htm".
    const CXString path =
        m_helpFolder + CXString("/") + TextResourceLoader::GetCurrentLanguage() + CXString("/") + uri + CXString(".htm");
    // With the error code overload a failed file query returns false instead of throwing, so the
    // alert just goes without a link.
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(path.ToUtf8(), ignored)) {
        return CXString();
    }
    // The page is shown from its own file: the link goes to the help page
    // as a file address.
    return FileAddress(path);
}

// "info" is the one severity without an image; "unspecified" and unknown keywords get the ready
// image.
CXString StatusDlg::GetAlertImage(const CXString& severity) const
{
    if (severity == CXString("critical")) {
        return m_imagePrefix + CXString("/GIFS/ERROR.gif");
    }
    if (severity == CXString("warning")) {
        return m_imagePrefix + CXString("/GIFS/WARN.gif");
    }
    if (severity == CXString("info")) {
        return CXString();
    }
    return m_imagePrefix + CXString("/GIFS/READY.gif");
}

// Works on m_device, which must have been read before. When it returns false it has set no alert
// placeholder and m_alerts is empty.
bool StatusDlg::SetAlertPlaceholders()
{
    m_alerts.clear();
    const std::vector<StatusDeviceData::Alert>& items = m_device.alerts;
    if (items.empty()) {
        PlaceReadyAlert();
        return true;
    }
    for (const StatusDeviceData::Alert& item : items) {
        AlertEntry entry;
        if (item.brief) {
            entry.title = *item.brief;
        }
        entry.description = item.detailed;
        if (item.uri) {
            entry.linkAddress = AlertLink(*item.uri);
            if (!entry.linkAddress.IsEmpty()) {
                entry.linkText = TextResourceLoader::LoadStringW(1301);
            }
        }
        entry.severity = item.severity.IsEmpty() ? CXString("unspecified") : item.severity;
        // This test must come before the empty description is filled below, or it would never
        // apply. The size is that of the device's list, not of the alerts kept: a lone "info" item
        // without details stays, while two of them are both dropped and the result is false.
        if (entry.severity == CXString("info") && entry.description.IsEmpty() && items.size() > 1) {
            continue;
        }
        if (entry.description.IsEmpty()) {
            entry.description = TextResourceLoader::LoadStringW(AlertSeverityText(entry.severity));
        }
        // The title is never left empty while there is a text: with no brief text and the details
        // "Tray 2 empty", that becomes the title and the description is cleared.
        if (entry.title.IsEmpty()) {
            entry.title = entry.description;
            entry.description = CXString();
        } else if (entry.title.CompareNoCase(entry.description) == 0) {
            entry.description = CXString();
        }
        // Inserting before the first higher rank keeps alerts of equal severity in the device's
        // order: critical A, info B, critical C become A, C, B.
        const int rank = AlertSeverityRank(entry.severity);
        const auto after = std::find_if(m_alerts.begin(), m_alerts.end(), [rank](const AlertEntry& placed) {
            return AlertSeverityRank(placed.severity) > rank;
        });
        m_alerts.insert(after, std::move(entry));
    }
    if (m_alerts.empty()) {
        return false;
    }
    PlaceAlerts(m_alerts);
    return true;
}

// Expects the alerts already sorted, because the cut at kMaxAlerts drops the tail: of 12 alerts
// the first 10 are placed and the count says 10. m_alerts still holds all 12, and keys numbered
// above the count are not touched.
void StatusDlg::PlaceAlerts(const std::vector<AlertEntry>& alerts)
{
    const int placed = std::min(static_cast<int>(alerts.size()), kMaxAlerts);
    for (int n = 1; n <= placed; ++n) {
        const AlertEntry& alert = alerts[static_cast<std::size_t>(n - 1)];
        SetPlaceholder(AlertKey(n, "TITLE"), alert.title);
        SetPlaceholder(AlertKey(n, "DESCRIPTION"), alert.description);
        SetPlaceholder(AlertKey(n, "URL"), alert.linkAddress);
        SetPlaceholder(AlertKey(n, "URLTEXT"), alert.linkText);
        SetPlaceholder(AlertKey(n, "IMG"), GetAlertImage(alert.severity));
    }
    SetPlaceholder(CXString("<<TVK_ALERTCOUNT>>"), TavikUtilities::formatString("%d", placed));
}

// Used when the device lists no alerts at all. m_alerts gets the same single entry, so GetAlerts
// agrees with the page.
void StatusDlg::PlaceReadyAlert()
{
    AlertEntry ready;
    ready.title = TextResourceLoader::LoadStringW(4026);
    ready.severity = CXString("unspecified");
    m_alerts.assign(1, ready);
    SetPlaceholder(CXString("<<TVK_ALERTCOUNT>>"), CXString("1"));
    SetPlaceholder(AlertKey(1, "TITLE"), ready.title);
    SetPlaceholder(AlertKey(1, "DESCRIPTION"), CXString());
    SetPlaceholder(AlertKey(1, "URL"), CXString());
    SetPlaceholder(AlertKey(1, "URLTEXT"), CXString());
    SetPlaceholder(AlertKey(1, "IMG"), m_imagePrefix + CXString("/GIFS/READY.gif"));
}

// "critical" gives the entry the error image through PlaceAlerts.
void StatusDlg::PlaceDisconnectedAlert()
{
    AlertEntry lost;
    lost.title = TextResourceLoader::LoadStringW(kDisconnectedText);
    lost.severity = CXString("critical");
    m_alerts.assign(1, lost);
    PlaceAlerts(m_alerts);
}
