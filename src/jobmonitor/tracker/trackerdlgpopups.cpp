#include <vector>

#include "jobmonitor/pages/uiprintermimic.h"
#include "jobmonitor/popups/showaboutbox.h"
#include "jobmonitor/popups/trackeruservalues.h"
#include "jobmonitor/tracker/trackerdlg.h"
#include "jobmonitor/tracker/trackerdlgprinterlink.h"
#include "jobmonitor/trackermessages.h"
#include "toolbelt/textresourceloader.h"
#include "win/messagewindow.h"

namespace {

// How long a new pop-up waits for the current one's event at most.
constexpr UINT kTrackerPopupWaitMilliseconds = 2000;
// "Your document could not be sent to the printer."
constexpr std::uint32_t kTrackerJobNotSentText = 4790;

CXString TrackerPopupText(std::uint32_t id)
{
    return TextResourceLoader::LoadStringW(id);
}

}  // namespace

CXString TrackerDlg::PrinterImagePath()
{
    if (m_link == nullptr) {
        return CXString();
    }
    CXString folder;
    if (!m_link->Product().GetPath(UIPrinterMimic::kPrinterImagesPath, folder) || folder.IsEmpty()) {
        return CXString();
    }
    std::vector<CXString> names;
    UIPrinterMimic(m_link->Product(), nullptr).getMEDMimics(nullptr, names);
    return folder + CXString("/") + (names.empty() ? CXString(UIPrinterMimic::kDefaultImage) : names.front());
}

void TrackerDlg::ShowNotification(const CXString& message, const CXString& documentName, const CXString& lineA,
                                  const CXString& lineB, int kind)
{
    NotificationInfo info;
    const std::int32_t position = TrackerUserValues::GetLong(TrackerUserValues::kPopupPosition);
    if (position != -1) {
        const auto packed = static_cast<std::uint32_t>(position);
        info.left = static_cast<int>(packed & 0xFFFF);
        info.top = static_cast<int>(packed >> 16);
    }
    info.message = message;
    info.documentName = documentName;
    info.printerString = m_printerString.IsEmpty() ? m_printerName : m_printerString;
    info.printerImagePath = PrinterImagePath();
    if (kind == 2 || kind == 4) {
        info.lineA = lineA;
    }
    if (kind >= 2) {
        info.lineB = lineB;
    }
    info.playSound = TrackerUserValues::GetFlag(TrackerUserValues::kPlaySound);
    info.pending = true;
    info.kind = kind;
    if (IsPopupOpen() && m_bFirstJobDeleted) {
        // The current pop-up is let finish its step: the new one opens at
        // its event's next signal, or 2000 ms later; the loop goes on.
        m_waitingNotification = info;
        m_popup->SetSignalObserver([this] { OpenPendingNotification(); });
        if (m_hDialog != nullptr) {
            SetTimer(m_hDialog, kPopupWaitTimer, kTrackerPopupWaitMilliseconds, nullptr);
        }
        return;
    }
    m_waitingNotification = info;
    OpenPendingNotification();
}

void TrackerDlg::OpenPendingNotification()
{
    if (!m_waitingNotification) {
        return;
    }
    const NotificationInfo info = *m_waitingNotification;
    m_waitingNotification.reset();
    m_popup->SetSignalObserver(nullptr);
    if (m_hDialog != nullptr) {
        KillTimer(m_hDialog, kPopupWaitTimer);
    }
    m_popup->Close();
    m_popup->Info() = info;
    m_popup->Open(m_workArea);
    NotifyModel(ModelChange::kChanged);
}

void TrackerDlg::NotifyJobCompleted(const CXString& documentName)
{
    if (m_bJobNotificationsOn && TrackerUserValues::GetFlag(TrackerUserValues::kNotifyOnCompletedJobs)) {
        ShowNotification(TrackerPopupText(1698), documentName, CXString(), CXString(), 1);
    }
}

void TrackerDlg::NotifyJobCompletedWithErrors(const CXString& documentName, const CXString& text)
{
    if (m_bJobNotificationsOn && TrackerUserValues::GetFlag(TrackerUserValues::kNotifyOnOtherJobs)) {
        ShowNotification(text, documentName, CXString(), CXString(), 2);
    }
}

void TrackerDlg::NotifyJobCompletedWithRestrictions(const CXString& documentName, const CXString& message)
{
    const bool completed = TrackerUserValues::GetFlag(TrackerUserValues::kNotifyOnCompletedJobs);
    const bool other = TrackerUserValues::GetFlag(TrackerUserValues::kNotifyOnOtherJobs);
    if (m_bJobNotificationsOn && (completed || other)) {
        ShowNotification(TrackerPopupText(1640), documentName, message, TrackerPopupText(1901), 2);
    }
}

void TrackerDlg::NotifyJobCanceled(const CXString& documentName)
{
    // Whatever the job notifications are.
    if (TrackerUserValues::GetFlag(TrackerUserValues::kNotifyOnOtherJobs)) {
        ShowNotification(TrackerPopupText(1468), documentName, CXString(), TrackerPopupText(1301), 3);
    }
}

void TrackerDlg::NotifyJobNotSent(const CXString& documentName)
{
    // As a cancelled job's: whatever the job notifications are.
    if (TrackerUserValues::GetFlag(TrackerUserValues::kNotifyOnOtherJobs)) {
        ShowNotification(TrackerPopupText(kTrackerJobNotSentText), documentName, CXString(), TrackerPopupText(1301),
                         3);
    }
}

void TrackerDlg::NotifyJobAbortedByRestrictions(const CXString& documentName, const CXString& message)
{
    if (m_bJobNotificationsOn && TrackerUserValues::GetFlag(TrackerUserValues::kNotifyOnOtherJobs)) {
        ShowNotification(TrackerPopupText(86), documentName, message, TrackerPopupText(1901), 2);
    }
}

void TrackerDlg::ShowAbout()
{
    const TrackerPageFacts facts = m_link != nullptr ? m_link->PageFacts() : TrackerPageFacts();
    std::optional<_AboutBoxParameters> shown =
        ::ShowAboutBox(BuildTitle(m_printerName), facts.companyName, m_bProductInformation, m_hDialog);
    if (shown) {
        m_about = std::move(shown);
        NotifyModel(ModelChange::kChanged);
    }
}
