// Rule handler of the media that imported job tickets name: while a TKIF
// ticket is imported (between the pre- and post-import events), every
// collection that receives a specified "media" prefers the name: its
// "tkdv-use-media-by-name" becomes true and its "media-col" unspecified.
#pragma once

#include <cstdint>

#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/handlers/standarddatasource.h"

class TkifImportedMediaColHandler : public StandardDataSource {
public:
    TkifImportedMediaColHandler();
    ~TkifImportedMediaColHandler() override;

    // Keeps the interfaces for the import window's registration.
    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    // The two events that bracket an import, for the life of the data model.
    void RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;

private:
    void SetMediaRegistration(bool registered);
    void PreferMediaByName(const SettingIdentifier& media);

    DataModelObserverInterfaces* m_pObserverInterfaces = nullptr;
};
