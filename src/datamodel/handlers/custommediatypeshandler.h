// Rule handler of the custom media types the user edits: when the property
// sheets report a media type change (EVENT_CUSTOM_MEDIA_TYPE_UPDATE) and the
// setting holds a custom (dynamic) value, its display name joins the
// printer's numbered list in the per-user store "PrinterDriver", unless the
// list has it already.
#pragma once

#include <cstdint>

#include "datamodel/handlers/standarddatasource.h"

class CustomMediaTypesHandler : public StandardDataSource {
public:
    CustomMediaTypesHandler();
    ~CustomMediaTypesHandler() override;

    void RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;
};
