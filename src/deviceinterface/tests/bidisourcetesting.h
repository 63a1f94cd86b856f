// What the device-source tests share: a printer with its product data, a
// real data model to hand the sources, SNMP settings for short waits, and
// pumping the owner's messages for a bounded time.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "datamodel/datamodeldll/datamodelmanager.h"
#include "tavik/testsupport.h"
#include "spooler/printerhandle.h"
#include "toolbelt/datacache.h"
#include "toolbelt/productdata.h"
#include "toolbelt/productstringloader.h"
#include "toolbelt/registrykey.h"
#include "win/messagewindow.h"
#include "win/statedatabase.h"

namespace bidisourcetesting {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// How long a test waits for something that takes milliseconds when it works.
constexpr auto kPatience = 10s;

inline void SetSnmpTimings(std::int32_t timeoutMilliseconds, std::int32_t retries)
{
    RegistryKey settings(3, "Software\\Tavik\\netkit", KEY_ALL_ACCESS, true);
    settings.SetLongValue("SnmpTimeout", timeoutMilliseconds);
    settings.SetLongValue("SnmpRetries", retries);
}

// Pumps the calling thread's messages until done() holds or the time is
// up; what done() waits for may come from another thread or from a message.
inline bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = kPatience)
{
    const auto deadline = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > deadline) {
            return false;
        }
        PumpThreadMessages(5);
    }
    return true;
}

// A data model with nothing in it but what the model makes itself, over
// the plug-in's services when there are any.
inline std::unique_ptr<DataModelManager> MakeDataModel(ApplicationFeatureServicesBase* applicationServices = nullptr)
{
    static ProductStringLoader strings;
    auto model = std::make_unique<DataModelManager>(DataModelIds::DM_MODE_DOCUMENT, CXString(), strings,
                                                    applicationServices, false, false);
    std::vector<DataSource*> sources;
    model->PopulateFromSourceData(sources, false);
    return model;
}

// An open printer and the product data that names it.
class TestPrinter {
public:
    explicit TestPrinter(const char16_t* name = u"Tavik Test Printer")
    {
        OpenPrinterW(name, &m_handle, nullptr);
        m_product.SetAssociatedPrinterHandle(m_handle);
    }
    ~TestPrinter() { ClosePrinter(m_handle); }
    TestPrinter(const TestPrinter&) = delete;
    TestPrinter& operator=(const TestPrinter&) = delete;

    HANDLE Handle() const { return m_handle; }
    ProductData& Product() { return m_product; }

    // The block a source cached, empty when there is none.
    ByteBuffer CachedBlock(const CXString& key, std::uint32_t tag, const CXString& name) const
    {
        ByteBuffer bytes;
        DataCache(m_handle, 20, key, true, tag, true).GetCachedBytesValue(name, bytes, nullptr, false);
        return bytes;
    }
    // Stores a block as if it had been cached the given number of seconds ago.
    void StoreBlockAged(const CXString& key, std::uint32_t tag, const CXString& name, const ByteBuffer& block,
                        std::int64_t secondsAgo) const
    {
        FILETIME now{};
        GetSystemTimeAsFileTime(&now);
        const std::uint64_t stamp = ((std::uint64_t(now.dwHighDateTime) << 32) | now.dwLowDateTime) -
                                    static_cast<std::uint64_t>(secondsAgo * 10000000);
        StateValue value;
        for (int i = 0; i < 8; ++i) {
            value.data.push_back(static_cast<std::uint8_t>(stamp >> (8 * i)));
        }
        value.data.insert(value.data.end(), block.GetData(), block.GetData() + block.GetSize());
        StateDatabase().WriteValue("printer:" + Utf16ToUtf8(GetPrinterNameFromHandle(m_handle)),
                                   "DataCache\\20\\" + key.ToUtf8() + "\\" + std::to_string(tag), name.ToUtf8(),
                                   value);
    }

private:
    HANDLE m_handle = nullptr;
    ProductData m_product;
};

}  // namespace bidisourcetesting
