#include "complugins/tavikui/settingsapi/iprintcorehelpermanager.h"

#include <cstring>

#include "complugins/devmode/virtualizedpdevjobdatamgr.h"
#include "complugins/devmode/loadlibraryinmodulecontext.h"
#include "spooler/corehelperregistry.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/driverloadedcontext.h"
#include "toolbelt/printdriver.h"
#include "win/comapartment.h"
#include "win/iprintticketprovider.h"
#include "win/moduleapi.h"
#include "win/oleauto.h"
#include "win/printoem.h"
#include "win/windows.h"

namespace {

// The per-job data is opened with room for this many bytes.
constexpr std::uint64_t kPchJobDataSize = 1024;
constexpr INT kPchProviderVersion = 1;

}  // namespace

IPrintCoreHelperManager::~IPrintCoreHelperManager()
{
    Release();
}

void IPrintCoreHelperManager::Release()
{
    m_pCoreHelper = nullptr;
    if (m_pProvider != nullptr) {
        m_pProvider->Release();
        m_pProvider = nullptr;
    }
    if (m_hModule != nullptr) {
        FreeLibrary(m_hModule);
        m_hModule = nullptr;
    }
}

IPrintCoreHelper* IPrintCoreHelperManager::GetPrintCoreHelper(HANDLE printer)
{
    if (!DriverLoadedContext::IsApplicationOrSplWow64Context()) {
        return nullptr;
    }
    if (m_pCoreHelper != nullptr) {
        return m_pCoreHelper;
    }
    try {
        if (m_hModule == nullptr) {
            const CXString path =
                PrintDriver::GetDriverFiles(printer, PrintDriver::kCoreUserInterfaceDriverFile, CXString());
            m_hModule = LoadLibraryInModuleContext(path);
            if (m_hModule == nullptr) {
                return m_pCoreHelper;
            }
        }
        if (m_pProvider == nullptr) {
            const auto getClassObject =
                reinterpret_cast<PFN_DllGetClassObject>(GetProcAddress(m_hModule, "DllGetClassObject"));
            if (getClassObject == nullptr) {
                return m_pCoreHelper;
            }
            IClassFactory* factory = nullptr;
            if (FAILED(getClassObject(CLSID_CorePrintTicketProvider, IID_IClassFactory,
                                      reinterpret_cast<void**>(&factory))) ||
                factory == nullptr) {
                return m_pCoreHelper;
            }
            const HRESULT made =
                factory->CreateInstance(nullptr, IID_IPrintTicketProvider, reinterpret_cast<void**>(&m_pProvider));
            factory->Release();
            if (FAILED(made) || m_pProvider == nullptr) {
                m_pProvider = nullptr;
                return m_pCoreHelper;
            }
            DWORD options = 0;
            DWORD devmodeFlags = 0;
            DWORD namespaceCount = 0;
            BSTR* namespaces = nullptr;
            m_pProvider->BindPrinter(printer, kPchProviderVersion, &options, &devmodeFlags, &namespaceCount,
                                     &namespaces);
            if (namespaces != nullptr) {
                for (DWORD i = 0; i < namespaceCount; ++i) {
                    SysFreeString(namespaces[i]);
                }
                CoTaskMemFree(namespaces);
            }
        }
        // No device context: the printer handle keys the job data.
        VirtualizedPDevJobDataMgr jobData(reinterpret_cast<HDC>(INVALID_HANDLE_VALUE), printer);
        if (printer != nullptr) {
            jobData.OpenJobData(kPchJobDataSize);
        }
        ByteBuffer token;
        std::int32_t process = 0;
        jobData.GetBytesValue(VirtualizedPDevJobDataMgr::kItemCoreHelperInterface, token);
        if (!jobData.GetLongValue(VirtualizedPDevJobDataMgr::kItemCoreHelperProcessId, process)) {
            process = 0;
        }
        if (static_cast<DWORD>(process) == GetCurrentProcessId() && token.GetSize() == sizeof(std::uint64_t)) {
            std::uint64_t value = 0;
            std::memcpy(&value, token.GetData(), sizeof value);
            m_pCoreHelper = corehelperregistry::Find(value);
        }
    } catch (...) {
        // Any failure means no helper: the caller goes on without one.
    }
    return m_pCoreHelper;
}
