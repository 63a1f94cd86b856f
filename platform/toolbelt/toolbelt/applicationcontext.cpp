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
    CXString version;
    std::optional<Application::DocumentPage> wordPage;
    std::optional<bool> powerPointPortrait;
};

// The driver's own version, for a program that gives none.
const char* const kApplicationDriverVersion = "5.645.5.0";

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
    settings.version = CXString();
    settings.wordPage.reset();
    settings.powerPointPortrait.reset();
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

Application::ExplorerContext Application::GetDriverDefaultsContext(bool flag)
{
    return GetDriverDefaultsContext(GetCallingApplicationFilename(), flag);
}

CXString Application::GetCallingApplicationOrDllVersionString()
{
    ApplicationContextSettings& settings = ApplicationContextStore();
    const std::lock_guard<std::mutex> guard(settings.lock);
    return settings.version.IsEmpty() ? CXString(kApplicationDriverVersion) : settings.version;
}

void Application::SetCallingApplicationVersionString(const CXString& version)
{
    ApplicationContextSettings& settings = ApplicationContextStore();
    const std::lock_guard<std::mutex> guard(settings.lock);
    settings.version = version;
}

bool Application::IsApplicationMicrosoftWord(const CXString& applicationName)
{
    return applicationName.CompareNoCase(CXString("winword.exe")) == 0 ||
           applicationName.CompareNoCase(CXString("winword")) == 0;
}

bool Application::IsApplicationFromAdobeAcrobatFamily(const CXString& applicationName)
{
    for (const char* name : {"acrobat.exe", "acrord32.exe", "acrord64.exe", "acrodist.exe"}) {
        if (applicationName.CompareNoCase(CXString(name)) == 0) {
            return true;
        }
    }
    return false;
}

bool Application::GetWordPageSizeAndOrientation(double& width, double& height, bool& portrait)
{
    ApplicationContextSettings& settings = ApplicationContextStore();
    const std::lock_guard<std::mutex> guard(settings.lock);
    if (!settings.wordPage) {
        return false;
    }
    width = settings.wordPage->width;
    height = settings.wordPage->height;
    portrait = settings.wordPage->portrait;
    return true;
}

bool Application::GetPowerPointOrientation(bool& portrait)
{
    ApplicationContextSettings& settings = ApplicationContextStore();
    const std::lock_guard<std::mutex> guard(settings.lock);
    if (!settings.powerPointPortrait) {
        return false;
    }
    portrait = *settings.powerPointPortrait;
    return true;
}

void Application::SetWordDocumentPage(const std::optional<DocumentPage>& page)
{
    ApplicationContextSettings& settings = ApplicationContextStore();
    const std::lock_guard<std::mutex> guard(settings.lock);
    settings.wordPage = page;
}

void Application::SetPowerPointOrientation(const std::optional<bool>& portrait)
{
    ApplicationContextSettings& settings = ApplicationContextStore();
    const std::lock_guard<std::mutex> guard(settings.lock);
    settings.powerPointPortrait = portrait;
}

bool Application::DoesApplicationNeedCustomSizeRemovedFromPrintCapabilitiesXml()
{
    return g_needsCustomSizeRemoved.load();
}

void Application::SetApplicationNeedsCustomSizeRemovedFromPrintCapabilitiesXml(bool needsIt)
{
    g_needsCustomSizeRemoved.store(needsIt);
}
