// Decides, while the data model integrates its source data, the default of
// "tkdv-print-tkif" (whether the job ticket is generated), and adds the
// constraints that switch the ticket on whenever the job uses a feature only
// the ticket can carry. It follows the top-level support of the setting and
// the features the ticket supports, during the integrate phase only.
#pragma once

#include <cstdint>
#include <set>

#include "datamodel/attributes/featureid.h"
#include "datamodel/handlers/standarddatasource.h"

class PrintTkifDataSource : public StandardDataSource {
public:
    // The default of "tkdv-print-tkif" as the source sees it.
    enum PrintTkifDefaultStateEnum : std::int32_t {
        PRINT_TKIF_DEFAULT_FALSE_UNSPECIFIED = 1,
        PRINT_TKIF_DEFAULT_TRUE = 2,
        PRINT_TKIF_DEFAULT_FALSE = 3,
    };

    PrintTkifDataSource();
    ~PrintTkifDataSource() override;

    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void UnregisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    bool ExportSettings(AttributeBytesNameSpacesId& nameSpace, AttributeBytesRawList& list) override;
    void Dump() const override {}
    using IObserver::Dump;

    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;

    bool IsSupportKnown() const { return m_bSupportKnown; }
    bool IsTicketSupported() const { return m_bTicketSupported; }
    bool AreTicketFeaturesKnown() const { return m_bTicketFeaturesKnown; }
    bool AreConstraintsBuilt() const { return m_bConstraintsBuilt; }

private:
    using FeatureSet = std::set<FeatureId>;

    void ProcessTopLevelSupportChange();
    void UpdateTicketFeatures();
    void ReconcilePrintTkifDefault();
    void SetPrintTkifDefault(PrintTkifDefaultStateEnum state);
    void AddTicketFeatureConstraints(const FeatureSet& features);
    // The registration through which the source sees changes of the default.
    void RegisterForDefaultChanges();
    void UnregisterForDefaultChanges();

    DataModelObserverInterfaces* m_pObserverInterfaces = nullptr;
    bool m_bSupportKnown = false;
    bool m_bTicketSupported = false;
    bool m_bTicketFeaturesKnown = false;
    bool m_bConstraintsBuilt = false;
    bool m_bRegistered = false;
    FeatureSet m_ticketFeatures;
};
