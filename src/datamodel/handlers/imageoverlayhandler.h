// Rule handler of the image overlay: it offers the save names of the
// device's image-overlay database as the overlay choice list, fills the
// job's overlay from the database entry the user picks (and switches the
// paper source to automatic), follows the job's own overlay save name, and
// clears the overlay when a tray or an explicit media type is chosen.
#pragma once

#include <cstdint>

#include "datamodel/handlers/standarddatasource.h"

class AttributeBytesNameSpacesId;
class AttributeBytesRawList;
class SettingIdentifier;

class ImageOverlayHandler : public StandardDataSource {
public:
    ImageOverlayHandler();
    ~ImageOverlayHandler() override;

    // Whether the overlay names have been offered; they are offered once.
    bool GetOverlayNamesOffered() const { return m_bOverlayNamesOffered; }

    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;
    bool ExportSettings(AttributeBytesNameSpacesId& nameSpace, AttributeBytesRawList& list) override;
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;

private:
    void OfferOverlayNames();
    void ApplyChosenName(const SettingIdentifier& context);
    void FollowSaveName(const SettingIdentifier& overlay);
    void ClearOverlayForMediaChange(const SettingIdentifier& changed);

    bool m_bOverlayNamesOffered = false;
};
