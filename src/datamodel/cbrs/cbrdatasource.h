// The data source of the device's context-based restrictions: it offers the
// switches that the restrictions' triggers test (for the user and for the
// time), the operation value, and copies the restriction document's link
// text into the job's settings.
#pragma once

#include <cstdint>

#include "datamodel/attributes/valueid.h"
#include "datamodel/handlers/standarddatasource.h"
#include "toolbelt/cxstring.h"

class DataModelObserverInterfaces;

class CbrDataSource : public StandardDataSource {
public:
    CbrDataSource();
    ~CbrDataSource() override;

    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    // The switches supported, required and true by default; "operations"
    // offers and defaults to its value "2".
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
    void RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void UpdateCurrentSettings(FeatureServices& services) override;
    // A change of the user switch copies the link text into the job.
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;

    // The restriction document's link text; written into the job at once
    // when the current settings are known.
    void SetWebLink(const CXString& text, bool specified);
    const CXString& GetWebLinkText() const { return m_webLinkText; }
    bool IsWebLinkSpecified() const { return m_bWebLinkSpecified; }

private:
    void WriteWebLink();

    ValueId m_operation;  // "operations" "2", made while integrating
    CXString m_webLinkText;
    bool m_bWebLinkSpecified = false;
    DataModelObserverInterfaces* m_pObserverInterfaces = nullptr;
};
