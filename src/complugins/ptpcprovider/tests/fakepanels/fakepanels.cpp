// A user-interface plug-in for tests, built as "libpanelsC.so" in a folder of
// its own (never beside the test program or the real modules): the tests put
// it into the printer's driver folder. Its one export validates a job's
// DEVMODE at print time the way the real plug-in answers: null for a null or
// invalid printer handle, else a new workflow wrapper (use count 1) holding a
// job data model that supports copies, collation and the job's name. Each call adds a line
// "validate copies=<dmCopies> collate=<dmCollate>" to fakepanels.log in
// $TAVIK_ROOT. Like the real plug-in it carries its own copy of the common
// layer.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "complugins/renbase/renbasefeatures.h"
#include "complugins/workflow/workflowobjectwithreusabledatamodel.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "devicelikemodel.h"
#include "toolbelt/datasource.h"
#include "win/devmode.h"
#include "win/printcorehelper.h"
#include "win/windows.h"

namespace {

using namespace RenBaseIds;

void AppendToFakePanelsLog(const std::string& line)
{
    const char* root = std::getenv("TAVIK_ROOT");
    if (root == nullptr) {
        return;
    }
    if (FILE* log = std::fopen((std::string(root) + "/fakepanels.log").c_str(), "a")) {
        std::fprintf(log, "%s\n", line.c_str());
        std::fclose(log);
    }
}

// The job root supports copies (1 to 999), collation and the job's name.
class ValidatedJobSource : public DataSource {
public:
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
        caps.AddListOfFeaturesSupportedCapability(
            SettingIdentifier(), {FeatureId(kCopies), FeatureId(kSheetCollate), FeatureId(kJobName)}, true);
        caps.AddIntegerRangeCapability(SettingIdentifier(kCopies), 1, 999);
        caps.AddOptionsCapability(SettingIdentifier(kSheetCollate), {ValueId(kCollated), ValueId(kUncollated)},
                                  false);
    }
    void UpdateCurrentSettings(FeatureServices&) override {}
};

class ValidatedJobWrapper : public WorkflowObjectWithReusableDataModel {
public:
    ValidatedJobWrapper() : m_model(devicelikemodel::PopulateModel({&m_source})) {}
    DataModelManager* GetWorkflowDataModel() override { return m_model.get(); }
    MsFeatureManager* GetMsFeatureManager() override { return nullptr; }

private:
    ValidatedJobSource m_source;
    std::unique_ptr<DataModelManager> m_model;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) WorkflowObjectWithReusableDataModel*
TavikUiInstantiateDataModelAndValidatePrintTimeDevmode(HANDLE printer, DEVMODEW* devmode, IPrintCoreHelper*)
{
    if (printer == nullptr || printer == INVALID_HANDLE_VALUE) {
        return nullptr;
    }
    AppendToFakePanelsLog(devmode == nullptr ? std::string("validate no devmode")
                                             : "validate copies=" + std::to_string(devmode->dmCopies) +
                                                   " collate=" + std::to_string(devmode->dmCollate));
    return new ValidatedJobWrapper();
}
