#include "toolbelt/messageonlywindow.h"

#include "toolbelt/exceptionboundary.h"

namespace {

const char* const kMessageOnlyWindowSource = "toolbelt/messageonlywindow";

}  // namespace

MessageOnlyWindow::~MessageOnlyWindow()
{
    m_bDelivering = false;
    DestroyMessageWindow();
}

bool MessageOnlyWindow::CreateMessageWindow(const CXString& name)
{
    if (m_window != nullptr) {
        return false;
    }
    // The procedure runs only on the owner's thread, which also destroys the
    // window, so the object is alive whenever a message reaches it.
    const auto procedure = [this](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        LRESULT result = 0;
        if (!m_bDelivering) {
            return result;
        }
        RunReportingExceptions(kMessageOnlyWindowSource, __LINE__, "MessageOnlyWindow::MessageOnlyWinProc",
                               [&] { result = MessageOnlyWinProc(window, message, wParam, lParam); });
        return result;
    };
    m_window = CreateMessageOnlyWindow(name.Str(), procedure);
    procedure(m_window, WM_NCCREATE, 0, 0);
    return true;
}

void MessageOnlyWindow::DestroyMessageWindow()
{
    if (m_window != nullptr) {
        // The procedure may look at the window while it goes; afterwards the
        // object has none.
        const HWND window = m_window;
        if (m_bDelivering) {
            RunReportingExceptions(kMessageOnlyWindowSource, __LINE__, "MessageOnlyWindow::MessageOnlyWinProc",
                                   [&] { MessageOnlyWinProc(window, WM_NCDESTROY, 0, 0); });
        }
        DestroyWindow(window);
        m_window = nullptr;
    }
}
