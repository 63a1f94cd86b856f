// The traditional workflow's property sheets, its message window (the port
// poll and the private message that refreshes the tab names) and the
// closing check of the device sheets.
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventnotification.h"
#include "toolbelt/printer.h"
#include "toolbelt/xmlconfigfilemanager.h"
#include "viewkit/uimanager.h"
#include "win/headlessuser.h"
#include "win/messagewindow.h"
#include "workflow/traditional/traditionalworkflow.h"
#include "workflow/workflowbase/workflowkeywords.h"

using namespace DataModelIds;
using namespace WorkflowKeywords;

namespace {

// The document sheets and the device sheets each name their message window differently; the window
// procedure itself is shared and tells them apart by m_nPropertySheetKind.
const char* const kTwsDocumentWindow = "WfDocMOW";
const char* const kTwsDeviceWindow = "WfMOW";

SettingIdentifier TwsSetting(std::int32_t feature)
{
    return SettingIdentifier(static_cast<tagFeatureEnum>(feature));
}

}  // namespace

// Only the INIT reason does work; a null info or another reason returns 0 with nothing touched.
// The order counts: the base call first, then the model, then the application's settings, and the
// pages last, so they are built from settings that are already complete.
LONG TraditionalWorkflow::DocumentPropertySheets(PROPSHEETUI_INFO* info, LPARAM lParam)
{
    if (info == nullptr || info->Reason != PROPSHEETUI_REASON_INIT) {
        return 0;
    }
    WorkflowBase::DocumentPropertySheets(info, lParam);
    if (m_pUIManager == nullptr) {
        m_pUIManager = MakeUIManager(1, 3, 0);
    }
    // The model held so far goes before the one for document mode is made; InitializeDeviceSheetUI
    // has no such step.
    DeleteDataModel();
    InstantiateDatamodel(DM_MODE_DOCUMENT, WF_DM_FULLBLOWN_WITH_UI);
    if (m_pFeatureServices != nullptr) {
        // The application named in the current DEVMODE may bring settings of its own. They go in
        // while no page exists yet, so the pages start out with them.
        CXString application;
        GetCurrentXDevmode().GetStringValue(XDevmode::kEntryApplicationName, application);
        ApplyApplicationSettings(application, *m_pFeatureServices);
        if (m_pUIManager != nullptr) {
            m_pUIManager->initializeForCPSUI(m_hGroupParent, m_pfnComPropSheet, *m_pFeatureServices,
                                             *GetProductStringLoader(), nullptr, false);
        }
    }
    DestroyMessageWindow();
    CreateMessageWindow(CXString(kTwsDocumentWindow));
    // Posted, not sent: the call returns at once and MessageOnlyWinProc handles the message when
    // the thread next dispatches messages, after this set-up is through.
    PostMessageW(GetMessageWindowHandle(), kRefreshTabNamesMessage, 0, 0);
    return 0;
}

LONG TraditionalWorkflow::DevicePropertySheets(PROPSHEETUI_INFO* info, LPARAM lParam)
{
    if (info == nullptr || info->Reason != PROPSHEETUI_REASON_INIT) {
        return 0;
    }
    WorkflowBase::DevicePropertySheets(info, lParam);
    InitializeDeviceSheetUI();
    return 0;
}

// A UI manager that is already there is kept. The arguments 2, 15, 0 match those in
// ProcessPortChangeEventWithoutShutdown, which makes the manager again after a port change, so
// both must be changed together.
void TraditionalWorkflow::InitializeDeviceSheetUI()
{
    if (m_pUIManager == nullptr) {
        m_pUIManager = MakeUIManager(2, 15, 0);
    }
    InstantiateDatamodel(DM_MODE_DEVICE, WF_DM_FULLBLOWN_WITH_UI);
    if (m_pUIManager != nullptr && m_pFeatureServices != nullptr) {
        // The device pages are told of m_bNoPermission here; the document pages pass false in its
        // place.
        m_pUIManager->initializeForCPSUI(m_hGroupParent, m_pfnComPropSheet, *m_pFeatureServices,
                                         *GetProductStringLoader(), nullptr, m_bNoPermission);
    }
    // The poll starts with the window (WM_NCCREATE), for device sheets only.
    DestroyMessageWindow();
    CreateMessageWindow(CXString(kTwsDeviceWindow));
    PostMessageW(GetMessageWindowHandle(), kRefreshTabNamesMessage, 0, 0);
}

LRESULT TraditionalWorkflow::MessageOnlyWinProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Read anew for each message, so the kind must be set before the window is created, or no poll
    // starts, and must still be set when it is destroyed, or KillTimer is passed over.
    const bool deviceSheets = m_nPropertySheetKind == kDeviceSheets;
    switch (message) {
    case WM_NCCREATE:
        if (deviceSheets) {
            SetTimer(window, kPortPollTimer, kPortPollPeriod, nullptr);
            // Both addresses start out equal, so the first tick finds no change unless the port
            // really moved. RunClosingCheck also reads m_strNewAddress, which therefore has a
            // value even when no tick came.
            Printer::GetCurrentPrinterIPOrHost(m_hPrinter, m_strLastAddress, nullptr);
            m_strNewAddress = m_strLastAddress;
        }
        // A zero here would make Windows give up creating the window.
        return 1;
    case WM_NCDESTROY:
        if (deviceSheets) {
            KillTimer(window, kPortPollTimer);
        }
        return 0;
    case WM_TIMER:
        if (wParam != kPortPollTimer || !deviceSheets) {
            return DefWindowProcW(window, message, wParam, lParam);
        }
        // A tick that comes while the port change of an earlier one pumps
        // messages is left out.
        if (m_bPollBusy == 0) {
            // The timer's id serves as the busy mark; the test above asks only whether it is zero.
            m_bPollBusy = static_cast<std::int32_t>(wParam);
            // Emptied first, so the address of the tick before cannot pass for the present one if
            // the lookup yields nothing.
            m_strNewAddress = CXString();
            Printer::GetCurrentPrinterIPOrHost(m_hPrinter, m_strNewAddress, nullptr);
            // Gives the disabled window back to the user and forgets its handle, so that a later
            // tick does not activate it again.
            const auto enableDisabledWindow = [this] {
                EnableWindow(m_hDisabledWindow, TRUE);
                SetActiveWindow(m_hDisabledWindow);
                m_hDisabledWindow = nullptr;
            };
            if (m_strNewAddress != m_strLastAddress) {
                ProcessPortChangeEvent(false);
                if (m_hDisabledWindow != nullptr) {
                    enableDisabledWindow();
                }
                // Taken over after the port change has run, so the next tick compares with the
                // address the sheets were made for.
                m_strLastAddress = m_strNewAddress;
            } else if (m_hDisabledWindow != nullptr) {
                // With the address unchanged, a disabled window gets one more tick of grace: the
                // first tick turns m_nPollRetries from 0 to 1, the second enables the window and
                // sets it back to 0.
                if (m_nPollRetries == 0) {
                    m_nPollRetries = 1;
                } else {
                    enableDisabledWindow();
                    m_nPollRetries = 0;
                }
            }
            m_bPollBusy = 0;
        }
        return 0;
    case kRefreshTabNamesMessage:
        if (m_pFeatureServices != nullptr) {
            m_pFeatureServices->ProcessEvent(EventNotification(EventId(EVENT_CAN_UPDATE_TV_TAB_NAMES)));
        }
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

void TraditionalWorkflow::RunClosingCheck()
{
    if (m_pFeatureServices == nullptr || m_pDeviceInterface == nullptr || m_nPropertySheetKind != kDeviceSheets) {
        return;
    }
    // The window goes while the kind is still kDeviceSheets, so that WM_NCDESTROY stops the timer;
    // no tick can then start a port change beside the one below.
    DestroyMessageWindow();
    if (!Printer::IsRemotePrinterConnection(m_hPrinter)) {
        FeatureServices& services = *m_pFeatureServices;
        const ValueId model = services.GetOptionFeature(TwsSetting(kUniversalModels)).GetValue();
        // A model not yet marked as changed is compared by display name with the product data in
        // use. An unspecified value says nothing and leaves the mark alone.
        if (!m_bModelChanged && model.GetValueEnum() != kUnspecified) {
            m_strModelDisplayName = model.GetDisplayString();
            m_bModelChanged = m_strModelDisplayName != m_productData.GetModelName();
        }
        const auto persist = [this] { UpdateRegistryWithDataModelData(false); };
        const bool configured = XMLConfigFileManager::GetHashValueFromRegistery() != 0;
        // A changed model outranks the bidi settings: everything is made again and stored,
        // whatever the address. Without a model change and without the bidi feature, nothing is
        // stored here.
        if (m_bModelChanged) {
            ProcessPortChangeEvent(true);
        } else if (services.IsFeatureSupported(TwsSetting(kDeviceBidi), true)) {
            const std::int32_t bidi = services.GetOptionFeature(TwsSetting(kDeviceBidi)).GetValue().GetValueEnum();
            CXString address;
            if (services.IsFeatureSupported(TwsSetting(kDeviceBidiAddress), true)) {
                services.GetStringFeature(TwsSetting(kDeviceBidiAddress))
                    .GetValue(address, UnsupportedFeatureAssertEnum(4));
            }
            if (m_bBidiSwitchedOffByUser && bidi != kBidiOff) {
                ProcessPortChangeEvent(true);
            } else if (bidi == kBidiAuto || bidi == kUnspecified) {
                // In automatic mode the port's own address is compared with the one in the
                // settings; a difference or a forced change runs the full port change, otherwise
                // the settings are stored if a configuration hash exists.
                if (Printer::GetPrinterIPOrHostFromPort(m_hPrinter) != address || m_bPortChangeForced) {
                    ProcessPortChangeEvent(true);
                } else if (configured) {
                    persist();
                }
            } else if (bidi == kBidiOff) {
                if (configured) {
                    persist();
                }
            } else if (bidi == kBidiManual) {
                // In manual mode the address last polled is compared with the one entered, and the
                // settings are stored even without a configuration hash.
                if (m_strNewAddress != address || m_bPortChangeForced) {
                    ProcessPortChangeEvent(true);
                } else {
                    persist();
                }
            } else {
                persist();
            }
        }
    }
    // Set on the way out for remote printers too, so a second call returns at the first test.
    m_nPropertySheetKind = kSheetsClosed;
    m_bPortChangeForced = false;
}
