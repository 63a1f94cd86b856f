#include "complugins/dialogs/printtimedialogsupport.h"

#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "toolbelt/hotkeyhandler.h"
#include "toolbelt/textresourceloader.h"
#include "win/headlessuser.h"
#include "win/messagewindow.h"

namespace printtimedialogsupport_detail {

constexpr std::size_t kTextBufferCharacters = 257;

}  // namespace printtimedialogsupport_detail

CXString PrintTimeDialogSupport::LoadText(std::uint32_t id)
{
    using namespace printtimedialogsupport_detail;
    CXString text = TextResourceLoader::LoadStringW(id);
    if (text.Str().size() > kTextBufferCharacters - 1) {
        text.Str().resize(kTextBufferCharacters - 1);
    }
    return text;
}

bool PrintTimeDialogSupport::SetLoadedText(HWND dialog, int controlId, std::uint32_t textId)
{
    using namespace printtimedialogsupport_detail;
    const CXString text = LoadText(textId);
    if (text.IsEmpty()) {
        return false;
    }
    return controlId == 0 ? SetWindowTextW(dialog, text.c_str()) != FALSE
                          : SetDlgItemTextW(dialog, controlId, text.c_str()) != FALSE;
}

void PrintTimeDialogSupport::BringToFront(HWND dialog)
{
    using namespace printtimedialogsupport_detail;
    SetForegroundWindow(dialog);
    SetWindowPos(dialog, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    BringWindowToTop(dialog);
}

void PrintTimeDialogSupport::AnswerHotKey(HWND dialog, WPARAM hotKey, std::uint16_t hotKeyId)
{
    using namespace printtimedialogsupport_detail;
    if (hotKey == hotKeyId) {
        HotKeyHandler::HandleSetForegroundHotKey(dialog, hotKeyId);
    }
}

UINT PrintTimeDialogSupport::WarningStyle()
{
    using namespace printtimedialogsupport_detail;
    return MB_ICONWARNING | (TextResourceLoader::IsRightToLeftLanguage() ? MB_RTLREADING : 0);
}

void PrintTimeDialogSupport::ShowWarning(HWND owner, const CXString& caption, const CXString& message)
{
    using namespace printtimedialogsupport_detail;
    MessageBoxW(owner, message.c_str(), caption.c_str(), WarningStyle());
}

CXString PrintTimeDialogSupport::ReadField(HWND dialog, int controlId, std::size_t capacity)
{
    using namespace printtimedialogsupport_detail;
    std::vector<WCHAR> buffer(capacity + 1, 0);
    GetDlgItemTextW(dialog, controlId, buffer.data(), static_cast<int>(capacity));
    CXString text(std::u16string(buffer.data()));
    // The buffer held what may be a passcode.
    volatile WCHAR* data = buffer.data();
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        data[i] = 0;
    }
    return text;
}

bool PrintTimeDialogSupport::ShowDialogEndedWithOk(HMODULE module, std::int32_t templateId,
                                                   INT_PTR (*procedure)(HWND, UINT, WPARAM, LPARAM), LPARAM parameter)
{
    return DialogBoxParamW(module, MAKEINTRESOURCEW(static_cast<std::uintptr_t>(templateId)), nullptr, procedure,
                           parameter) == IDOK;
}

bool PrintTimeDialogSupport::ShowDialogOnOwnThread(HMODULE module, std::int32_t templateId,
                                                   INT_PTR (*procedure)(HWND, UINT, WPARAM, LPARAM), LPARAM parameter,
                                                   bool pumpCallerMessages)
{
    using namespace printtimedialogsupport_detail;
    bool endedWithOk = false;
    RunOnOwnThread([&] { endedWithOk = ShowDialogEndedWithOk(module, templateId, procedure, parameter); },
                   pumpCallerMessages);
    return endedWithOk;
}

void PrintTimeDialogSupport::RunOnOwnThread(const std::function<void()>& work, bool pumpCallerMessages)
{
    using namespace printtimedialogsupport_detail;
    std::packaged_task<void()> task(work);
    std::future<void> done = task.get_future();
    std::thread thread(std::move(task));
    if (pumpCallerMessages) {
        // Nothing is removed from the caller's queue here: the messages sent
        // to it are those the platform delivers while it looks.
        while (done.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
        }
    }
    thread.join();
    done.get();
}
