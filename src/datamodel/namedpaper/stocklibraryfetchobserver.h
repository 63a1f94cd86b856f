// Answers the named papers' request for a fresh stock library
// (EVENT_LOAD_NAMED_PAPER_FROM_DEVICE, its data the stock file path): any
// old file at the path is deleted first, so that a failed fetch leaves no
// file, then the fetcher writes the new one. Registered for the data
// model's life by whoever owns the fetcher.
#pragma once

#include <cstdint>

#include "toolbelt/iobserver.h"

class DataModelObserverInterfaces;
class IStockLibraryFetcher;

class StockLibraryFetchObserver : public IObserver {
public:
    explicit StockLibraryFetchObserver(IStockLibraryFetcher& fetcher);
    ~StockLibraryFetchObserver() override;

    void Register(DataModelObserverInterfaces& observerInterfaces);
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;

    // The result of the last fetch.
    bool LastFetchSucceeded() const { return m_lastFetchSucceeded; }

private:
    IStockLibraryFetcher* m_fetcher;  // not owned
    bool m_lastFetchSucceeded = false;
};
