#include <exception>
#include <system_error>

#include "lanfax/ldapphonebook/ldapphonebook.h"
#include "toolbelt/executioncontext.h"
#include "toolbelt/printer.h"
#include "toolbelt/tavikexception.h"
#include "toolbelt/textresourceloader.h"
#include "toolbelt/threadtokenmanager.h"
#include "win/messagewindow.h"

namespace {

const char* const kLDAPPhonebookCheckSource = "lanfax/ldapphonebook/ldapphonebookcheck";
const char* const kCheckWorkerName = "CheckLDAPSettingsWorkerThread";

}  // namespace

void LDAPPhonebook::CheckLDAPSettings()
{
    if (!m_bInitialized || m_bCheckRunning) {
        return;
    }
    m_hCheckThread.reset();  // a check that has posted its result is ending
    m_bCheckRunning = true;
    // Made here, on the owner's thread, for the worker to act as its owner.
    auto token = std::make_shared<ThreadTokenManager>();
    try {
        m_hCheckThread = std::make_unique<ThreadHandle>([this, token] { CheckLDAPSettingsWorkerThread(*token); });
    } catch (const std::system_error&) {
        m_bCheckRunning = false;
    }
}

void LDAPPhonebook::CheckLDAPSettingsWorkerThread(const ThreadTokenManager& token)
{
    const BasicExecutionContext context(0, kLDAPPhonebookCheckSource, kCheckWorkerName, __LINE__);
    const ExecutionContextLifetime lifetime(context);
    token.SetThreadToken();
    try {
        const Printer printer(m_strPrinterName);
        TextResourceLoader::Initialize(printer.GetPrinterHandle(false), false);
        GetLDAPSettings(m_strPrinterName, m_strPortName, true);
        PostCheckResult(IsLDAPConnectionUp() ? kSettingsCheckSucceeded : kSettingsCheckFailed);
    } catch (const TavikException& exception) {
        TavikException::DisplayExceptionMessage(false, false, &exception, kLDAPPhonebookCheckSource, __LINE__,
                                                kCheckWorkerName, m_hOwnerWindow, CXString(), CXString());
    } catch (const std::exception& exception) {
        TavikException::DisplayExceptionMessage(false, false, &exception, kLDAPPhonebookCheckSource, __LINE__,
                                                kCheckWorkerName, m_hOwnerWindow, CXString(), CXString());
    } catch (...) {
        TavikException::DisplayExceptionMessage(false, false, nullptr, kLDAPPhonebookCheckSource, __LINE__,
                                                kCheckWorkerName, m_hOwnerWindow, CXString(), CXString());
    }
    // A check that failed lets the next one start as well.
    m_bCheckRunning = false;
}

void LDAPPhonebook::PostCheckResult(UINT message)
{
    const std::lock_guard<std::mutex> lock(m_checkResultLock);
    if (m_bCheckStopped) {
        return;
    }
    // Cleared before the owner can learn of the end, so that it may start
    // the next check at once.
    m_bCheckRunning = false;
    PostMessageW(m_hOwnerWindow, message, 0, 0);
}
