#include "netkit/xferrygate.h"

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "toolbelt/trace.h"

namespace {

std::mutex& FerrygateSetupLock()
{
    static std::mutex lock;
    return lock;
}

XFerrygate::ProbeSetup& FerrygateSetup()
{
    static XFerrygate::ProbeSetup setup;
    return setup;
}

// One question's answer, shared with the thread that asks it, which may
// outlive the caller's wait.
struct FerrygateAnswer {
    std::mutex lock;
    std::condition_variable done;
    bool answered = false;
    bool value = false;
};

}  // namespace

XFerrygate::XFerrygate(const CXString& address, bool /*flag*/)
{
    ProbeSetup setup;
    {
        const std::lock_guard<std::mutex> guard(FerrygateSetupLock());
        setup = FerrygateSetup();
    }
    m_timeout = setup.timeout;
    if (setup.factory) {
        m_pProbe = setup.factory(address);
    }
}

XFerrygate::ProbeSetup XFerrygate::InstallProbe(ProbeSetup setup)
{
    const std::lock_guard<std::mutex> guard(FerrygateSetupLock());
    return std::exchange(FerrygateSetup(), std::move(setup));
}

bool XFerrygate::IsReady()
{
    return Ask(&IFerrygateProbe::IsReady);
}

bool XFerrygate::IsPasswordRequired()
{
    return Ask(&IFerrygateProbe::IsPasswordRequired);
}

bool XFerrygate::Ask(bool (IFerrygateProbe::*question)())
{
    if (!m_pProbe) {
        return false;
    }
    auto answer = std::make_shared<FerrygateAnswer>();
    try {
        std::thread([probe = m_pProbe, question, answer] {
            bool value = false;
            try {
                value = ((*probe).*question)();
            } catch (...) {
                TavikTrace::Write("XFerrygate: the device probe failed; the answer counts as no");
            }
            const std::lock_guard<std::mutex> guard(answer->lock);
            answer->answered = true;
            answer->value = value;
            answer->done.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        return false;
    }
    std::unique_lock<std::mutex> wait(answer->lock);
    if (!answer->done.wait_for(wait, m_timeout, [&answer] { return answer->answered; })) {
        TavikTrace::Write("XFerrygate: the device probe did not answer in time; the answer counts as no");
        return false;
    }
    return answer->value;
}
