// A change of the printer's port under the device sheets: the data model is
// made again for the new device and the device settings and the
// administrator's device defaults are stored. With the object going
// (shutdown) both models are made once more and stored; with the sheets
// staying, their pages are made again for the new device.
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventnotification.h"
#include "toolbelt/printer.h"
#include "viewkit/uimanager.h"
#include "win/headlessuser.h"
#include "win/messagewindow.h"
#include "workflow/traditional/traditionalworkflow.h"

using namespace DataModelIds;

namespace {

constexpr std::uint32_t kTwpDeviceDefaultsContext = 31562;

// The wait cursor while the port change runs; the cursor before comes back
// on every way out.
class TwpWaitCursor {
public:
    explicit TwpWaitCursor(HANDLE& saved) : m_saved(saved) { m_saved = SetCursor(LoadCursorW(nullptr, IDC_WAIT)); }
    ~TwpWaitCursor() { SetCursor(m_saved); }
    TwpWaitCursor(const TwpWaitCursor&) = delete;
    TwpWaitCursor& operator=(const TwpWaitCursor&) = delete;

private:
    HANDLE& m_saved;
};

}  // namespace

void TraditionalWorkflow::ProcessPortChangeEvent(bool shutdown)
{
    const TwpWaitCursor cursor(m_hSavedCursor);
    InitializeForPrinter(m_hPrinter);
    Printer printer(m_hPrinter);
    Printer::UpdatePortCacheAsPortChanged(m_hPrinter);
    if (shutdown) {
        ProcessPortChangeEventShutdown(printer);
        return;
    }
    if (m_pFeatureServices != nullptr) {
        m_pFeatureServices->ProcessEvent(EventNotification(EventId(EVENT_SHUT_DOWN_THREADS)));
    }
    if (m_pUIManager != nullptr) {
        // The pages of the old device go with their group; a new group waits
        // for the new pages.
        if (m_pfnComPropSheet != nullptr) {
            m_pfnComPropSheet(m_hComPropSheet, CPSFUNC_DELETE_HCOMPROPSHEET, reinterpret_cast<LPARAM>(m_hGroupParent),
                              0);
        }
        AddPropertySheetGroup(nullptr, 0);
        delete m_pUIManager;
        m_pUIManager = nullptr;
    }
    ProcessPortChangeEventWithoutShutdown(printer);
}

void TraditionalWorkflow::ProcessPortChangeEventShutdown(Printer& /*printer*/)
{
    for (const DataModelModeEnum mode : {DM_MODE_DEVICE, DM_MODE_DOCUMENT}) {
        RebuildDataModel(mode, true);
        if (mode == DM_MODE_DOCUMENT) {
            UpdateDefaultDevmodesWithDataModelData(m_hPrinter);
        }
        StoreAdminDevDefaults(kTwpDeviceDefaultsContext, "TraditionalWorkflow::ProcessPortChangeEventShutdown");
    }
}

void TraditionalWorkflow::ProcessPortChangeEventWithoutShutdown(Printer& /*printer*/)
{
    DeleteDataModel();
    if (m_pUIManager == nullptr) {
        m_pUIManager = MakeUIManager(2, 15, 0);
    }
    InstantiateDatamodel(DM_MODE_DEVICE, WF_DM_FULLBLOWN_WITH_UI);
    if (DataSourceProvider* provider = GetDataSourceProviderForNuggets()) {
        provider->ReleaseDataCache();
    }
    UpdateRegistryWithDataModelData(false);
    UpdateDefaultDevmodesWithDataModelData(m_hPrinter);
    StoreAdminDevDefaults(kTwpDeviceDefaultsContext, "TraditionalWorkflow::ProcessPortChangeEventWithoutShutdown");
    if (m_pUIManager != nullptr && m_pFeatureServices != nullptr) {
        m_pUIManager->initializeForCPSUI(m_hGroupParent, m_pfnComPropSheet, *m_pFeatureServices,
                                         *GetProductStringLoader(), nullptr, m_bNoPermission);
        PostMessageW(GetMessageWindowHandle(), kRefreshTabNamesMessage, 0, 0);
    }
}
