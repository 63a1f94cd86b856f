#include <atomic>
#include <map>
#include <mutex>

#include "toolbelt/application.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/throwexception.h"

namespace {

// Names keyed without regard to ASCII case.
struct ApplicationNameLess {
    bool operator()(const CXString& a, const CXString& b) const { return a.CompareNoCase(b) < 0; }
};

struct ApplicationContextSettings {
    std::mutex lock;
    std::map<CXString, std::int32_t, ApplicationNameLess> contexts;
    std::map<CXString, CXString, ApplicationNameLess> descriptions;
    std::int32_t defaultContext = Application::EXPLORER_CONTEXT_APPLICATION;
};

ApplicationContextSettings& ApplicationContextStore()
{
    static ApplicationContextSettings settings;
    return settings;
}

std::atomic<bool> g_usingPhotoWizDll{false};
std::atomic<bool> g_needsCustomSizeRemoved{false};

}  // namespace

CXString Application::GetCallingApplicationFilename()
{
    return OperatingSystem::GetNameOfModule();
}

CXString Application::GetCallingApplicationDescription(const CXString& applicationName)
{
    if (applicationName.IsEmpty()) {
        ThrowTavikException<ExceptionApplicationFailure>("toolbelt/applicationcontext", __LINE__,
                                                         "Application::GetCallingApplicationDescription");
    }
    ApplicationContextSettings& settings = ApplicationContextStore();
    const std::lock_guard<std::mutex> guard(settings.lock);
    const auto found = settings.descriptions.find(applicationName);
    return found == settings.descriptions.end() ? CXString() : found->second;
}

void Application::SetCallingApplicationDescription(const CXString& applicationName, const CXString& description)
{
    ApplicationContextSettings& settings = ApplicationContextStore();
    const std::lock_guard<std::mutex> guard(settings.lock);
    settings.descriptions[applicationName] = description;
}

Application::ExplorerContext Application::GetDriverDefaultsContext(const CXString& applicationName, bool /*flag*/)
{
    ApplicationContextSettings& settings = ApplicationContextStore();
    const std::lock_guard<std::mutex> guard(settings.lock);
    const auto found = settings.contexts.find(applicationName);
    return static_cast<ExplorerContext>(found == settings.contexts.end() ? settings.defaultContext : found->second);
}

void Application::SetDriverDefaultsContext(const CXString& applicationName, std::int32_t context)
{
    ApplicationContextSettings& settings = ApplicationContextStore();
    const std::lock_guard<std::mutex> guard(settings.lock);
    settings.contexts[applicationName] = context;
}

void Application::SetDefaultDriverDefaultsContext(std::int32_t context)
{
    ApplicationContextSettings& settings = ApplicationContextStore();
    const std::lock_guard<std::mutex> guard(settings.lock);
    settings.defaultContext = context;
}

void Application::ResetCallingApplicationSettings()
{
    ApplicationContextSettings& settings = ApplicationContextStore();
    const std::lock_guard<std::mutex> guard(settings.lock);
    settings.contexts.clear();
    settings.descriptions.clear();
    settings.defaultContext = EXPLORER_CONTEXT_APPLICATION;
    g_usingPhotoWizDll.store(false);
    g_needsCustomSizeRemoved.store(false);
}

bool Application::IsCallingApplicationUsingPhotoWizDll()
{
    return g_usingPhotoWizDll.load();
}

void Application::SetCallingApplicationUsingPhotoWizDll(bool usingIt)
{
    g_usingPhotoWizDll.store(usingIt);
}

bool Application::DoesApplicationNeedCustomSizeRemovedFromPrintCapabilitiesXml()
{
    return g_needsCustomSizeRemoved.load();
}

void Application::SetApplicationNeedsCustomSizeRemovedFromPrintCapabilitiesXml(bool needsIt)
{
    g_needsCustomSizeRemoved.store(needsIt);
}
