#include "toolbelt/criticalresource.h"

#include <system_error>

#include "toolbelt/throwexception.h"

namespace {

const char* const kCriticalResourceSource = "toolbelt/criticalresource";

}  // namespace

void CriticalResource::Enter()
{
    try {
        m_mutex.lock();
    } catch (const std::system_error& e) {
        ThrowTavikException<ExceptionFailedLockResource>(kCriticalResourceSource, __LINE__, "CriticalResource::Enter",
                                                         "%s", e.what());
    }
}

void CriticalResource::Leave()
{
    m_mutex.unlock();
}

bool CriticalResource::TryEnter()
{
    return m_mutex.try_lock();
}
