#include "toolbelt/messageonlywindow.h"

#include "toolbelt/exceptionboundary.h"

namespace {

const char* const kMessageOnlyWindowSource = "toolbelt/messageonlywindow";

}  // namespace

MessageOnlyWindow::~MessageOnlyWindow()
{
    DestroyMessageWindow();
}

bool MessageOnlyWindow::CreateMessageWindow(const CXString& name)
{
    if (m_window != nullptr) {
        return false;
    }
    // The procedure runs only on the owner's thread, which also destroys the
    // window, so the object is alive whenever a message reaches it.
    m_window = CreateMessageOnlyWindow(name.Str(), [this](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        LRESULT result = 0;
        RunReportingExceptions(kMessageOnlyWindowSource, __LINE__, "MessageOnlyWindow::MessageOnlyWinProc",
                               [&] { result = MessageOnlyWinProc(window, message, wParam, lParam); });
        return result;
    });
    return true;
}

void MessageOnlyWindow::DestroyMessageWindow()
{
    if (m_window != nullptr) {
        DestroyWindow(m_window);
        m_window = nullptr;
    }
}
