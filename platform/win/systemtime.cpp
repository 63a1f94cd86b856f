#include <chrono>
#include <thread>

#include "win/processclock.h"
#include "win/windows.h"

void GetSystemTimeAsFileTime(FILETIME* now)
{
    const std::uint64_t intervals = ProcessClock::GetFileTime();
    now->dwLowDateTime = static_cast<DWORD>(intervals & 0xFFFFFFFFu);
    now->dwHighDateTime = static_cast<DWORD>(intervals >> 32);
}

void Sleep(DWORD milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

DWORD GetTickCount()
{
    return ProcessClock::GetTickCount();
}
