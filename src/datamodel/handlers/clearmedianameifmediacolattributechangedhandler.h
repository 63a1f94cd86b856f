// Watches the member attributes of the media collections (colour, weight,
// coating, grain and the like, in every context). After a bundle in which
// such an attribute changed outside the effective collection, the job's
// effective media size option is marked specified. The watch starts once
// the device supports "media" for the job.
#pragma once

#include <cstdint>

#include "datamodel/handlers/standarddatasource.h"

class ClearMediaNameIfMediaColAttributeChangedHandler : public StandardDataSource {
public:
    ClearMediaNameIfMediaColAttributeChangedHandler();
    ~ClearMediaNameIfMediaColAttributeChangedHandler() override;

    // Keeps the interfaces for the watch; support changes of the job's
    // media type.
    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;

    DataModelObserverInterfaces* GetObserverInterfaces() const { return m_pObserverInterfaces; }

private:
    void WatchMediaAttributes();

    DataModelObserverInterfaces* m_pObserverInterfaces = nullptr;
};
