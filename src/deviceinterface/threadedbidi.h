// The engine of every source that asks the printing device for data. A
// source supplies five operations (start a download thread, apply downloaded
// data, apply cached data, write its cache block, read its cache block); the
// engine decides once, in Initialize, whether to serve the cache, download
// at once or download on a refresh thread of its own, runs that thread,
// hands fresh data to the owner's thread, keeps the last answer in the
// printer's data cache and stops its threads on request.
//
// The owner's thread is the one that constructs the source: it owns the
// message-only window "bidiMOW" and must pump its messages. Only that thread
// touches the data model. Download threads fill the source's members under
// the data lock; the refresh thread talks to the owner only through the
// events and the posted WM_APP (lParam: the source's event id), which the
// window turns into a data-model event.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "datamodel/notifications/notificationenums.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/criticalresource.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/iobserver.h"
#include "toolbelt/messageonlywindow.h"
#include "toolbelt/productdata.h"
#include "toolbelt/threadtokenmanager.h"
#include "win/manualresetevent.h"
#include "win/threadhandle.h"
#include "win/windows.h"

class DataModelObserverInterfaces;
class FeatureServices;
class ICapabilitiesIntegrator;
class INotification;

class ThreadedBidi : public IObserver, public MessageOnlyWindow {
public:
    // How the source gets its data, 0 to 5 (the policy table is in the
    // source file). A number outside that range serves cached data only.
    enum _TerminationMode : std::int32_t {};
    // 0: the source serves its owner directly and never a data model;
    // 1: it feeds the data model; 2: it feeds the data model but never makes
    // it wait for a running download.
    enum _DataModelMode : std::int32_t {};

    static constexpr std::int32_t kCacheRoot = 20;
    static constexpr std::uint32_t kDiagnosticCounter = 4;
    static constexpr std::int64_t kDiagnosticAmount = 1000;
    static constexpr DWORD kRepostMilliseconds = 500;

    // A maximum cache age of -1 means the cache never expires.
    ThreadedBidi(DataModelIds::EventEnum eventId, _DataModelMode dataModelMode, const CXString& cacheName,
                 std::uint32_t cacheTag, std::int32_t maximumCacheAgeSeconds);
    // Stops the threads too: a source that has not stopped them yet in its
    // own destructor (it should, before its members go) is stopped here.
    ~ThreadedBidi() override;

    // The source's own event applies the downloaded data;
    // EVENT_SHUT_DOWN_THREADS stops the threads.
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;

    virtual void Initialize(_TerminationMode mode, const CXString& address, ProductData* productData, bool quick);
    virtual void InitializeWithDataModel(_TerminationMode mode, const CXString& address, ProductData* productData,
                                         DataModelObserverInterfaces* observerInterfaces,
                                         FeatureServices* featureServices,
                                         ICapabilitiesIntegrator* capabilitiesIntegrator);
    virtual void InitializeWithCapabilities(_TerminationMode mode, const CXString& address, ProductData* productData,
                                            ICapabilitiesIntegrator* capabilitiesIntegrator);
    // Only while the refresh thread runs: a download now, applied before it
    // returns; it waits for the refresh thread to start that download.
    virtual void UpdateImmediately();
    // Attaches the data model (the first call registers the source for its
    // events) and applies data as the policies say.
    virtual void UpdateDataModel(DataModelObserverInterfaces* observerInterfaces, FeatureServices* featureServices,
                                 ICapabilitiesIntegrator* capabilitiesIntegrator);
    virtual void CacheBidiData();
    virtual bool RetrieveCachedBidiData();
    virtual void RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces);
    virtual bool AllowEmptyPortCaseToExecute();
    virtual bool ProceedWithBidi();
    virtual bool CreateGreatestAccessHandleIfPossible(ProductData& productData);
    virtual bool GetBidiSuccessStatus();
    virtual void SignalStopEvent();

    // What a source supplies. The download thread calls SetThreadToken of
    // the thread token manager first, hands the stop event to its transfers,
    // stores the answer under the data lock, sets the success flag when the
    // device answered and the aborted flag when a transfer was cancelled
    // (result 2); it never touches the data model. Null: nothing started.
    virtual std::unique_ptr<ThreadHandle> RunDownloadThread() = 0;
    // On the owner's thread; true when data were applied.
    virtual bool UpdateDataModelWithBidiInfo() = 0;
    virtual bool UpdateDataModelWithCachedBidiInfo() = 0;
    // Appends the source's cache block; false stores nothing.
    virtual bool ProvideCacheDataBytes(ByteBuffer& bytes) = 0;
    // True when the block was usable; a damaged block must change nothing.
    virtual bool UnpackCachedDataBytes(ByteBuffer& bytes) = 0;

    // The wait between two downloads of the refresh thread, on the message
    // clock: the thread asks the device at its start and then once per
    // interval, whatever the device answered; 0 (or less) means no periodic
    // asking, only on request. A changed interval wakes a wait under way,
    // which then counts the new interval from the wait's start (a download
    // that is due by then starts at once).
    void SetRefreshRate(std::int32_t milliseconds);
    std::int32_t GetRefreshRate() const { return m_iRefreshInterval.load(); }
    // Asks the refresh thread for a download now and returns at once: the
    // next download starts without waiting out the interval (after the one
    // under way, if any), and its data reach the owner as every refresh's
    // do. Nothing while no refresh thread runs.
    void RequestRefresh();

    LRESULT MessageOnlyWinProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // The address with an IPv6 literal expanded to eight groups and
    // bracketed; one already in square brackets keeps its one pair and the
    // port after it; an IPv4-mapped literal is expanded but not bracketed.
    // Other addresses (host names and IPv4 addresses, with or without a
    // port) as they are.
    static CXString NormalizeDeviceAddress(const CXString& address);

protected:
    // A thread that runs the work under its own execution context with the
    // owner's thread token, reporting whatever escapes the work; null when
    // no thread can be made.
    std::unique_ptr<ThreadHandle> StartWorkerThread(std::uint32_t contextId, const char* sourceFile,
                                                    const char* method, int line, std::function<void()> work);
    // Sets the stop event, waits for the refresh thread and then the
    // download thread, and resets the four events so that the source can be
    // initialised again.
    void ShutDownThreads();

    // Invalidates the print-ticket providers' caches when the block differs
    // from the one cached now under the source's cache name and the given
    // tag (or nothing is cached); for sources that learn the configuration.
    void InvalidatePrintTicketCachesWhenChanged(const ByteBuffer& block, std::uint32_t tag);

    bool IsDataModelAttached() const { return m_pObserverInterfaces.load() != nullptr; }
    DataModelObserverInterfaces* GetObserverInterfaces() const { return m_pObserverInterfaces.load(); }

    // Set by Initialize before any thread starts, then only read.
    CXString m_strAddress;
    CXString m_strCacheName;
    CXString m_strCacheKey;
    std::uint32_t m_uiCacheTag;
    ProductData m_productData;
    ICapabilitiesIntegrator* m_pCapabilitiesIntegrator = nullptr;
    FeatureServices* m_pFeatureServices = nullptr;

    ManualResetEvent m_stopEvent;
    ManualResetEvent m_processedEvent;
    ManualResetEvent m_readyEvent;
    ManualResetEvent m_updateNowEvent;

    _TerminationMode m_eTerminationMode;
    _DataModelMode m_eDataModelMode;
    std::int32_t m_iAfterDownloadPolicy = 0;
    std::int32_t m_iStartPolicy = 1;
    std::int32_t m_iWaitPolicy = 0;
    DataModelIds::EventEnum m_eEventId;
    std::atomic<std::int32_t> m_iRefreshInterval{0};
    HANDLE m_hPrinter = nullptr;
    FILETIME m_cacheTime{};
    bool m_bNeedsFresh = true;
    std::int32_t m_iMaximumCacheAge;
    bool m_bProceed = true;
    std::atomic<bool> m_bSuccess{false};
    bool m_bInUpdate = false;
    bool m_bQuick = false;
    std::atomic<bool> m_bAborted{false};
    ThreadTokenManager m_threadTokenManager;
    CriticalResource m_dataLock;
    bool m_bCacheUnpacked = false;

private:
    void StartRefreshThread();
    void RunRefreshThread();
    // The refresh thread's wait after a download: true when the next one is
    // to start, false when the thread is to end (a stop, or a source that
    // downloads once).
    bool WaitForNextDownload();
    std::shared_ptr<ThreadHandle> CurrentDownloadThread() const;
    void SetDownloadThread(std::shared_ptr<ThreadHandle> thread);
    // Takes the thread out of the member and waits until it has ended.
    void EndThread(std::shared_ptr<ThreadHandle>& member);
    // UpdateDataModelWithBidiInfo under the in-update flag; false when the
    // flag was set already or nothing was applied.
    bool ApplyDownloadedData();
    void CountHandOver() const;

    std::atomic<DataModelObserverInterfaces*> m_pObserverInterfaces{nullptr};
    // The download and refresh threads, shared with the waits that use them.
    mutable std::mutex m_threadsLock;
    std::shared_ptr<ThreadHandle> m_downloadThread;
    std::shared_ptr<ThreadHandle> m_refreshThread;
    // Set once the refresh thread has started its first download (or ended).
    ManualResetEvent m_refreshStartedEvent;
    // Set by the refresh thread once it has started the download that
    // UpdateImmediately asked for.
    ManualResetEvent m_updateStartedEvent;
    // The refresh interval changed: the wait between downloads looks again.
    ManualResetEvent m_intervalChangedEvent;
    // RequestRefresh asked for a download; reset as the next one starts.
    ManualResetEvent m_refreshAskedEvent;
};
