// Serves the custom-size dialog's events: preparing a new size or editing
// one, saving as new, saving changes and deleting. A custom size is a
// run-time value of "tkdv-media-size-option", an entry of the device
// page-size dictionary, a key of the per-user store "PrinterDriver" below
// "Tavik Custom Paper Sizes" and a Windows form id below "Generated Custom
// Form Ids"; the handler keeps the four, the supported sizes and the
// settings that select a size in step.
#pragma once

#include "datamodel/handlers/standarddatasource.h"
#include "datamodel/notifications/notificationenums.h"
#include "toolbelt/tavikexception.h"

class ApplicationFeatureServicesBase;
class EventWithFeatureNotification;
class PageSizeDictionary;
class PageSizeDictionaryEntry;
class ProductStringLoader;
class SettingIdentifier;
class StringFeatureRef;
class ValueId;

// A save or delete met a page size that is not a custom size.
TAVIK_DECLARE_EXCEPTION(ExceptionNotATvkCustomSize, TavikException)

class CustomSizeEventHandler : public StandardDataSource {
public:
    // Neither argument is owned; without application services the events
    // change nothing.
    CustomSizeEventHandler(ProductStringLoader& productStrings, ApplicationFeatureServicesBase* applicationServices);
    ~CustomSizeEventHandler() override;

    ProductStringLoader& GetProductStringLoader() const { return *m_pProductStrings; }
    ApplicationFeatureServicesBase* GetApplicationFeatureServicesBase() const { return m_pApplicationServices; }

    void RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void ProcessNotification(const INotification& notification, std::uint32_t priority) override;

private:
    void Dispatch(DataModelIds::EventEnum id, const ValueId& value, const PageSizeDictionaryEntry& entry,
                  const SettingIdentifier& eventSetting, PageSizeDictionary& dictionary);
    void ProcessCustomSizeInitEvent(const ValueId& value, const PageSizeDictionaryEntry& entry,
                                    const SettingIdentifier& eventSetting);
    void ProcessCustomSizeSaveNewOrSaveModifiedEvent(bool modified, const ValueId& oldValue,
                                                     const PageSizeDictionaryEntry& oldEntry,
                                                     const SettingIdentifier& eventSetting);
    void ProcessCustomSizeDeleteEvent(const ValueId& value, const PageSizeDictionaryEntry& entry,
                                      const SettingIdentifier& eventSetting, PageSizeDictionary& dictionary);
    CXString GenerateNewCustomSizeName(const PageSizeDictionary& dictionary) const;
    StringFeatureRef GetCustomNameFeature() const;

    ProductStringLoader* m_pProductStrings;
    ApplicationFeatureServicesBase* m_pApplicationServices;
};
