#include "complugins/tavikui/settingsapi/tavikprintdriverapihandler.h"

#include <cstdio>

#include "complugins/tavikui/tavikuimodule.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventnotification.h"
#include "toolbelt/exceptionboundary.h"
#include "win/hresult.h"

namespace {

constexpr const char* kApiSource = "tavikui/settingsapi";
// The driver's version text; the record takes the numbers before the
// first letter.
constexpr const char* kApiVersionText = "5.645.5.0N 2018.11.07";

bool ApiPooledLess(const std::shared_ptr<const CXString>& a, const std::shared_ptr<const CXString>& b)
{
    return a->Str() < b->Str();
}

}  // namespace

TavikPrintDriverApiHandler::TavikPrintDriverApiHandler() : m_stringPool(&ApiPooledLess)
{
    m_versionInfo.dwRecordVersion = 1;
    m_versionInfo.dwReserved = 0;
    m_versionInfo.wInterfaceMajor = 3;
    m_versionInfo.wInterfaceMinor = 4;
    m_versionInfo.dwReserved2 = 0;
    m_printer = std::make_unique<Printer>(INVALID_HANDLE_VALUE);
    m_workflowObject = std::make_unique<WorkflowObjectWithReusableDataModel>();
    FillKeywordListAndAliasMap();
    TavikUiModule::LiveSettingsApiObjectCount().fetch_add(1);
    // The seven numbers stop at the first letter: the last three stay 0.
    unsigned short numbers[7] = {};
    std::sscanf(kApiVersionText, "%hu.%hu.%hu.%hu.%hu.%hu.%hu", &numbers[0], &numbers[1], &numbers[2], &numbers[3],
                &numbers[4], &numbers[5], &numbers[6]);
    for (int i = 0; i < 7; ++i) {
        m_versionInfo.awDriverVersion[i] = numbers[i];
    }
}

TavikPrintDriverApiHandler::~TavikPrintDriverApiHandler()
{
    if (m_bSessionOpen && m_pFeatureServices != nullptr) {
        RunReportingExceptions(kApiSource, __LINE__, CXString("TavikPrintDriverApiHandler::~TavikPrintDriverApiHandler"),
                               [this] {
                                   m_pFeatureServices->ProcessEvent(
                                       EventNotification(EventId(DataModelIds::EVENT_DRIVER_UI_MAIN_CANCEL)));
                               });
    }
    m_pFeatureServices = nullptr;
    // The workflow object and its data model go before the core driver's
    // module, whose helper the model's DEVMODE layer may hold.
    m_workflowObject.reset();
    m_coreHelperManager.Release();
    m_answerMap.clear();
    m_stringPool.clear();
}

HRESULT TavikPrintDriverApiHandler::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr) {
        return E_POINTER;
    }
    if (iid == IID_IUnknown || iid == IID_ITavikDriverSettingsHelper) {
        *object = static_cast<ITavikDriverSettingsHelper*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG TavikPrintDriverApiHandler::AddRef()
{
    TavikUiModule::LiveSettingsApiObjectCount().fetch_add(1);
    return static_cast<ULONG>(m_references.fetch_add(1) + 1);
}

ULONG TavikPrintDriverApiHandler::Release()
{
    TavikUiModule::LiveSettingsApiObjectCount().fetch_sub(1);
    const std::int32_t left = m_references.fetch_sub(1) - 1;
    if (left == 0) {
        delete this;
    }
    return static_cast<ULONG>(left);
}

HRESULT TavikPrintDriverApiHandler::GetVersionInfo(const TAVIK_SETTINGS_VERSION_INFO** version)
{
    if (version == nullptr) {
        return E_POINTER;
    }
    *version = &m_versionInfo;
    return S_OK;
}

// The slots the interface reserves: E_NOTIMPL in every state.
HRESULT TavikPrintDriverApiHandler::NotImplemented21() { return E_NOTIMPL; }

#define TAVIK_API_NOT_IMPLEMENTED(n) \
    HRESULT TavikPrintDriverApiHandler::NotImplemented##n() { return E_NOTIMPL; }
TAVIK_API_NOT_IMPLEMENTED(36)
TAVIK_API_NOT_IMPLEMENTED(37)
TAVIK_API_NOT_IMPLEMENTED(38)
TAVIK_API_NOT_IMPLEMENTED(39)
TAVIK_API_NOT_IMPLEMENTED(40)
TAVIK_API_NOT_IMPLEMENTED(41)
TAVIK_API_NOT_IMPLEMENTED(42)
TAVIK_API_NOT_IMPLEMENTED(43)
TAVIK_API_NOT_IMPLEMENTED(44)
TAVIK_API_NOT_IMPLEMENTED(45)
TAVIK_API_NOT_IMPLEMENTED(46)
TAVIK_API_NOT_IMPLEMENTED(47)
TAVIK_API_NOT_IMPLEMENTED(48)
TAVIK_API_NOT_IMPLEMENTED(49)
TAVIK_API_NOT_IMPLEMENTED(50)
TAVIK_API_NOT_IMPLEMENTED(51)
TAVIK_API_NOT_IMPLEMENTED(52)
TAVIK_API_NOT_IMPLEMENTED(53)
TAVIK_API_NOT_IMPLEMENTED(54)
TAVIK_API_NOT_IMPLEMENTED(55)
TAVIK_API_NOT_IMPLEMENTED(56)
TAVIK_API_NOT_IMPLEMENTED(57)
#undef TAVIK_API_NOT_IMPLEMENTED
