// Asks a Tamarack device (platform 3.5 to 3.6) whether the printing user
// may print in colour: it watches the user's login name, the device address
// and the colour-access PIN of the settings, sends name and PIN to the
// device's permissions page and records the answer in
// "tkdv-ui-display-color-access-pin". After a PIN that grants colour the
// job's colour settings switch to colour.
//
// The PIN goes to the device for one request only, over HTTPS where the
// device offers it; it is never stored, cached or traced.
#pragma once

#include <cstdint>

#include "datamodel/datamodeldll/settingidentifier.h"
#include "deviceinterface/threadedbidi.h"
#include "win/manualresetevent.h"

class V52ColorPin : public ThreadedBidi {
public:
    static constexpr std::uint32_t kDownloadContextId = 31617;
    static constexpr std::int32_t kRefreshMilliseconds = 100000000;

    V52ColorPin();
    ~V52ColorPin() override;

    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;
    void RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;
    bool ProceedWithBidi() override;
    std::unique_ptr<ThreadHandle> RunDownloadThread() override;
    bool UpdateDataModelWithBidiInfo() override;
    bool UpdateDataModelWithCachedBidiInfo() override;
    // One 32-bit number: 1 when colour is permitted, 0 when not.
    bool ProvideCacheDataBytes(ByteBuffer& bytes) override;
    bool UnpackCachedDataBytes(ByteBuffer& bytes) override;

protected:
    void Download();
    void ProcessSettingChange(const SettingIdentifier& setting);
    void PrepareColorPinCapabilities();
    bool OptionIs(const char* feature, const char* value);
    void SetOption(const char* feature, const char* value);

    ManualResetEvent pinEnteredEvent;
    CXString deviceAddress;
    CXString userName;
    CXString colorAccessPin;
    bool permissionsReceived = false;
    bool colorPermitted = true;
    bool cachedColorPermitted = false;
    bool capabilitiesAdded = false;
    bool pinJustEntered = false;
};
