/*
 * Keeps one current token per thread; a guard remembers the token it replaced and puts it back, so
 * nested guards must end in reverse order on their own thread.
 */
#include "toolbelt/setthreadtokenwrapper.h"

namespace {

thread_local HANDLE t_currentThreadToken = nullptr;

}  // namespace

SetThreadTokenWrapper::SetThreadTokenWrapper(HANDLE token)
    : m_previous(t_currentThreadToken), m_set(token != INVALID_HANDLE_VALUE)
{
    if (m_set) {
        t_currentThreadToken = token;
    }
}

SetThreadTokenWrapper::SetThreadTokenWrapper() : m_previous(t_currentThreadToken), m_set(false) {}

bool SetThreadTokenWrapper::ApplyImpersonationToken(HANDLE token)
{
    if (token == nullptr || token == INVALID_HANDLE_VALUE) {
        return false;
    }
    // Only the first token set records what to restore: on a thread with A, applying B and then C
    // still ends with A. It is read afresh here, since the current token may have changed after
    // the guard was made.
    if (!m_set) {
        m_previous = t_currentThreadToken;
        m_set = true;
    }
    t_currentThreadToken = token;
    return true;
}

HANDLE SetThreadTokenWrapper::ExchangeThreadToken(HANDLE token)
{
    const HANDLE previous = t_currentThreadToken;
    t_currentThreadToken = token;
    return previous;
}

SetThreadTokenWrapper::~SetThreadTokenWrapper()
{
    if (m_set) {
        t_currentThreadToken = m_previous;
    }
}

bool SetThreadTokenWrapper::IsThisThreadImpersonating()
{
    return t_currentThreadToken != nullptr;
}

HANDLE SetThreadTokenWrapper::GetThreadToken()
{
    return t_currentThreadToken;
}
