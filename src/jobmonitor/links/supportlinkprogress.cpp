#include "jobmonitor/links/supportlinkprogress.h"

#include <utility>

#include "toolbelt/jsontext.h"
#include "toolbelt/textresourceloader.h"
#include "win/headlessuser.h"
#include "win/messagewindow.h"

SupportLinkProgress::SupportLinkProgress(HWND owner, std::shared_ptr<SupportLinkRequest> request,
                                         std::function<void()> ended)
    : m_hOwner(owner), m_request(std::move(request)), m_ended(std::move(ended)),
      m_template(TemplateFor(TextResourceLoader::GetCurrentUserUILanguage()))
{
    // The window's procedure is ProgressDialogProc's place: it hands every
    // message to the dialog it belongs to.
    m_hWindow = CreateMessageOnlyWindow(u"SupportLinkProgress",
                                        [this](HWND, UINT message, WPARAM wParam, LPARAM lParam) {
                                            return HandleProgressMessage(message, wParam, lParam);
                                        });
    HandleProgressMessage(WM_INITDIALOG, 0, 0);
}

SupportLinkProgress::~SupportLinkProgress()
{
    DestroyWindow(m_hWindow);
}

int SupportLinkProgress::TemplateFor(const CXString& userInterfaceLanguage)
{
    CXString primary = userInterfaceLanguage;
    const int dash = primary.Find(u'-');
    if (dash >= 0) {
        primary = primary.Left(dash);
    }
    primary.MakeLower();
    return primary == CXString("he") || primary == CXString("ar") ? kRightToLeftTemplate : kLeftToRightTemplate;
}

LRESULT SupportLinkProgress::HandleProgressMessage(UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        m_interval = kTickMilliseconds;
        m_endPosition = kEndPosition;
        m_ticks = 0;
        m_position = 0;
        m_caption = TextResourceLoader::LoadStringW(4609);
        m_text = TextResourceLoader::LoadStringW(4610);
        m_cancelText = TextResourceLoader::LoadStringW(2433);
        m_bRunning = true;
        SetTimer(m_hWindow, kTimer, m_interval, nullptr);
        return 1;
    case WM_TIMER: {
        if (wParam != kTimer || !m_bRunning) {
            return 0;
        }
        ++m_ticks;
        const int before = m_position;
        if (m_position < m_endPosition) {
            ++m_position;
        }
        if (before >= m_endPosition || m_request->done) {
            PostMessageW(m_hWindow, WM_CLOSE, 0, 0);
        }
        return 0;
    }
    case WM_COMMAND:
        if ((wParam & 0xFFFF) == kCancel) {
            End();
        }
        return 0;
    case WM_CLOSE:
        End();
        return 0;
    default:
        return 0;
    }
}

void SupportLinkProgress::End()
{
    if (!m_bRunning) {
        return;
    }
    KillTimer(m_hWindow, kTimer);
    m_bRunning = false;
    if (m_ended) {
        m_ended();
    }
}

std::string SupportLinkProgress::Describe() const
{
    return "{\"dialog\":" + std::to_string(m_template) + ",\"caption\":" + JsonString(m_caption) +
           ",\"text\":" + JsonString(m_text) + ",\"position\":" + std::to_string(m_position) + ",\"end\":" +
           std::to_string(m_endPosition) + "}";
}
