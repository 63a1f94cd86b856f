#include "complugins/savedsettingsmgr.h"

SavedSettingsMgr::SavedSettingsMgr(const CXString& /*applicationName*/, HANDLE /*printer*/, std::int32_t /*mode*/,
                                   bool /*flag*/)
{
}

SavedSettingsMgr::~SavedSettingsMgr() = default;

void SavedSettingsMgr::IntegrateSourceData(SourceDataIntegratorInterfaces& /*integrator*/) {}

void SavedSettingsMgr::UpdateCurrentSettings(FeatureServices& /*services*/) {}
