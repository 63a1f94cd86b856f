/*
 * Handles one event in three steps: check the notification, delete the old file at the path, then
 * let the fetcher write a new one and record its result.
 */
#include "datamodel/namedpaper/stocklibraryfetchobserver.h"

#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/namedpaper/istocklibraryfetcher.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "toolbelt/operatingsystem.h"

StockLibraryFetchObserver::StockLibraryFetchObserver(IStockLibraryFetcher& fetcher) : m_fetcher(&fetcher) {}

StockLibraryFetchObserver::~StockLibraryFetchObserver() = default;

void StockLibraryFetchObserver::Register(DataModelObserverInterfaces& observerInterfaces)
{
    observerInterfaces.RegisterObserver(*this, EventId(DataModelIds::EVENT_LOAD_NAMED_PAPER_FROM_DEVICE),
                                        DataModelIds::OBSERVER_PRIORITY_EVENT_DEFAULT);
}

void StockLibraryFetchObserver::ProcessNotification(const INotification& notification, std::uint32_t /*deliveryNumber*/)
{
    const auto* event = dynamic_cast<const EventNotification*>(&notification);
    // The cast yields null for other notification types, and the event test must precede reading
    // the untyped parameter as a path.
    if (event == nullptr || event->GetEventId().GetEventEnum() != DataModelIds::EVENT_LOAD_NAMED_PAPER_FROM_DEVICE ||
        event->GetParam() == nullptr) {
        return;
    }
    const CXString& path = *static_cast<const CXString*>(event->GetParam());
    // Cleared before the deletion, so the early return below reports failure and not the result of
    // an earlier fetch.
    m_lastFetchSucceeded = false;
    if (!OperatingSystem::DeleteFileW(path)) {
        return;
    }
    m_lastFetchSucceeded = m_fetcher->GetStockLibraryDataFromDevice(path);
}
