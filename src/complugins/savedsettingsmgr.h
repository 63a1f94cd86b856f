// The saved-settings data source: named saved settings and the application,
// administrator and user defaults of one printer. The data-source provider
// makes, owns and deletes it and lists it with kind 7; the workflow object
// takes it after every other source. This form takes part in a data model
// but brings nothing into it yet.
#pragma once

#include <cstdint>

#include "toolbelt/cxstring.h"
#include "toolbelt/datasource.h"
#include "win/windows.h"

class SavedSettingsMgr : public DataSource {
public:
    // The calling application's name, the printer, the caller's mode (the
    // workflow type) and the caller's construction flag.
    SavedSettingsMgr(const CXString& applicationName, HANDLE printer, std::int32_t mode, bool flag);
    ~SavedSettingsMgr() override;
    SavedSettingsMgr(const SavedSettingsMgr&) = delete;
    SavedSettingsMgr& operator=(const SavedSettingsMgr&) = delete;

    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
    void UpdateCurrentSettings(FeatureServices& services) override;
};
