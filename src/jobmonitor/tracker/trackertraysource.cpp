#include "jobmonitor/tracker/trackertraysource.h"

#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"

void TrackerTraySource::IntegrateSourceData(SourceDataIntegratorInterfaces& integrator)
{
    ICapabilitiesIntegrator& capabilities = integrator.GetCapabilitiesIntegrator();
    const FeatureId trays("input-trays-col");
    if (capabilities.IsFeatureSupported(SettingIdentifier(trays), true, true)) {
        return;
    }
    capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {trays}, true);
    capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(trays), {FeatureId("tray-name")}, true);
}
