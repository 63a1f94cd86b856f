#include "complugins/tavikui/dllmanagerthread.h"

#include <dlfcn.h>

#include <chrono>
#include <thread>

#include "toolbelt/exceptionboundary.h"
#include "toolbelt/registrykey.h"
#include "win/moduleapi.h"
#include "win/threadhandle.h"

namespace {

constexpr const char* kDllManagerThreadSource = "dllmanagerthread";
// The utility library, loaded from this module's folder.
constexpr const char* kDllManagerUtilityLibrary = "libtoolbeltC.so";

// A REG_DWORD value of that name: true with its value, false when it is
// missing or of another type.
bool DllManagerReadDword(const RegistryKey& key, const char* name, DWORD& value)
{
    const std::int32_t first = key.GetLongValue(name, -1);
    const std::int32_t second = key.GetLongValue(name, -2);
    if (first != second) {
        return false;
    }
    value = static_cast<DWORD>(first);
    return true;
}

HMODULE DllManagerLoad(const CXString& path)
{
    return path.IsEmpty() ? nullptr : LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

}  // namespace

// ---- The auto-reset event ----

void DllManagerThreadEvent::Set()
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_set = true;
    m_changed.notify_all();
}

void DllManagerThreadEvent::Reset()
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_set = false;
}

bool DllManagerThreadEvent::Wait(DWORD milliseconds)
{
    std::unique_lock<std::mutex> hold(m_lock);
    if (milliseconds == INFINITE) {
        m_changed.wait(hold, [this] { return m_set; });
    } else if (!m_changed.wait_for(hold, std::chrono::milliseconds(milliseconds), [this] { return m_set; })) {
        return false;
    }
    m_set = false;
    return true;
}

bool DllManagerThreadEvent::TryWait()
{
    std::lock_guard<std::mutex> hold(m_lock);
    const bool wasSet = m_set;
    m_set = false;
    return wasSet;
}

// ---- The record ----

DllManagerThread& DllManagerThread::Instance()
{
    static DllManagerThread record;
    return record;
}

DllManagerThread::DllManagerThread()
{
    m_watchedModules = {CXString("unidrvui.dll"), CXString("ps5ui.dll")};
    try {
        ReadSettings();
    } catch (...) {
        // Unreadable settings leave the defaults.
        ReportCurrentException(false, kDllManagerThreadSource, __LINE__, "DllManagerThread::DllManagerThread");
    }
}

DllManagerThread::~DllManagerThread()
{
    // The module's unloading with the thread still running (only at the
    // process's end, since the thread holds the module): it stops waiting
    // and is waited for here; its module reference goes with the process.
    m_bStopping.store(true);
    m_wakeUp.Set();
    m_lastUiObjectGone.Set();
    std::unique_ptr<ThreadHandle> thread;
    {
        const OwnedCriticalResource hold(m_lock);
        thread = std::move(m_pThread);
    }
    thread.reset();
}

void DllManagerThread::ReadSettings()
{
    m_bDisabled = false;
    m_uiGraceMilliseconds = kDefaultGraceMilliseconds;
    m_uiGraceMillisecondsPrinting = kDefaultGraceMillisecondsPrinting;
    m_uiCheckMilliseconds = kDefaultCheckMilliseconds;
    m_uiCheckMillisecondsPrinting = kDefaultCheckMillisecondsPrinting;
    const RegistryKey key(3, kSettingsKey, KEY_READ);
    if (!key.IsOpen()) {
        return;
    }
    DWORD disabled = 0;
    if (!DllManagerReadDword(key, "DisableUiPluginOwnerThread", disabled)) {
        return;
    }
    if (disabled != 0) {
        m_bDisabled = true;
        return;
    }
    DWORD value = 0;
    if (DllManagerReadDword(key, "UiMaxMillisecondsForPluginOwnerThread", value) && value != 0) {
        m_uiGraceMilliseconds = value;
    }
    if (DllManagerReadDword(key, "UiMaxMillisecondsForPluginOwnerThreadDuringPrinting", value) && value != 0) {
        m_uiGraceMillisecondsPrinting = value;
    }
    if (DllManagerReadDword(key, "UiCheckBaseDriverIntervalForPluginOwnerThread", value)) {
        m_uiCheckMilliseconds = value;
    }
    if (DllManagerReadDword(key, "UiCheckBaseDriverIntervalForPluginOwnerThreadDuringPrinting", value)) {
        m_uiCheckMillisecondsPrinting = value;
    }
}

void DllManagerThread::OnUiObjectCreated()
{
    m_liveUiObjects.fetch_add(1);
    if (!m_bDisabled && !StartThread()) {
        m_wakeUp.Set();
    }
}

void DllManagerThread::OnUiObjectDestroyed()
{
    if (m_liveUiObjects.fetch_sub(1) == 1 && !m_bDisabled) {
        m_lastUiObjectGone.Set();
    }
}

void DllManagerThread::SetPrinting()
{
    if (!m_bDisabled) {
        m_bPrinting.store(true);
    }
}

bool DllManagerThread::IsThreadStarted()
{
    const OwnedCriticalResource hold(m_lock);
    return m_bThreadStarted;
}

CXString DllManagerThread::GetOwnModulePath() const
{
    if (!m_environment.ownModulePath.IsEmpty()) {
        return m_environment.ownModulePath;
    }
    Dl_info self{};
    if (::dladdr(reinterpret_cast<void*>(&DllManagerThread::ThreadFunctionForDllManagerThread), &self) == 0 ||
        self.dli_fname == nullptr) {
        return CXString();
    }
    return CXString(self.dli_fname);
}

bool DllManagerThread::StartThread()
{
    const OwnedCriticalResource hold(m_lock);
    if (m_bThreadStarted || m_bStopping.load()) {
        return false;
    }
    // This module once more, by its absolute path.
    HMODULE module = DllManagerLoad(GetOwnModulePath());
    if (module == nullptr) {
        return false;
    }
    // A previous thread's handle: that thread has ended or is ending.
    m_pThread.reset();
    try {
        m_pThread = std::make_unique<ThreadHandle>([this] { ThreadFunctionForDllManagerThread(this); });
    } catch (...) {
        FreeLibrary(module);
        return false;
    }
    m_hModuleReference = module;
    m_bThreadStarted = true;
    return true;
}

DWORD DllManagerThread::ThreadFunctionForDllManagerThread(DllManagerThread* record)
{
    if (record == nullptr) {
        return 0;
    }
    try {
        record->WorkerThread();
        return 1;
    } catch (...) {
        ReportCurrentException(false, kDllManagerThreadSource, __LINE__,
                               "DllManagerThread::ThreadFunctionForDllManagerThread");
    }
    return 0;
}

bool DllManagerThread::IsAnyWatchedModuleLoaded() const
{
    for (const CXString& name : m_watchedModules) {
        const bool loaded = m_environment.isModuleLoaded ? m_environment.isModuleLoaded(name)
                                                         : GetModuleHandleW(name.c_str()) != nullptr;
        if (loaded) {
            return true;
        }
    }
    return false;
}

DllManagerThread::WaitOutcome DllManagerThread::TimedWait(DllManagerThreadEvent& event, DWORD milliseconds)
{
    if (m_environment.timedWait) {
        return m_environment.timedWait(event, milliseconds);
    }
    return event.Wait(milliseconds) ? WaitOutcome::Signalled : WaitOutcome::TimedOut;
}

void DllManagerThread::WorkerThread()
{
    HMODULE utilityLibrary = nullptr;
    try {
        // The utility library from this module's folder.
        const CXString own = GetOwnModulePath();
        const int slash = own.ReverseFind(u'/');
        if (slash >= 0) {
            utilityLibrary = DllManagerLoad(own.Left(slash + 1) + kDllManagerUtilityLibrary);
        }
        bool done = false;
        bool exit = false;
        bool created = false;
        while (!done && !m_bStopping.load()) {
            m_wakeUp.Reset();
            if (m_liveUiObjects.load() == 0) {
                // Lingering: a TavikUI made now cancels it. Each linger
                // watches for a new object afresh, or the thread would spin
                // once one had been made.
                created = false;
                DWORD remaining = m_bPrinting.load() ? m_uiGraceMillisecondsPrinting : m_uiGraceMilliseconds;
                while (!exit && !created && !done && !m_bStopping.load()) {
                    const DWORD interval = m_bPrinting.load() ? m_uiCheckMillisecondsPrinting : m_uiCheckMilliseconds;
                    if (interval != 0 && !IsAnyWatchedModuleLoaded()) {
                        exit = true;
                        break;
                    }
                    const DWORD slice = interval != 0 && interval <= remaining ? interval : remaining;
                    switch (TimedWait(m_wakeUp, slice)) {
                    case WaitOutcome::Signalled:
                        created = true;
                        break;
                    case WaitOutcome::TimedOut:
                        if (remaining <= slice) {
                            done = true;
                        } else {
                            remaining -= slice;
                        }
                        break;
                    default:
                        exit = true;
                        break;
                    }
                }
            }
            m_lastUiObjectGone.Reset();
            if (m_liveUiObjects.load() > 0) {
                done = false;
                if (!m_lastUiObjectGone.Wait(INFINITE)) {
                    break;
                }
                exit = false;
                continue;
            }
            if (exit) {
                break;
            }
        }
    } catch (...) {
        ReportCurrentException(false, kDllManagerThreadSource, __LINE__, "DllManagerThread::WorkerThread");
    }
    if (utilityLibrary != nullptr) {
        FreeLibrary(utilityLibrary);
    }
    ReleaseAndExitThread();
}

void DllManagerThread::ReleaseAndExitThread()
{
    std::unique_ptr<ThreadHandle> self;
    HMODULE module = nullptr;
    {
        const OwnedCriticalResource hold(m_lock);
        if (!m_bThreadStarted) {
            return;
        }
        module = m_hModuleReference;
        m_hModuleReference = nullptr;
        m_bThreadStarted = false;
        if (m_bStopping.load()) {
            // The module's own unloading waits for this thread; the
            // reference goes with the process.
            return;
        }
        self = std::move(m_pThread);
    }
    // The platform frees the module once this thread has ended.
    FreeLibraryAfterThreadEnds(std::move(self), module);
}

void DllManagerThread::ResetForTesting(Environment environment)
{
    const OwnedCriticalResource hold(m_lock);
    m_environment = std::move(environment);
    m_bPrinting.store(false);
    ReadSettings();
}

bool DllManagerThread::WaitForThreadEndForTesting(DWORD milliseconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (IsThreadStarted()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}
