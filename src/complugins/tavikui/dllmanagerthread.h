// The owner thread of the user-interface plug-in: while TavikUI objects
// live, and for a short grace time after the last one went (as long as the
// core driver's own user-interface modules are loaded), it keeps panelsC
// and the utility library loaded once more, so that a host's rapid
// release-and-reload sequences do not unload them in between. Machine-wide
// registry values switch it off and tune its timings.
//
// Both extra references are taken by absolute path, found from this
// module's own file (never through a search path). The thread cannot free
// the module it runs in and end in one step here: it hands its handle and
// the module reference to the platform, which frees the module once the
// thread has ended.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "toolbelt/criticalresource.h"
#include "toolbelt/cxstring.h"
#include "win/windows.h"

class ThreadHandle;

// An auto-reset event: a wait that sees it set clears it.
class DllManagerThreadEvent {
public:
    void Set();
    void Reset();
    // True when set within the time (INFINITE: no limit), clearing it.
    bool Wait(DWORD milliseconds);
    // True when set, clearing it; never waits.
    bool TryWait();

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_set = false;
};

class DllManagerThread {
public:
    // The registry key of the machine-wide values and their defaults.
    static constexpr const char* kSettingsKey = "Software\\Tavik\\PrinterDriver\\V5.0";
    static constexpr DWORD kDefaultGraceMilliseconds = 250;
    static constexpr DWORD kDefaultGraceMillisecondsPrinting = 850;
    static constexpr DWORD kDefaultCheckMilliseconds = 180;
    static constexpr DWORD kDefaultCheckMillisecondsPrinting = 450;

    // How a timed wait of the lingering thread ended.
    enum class WaitOutcome { Signalled, TimedOut, Failed };
    // What the thread depends on outside: its timed waits, whether a module
    // of that name is loaded, and the files it loads again. Tests replace
    // them (a clock that answers at once, modules of their choosing).
    struct Environment {
        std::function<WaitOutcome(DllManagerThreadEvent& event, DWORD milliseconds)> timedWait;
        std::function<bool(const CXString& moduleName)> isModuleLoaded;
        // Empty: this module's own file, found from its address.
        CXString ownModulePath;
    };

    // The process's one record, made with the module's statics.
    static DllManagerThread& Instance();
    ~DllManagerThread();
    DllManagerThread(const DllManagerThread&) = delete;
    DllManagerThread& operator=(const DllManagerThread&) = delete;

    // A TavikUI was made: counted, and the thread started (or woken when it
    // runs or cannot be started), unless disabled.
    void OnUiObjectCreated();
    // A TavikUI went: counted down; the last one tells the thread.
    void OnUiObjectDestroyed();
    // The first start of a document: the printing timings apply from now on.
    void SetPrinting();

    // Started now; false when it already runs or cannot be started.
    bool StartThread();

    bool IsDisabled() const { return m_bDisabled; }
    bool IsPrinting() const { return m_bPrinting.load(); }
    DWORD GetGraceMilliseconds() const { return m_uiGraceMilliseconds; }
    DWORD GetGraceMillisecondsPrinting() const { return m_uiGraceMillisecondsPrinting; }
    DWORD GetCheckMilliseconds() const { return m_uiCheckMilliseconds; }
    DWORD GetCheckMillisecondsPrinting() const { return m_uiCheckMillisecondsPrinting; }
    const std::vector<CXString>& GetWatchedModules() const { return m_watchedModules; }
    long GetLiveUiObjectCount() const { return m_liveUiObjects.load(); }
    bool IsThreadStarted();

    // For tests, with no TavikUI alive and the thread ended: the record as
    // the module's loading makes it (settings read again, printing off),
    // with that environment.
    void ResetForTesting(Environment environment);
    // Waits until the thread has ended and its module reference is dropped;
    // false when that did not happen within the time.
    bool WaitForThreadEndForTesting(DWORD milliseconds);

private:
    DllManagerThread();
    void ReadSettings();

    static DWORD ThreadFunctionForDllManagerThread(DllManagerThread* record);
    void WorkerThread();
    void ReleaseAndExitThread();
    CXString GetOwnModulePath() const;
    bool IsAnyWatchedModuleLoaded() const;
    WaitOutcome TimedWait(DllManagerThreadEvent& event, DWORD milliseconds);

    bool m_bDisabled = false;
    DWORD m_uiGraceMilliseconds = kDefaultGraceMilliseconds;
    DWORD m_uiGraceMillisecondsPrinting = kDefaultGraceMillisecondsPrinting;
    std::atomic<bool> m_bPrinting{false};
    DWORD m_uiCheckMilliseconds = kDefaultCheckMilliseconds;
    DWORD m_uiCheckMillisecondsPrinting = kDefaultCheckMillisecondsPrinting;
    std::vector<CXString> m_watchedModules;
    std::atomic<long> m_liveUiObjects{0};
    // Guards the started mark, the module reference and the thread handle.
    CriticalResource m_lock;
    bool m_bThreadStarted = false;
    HMODULE m_hModuleReference = nullptr;
    std::unique_ptr<ThreadHandle> m_pThread;
    DllManagerThreadEvent m_lastUiObjectGone;
    DllManagerThreadEvent m_wakeUp;
    // Set at the module's unloading: the thread stops waiting.
    std::atomic<bool> m_bStopping{false};
    Environment m_environment;
};
