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
