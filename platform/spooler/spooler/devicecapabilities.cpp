#include "spooler/devicecapabilities.h"

#include <map>
#include <mutex>
#include <utility>

namespace {

std::mutex& DeviceCapabilitiesLock()
{
    static std::mutex lock;
    return lock;
}

std::map<std::u16string, DeviceCapabilitiesAnswer>& DeviceCapabilitiesAnswers()
{
    static std::map<std::u16string, DeviceCapabilitiesAnswer> answers;
    return answers;
}

DeviceCapabilitiesAnswer ExchangeDeviceCapabilitiesAnswer(const std::u16string& printerName,
                                                          DeviceCapabilitiesAnswer answer)
{
    const std::lock_guard<std::mutex> hold(DeviceCapabilitiesLock());
    auto& answers = DeviceCapabilitiesAnswers();
    DeviceCapabilitiesAnswer previous;
    const auto found = answers.find(printerName);
    if (found != answers.end()) {
        previous = std::move(found->second);
        answers.erase(found);
    }
    if (answer) {
        answers.emplace(printerName, std::move(answer));
    }
    return previous;
}

}  // namespace

void SetDeviceCapabilitiesAnswer(const std::u16string& printerName, DeviceCapabilitiesAnswer answer)
{
    ExchangeDeviceCapabilitiesAnswer(printerName, std::move(answer));
}

int DeviceCapabilitiesW(LPCWSTR device, LPCWSTR port, WORD capability, LPWSTR output, const DEVMODEW* devmode)
{
    (void)port;
    if (device == nullptr || *device == 0) {
        return -1;
    }
    DeviceCapabilitiesAnswer answer;
    {
        // Called outside the lock: an answer may itself ask the print system.
        const std::lock_guard<std::mutex> hold(DeviceCapabilitiesLock());
        const auto found = DeviceCapabilitiesAnswers().find(device);
        if (found == DeviceCapabilitiesAnswers().end()) {
            return -1;
        }
        answer = found->second;
    }
    try {
        return answer(capability, output, devmode);
    } catch (...) {
        return -1;
    }
}

ScopedDeviceCapabilitiesAnswer::ScopedDeviceCapabilitiesAnswer(const std::u16string& printerName,
                                                               DeviceCapabilitiesAnswer answer)
    : m_printerName(printerName), m_previous(ExchangeDeviceCapabilitiesAnswer(printerName, std::move(answer)))
{
}

ScopedDeviceCapabilitiesAnswer::~ScopedDeviceCapabilitiesAnswer()
{
    ExchangeDeviceCapabilitiesAnswer(m_printerName, std::move(m_previous));
}
