// The print-ticket provider tests' fixture: a printer served by the fake
// workflow plug-in (type 1, beside the test program), with driver
// capability bits of the test's choice and the capability caches that its
// device-like model builds (which a test may replace answer by answer);
// providers bound to it; DEVMODEs whose private block holds a data-model
// list; tickets and capabilities as documents.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "complugins/devicecapabilities/devicecapabilitiesrecords.h"
#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/featureservices/applicationfeatureservices.h"
#include "complugins/ptpcprovider/ptpcfeature.h"
#include "complugins/ptpcprovider/tavikptprovider.h"
#include "complugins/workflow/datasourceprovider.h"
#include "complugins/workflow/tests/workflowtesting.h"
#include "complugins/workflow/workflowobjectwithreusabledatamodel.h"
#include "devcapsdevicemodel.h"
#include "devicelikemodel.h"
#include "filterpipeline/filterutilities/printcapabilitiesxmldocument.h"
#include "filterpipeline/filterutilities/printticketxmldocument.h"
#include "filterpipeline/filterutilities/tests/printschematesting.h"
#include "tavik/fakeprintcorehelper.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "win/comapartment.h"

namespace ptpcprovidertesting {

using namespace printschematesting;

// The driver capability bits: PostScript (0x200) on the PostScript core
// (0x2) that carries orientation into the DEVMODE (0x4), colour class 0x800.
constexpr std::uint32_t kPostScriptPrinter = 0x200 | 0x800 | 0x4 | 0x2;
constexpr std::uint32_t kXpsPrinter = 0x400 | 0x800 | 0x4 | 0x2;

// A provider reference for a test: released at the end.
struct ProviderRelease {
    void operator()(TavikPtProvider* provider) const { provider->Release(); }
};
using ProviderHolder = std::unique_ptr<TavikPtProvider, ProviderRelease>;

// Frees what BindPrinter handed out.
inline void FreeNamespaces(BSTR* namespaces, DWORD count)
{
    for (DWORD i = 0; namespaces != nullptr && i < count; ++i) {
        SysFreeString(namespaces[i]);
    }
    CoTaskMemFree(namespaces);
}

// One setting of a data-model list.
inline void SetOption(AttributeBytesIndexedList& list, std::int32_t feature, std::int32_t value)
{
    list.SetAttributeBytes(AttributeBytesFeatureId(feature),
                           AttributeBytesOptionValue(std::make_unique<AttributeBytesValueId>(value), true));
}

inline std::unique_ptr<AttributeBytesIndexedList> Collection(const AttributeBytesIndexedList& list,
                                                             std::int32_t feature)
{
    return list.GetCollection(AttributeBytesFeatureId(feature));
}

class ProviderTest : public workflowtesting::WorkflowTest {
protected:
    // The printer of the test: served by the fake workflow plug-in, with its
    // caches built from the device-like model unless asked not to.
    HANDLE MakeProviderPrinter(const std::string& name, std::uint32_t capabilityBits, bool buildCaches = true)
    {
        m_printers.push_back(std::make_unique<Printer>(CXString::FromUtf8(name)));
        Printer& printer = *m_printers.back();
        printer.SetPrinterDataDword(CXString("XWorkflowDLL"), 1);
        printer.SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, capabilityBits);
        if (printer.GetPrinterPort().IsEmpty()) {
            printer.SetCurrentPrinterIPOrHost(CXString("192.0.2.77"));
        }
        const HANDLE handle = printer.GetPrinterHandle(false);
        if (buildCaches) {
            m_builder = std::make_unique<MSDeviceCapabilities>();
            m_builder->Initialize(handle, nullptr, false, 1, 0, 0);
            ApplicationFeatureServices services(nullptr, &devicelikemodel::NoProductStrings(), nullptr, handle,
                                                m_builder.get());
            devcapsdevicemodel::DevcapsModel model({m_builder.get()}, services);
            m_builder->FinishInitialization();
        }
        return handle;
    }

    // Replaces one cached list answer by these records (list header: CRC,
    // count), as another process may have written it.
    template <class Record>
    void WriteListAnswer(const char* valueName, const std::vector<Record>& records)
    {
        ByteBuffer blob;
        const std::uint32_t header[2] = {0, static_cast<std::uint32_t>(records.size())};
        blob.Append(reinterpret_cast<const std::uint8_t*>(header), sizeof header);
        for (const Record& record : records) {
            blob.Append(reinterpret_cast<const std::uint8_t*>(&record), sizeof record);
        }
        m_builder->ExchangeForceWrites(1);
        ASSERT_TRUE(m_builder->WriteCacheValue(CXString(valueName), &blob)) << valueName;
    }

    // The printer's job-passcode rules as a data model leaves them for the
    // workflow plug-in (its information ids 2 to 4).
    // And the default media type (id 8) when one is given.
    static void WritePasscodeRules(HANDLE printer, std::int32_t shortest, std::int32_t longest, const char* characters,
                                   std::int32_t defaultMediaType = 0)
    {
        struct Writer : DataSourceProvider {
            void ProvideDataSources(TaggedDataSourceList&) override {}
        } writer;
        AttributeBytesRawList rules;
        if (defaultMediaType != 0) {
            rules.AddAttributeBytes(AttributeBytes(std::make_unique<AttributeBytesFeatureId>(8),
                                                   std::make_unique<AttributeBytesOptionValue>(
                                                       std::make_unique<AttributeBytesValueId>(defaultMediaType), true)));
        }
        rules.AddAttributeBytes(AttributeBytes(std::make_unique<AttributeBytesFeatureId>(2),
                                               std::make_unique<AttributeBytesIntegerValue>(shortest, true)));
        rules.AddAttributeBytes(AttributeBytes(std::make_unique<AttributeBytesFeatureId>(3),
                                               std::make_unique<AttributeBytesIntegerValue>(longest, true)));
        rules.AddAttributeBytes(AttributeBytes(std::make_unique<AttributeBytesFeatureId>(4),
                                               std::make_unique<AttributeBytesStringValue>(CXString(characters), true)));
        writer.SaveDataModelInfoNuggets(printer, rules.GetAttributeBytesRawListState());
    }

    static DevCapsNamedValueRec NamedValue(std::int32_t value, const char* name)
    {
        DevCapsNamedValueRec record{};
        record.value = value;
        SetDevCapsName(record.name, sizeof record.name, CXString::FromUtf8(name));
        return record;
    }
    static DevCapsTwoValuesNamedRec TwoValues(std::int32_t value, const char* name)
    {
        DevCapsTwoValuesNamedRec record{};
        record.value = value;
        record.secondValue = value;
        SetDevCapsName(record.name, sizeof record.name, CXString::FromUtf8(name));
        return record;
    }

    // A bound provider (count 1) and the result of its binding.
    ProviderHolder Bind(HANDLE printer, IUnknown* helper = nullptr, HRESULT expected = S_OK)
    {
        ProviderHolder provider(new TavikPtProvider());
        if (helper != nullptr) {
            EXPECT_EQ(provider->PublishPrintTicketHelperInterface(helper), S_OK);
        }
        DWORD options = 7;
        DWORD count = 0;
        BSTR* namespaces = nullptr;
        EXPECT_EQ(provider->BindPrinter(printer, 1, &options, &count, &namespaces), expected);
        FreeNamespaces(namespaces, count);
        return provider;
    }

    static ProductData& Product(TavikPtProvider& provider)
    {
        return *provider.GetWorkflowWrapperPtr()->GetProductDataObj();
    }

    // The printer's default DEVMODE with the list as its data-model settings
    // (entry 1 of the private block).
    static std::vector<std::uint8_t> DevmodeWith(HANDLE printer, const AttributeBytesIndexedList& settings)
    {
        const ByteBuffer made = Printer::GetRawUserDefaultDevmode(printer);
        std::vector<std::uint8_t> bytes(made.GetData(), made.GetData() + made.GetSize());
        XDevmode devmode(reinterpret_cast<DEVMODEW*>(bytes.data()));
        devmode.SetAttributeBytesIndexedList(PersistentAttributes::GetDataModelDocPropNameSpaceId(), settings);
        return bytes;
    }
    static DEVMODEW* Devmode(std::vector<std::uint8_t>& bytes) { return reinterpret_cast<DEVMODEW*>(bytes.data()); }
    // The data-model list the DEVMODE's private block holds now.
    static AttributeBytesIndexedList SettingsOf(std::vector<std::uint8_t>& bytes)
    {
        XDevmode devmode(Devmode(bytes));
        return devmode.GetAttributeBytesIndexedListRef(PersistentAttributes::GetDataModelDocPropNameSpaceId());
    }

    // A ticket (or capabilities) document of the usual declarations, the
    // private namespace declared as "tk".
    static CComPtr<IXMLDOMDocument2> Ticket(const std::string& body, const std::string& root = "PrintTicket")
    {
        return Load(Document(UsualDeclarations() + " xmlns:tk=\"" + kPrivate + "\"", body, root));
    }
    static std::string Option(const std::string& feature, const std::string& option)
    {
        return "<psf:Feature name=\"" + feature + "\"><psf:Option name=\"" + option + "\"/></psf:Feature>";
    }

    // A PostScript printer of the name, a provider bound to it and its
    // default DEVMODE with a job type (and one-sided printing when asked) in
    // its data-model settings.
    void BindPrinterWithSettings(const std::string& name, bool sides = true)
    {
        m_printer = MakeProviderPrinter(name, kPostScriptPrinter);
        m_provider = Bind(m_printer);
        AttributeBytesIndexedList settings;
        SetOption(settings, PtPcIds::kJobType, kSecurePrintJobType);
        if (sides) {
            SetOption(settings, PtPcIds::kSides, kOneSided);
        }
        m_devmode = DevmodeWith(m_printer, settings);
    }
    // The bound provider's ticket of the DEVMODE.
    CComPtr<IXMLDOMDocument2> TicketOf(std::vector<std::uint8_t>& devmode)
    {
        CComPtr<IXMLDOMDocument2> ticket = Ticket("");
        EXPECT_EQ(m_provider->ConvertDevModeToPrintTicket(static_cast<ULONG>(devmode.size()), Devmode(devmode), 0,
                                                          nullptr, ticket),
                  S_OK);
        return ticket;
    }
    // The option a keywords feature of the ticket selects, "(N)" when it
    // holds N options.
    static std::string OptionOf(IXMLDOMDocument2* ticket, const std::string& feature)
    {
        const auto options = SelectAll(ticket, "/psf:PrintTicket/psf:Feature[@name='psk:" + feature + "']/psf:Option");
        return options.size() == 1 ? Attribute(options[0], "name") : "(" + std::to_string(options.size()) + ")";
    }

    static constexpr std::int32_t kSecurePrintJobType = 3602;
    static constexpr std::int32_t kOneSided = 5420;

    std::unique_ptr<MSDeviceCapabilities> m_builder;
    HANDLE m_printer = nullptr;
    ProviderHolder m_provider;
    std::vector<std::uint8_t> m_devmode;
};

}  // namespace ptpcprovidertesting
