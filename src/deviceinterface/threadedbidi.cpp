#include "deviceinterface/threadedbidi.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/scopedexecutioncontext.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "toolbelt/datacache.h"
#include "toolbelt/diagnosticcounters.h"
#include "toolbelt/exceptionboundary.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/printer.h"
#include "toolbelt/printerportname.h"
#include "win/messagewindow.h"

namespace {

const char* const kThreadedBidiSource = "deviceinterface/threadedbidi";
const char* const kMessageWindowName = "bidiMOW";
const char* const kNoPortCacheKey = "NO_PORT";

// Per termination mode: after-download, start and wait policy.
struct TerminationPolicies {
    std::int32_t afterDownload;
    std::int32_t start;
    std::int32_t wait;
};
constexpr TerminationPolicies kTerminationPolicies[] = {
    {1, 2, 0}, {1, 0, 1}, {0, 1, 0}, {0, 2, 2}, {3, 2, 2}, {2, 2, 1},
};
// Modes outside the table serve cached data only, as mode 1 does.
constexpr std::int32_t kCacheOnlyMode = 1;

bool IsUsablePrinterHandle(HANDLE printer)
{
    return printer != nullptr && printer != INVALID_HANDLE_VALUE;
}

// The groups of one side of a compressed IPv6 literal; an IPv4 address
// after its last colon stands for two.
int CountIPv6Groups(const CXString& side)
{
    if (side.IsEmpty()) {
        return 0;
    }
    const int groups = 1 + static_cast<int>(std::count(side.Str().begin(), side.Str().end(), u':'));
    return side.Find(u'.', side.ReverseFind(u':') + 1) >= 0 ? groups + 1 : groups;
}

// The literal with its "::" written out as the zero groups it stands for,
// so that it has all eight; a zone after "%" is kept. Text without one
// "::", or whose groups leave no room for a zero, is returned as it is.
CXString ExpandIPv6Literal(const CXString& text)
{
    const int zoneAt = text.Find(u'%');
    const CXString literal = zoneAt < 0 ? text : text.Left(zoneAt);
    const CXString zone = zoneAt < 0 ? CXString() : text.Mid(zoneAt);
    const int gap = literal.Find("::");
    if (gap < 0 || literal.Find("::", gap + 1) >= 0) {
        return text;
    }
    const CXString head = literal.Left(gap);
    const CXString tail = literal.Mid(gap + 2);
    const int zeros = 8 - CountIPv6Groups(head) - CountIPv6Groups(tail);
    if (zeros < 1) {
        return text;
    }
    CXString expanded = head;
    for (int i = 0; i < zeros; ++i) {
        expanded += (i == 0 && head.IsEmpty()) ? CXString("0") : CXString(":0");
    }
    if (!tail.IsEmpty()) {
        expanded += CXString(":") + tail;
    }
    return expanded + zone;
}

// Clears the flag when the scope ends, however it ends.
class InUpdateScope {
public:
    explicit InUpdateScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~InUpdateScope() { m_flag = false; }
    InUpdateScope(const InUpdateScope&) = delete;
    InUpdateScope& operator=(const InUpdateScope&) = delete;

private:
    bool& m_flag;
};

}  // namespace

ThreadedBidi::ThreadedBidi(DataModelIds::EventEnum eventId, _DataModelMode dataModelMode, const CXString& cacheName,
                           std::uint32_t cacheTag, std::int32_t maximumCacheAgeSeconds)
    : m_strCacheName(cacheName),
      m_uiCacheTag(cacheTag),
      m_eTerminationMode(_TerminationMode(2)),
      m_eDataModelMode(dataModelMode),
      m_eEventId(eventId),
      m_iMaximumCacheAge(maximumCacheAgeSeconds)
{
    CreateMessageWindow(kMessageWindowName);
}

ThreadedBidi::~ThreadedBidi()
{
    ShutDownThreads();
    DestroyMessageWindow();
}

CXString ThreadedBidi::NormalizeDeviceAddress(const CXString& address)
{
    // In square brackets: only the literal inside is expanded; the one pair
    // and a port after it stay as they are.
    if (address.Left(1) == CXString("[")) {
        const int close = address.Find(u']');
        if (close < 0) {
            return CXString("[") + ExpandIPv6Literal(address.Mid(1)) + "]";
        }
        return CXString("[") + ExpandIPv6Literal(address.Mid(1, close - 1)) + address.Mid(close);
    }
    CXString normalized = ExpandIPv6Literal(address);
    // A bare IPv6 literal has at least two colons (one colon parts a host
    // name from its port); a full stop before any zone makes it an IPv4
    // address, or an IPv4-mapped literal, which stays unbracketed.
    const int zone = normalized.Find(u'%');
    const CXString literal = zone < 0 ? normalized : normalized.Left(zone);
    const auto colons = std::count(literal.Str().begin(), literal.Str().end(), u':');
    if (literal.Find(u'.') < 0 && colons >= 2) {
        normalized = CXString("[") + normalized;
        if (normalized.Right(1) != CXString("]")) {
            normalized += CXString("]");
        }
    }
    return normalized;
}

void ThreadedBidi::Initialize(_TerminationMode mode, const CXString& address, ProductData* productData, bool quick)
{
    m_bQuick = quick;
    {
        // A second initialisation while threads are held changes nothing.
        std::lock_guard<std::mutex> lock(m_threadsLock);
        if (m_downloadThread != nullptr || (m_refreshThread != nullptr && m_refreshThread->IsRunning())) {
            return;
        }
    }
    const bool greatestAccess = productData != nullptr && CreateGreatestAccessHandleIfPossible(*productData);
    if (productData != nullptr) {
        m_productData.CopyFromAnother(*productData, false, greatestAccess);
    }
    CXString trimmed = address;
    m_strAddress = trimmed.Trim().IsEmpty() ? CXString() : NormalizeDeviceAddress(address);
    m_eTerminationMode = mode;
    m_hPrinter = m_productData.GetAssociatedPrinterHandle();
    const std::int32_t row = (mode >= 0 && mode <= 5) ? mode : kCacheOnlyMode;
    m_iAfterDownloadPolicy = kTerminationPolicies[row].afterDownload;
    m_iStartPolicy = kTerminationPolicies[row].start;
    m_iWaitPolicy = kTerminationPolicies[row].wait;
    if (m_eDataModelMode == 0) {
        m_iAfterDownloadPolicy = 1;
    }

    if (!ProceedWithBidi()) {
        m_bProceed = false;
        return;
    }
    if (!m_strAddress.IsEmpty()) {
        m_strCacheKey = TavikUtilities::GetPrinterPortNameCompatibleWithRegistryAndFiles(m_strAddress, false);
    } else if (AllowEmptyPortCaseToExecute()) {
        m_strCacheKey = kNoPortCacheKey;
    } else {
        return;
    }

    if (RetrieveCachedBidiData() && (m_iAfterDownloadPolicy == 2 || m_iWaitPolicy != 1)) {
        FILETIME now{};
        GetSystemTimeAsFileTime(&now);
        const auto intervals = [](const FILETIME& time) {
            return static_cast<std::int64_t>((std::uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime);
        };
        const auto age = static_cast<std::int32_t>((intervals(now) - intervals(m_cacheTime)) / 10000000);
        if (m_iMaximumCacheAge == -1 || age < m_iMaximumCacheAge) {
            m_bNeedsFresh = false;
        }
    }
    if (m_iStartPolicy == 0) {
        return;
    }

    const bool synchronous =
        (m_bNeedsFresh && m_eDataModelMode == 0) || (m_iWaitPolicy == 0 && m_eDataModelMode != 2);
    const bool refresh = (m_bNeedsFresh && m_iStartPolicy == 1) || m_iStartPolicy == 2;
    if (!synchronous && !refresh) {
        return;
    }
    if (productData != nullptr) {
        m_productData.CopyFromAnother(*productData, true, greatestAccess);
    }
    m_hPrinter = m_productData.GetAssociatedPrinterHandle();
    if (synchronous) {
        std::shared_ptr<ThreadHandle> download(RunDownloadThread());
        SetDownloadThread(download);
        if (download != nullptr) {
            download->Wait(INFINITE);
        }
        CacheBidiData();  // the handle stays held: a later Initialize does nothing
    } else {
        StartRefreshThread();
    }
}

void ThreadedBidi::InitializeWithDataModel(_TerminationMode mode, const CXString& address, ProductData* productData,
                                           DataModelObserverInterfaces* observerInterfaces,
                                           FeatureServices* featureServices,
                                           ICapabilitiesIntegrator* capabilitiesIntegrator)
{
    Initialize(mode, address, productData, false);
    UpdateDataModel(observerInterfaces, featureServices, capabilitiesIntegrator);
}

void ThreadedBidi::InitializeWithCapabilities(_TerminationMode mode, const CXString& address,
                                              ProductData* productData, ICapabilitiesIntegrator* capabilitiesIntegrator)
{
    m_pCapabilitiesIntegrator = capabilitiesIntegrator;
    Initialize(mode, address, productData, false);
}

void ThreadedBidi::StartRefreshThread()
{
    m_refreshStartedEvent.Reset();
    std::shared_ptr<ThreadHandle> refresh;
    try {
        refresh = std::make_shared<ThreadHandle>([this] { RunRefreshThread(); });
    } catch (const std::system_error&) {
        return;  // no thread to be had: the source keeps what the cache gave
    }
    {
        std::lock_guard<std::mutex> lock(m_threadsLock);
        m_refreshThread = refresh;
    }
    // The first download is under way before the owner goes on, so that
    // UpdateDataModel sees it whatever the scheduler did.
    WaitForAnyEvent({&m_refreshStartedEvent, &refresh->GetEndedEvent()}, INFINITE);
}

void ThreadedBidi::RunRefreshThread()
{
    RunReportingExceptions(kThreadedBidiSource, __LINE__, "ThreadedBidi::RefreshThread", [this] {
        for (;;) {
            // A download started after UpdateImmediately asked for one is
            // the one its caller waits for and applies itself; one that
            // RequestRefresh asked for is this one.
            m_refreshAskedEvent.Reset();
            const bool requested = m_updateNowEvent.IsSet();
            std::shared_ptr<ThreadHandle> download(RunDownloadThread());
            SetDownloadThread(download);
            m_refreshStartedEvent.Set();
            if (requested) {
                m_updateStartedEvent.Set();
            }
            if (download == nullptr) {
                return;
            }
            if (m_eDataModelMode != 0 && WaitForAnyEvent({&m_readyEvent, &m_stopEvent}, INFINITE) == 1) {
                return;
            }
            if (WaitForAnyEvent({&download->GetEndedEvent(), &m_stopEvent}, INFINITE) == 1) {
                return;
            }
            SetDownloadThread(nullptr);
            download.reset();
            if (m_bAborted) {
                return;
            }
            if (m_iAfterDownloadPolicy == 1 || m_iAfterDownloadPolicy == 3) {
                CacheBidiData();
                return;
            }
            if (!m_processedEvent.IsSet()) {
                if (requested) {
                    // The caller of UpdateImmediately applies the data itself.
                    WaitForAnyEvent({&m_processedEvent, &m_stopEvent}, INFINITE);
                } else {
                    // A request that arrives meanwhile ends the announcing:
                    // its caller blocks the owner's thread until the download
                    // it asked for has started, and that one supersedes this.
                    while (IsDataModelAttached() && !m_updateNowEvent.IsSet()) {
                        PostMessageW(GetMessageWindowHandle(), WM_APP, 0, static_cast<LPARAM>(m_eEventId));
                        if (WaitForAnyEvent({&m_processedEvent, &m_stopEvent, &m_updateNowEvent},
                                            kRepostMilliseconds) != WAIT_TIMEOUT) {
                            break;
                        }
                    }
                }
            }
            if (!m_stopEvent.IsSet()) {
                CacheBidiData();
                m_processedEvent.Reset();
            }
            if (!WaitForNextDownload()) {
                return;
            }
        }
    });
    m_refreshStartedEvent.Set();
}

bool ThreadedBidi::WaitForNextDownload()
{
    // Counted on the message clock from here, so that the interval lies
    // between the end of one download's hand-over and the next download,
    // however quickly the device answered (an empty list, an error or
    // nothing at all).
    const std::uint64_t start = GetMessageClockTime();
    const bool repeats = m_iAfterDownloadPolicy == 2;
    for (;;) {
        // Reset before the interval is read: a change after the read sets it again.
        m_intervalChangedEvent.Reset();
        const std::int32_t interval = m_iRefreshInterval.load();
        if (interval <= 0 && !repeats) {
            return false;  // one download, and no interval to wait out
        }
        DWORD timeout = INFINITE;
        if (interval > 0) {
            const std::uint64_t passed = GetMessageClockTime() - start;
            if (passed >= static_cast<std::uint64_t>(interval)) {
                return repeats;
            }
            timeout = static_cast<DWORD>(static_cast<std::uint64_t>(interval) - passed);
        }
        switch (WaitForAnyEventOnMessageClock(
            {&m_updateNowEvent, &m_stopEvent, &m_refreshAskedEvent, &m_intervalChangedEvent}, timeout)) {
        case 0:
        case 2:
            return repeats;
        case 1:
            return false;
        default:
            break;  // the interval changed or is up: looked at again
        }
    }
}

void ThreadedBidi::SetRefreshRate(std::int32_t milliseconds)
{
    if (m_iRefreshInterval.exchange(milliseconds) != milliseconds) {
        m_intervalChangedEvent.Set();
    }
}

void ThreadedBidi::RequestRefresh()
{
    m_refreshAskedEvent.Set();
}

std::shared_ptr<ThreadHandle> ThreadedBidi::CurrentDownloadThread() const
{
    std::lock_guard<std::mutex> lock(m_threadsLock);
    return m_downloadThread;
}

void ThreadedBidi::SetDownloadThread(std::shared_ptr<ThreadHandle> thread)
{
    std::shared_ptr<ThreadHandle> previous;
    std::lock_guard<std::mutex> lock(m_threadsLock);
    previous = std::exchange(m_downloadThread, std::move(thread));
    // previous goes after the lock: dropping the last handle waits for its thread.
}

void ThreadedBidi::EndThread(std::shared_ptr<ThreadHandle>& member)
{
    std::shared_ptr<ThreadHandle> thread;
    {
        std::lock_guard<std::mutex> lock(m_threadsLock);
        thread = std::move(member);
    }
    // Waited for without the lock, which the refresh thread takes to swap its download.
    if (thread != nullptr) {
        thread->Wait(INFINITE);
    }
}

bool ThreadedBidi::ApplyDownloadedData()
{
    if (m_bInUpdate) {
        return false;
    }
    const InUpdateScope scope(m_bInUpdate);
    return UpdateDataModelWithBidiInfo();
}

void ThreadedBidi::CountHandOver() const
{
    TavikUtilities::IncrementProcmonDiagnosticCounter(m_hPrinter, kDiagnosticCounter, kDiagnosticAmount);
}

LRESULT ThreadedBidi::MessageOnlyWinProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_APP) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    if (DataModelObserverInterfaces* observers = GetObserverInterfaces()) {
        observers->ProcessEvent(EventNotification(EventId(static_cast<DataModelIds::EventEnum>(lParam))));
    }
    return 1;
}

void ThreadedBidi::ProcessNotification(const INotification& notification, std::uint32_t)
{
    const auto* event = dynamic_cast<const EventNotification*>(&notification);
    if (event == nullptr) {
        return;
    }
    const DataModelIds::EventEnum id = event->GetEventId().GetEventEnum();
    if (id == m_eEventId) {
        ApplyDownloadedData();
        m_processedEvent.Set();
        CountHandOver();
    } else if (id == DataModelIds::EVENT_SHUT_DOWN_THREADS) {
        ShutDownThreads();
    }
}

void ThreadedBidi::UpdateDataModel(DataModelObserverInterfaces* observerInterfaces, FeatureServices* featureServices,
                                   ICapabilitiesIntegrator* capabilitiesIntegrator)
{
    if (GetObserverInterfaces() == nullptr && observerInterfaces != nullptr) {
        m_pCapabilitiesIntegrator = capabilitiesIntegrator;
        observerInterfaces->RegisterObserver(*this, EventId(DataModelIds::EVENT_SHUT_DOWN_THREADS),
                                             DataModelIds::OBSERVER_PRIORITY_EVENT_DEFAULT);
        observerInterfaces->RegisterObserver(*this, EventId(m_eEventId), DataModelIds::OBSERVER_PRIORITY_EVENT_DEFAULT);
        m_pObserverInterfaces = observerInterfaces;
    }
    if (m_pFeatureServices == nullptr) {
        m_pFeatureServices = featureServices;
    }

    const std::shared_ptr<ThreadHandle> download = CurrentDownloadThread();
    if (download == nullptr) {
        if (m_strCacheKey.IsEmpty() || !m_bProceed) {
            m_readyEvent.Set();
            return;
        }
        if (m_bInUpdate) {
            CountHandOver();
            m_readyEvent.Set();
            return;
        }
        if (ApplyDownloadedData()) {
            CountHandOver();
        } else if (m_bCacheUnpacked) {
            UpdateDataModelWithCachedBidiInfo();
        }
        m_readyEvent.Set();
        return;
    }
    if (download->IsRunning()) {
        if (m_iWaitPolicy == 1 || (m_iWaitPolicy == 2 && !m_bNeedsFresh)) {
            if (m_bCacheUnpacked) {
                UpdateDataModelWithCachedBidiInfo();
            }
            if (m_iAfterDownloadPolicy == 1) {
                m_processedEvent.Set();
            }
            m_readyEvent.Set();
            return;
        }
        if (m_eDataModelMode == 2) {
            m_readyEvent.Set();
            return;
        }
        download->Wait(INFINITE);
    }
    ApplyDownloadedData();
    m_processedEvent.Set();
    CountHandOver();
    m_readyEvent.Set();
}

void ThreadedBidi::UpdateImmediately()
{
    std::shared_ptr<ThreadHandle> refresh;
    {
        std::lock_guard<std::mutex> lock(m_threadsLock);
        if (m_refreshThread == nullptr || !m_refreshThread->IsRunning()) {
            return;
        }
        refresh = m_refreshThread;
    }
    // Until the data model is attached the refresh thread holds its first
    // download back, and that download is a fresh one: waiting for it is
    // enough. Otherwise the refresh thread is asked for a new download, and
    // the caller waits until it has started it rather than guessing how long
    // that takes: on a busy machine the refresh thread can be late, and
    // applying what the previous download left would report a state the
    // device no longer has. A refresh thread that ends instead (it refreshes
    // only once) or a stop ends the wait too.
    const bool asked = m_readyEvent.IsSet();
    if (asked) {
        m_updateStartedEvent.Reset();
        m_updateNowEvent.Set();
        WaitForAnyEvent({&m_updateStartedEvent, &refresh->GetEndedEvent(), &m_stopEvent}, INFINITE);
    }
    if (const std::shared_ptr<ThreadHandle> download = CurrentDownloadThread()) {
        download->Wait(INFINITE);
    }
    if (!m_stopEvent.IsSet()) {
        ApplyDownloadedData();
        m_updateNowEvent.Reset();
        m_processedEvent.Set();
        CountHandOver();
    }
}

void ThreadedBidi::CacheBidiData()
{
    if (!IsUsablePrinterHandle(m_hPrinter) || !m_bSuccess) {
        return;
    }
    try {
        ByteBuffer bytes;
        if (ProvideCacheDataBytes(bytes)) {
            DataCache cache(m_hPrinter, kCacheRoot, m_strCacheKey, true, m_uiCacheTag, true);
            cache.SetCachedValue(m_strCacheName, bytes, false);
        }
    } catch (const ExceptionDataCacheFailure&) {
        // Nothing is cached; the next download tries again.
    } catch (const ExceptionRegistryRequest&) {
    }
}

void ThreadedBidi::InvalidatePrintTicketCachesWhenChanged(const ByteBuffer& block, std::uint32_t tag)
{
    ByteBuffer held;
    try {
        DataCache(m_hPrinter, kCacheRoot, m_strCacheKey, true, tag, true).GetCachedBytesValue(m_strCacheName, held,
                                                                                               nullptr, false);
    } catch (const ExceptionRegistryRequest&) {
    } catch (const ExceptionDataCacheFailure&) {
    }
    if (!(held == block)) {
        Printer(m_hPrinter).InvalidateAllPrintTicketProviderCaches();
    }
}

bool ThreadedBidi::RetrieveCachedBidiData()
{
    m_bCacheUnpacked = false;
    if (!IsUsablePrinterHandle(m_hPrinter)) {
        return false;
    }
    try {
        const DataCache cache(m_hPrinter, kCacheRoot, m_strCacheKey, true, m_uiCacheTag, true);
        if (!cache.DoesCacheExist(m_strCacheName, false)) {
            return false;
        }
        ByteBuffer bytes;
        cache.GetCachedBytesValue(m_strCacheName, bytes, &m_cacheTime, false);
        if (bytes.GetSize() == 0) {
            return false;
        }
        m_bCacheUnpacked = UnpackCachedDataBytes(bytes);
        return m_bCacheUnpacked;
    } catch (const ExceptionRegistryRequest&) {
    } catch (const ExceptionDataCacheFailure&) {
    } catch (const ExceptionCorruptData&) {
        // A damaged block is dropped.
    }
    return false;
}

void ThreadedBidi::ShutDownThreads()
{
    m_stopEvent.Set();
    // The refresh thread first: it may start one more download before it sees the stop.
    EndThread(m_refreshThread);
    EndThread(m_downloadThread);
    m_stopEvent.Reset();
    m_processedEvent.Reset();
    m_readyEvent.Reset();
    m_updateNowEvent.Reset();
    m_updateStartedEvent.Reset();
    m_intervalChangedEvent.Reset();
    m_refreshAskedEvent.Reset();
}

void ThreadedBidi::RegisterForCurrentSettingsChanges(DataModelObserverInterfaces&) {}

bool ThreadedBidi::AllowEmptyPortCaseToExecute()
{
    return false;
}

bool ThreadedBidi::ProceedWithBidi()
{
    return true;
}

bool ThreadedBidi::CreateGreatestAccessHandleIfPossible(ProductData&)
{
    return false;
}

bool ThreadedBidi::GetBidiSuccessStatus()
{
    return m_bSuccess;
}

void ThreadedBidi::SignalStopEvent()
{
    m_stopEvent.Set();
}

std::unique_ptr<ThreadHandle> ThreadedBidi::StartWorkerThread(std::uint32_t contextId, const char* sourceFile,
                                                              const char* method, int line,
                                                              std::function<void()> work)
{
    try {
        return std::make_unique<ThreadHandle>([this, contextId, sourceFile, method, line, work = std::move(work)] {
            const ScopedExecutionContext context(contextId, sourceFile, method, line);
            m_threadTokenManager.SetThreadToken();
            RunReportingExceptions(sourceFile, line, method, work);
        });
    } catch (const std::system_error&) {
        return nullptr;
    }
}
