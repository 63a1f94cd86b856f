/*
 * Lets a print job start when the smart-card service lists a reader, and refuses it otherwise.
 * OnStartDocPost first passes the jobs that the hook gate leaves alone, then asks the service once
 * and turns its result code into an answer. A refusal needs an interactive process, because the
 * warning box is what explains it to the user.
 */
#include "complugins/features/cacverticalfeature.h"

#include <cstdint>

#include "complugins/features/printtimehookgate.h"
#include "complugins/dialogs/warningmessagebox.h"
#include "complugins/devmode/loadlibraryinmodulecontext.h"
#include "toolbelt/textresourceloader.h"
#include "win/winscard.h"

namespace cacverticalfeature_detail {

constexpr std::uint16_t kServiceNotRunningCaption = 3280;
constexpr std::uint16_t kServiceNotRunningMessage = 3324;
constexpr std::uint16_t kNoReaderCaption = 1545;
constexpr std::uint16_t kNoReaderMessage = 3213;

// What the card service answers: 0 when it lists a reader.
LONG_RESULT AskCardService()
{
    SCARDCONTEXT context = 0;
    LONG_RESULT outcome = SCardEstablishContext(SCARD_SCOPE_USER, nullptr, nullptr, &context);
    if (outcome == SCARD_S_SUCCESS) {
        SCardIsValidContext(context);
        char16_t* readers = nullptr;
        // With this length the service allocates the list itself and stores its address in
        // readers, so the list goes back through SCardFreeMemory while the context is still held.
        DWORD length = SCARD_AUTOALLOCATE;
        outcome = SCardListReadersW(context, nullptr, &readers, &length);
        if (readers != nullptr) {
            SCardFreeMemory(context, readers);
        }
    }
    SCardReleaseContext(context);
    return outcome;
}

}  // namespace cacverticalfeature_detail

bool CACVerticalFeature::OnStartDocPost(HDC dc, DWORD /*jobId*/, bool interactive)
{
    using namespace cacverticalfeature_detail;
    if (PrintTimeHookGate::LeaveJobAlone(dc, m_hPrinter)) {
        return true;
    }
    TextResourceLoader::Initialize(m_hPrinter, false);
    const LONG_RESULT outcome = AskCardService();
    if (outcome == SCARD_S_SUCCESS || !interactive) {
        return true;
    }
    // Every other failure, such as SCARD_E_NO_READERS_AVAILABLE, is reported as a missing reader.
    const bool notRunning = outcome == SCARD_E_NO_SERVICE || outcome == SCARD_E_SERVICE_STOPPED;
    ShowWarningMessageBoxOnThread(nullptr, GetThisModuleHandle(),
                                  notRunning ? kServiceNotRunningCaption : kNoReaderCaption,
                                  notRunning ? kServiceNotRunningMessage : kNoReaderMessage);
    return false;
}
