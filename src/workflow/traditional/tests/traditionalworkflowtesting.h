// What the traditional workflow's tests share: a provider holding a source
// of every kind the plug-ins' provider lists, sources that note when they
// are integrated, a workflow that records what it collects and saves, the
// device interfaces it makes (with the arguments it made them with), and
// the printer's device settings as the tests store them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "complugins/devmode/xdevmode.h"
#include "complugins/workflow/datasourceprovider.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "deviceinterface/dcpupdatehandler.h"
#include "deviceinterface/deviceinterface.h"
#include "spooler/printerhandle.h"
#include "tavik/devmodebuilder.h"
#include "tavik/testsupport.h"
#include "toolbelt/attributebytes.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/iobserver.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/registrykey.h"
#include "viewkit/uimanager.h"
#include "win/compropsheetrecorder.h"
#include "win/promptservice.h"
#include "workflow/traditional/traditionalworkflow.h"
#include "workflow/workflowbase/tests/workflowbasetesting.h"

namespace traditionalworkflowtesting {

using namespace workflowbasetesting;

// Notes its name in the shared order when it is integrated; sets what the
// test asks when the model's current settings are updated.
struct NotingSource : DataSource {
    NotingSource(std::string name, std::vector<std::string>& order, DeviceSource::Declare declare = {})
        : name(std::move(name)), order(order), declare(std::move(declare))
    {
    }
    ~NotingSource() override { destroyed = true; }
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        order.push_back(name);
        if (declare) {
            declare(integrator.GetCapabilitiesIntegrator(), integrator);
        }
    }
    void UpdateCurrentSettings(FeatureServices& services) override
    {
        if (update) {
            update(services);
        }
    }
    std::string name;
    std::vector<std::string>& order;
    DeviceSource::Declare declare;
    // What the source sets in the model's current settings (as the
    // plug-in's DEVMODE source sets the job's own).
    std::function<void(FeatureServices&)> update;
    bool destroyed = false;
};

// A provider holding one source of each of the eleven kinds, listed in the
// order the plug-ins' provider lists them. The kind-4 source (the device
// capabilities) declares what the test asks of the device.
class FakeProvider : public DataSourceProvider {
public:
    static constexpr int kKinds[] = {4, 1, 2, 3, 10, 5, 11, 9, 7, 0, 6};

    explicit FakeProvider(std::vector<std::string>& order)
    {
        for (const int kind : kKinds) {
            sources.push_back(std::make_unique<NotingSource>("kind " + std::to_string(kind), order));
        }
    }
    void ProvideDataSources(TaggedDataSourceList& list) override
    {
        ++provided;
        for (std::size_t i = 0; i < sources.size(); ++i) {
            list.push_back({kKinds[i], sources[i].get()});
        }
    }
    NotingSource& Kind(int kind)
    {
        for (std::size_t i = 0; i < sources.size(); ++i) {
            if (kKinds[i] == kind) {
                return *sources[i];
            }
        }
        throw std::logic_error("no such kind");
    }

    std::vector<std::unique_ptr<NotingSource>> sources;
    int provided = 0;
};

// The pages' manager with one source of its own.
class FakeUIManager : public UIManager {
public:
    explicit FakeUIManager(std::vector<std::string>& order) : source("pages", order) {}
    void addDataSources(std::vector<DataSource*>& sources) override { sources.push_back(&source); }
    NotingSource source;
};

// A device interface that also notes when it is integrated.
class NotingDeviceInterface : public DeviceInterface {
public:
    NotingDeviceInterface(const DeviceInterfaceArguments& arguments, std::vector<std::string>& order)
        : DeviceInterface(arguments.printerName, arguments.address, arguments.printer,
                          DeviceInterface::BIDI_FLAG_NO_QUERIES, arguments.optionBits, arguments.productData, nullptr,
                          CXString(), CXString(), arguments.queriesWanted),
          m_order(order)
    {
    }
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        m_order.push_back("device interface");
        DeviceInterface::IntegrateSourceData(integrator);
    }

private:
    std::vector<std::string>& m_order;
};

// The universal workflow with what it collected and how often it saved the
// data-model information.
class RecordingWorkflow : public UniversalWorkflow {
public:
    using UniversalWorkflow::UniversalWorkflow;
    void CollectDataSources(std::vector<DataSource*>& sources, std::uint32_t level) override
    {
        UniversalWorkflow::CollectDataSources(sources, level);
        collected.push_back(sources);
    }
    void SaveDataModelInfoNuggets(HANDLE printer) override
    {
        ++saved;
        UniversalWorkflow::SaveDataModelInfoNuggets(printer);
    }
    std::vector<std::vector<DataSource*>> collected;
    int saved = 0;
};

inline AttributeBytes OptionEntry(int feature, int value)
{
    return AttributeBytes(std::make_unique<AttributeBytesFeatureId>(feature),
                          std::make_unique<AttributeBytesOptionValue>(std::make_unique<AttributeBytesValueId>(value),
                                                                      true));
}
inline AttributeBytes StringEntry(int feature, const char* value)
{
    return AttributeBytes(std::make_unique<AttributeBytesFeatureId>(feature),
                          std::make_unique<AttributeBytesStringValue>(CXString(value), true));
}

// A printer, the device interfaces made for it (with the arguments they
// were made with) and the order in which the model's sources integrated.
class WorkflowPrinterTest : public tavik::test::StateRootTest {
protected:
    static constexpr const char16_t* kPrinterName = u"Tavik Workflow Printer";

    WorkflowPrinterTest()
    {
        OpenPrinterW(kPrinterName, &m_printer, nullptr);
        // Compatibility packs are looked for in an empty folder of the test's
        // own, never at the maker's server.
        const std::string packs = m_root + "/dcp-repository";
        std::filesystem::create_directories(packs);
        RegistryKey(12, DCPUpdateHandler::GenerateRegKeyPath("DeviceCompatibilityPack"), KEY_ALL_ACCESS, true)
            .SetStringValue(DCPUpdateHandler::kRepositoryPathValue, CXString::FromUtf8(packs));
        TraditionalWorkflow::SetDeviceInterfaceFactory([this](const DeviceInterfaceArguments& arguments) {
            m_made.push_back(arguments);
            return new NotingDeviceInterface(arguments, m_order);
        });
        // A PostScript driver whose universal models' devices speak
        // PostScript: the universal workflow's language check passes.
        Printer(m_printer).SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, 0x200 | 0x2);
        InstallCatalogueModel("tkdv-upd-family_m", "UNIV", 0x200);
        InstallCatalogueModel("tkdv-upd-family_d", "UNIVD", 0x200);
    }
    // A model of the installed driver's product catalogue and the printer
    // languages of its devices.
    static void InstallCatalogueModel(const char* model, const char* productId, std::uint32_t pdls)
    {
        RegistryKey(3, CXString(ProductData::kCatalogKey) + "\\" + ProductData::kCatalogModelsKey, KEY_ALL_ACCESS,
                    true)
            .SetStringValue(CXString(model), CXString(productId));
        RegistryKey(3, CXString(ProductData::kCatalogKey) + "\\" + ProductData::kCatalogProductsKey + "\\" + productId,
                    KEY_ALL_ACCESS, true)
            .SetLongValue(CXString(ProductData::kSupportedPdlsValue), static_cast<std::int32_t>(pdls));
    }
    ~WorkflowPrinterTest() override
    {
        TraditionalWorkflow::SetDeviceInterfaceFactory({});
        ClosePrinter(m_printer);
    }

    void SetAddress(const char* address) { Printer(m_printer).SetCurrentPrinterIPOrHost(CXString(address)); }
    // The printer's stored device settings.
    void StoreDeviceSettings(std::vector<AttributeBytes> entries)
    {
        AttributeBytesRawList list;
        for (AttributeBytes& entry : entries) {
            list.AddAttributeBytes(std::move(entry));
        }
        Printer(m_printer).SetPrinterDataBytes(DeviceSettingsManager::kDeviceSettingsValue,
                                               list.GetAttributeBytesRawListState());
    }
    std::unique_ptr<RecordingWorkflow> MakeWorkflow(DataSourceProvider* provider)
    {
        auto workflow = std::make_unique<RecordingWorkflow>(provider);
        workflow->InitializeForPrinter(m_printer);
        return workflow;
    }

    HANDLE m_printer = nullptr;
    std::vector<std::string> m_order;
    std::vector<DeviceInterfaceArguments> m_made;
};

// Counts the events it is registered for.
class EventCounter : public IObserver {
public:
    void ProcessNotification(const INotification&, std::uint32_t) override { ++count; }
    int count = 0;
};

// The headless sheets of a workflow over the job's DEVMODE with its private
// block; the prompt record starts and ends empty.
class SheetsTest : public WorkflowPrinterTest {
protected:
    SheetsTest() { PromptService::Reset(); }
    ~SheetsTest() override
    {
        m_workflow.reset();
        PromptService::Reset();
    }
    // A workflow over the job's DEVMODE with its private block, the sheets
    // opened of the kind.
    void Open(std::int32_t kind, const tavik::test::DevmodeBuilder& builder = tavik::test::DevmodeBuilder().StringEntry(
                                      XDevmode::kEntryApplicationName, u"report.exe"))
    {
        m_builder = builder;
        m_devmode = builder.Build();
        m_workflow = MakeWorkflow(&m_provider);
        ASSERT_TRUE(m_workflow->m_xDevmode.AttachDevmode(reinterpret_cast<DEVMODEW*>(m_devmode.data())));
        PROPSHEETUI_INFO info = m_sheet.MakeInfo();
        if (kind == 1) {
            m_workflow->DocumentPropertySheets(&info, 0);
        } else {
            m_workflow->DevicePropertySheets(&info, 0);
        }
        ASSERT_NE(m_workflow->m_pUIManager, nullptr);
        ASSERT_NE(m_workflow->m_pFeatureServices, nullptr);
        m_workflow->m_pFeatureServices->RegisterObserver(m_shutDowns, EventId(EVENT_SHUT_DOWN_THREADS),
                                                         DataModelIds::OBSERVER_PRIORITY_EVENT_DEFAULT);
    }
    const std::uint8_t* Block() const
    {
        return m_devmode.data() + m_builder.PublicSize() + m_builder.FirstBlockOffset();
    }
    FeatureServices& Services() { return *m_workflow->m_pFeatureServices; }
    void Press(std::int32_t button) { m_workflow->m_pUIManager->PressButton(button); }
    ByteBuffer PrinterData(const char* name)
    {
        ByteBuffer bytes;
        Printer(m_printer).GetPrinterDataBytes(CXString(name), bytes);
        return bytes;
    }

    FakeProvider m_provider{m_order};
    tavik::test::DevmodeBuilder m_builder;
    std::vector<std::uint8_t> m_devmode;
    std::unique_ptr<RecordingWorkflow> m_workflow;
    ComPropSheetRecorder m_sheet;
    EventCounter m_shutDowns;
};

}  // namespace traditionalworkflowtesting
