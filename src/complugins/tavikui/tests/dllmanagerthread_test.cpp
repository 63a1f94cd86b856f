// The owner thread on a clock the test moves: its timed waits answer at
// once (as signalled when the wake-up event is set, else as timed out) and
// are recorded; the core driver's modules are there or not as the test
// says; the module it loads again is the built plug-in.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "complugins/tavikui/dllmanagerthread.h"
#include "complugins/tavikui/tavikui.h"
#include "tavik/testsupport.h"
#include "toolbelt/registrykey.h"

namespace dllmanagerthread_test {

std::string BuiltPlugin()
{
    const char* folder = std::getenv("TAVIK_TEST_BINARY_DIR");
    return std::string(folder != nullptr ? folder : ".") + "/libpanelsC.so";
}

class DllManagerThreadTest : public tavik::test::StateRootTest {
protected:
    ~DllManagerThreadTest() override
    {
        EXPECT_TRUE(DllManagerThread::Instance().WaitForThreadEndForTesting(5000));
        DllManagerThread::Instance().ResetForTesting({});
    }

    void SetValue(const char* name, std::int32_t value)
    {
        RegistryKey(3, DllManagerThread::kSettingsKey, KEY_ALL_ACCESS, true).SetLongValue(name, value);
    }
    // The record as the module's loading makes it, on the test's clock.
    void Reset()
    {
        DllManagerThread::Environment environment;
        environment.ownModulePath = CXString(BuiltPlugin().c_str());
        environment.isModuleLoaded = [this](const CXString&) {
            ++m_probes;
            return m_coreModulesLoaded.load();
        };
        environment.timedWait = [this](DllManagerThreadEvent& event, DWORD milliseconds) {
            std::function<void()> before;
            {
                std::lock_guard<std::mutex> hold(m_lock);
                m_waits.push_back(milliseconds);
                if (!m_beforeWait.empty()) {
                    before = m_beforeWait.front();
                    m_beforeWait.erase(m_beforeWait.begin());
                }
            }
            if (before) {
                before();
            }
            return event.TryWait() ? DllManagerThread::WaitOutcome::Signalled
                                   : DllManagerThread::WaitOutcome::TimedOut;
        };
        DllManagerThread::Instance().ResetForTesting(environment);
    }
    std::vector<DWORD> Waits()
    {
        std::lock_guard<std::mutex> hold(m_lock);
        return m_waits;
    }
    // One TavikUI made and released: the thread starts and lingers.
    void MakeAndDropOne()
    {
        TavikUI* ui = new TavikUI;
        EXPECT_TRUE(DllManagerThread::Instance().IsThreadStarted());
        ui->Release();
    }

    std::mutex m_lock;
    std::vector<DWORD> m_waits;
    std::vector<std::function<void()>> m_beforeWait;
    std::atomic<bool> m_coreModulesLoaded{true};
    std::atomic<int> m_probes{0};
};

TEST_F(DllManagerThreadTest, TheTimingsAreReadOnlyWhenTheSwitchSaysTheThreadIsOn)
{
    struct Case {
        const char* what;
        std::int32_t disable;  // -1: no value
        bool disabled;
        DWORD grace;
        DWORD check;
    };
    const Case cases[] = {
        {"no switch", -1, false, 250, 180},
        {"switch off", 0, false, 5000, 0},
        {"switch on", 1, true, 250, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RegistryKey key(3, DllManagerThread::kSettingsKey, KEY_ALL_ACCESS, true);
        key.DeleteValue("DisableUiPluginOwnerThread");
        if (c.disable >= 0) {
            SetValue("DisableUiPluginOwnerThread", c.disable);
        }
        SetValue("UiMaxMillisecondsForPluginOwnerThread", 5000);
        SetValue("UiCheckBaseDriverIntervalForPluginOwnerThread", 0);
        Reset();
        const DllManagerThread& record = DllManagerThread::Instance();
        EXPECT_EQ(record.IsDisabled(), c.disabled);
        EXPECT_EQ(record.GetGraceMilliseconds(), c.grace);
        EXPECT_EQ(record.GetCheckMilliseconds(), c.check);
        EXPECT_EQ(record.GetGraceMillisecondsPrinting(), 850u);
        EXPECT_EQ(record.GetCheckMillisecondsPrinting(), 450u);
    }
    // A value of another type is ignored; a grace time of 0 keeps the default.
    RegistryKey(3, DllManagerThread::kSettingsKey, KEY_ALL_ACCESS, true)
        .SetStringValue("UiCheckBaseDriverIntervalForPluginOwnerThread", "7");
    SetValue("DisableUiPluginOwnerThread", 0);
    SetValue("UiMaxMillisecondsForPluginOwnerThread", 0);
    Reset();
    EXPECT_EQ(DllManagerThread::Instance().GetCheckMilliseconds(), 180u);
    EXPECT_EQ(DllManagerThread::Instance().GetGraceMilliseconds(), 250u);

    // Disabled: no thread is started.
    SetValue("DisableUiPluginOwnerThread", 1);
    Reset();
    TavikUI* ui = new TavikUI;
    EXPECT_FALSE(DllManagerThread::Instance().IsThreadStarted());
    ui->Release();
    EXPECT_TRUE(Waits().empty());
}

TEST_F(DllManagerThreadTest, ACheckIntervalOfZeroLingersInOneWaitWithoutLookingAtTheCoreModules)
{
    SetValue("DisableUiPluginOwnerThread", 0);
    SetValue("UiCheckBaseDriverIntervalForPluginOwnerThread", 0);
    m_coreModulesLoaded = false;
    Reset();
    MakeAndDropOne();
    ASSERT_TRUE(DllManagerThread::Instance().WaitForThreadEndForTesting(5000));
    EXPECT_EQ(Waits(), (std::vector<DWORD>{250}));
    EXPECT_EQ(m_probes.load(), 0);
}

TEST_F(DllManagerThreadTest, WithoutTheCoreModulesTheThreadEndsAtTheLastRelease)
{
    m_coreModulesLoaded = false;
    Reset();
    TavikUI* first = new TavikUI;
    TavikUI* second = new TavikUI;
    ASSERT_TRUE(DllManagerThread::Instance().IsThreadStarted());
    // The plug-in is held once more while the thread runs.
    void* held = ::dlopen(BuiltPlugin().c_str(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(held, nullptr);
    if (held != nullptr) {
        ::dlclose(held);
    }
    first->Release();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(DllManagerThread::Instance().IsThreadStarted());
    second->Release();
    ASSERT_TRUE(DllManagerThread::Instance().WaitForThreadEndForTesting(5000));
    EXPECT_TRUE(Waits().empty());
    EXPECT_GE(m_probes.load(), 1);
}

TEST_F(DllManagerThreadTest, ATavikUiMadeInTheGraceTimeCancelsTheLinger)
{
    std::atomic<TavikUI*> made{nullptr};
    m_beforeWait.push_back([&made] { made = new TavikUI; });
    Reset();
    MakeAndDropOne();
    // The object made while the thread lingered: the thread waits for it.
    for (int i = 0; i < 500 && made.load() == nullptr; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_NE(made.load(), nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(Waits(), (std::vector<DWORD>{180}));
    EXPECT_TRUE(DllManagerThread::Instance().IsThreadStarted());
    // Its release starts a full grace time again: 180 then 70 ms.
    made.load()->Release();
    ASSERT_TRUE(DllManagerThread::Instance().WaitForThreadEndForTesting(5000));
    EXPECT_EQ(Waits(), (std::vector<DWORD>{180, 180, 70}));
}

TEST_F(DllManagerThreadTest, AfterTheFirstDocumentThePrintingTimingsApply)
{
    Reset();
    DllManagerThread::Instance().SetPrinting();
    MakeAndDropOne();
    ASSERT_TRUE(DllManagerThread::Instance().WaitForThreadEndForTesting(5000));
    EXPECT_EQ(Waits(), (std::vector<DWORD>{450, 400}));
}

}  // namespace dllmanagerthread_test
