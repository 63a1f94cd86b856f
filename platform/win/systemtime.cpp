#include <chrono>
#include <thread>

#include "win/windows.h"

void GetSystemTimeAsFileTime(FILETIME* now)
{
    // 11644473600 seconds lie between 1601-01-01 and the Unix epoch.
    constexpr std::int64_t kEpochOffset = 116444736000000000LL;
    const auto sinceUnixEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    const auto intervals = static_cast<std::uint64_t>(sinceUnixEpoch.count() / 100 + kEpochOffset);
    now->dwLowDateTime = static_cast<DWORD>(intervals & 0xFFFFFFFFu);
    now->dwHighDateTime = static_cast<DWORD>(intervals >> 32);
}

void Sleep(DWORD milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

DWORD GetTickCount()
{
    const auto sinceStart =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<DWORD>(static_cast<std::uint64_t>(sinceStart.count()) & 0xFFFFFFFFu);
}
