// Rule handler of the administrator's custom media types. The file named by
// "tkdv-custom_media-types-source" (environment variables allowed) lists the
// types; the visible ones become values of "media-type", offered ahead of
// the device's media types in the job's media collections, and the generic
// "custom1" to "custom7" are withdrawn. The user's five most recent custom
// choices are kept per printer in the per-user store "PrinterDriver" and
// offered as "tkdv-priv-custom-media-type-mru".
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "datamodel/attributes/valueid.h"
#include "datamodel/handlers/custommediatypessourcemanager.h"
#include "datamodel/handlers/standarddatasource.h"
#include "toolbelt/user.h"

class FeatureServices;

class CustomMediaTypesSourceHandler : public StandardDataSource {
public:
    static constexpr int kMruSize = 5;

    // The spooler's printer handle, not owned; null when there is none.
    explicit CustomMediaTypesSourceHandler(void* printer);
    ~CustomMediaTypesSourceHandler() override;

    void* GetPrinterHandle() const { return m_hPrinter; }
    // The custom values of the last publication, in file order.
    const std::vector<ValueId>& GetCustomValues() const { return m_customValues; }

    // The per-user store key of the printer's lists: the printer key (from
    // the display string of the current "tkdv-printer-name"), a backslash
    // and the sub-key.
    static CXString GetPrinterStoreKey(FeatureServices& services, const CXString& subKey);

    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
    void RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;

private:
    bool ReadSourcePath(CXString& path) const;
    void OnSourceChanged(const CXString& resolvedPath);
    CustomMediaTypesSourceManager& GetManager(const CXString& resolvedPath, bool reload);
    CXString GetManagerPrinterName() const;
    void ReconcileMru(const CXString& resolvedPath, bool reload);
    void PublishCustomTypes(const CXString& resolvedPath);
    void OnMediaTypeSelected(const ValueId& value);
    std::vector<ValueId> ReadMru() const;
    void WriteMruEntry(int index, const ValueId& value);
    void RemoveMruEntry(int index);
    void OfferMru(const std::vector<ValueId>& values);
    CXString MruKey() const;

    User m_user;
    std::unique_ptr<CustomMediaTypesSourceManager> m_pManager;
    void* m_hPrinter;
    std::vector<ValueId> m_customValues;
};
