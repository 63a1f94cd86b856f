// The LAN-fax passcode handler with a device probe of the test's own: for a
// listed model the passcode default follows the probe's answer, a probe that
// fails or does not answer in time counts as "not ready", and other models,
// other settings and the current settings never ask the device.
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/handlers/tests/valuetesting.h"
#include "deviceinterface/productidlists.h"
#include "netkit/xferrygate.h"
#include "toolbelt/datasource.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/productstringloader.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/throwexception.h"

namespace lanfaxpasscodehandler_test {

using namespace DataModelIds;
using valuetesting::Value;
using valuetesting::Values;

// Builds a real data model around a fake device probe and checks which passcode default comes out
// and how often the probe was asked. A ScopedProbe hands the fake to XFerrygate, a PasscodeModel
// then prepares the registry and the printer and populates the model, and the handler reaches the
// fake during that population. The probe therefore has to be installed before the model is built.
// The test keeps its own pointer to the same FakeProbe and reads its counters afterwards.
const SettingIdentifier kPasscode(static_cast<tagFeatureEnum>(1048));
const SettingIdentifier kOtherOption(static_cast<tagFeatureEnum>(36));
constexpr std::int32_t kEnable = 11022;
constexpr std::int32_t kDisable = 11023;
const char* const kPrinterName = "Front Desk Fax";
const char* const kAddress = "192.0.2.7";

enum class ProbeMode { kAnswer, kFail, kHang };

// The question may be put on another thread: in the hanging case the test goes on while IsReady is
// still blocked. One mutex therefore guards both counters and the release flag, while the mode and
// the two answers are set once in the constructor and only read later.
class FakeProbe : public IFerrygateProbe {
public:
    FakeProbe(ProbeMode mode, bool ready, bool required) : m_mode(mode), m_ready(ready), m_required(required) {}

    bool IsReady() override
    {
        // Counted before the mode is looked at, so a call that throws or hangs still shows up as
        // one question.
        Count(m_readyAsked);
        if (m_mode == ProbeMode::kFail) {
            ThrowTavikException<ExceptionInvalidArgument>(__FILE__, __LINE__, "FakeProbe::IsReady", "no route to the device");
        }
        if (m_mode == ProbeMode::kHang) {
            // Count has already given the lock back, which matters because std::mutex cannot be
            // taken twice by one thread. The wait drops the lock while it blocks, so ReadyAsked
            // can still read the counter, and the flag in the predicate keeps a Release that came
            // earlier from being missed.
            std::unique_lock<std::mutex> wait(m_lock);
            m_released.wait(wait, [this] { return m_bReleased; });
        }
        return m_ready;
    }
    bool IsPasswordRequired() override
    {
        // Counted on its own so that a test can tell "answered no" from "was not asked at all"
        // when the device is not ready.
        Count(m_requiredAsked);
        return m_required;
    }
    // The flag is never reset, so after one release a hanging probe answers at once.
    void Release()
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        m_bReleased = true;
        m_released.notify_all();
    }
    int ReadyAsked()
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        return m_readyAsked;
    }
    int RequiredAsked()
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        return m_requiredAsked;
    }

private:
    // Takes m_lock itself, so the caller must not hold it.
    void Count(int& counter)
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        ++counter;
    }

    ProbeMode m_mode;
    bool m_ready;
    bool m_required;
    std::mutex m_lock;
    std::condition_variable m_released;
    bool m_bReleased = false;
    int m_readyAsked = 0;
    int m_requiredAsked = 0;
};

// Installs the fake for one scope and records the address it was made for.
class ScopedProbe {
public:
    ScopedProbe(std::shared_ptr<FakeProbe> probe, std::chrono::milliseconds timeout) : m_probe(std::move(probe))
    {
        // The lambda keeps a pointer to this object, so the object has to stay at its address for
        // as long as the setup is installed. The setup that was active before is kept for the
        // destructor.
        m_previous = XFerrygate::InstallProbe({[this](const CXString& address) {
                                                   m_address = address;
                                                   return m_probe;
                                               },
                                               timeout});
    }
    ~ScopedProbe()
    {
        // The earlier setup goes back first, so the fake is no longer handed out when the blocked
        // call is let go.
        XFerrygate::InstallProbe(m_previous);
        m_probe->Release();
    }
    // A copy would restore the earlier setup a second time, and the installed lambda would still
    // write to the first object.
    ScopedProbe(const ScopedProbe&) = delete;
    ScopedProbe& operator=(const ScopedProbe&) = delete;

    // Filled in when the lambda is called, so it means something only if a probe was made.
    CXString m_address;

private:
    std::shared_ptr<FakeProbe> m_probe;
    XFerrygate::ProbeSetup m_previous;
};

// Its passcode default is set up with the other defaults, which is when the
// handler asks the device.
class PasscodeDevice : public DataSource {
public:
    explicit PasscodeDevice(std::int32_t initialDefault) : m_initialDefault(initialDefault) {}
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
        caps.AddListOfFeaturesSupportedCapability(
            SettingIdentifier(), {FeatureId(kPasscode.GetLeafFeatureEnum()), FeatureId(kOtherOption.GetLeafFeatureEnum())},
            true);
        // Both values are offered, so either answer of the device can become the default.
        caps.AddOptionsCapability(kPasscode, Values({kEnable, kDisable}), true);
        caps.AddOptionsCapability(kOtherOption, Values({7890, 7904}), true);
        integrator.GetDefaultSettings().GetOptionFeatureFromContext(kPasscode).SetValue(Value(m_initialDefault), true,
                                                                                        false);
    }
    void UpdateCurrentSettings(FeatureServices&) override {}

private:
    std::int32_t m_initialDefault;
};

// The order in the constructor matters: the list of models, the printer's address and the product
// id must be in place before PopulateFromSourceData, because the question to the device falls
// within that call.
struct PasscodeModel {
    PasscodeModel(const char* productUid, std::int32_t initialDefault) : device(initialDefault)
    {
        RegistryKey(3, ProductIdLists::kSettingsKey, KEY_ALL_ACCESS, true)
            .SetStringValue(ProductIdLists::kLanFaxPasscode, "LFP1 LFP2");
        Printer(CXString(kPrinterName)).SetCurrentPrinterIPOrHost(kAddress);
        product.SetPrinterName(kPrinterName);
        product.SetPrinterProductUniqueId(productUid);
        strings.SetProductData(&product);
        model = std::make_unique<DataModelManager>(DM_MODE_DOC_AND_DEVICE, CXString(), strings, nullptr, false, false);
        std::vector<DataSource*> sources{&device};
        model->PopulateFromSourceData(sources, true);
    }
    void SetDefault(const SettingIdentifier& s, std::int32_t value)
    {
        model->GetDefaultSettings().GetOptionFeatureFromContext(s).SetValue(Value(value), true, false);
        model->NotifyObservers();
    }
    std::int32_t Default() { return model->GetDefaultSettings().GetOptionFeature(FeatureId(kPasscode.GetLeafFeatureEnum())).GetValue().GetValueEnum(); }

    // The strings hold a pointer to product and population is given a pointer to device. Members
    // are destroyed in reverse order, so model goes first, while everything it was built on still
    // exists.
    ProductData product;
    ProductStringLoader strings;
    PasscodeDevice device;
    std::unique_ptr<DataModelManager> model;
};

TEST(LanFaxPasscodeHandler, TheDefaultFollowsTheDevice)
{
    const struct {
        const char* name;
        const char* productUid;
        ProbeMode mode;
        bool ready;
        bool required;
        // The default before population, and also the value written again afterwards. In the first
        // four rows it is the opposite of the expected value, so a handler that does nothing
        // fails: "required" starts at 11023 and must end at 11022. In the last row the probe would
        // answer "not required", so a wrongly asked device would turn 11022 into 11023.
        std::int32_t setTo;
        std::int32_t expected;
        int readyAsked;
        int requiredAsked;
    } cases[] = {
        {"required", "LFP1", ProbeMode::kAnswer, true, true, kDisable, kEnable, 1, 1},
        {"not required", "LFP2", ProbeMode::kAnswer, true, false, kEnable, kDisable, 1, 1},
        {"not ready", "LFP1", ProbeMode::kAnswer, false, true, kEnable, kDisable, 1, 0},
        {"probe fails", "LFP1", ProbeMode::kFail, true, true, kEnable, kDisable, 1, 0},
        {"model not listed", "TST1", ProbeMode::kAnswer, true, false, kEnable, kEnable, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto probe = std::make_shared<FakeProbe>(c.mode, c.ready, c.required);
        ScopedProbe installed(probe, XFerrygate::kDefaultTimeout);
        PasscodeModel m(c.productUid, c.setTo);
        EXPECT_EQ(m.Default(), c.expected);
        EXPECT_EQ(probe->ReadyAsked(), c.readyAsked);
        EXPECT_EQ(probe->RequiredAsked(), c.requiredAsked);
        if (c.readyAsked != 0) {
            EXPECT_EQ(installed.m_address, CXString(kAddress));
        }
        // Answered once: a later default change is the user's.
        m.SetDefault(kPasscode, c.setTo);
        // For "required" the default goes back from 11022 to 11023 and must stay there, with the
        // ready count still at 1.
        EXPECT_EQ(m.Default(), c.setTo);
        EXPECT_EQ(probe->ReadyAsked(), c.readyAsked);
    }
}

TEST(LanFaxPasscodeHandler, AProbeThatDoesNotAnswerCountsAsNotReady)
{
    auto probe = std::make_shared<FakeProbe>(ProbeMode::kHang, true, true);
    // The fake would say ready and required once released, which would give kEnable and one
    // password question. Getting kDisable and none shows that the 50 ms limit ended the wait.
    // Locals are destroyed in reverse order, so the model is also torn down while the probe still
    // hangs and must not wait for it.
    ScopedProbe installed(probe, std::chrono::milliseconds(50));
    // The default is written while the probe still hangs: it is released
    // only when the scope ends.
    PasscodeModel m("LFP1", kEnable);
    EXPECT_EQ(m.Default(), kDisable);
    EXPECT_EQ(probe->ReadyAsked(), 1);
    EXPECT_EQ(probe->RequiredAsked(), 0);
}

TEST(LanFaxPasscodeHandler, OtherChangesDoNotAskTheDevice)
{
    auto probe = std::make_shared<FakeProbe>(ProbeMode::kAnswer, true, true);
    ScopedProbe installed(probe, XFerrygate::kDefaultTimeout);
    PasscodeModel m("TST1", kEnable);
    // Not listed: population asked nothing, and neither does a change.
    m.SetDefault(kPasscode, kDisable);
    EXPECT_EQ(probe->ReadyAsked(), 0);
    PasscodeModel listed("LFP1", kEnable);
    // The baseline for the checks below: populating the listed model asks once, so any further
    // question would make it 2.
    ASSERT_EQ(probe->ReadyAsked(), 1);
    // This writes the current setting, not the default. The next line changes a default, but of
    // another option.
    listed.model->GetOptionFeature(kPasscode).SetValue(Value(kDisable), true, false);
    listed.SetDefault(kOtherOption, 7904);
    EXPECT_EQ(probe->ReadyAsked(), 1);
    EXPECT_EQ(listed.model->GetOptionFeature(kPasscode).GetValue().GetValueEnum(), kDisable);
}

}  // namespace lanfaxpasscodehandler_test
