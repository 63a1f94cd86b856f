// Which program calls and in which context it opens the driver's settings:
// answers the print-system stand-in or a test sets for the process.
#include <gtest/gtest.h>

#include <unistd.h>

#include "toolbelt/application.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/user.h"

namespace applicationcontext_test {

class ApplicationContext : public ::testing::Test {
protected:
    // The calling-application settings, the module name and the administrator answer are static
    // and outlive the test. Undoing them in the destructor works even when an ASSERT or an
    // exception ends the test early, so the next test starts from the defaults.
    ~ApplicationContext() override
    {
        Application::ResetCallingApplicationSettings();
        OperatingSystem::SetNameOfModule(CXString());
        User::ForgetThreadRunningAsAdmin();
    }
};

TEST_F(ApplicationContext, ContextsAreSetPerProgramWithADefaultForTheRest)
{
    // Nothing is set yet, so this is the built-in answer. The same program gets another one below,
    // once a default has been set.
    EXPECT_EQ(Application::GetDriverDefaultsContext("writer.exe", true), Application::EXPLORER_CONTEXT_APPLICATION);
    Application::SetDriverDefaultsContext("PrintUI.exe", Application::EXPLORER_CONTEXT_USER_DEFAULTS);
    Application::SetDefaultDriverDefaultsContext(Application::EXPLORER_CONTEXT_SHELL_APPLICATION_DEFAULTS);
    // Program names match without regard to case: the entry was set as PrintUI.exe. It also wins
    // over the default set after it.
    EXPECT_EQ(Application::GetDriverDefaultsContext("printui.exe", false), Application::EXPLORER_CONTEXT_USER_DEFAULTS);
    EXPECT_EQ(Application::GetDriverDefaultsContext("writer.exe", false),
              Application::EXPLORER_CONTEXT_SHELL_APPLICATION_DEFAULTS);
    // A number outside the four comes back as it was set.
    Application::SetDriverDefaultsContext("odd.exe", 7);
    EXPECT_EQ(static_cast<int>(Application::GetDriverDefaultsContext("odd.exe", false)), 7);
    // Drops the per-program entries and the default together, so printui.exe is back at the
    // built-in answer.
    Application::ResetCallingApplicationSettings();
    EXPECT_EQ(Application::GetDriverDefaultsContext("printui.exe", false), Application::EXPLORER_CONTEXT_APPLICATION);
}

TEST_F(ApplicationContext, TheCallersNameDescriptionAndPhotoWizardSwitch)
{
    OperatingSystem::SetNameOfModule("paint.exe");
    EXPECT_EQ(Application::GetCallingApplicationFilename(), CXString("paint.exe"));
    // An empty name removes the override, and the caller's name is again whatever the operating
    // system class reports.
    OperatingSystem::SetNameOfModule(CXString());
    EXPECT_EQ(Application::GetCallingApplicationFilename(), OperatingSystem::GetNameOfModule());

    EXPECT_EQ(Application::GetCallingApplicationDescription("paint.exe"), CXString());
    Application::SetCallingApplicationDescription("paint.exe", "Tavik Paint");
    EXPECT_EQ(Application::GetCallingApplicationDescription("PAINT.EXE"), CXString("Tavik Paint"));
    // An empty program name is an error, while a program without a description merely gives an
    // empty text, as checked above.
    EXPECT_THROW(Application::GetCallingApplicationDescription(CXString()), ExceptionApplicationFailure);

    EXPECT_FALSE(Application::IsCallingApplicationUsingPhotoWizDll());
    Application::SetCallingApplicationUsingPhotoWizDll(true);
    EXPECT_TRUE(Application::IsCallingApplicationUsingPhotoWizDll());
}

TEST_F(ApplicationContext, TheAdministratorTestIsTheSuperuserUnlessSet)
{
    const User user("PrinterDriver");
    // With no answer set, the effective user id decides, so the expectation holds whether or not
    // the tests run as root.
    EXPECT_EQ(user.IsThreadRunningAsAdmin(), ::geteuid() == 0);
    User::SetThreadRunningAsAdmin(true);
    EXPECT_TRUE(user.IsThreadRunningAsAdmin());
    User::SetThreadRunningAsAdmin(false);
    EXPECT_FALSE(user.IsThreadRunningAsAdmin());
}

}  // namespace applicationcontext_test
