/*
 * Remembers the constructing thread's id; SetThreadToken reads no state and succeeds on whichever
 * thread calls it.
 */
#include "toolbelt/threadtokenmanager.h"

ThreadTokenManager::ThreadTokenManager() : m_ownerThreadId(GetCurrentThreadId()) {}

bool ThreadTokenManager::SetThreadToken() const
{
    return true;
}
