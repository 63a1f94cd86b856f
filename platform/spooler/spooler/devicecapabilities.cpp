#include "spooler/devicecapabilities.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "spooler/predefinedforms.h"
#include "win/devicecapabilities.h"
#include "win/statedatabase.h"
#include "win/unicodetext.h"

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

// The smallest and largest form sides of the printer, thousandths of a
// millimetre.
struct FormExtents {
    std::int32_t minWidth = kLargestFormSide;
    std::int32_t minLength = kLargestFormSide;
    std::int32_t maxWidth = 0;
    std::int32_t maxLength = 0;

    void Take(std::int32_t width, std::int32_t length)
    {
        minWidth = std::min(minWidth, width);
        minLength = std::min(minLength, length);
        maxWidth = std::max(maxWidth, width);
        maxLength = std::max(maxLength, length);
    }
};

// Stored forms may come from any process: only whole records of a sensible
// size count.
void TakePrinterForms(const StateDatabase& database, const std::string& hive, FormExtents& extents)
{
    for (const std::string& name : database.EnumValueNames(hive, kPrinterFormsKey)) {
        const std::optional<StateValue> value = database.ReadValue(hive, kPrinterFormsKey, name);
        if (!value || value->type != StateValueType::kBinary || value->data.size() != kStoredFormRecordSize) {
            continue;
        }
        std::int32_t width = 0;
        std::int32_t length = 0;
        std::memcpy(&width, value->data.data() + kStoredFormWidthOffset, sizeof width);
        std::memcpy(&length, value->data.data() + kStoredFormLengthOffset, sizeof length);
        if (width > 0 && length > 0 && width <= kLargestFormSide && length <= kLargestFormSide) {
            extents.Take(width, length);
        }
    }
}

// Width and length in tenths of a millimetre, rounded, as the two 16-bit
// halves of the answer.
int ExtentAnswer(std::int32_t width, std::int32_t length)
{
    const auto half = [](std::int32_t thousandths) {
        return static_cast<std::uint32_t>(std::min(0xFFFF, (thousandths + 50) / 100));
    };
    return static_cast<int>(half(width) | (half(length) << 16));
}

// The core driver's own answer for an installed printer; -1 otherwise.
int AnswerFromCoreDriver(LPCWSTR device, WORD capability)
{
    if (capability != DC_COPIES && capability != DC_MINEXTENT && capability != DC_MAXEXTENT) {
        return -1;
    }
    try {
        const StateDatabase database;
        const std::string hive = "printer:" + Utf16ToUtf8(device);
        if (!database.KeyExists(hive, "PrinterDriverData")) {
            return -1;
        }
        if (capability == DC_COPIES) {
            return kCoreDriverMaxCopies;
        }
        FormExtents extents;
        const PredefinedForm* forms = GetPredefinedForms();
        for (std::size_t i = 0; i < kPredefinedFormCount; ++i) {
            // Paper numbers 48 and 49 are kept free: no paper.
            const std::size_t paperNumber = i + 1;
            if (paperNumber != 48 && paperNumber != 49) {
                extents.Take(forms[i].width, forms[i].length);
            }
        }
        TakePrinterForms(database, hive, extents);
        return capability == DC_MINEXTENT ? ExtentAnswer(extents.minWidth, extents.minLength)
                                          : ExtentAnswer(extents.maxWidth, extents.maxLength);
    } catch (...) {
        // A state database that cannot be read leaves the printer unreachable.
        return -1;
    }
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
        if (found != DeviceCapabilitiesAnswers().end()) {
            answer = found->second;
        }
    }
    if (!answer) {
        return AnswerFromCoreDriver(device, capability);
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
