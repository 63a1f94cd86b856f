// A workflow plug-in for tests, built under the outside plug-ins' names.
// Each load, unload, creation and release adds a line ("load", "unload",
// "create <printer>", "release") to fakeworkflow.log in $TAVIK_ROOT, which
// outlives the library between loads. With TAVIK_FAKE_WORKFLOW_NULL set in
// the environment "GetWorkflowObject" answers null; with
// TAVIK_FAKE_WORKFLOW_RELEASE_THROWS "tavik" or "other", "ReleaseWorkflowObject"
// destroys the object and then throws a utility-library exception or another
// one. The build with TAVIK_FAKE_WORKFLOW_WITHOUT_EXPORT lacks
// "GetWorkflowObject".
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "toolbelt/exceptions.h"

#include "workflow/workflowbase/workflowbase.h"

namespace {

void AppendToFakeWorkflowLog(const std::string& line)
{
    const char* root = std::getenv("TAVIK_ROOT");
    if (root == nullptr) {
        return;
    }
    if (FILE* log = std::fopen((std::string(root) + "/fakeworkflow.log").c_str(), "a")) {
        std::fprintf(log, "%s\n", line.c_str());
        std::fclose(log);
    }
}

__attribute__((constructor)) void FakeWorkflowLoaded()
{
    AppendToFakeWorkflowLog("load");
}

__attribute__((destructor)) void FakeWorkflowUnloaded()
{
    AppendToFakeWorkflowLog("unload");
}

class FakeWorkflow : public WorkflowBase {
public:
    void SetPrinterHandle(HANDLE printer) override
    {
        AppendToFakeWorkflowLog("create " + std::to_string(reinterpret_cast<std::uintptr_t>(printer)));
    }
    std::int32_t GetWorkFlowType() const override { return 1; }
    ProductStringLoader* GetProductStringLoader() override { return nullptr; }
    ProductData* GetProductDataObj() override { return nullptr; }
    void UpdateRegistryWithDataModelData(bool flag) override
    {
        AppendToFakeWorkflowLog(flag ? "update-registry true" : "update-registry false");
    }
    void CacheDeviceSettingWithDatamodelData(const ByteBuffer& settings) override
    {
        AppendToFakeWorkflowLog("cache-device-settings " + std::to_string(settings.GetSize()));
    }
    void UpdatePublicAndPrivateDevmodeWithDataModelData() override { AppendToFakeWorkflowLog("update-devmode"); }
    std::int32_t GetDataModelInfoNuggetInteger(HANDLE, std::int32_t, bool& found) override
    {
        found = false;
        return 0;
    }
    CXString GetDataModelInfoNuggetString(HANDLE, std::int32_t, bool& found) override
    {
        found = false;
        return CXString();
    }
};

}  // namespace

#ifndef TAVIK_FAKE_WORKFLOW_WITHOUT_EXPORT
extern "C" __attribute__((visibility("default"))) WorkflowBase* GetWorkflowObject(void*)
{
    if (std::getenv("TAVIK_FAKE_WORKFLOW_NULL") != nullptr) {
        return nullptr;
    }
    return new FakeWorkflow;
}
#endif

extern "C" __attribute__((visibility("default"))) void ReleaseWorkflowObject(WorkflowBase* workflow)
{
    AppendToFakeWorkflowLog("release");
    delete workflow;
    if (const char* throws = std::getenv("TAVIK_FAKE_WORKFLOW_RELEASE_THROWS")) {
        if (std::strcmp(throws, "tavik") == 0) {
            throw GetExceptionUserFailure(CXString(), "fakeworkflow", __LINE__, "ReleaseWorkflowObject",
                                          ExecutionContextStack());
        }
        throw std::runtime_error("release failed");
    }
}
