#include "toolbelt/registrykey.h"
#include "workflow/traditional/traditionalworkflow.h"

namespace {

// The per-user root the last chosen model is read from.
constexpr std::int32_t kUwReadingKeyRoot = 9;

}  // namespace

UniversalWorkflow::UniversalWorkflow(DataSourceProvider* provider)
    : TraditionalWorkflow(provider), m_pReadingKey(std::make_unique<RegistryKey>(kUwReadingKeyRoot, CXString(), KEY_READ))
{
}

UniversalWorkflow::~UniversalWorkflow()
{
    try {
        RunClosingSteps();
    } catch (...) {
        // A destructor lets nothing out; what follows still frees the object.
    }
    DestroyMessageWindow();
    m_pUserKey.reset();
    m_pReadingKey.reset();
}

std::int32_t UniversalWorkflow::GetWorkFlowType() const
{
    return 3;
}
