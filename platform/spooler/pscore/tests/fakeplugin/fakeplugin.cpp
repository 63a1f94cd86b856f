// A rendering plug-in of the core driver tests: it logs every call the core
// makes (one line each in $TAVIK_ROOT/fakepsplugin.log), marks each
// injection point in the stream with a comment line "%TVKINJECT <index>"
// (at the page points "%TVKINJECT <index> page <n>", n counting the pages
// whose set-up began),
// hooks DrvTextOut (logging, then the core's own entry point) and passes the
// stream on to the spooler's job unchanged.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "spooler/printjobs.h"
#include "win/printoem.h"

namespace {

// Acts as a rendering plug-in: a class factory made by DllGetClassObject creates the plug-in
// object, which takes the core's helper interfaces, hands out its hook table and makes one state
// block per PDEV. The helpers sit in file globals from PublishDriverInterface to DisableDriver,
// while the core's text entry point is kept per PDEV so that the hook can call on to it. Log
// opens, appends and closes its file on each call, so the order of the lines is the order of the
// calls. Without TAVIK_ROOT nothing is logged.
void Log(const std::string& line)
{
    const char* root = std::getenv("TAVIK_ROOT");
    if (root == nullptr) {
        return;
    }
    if (std::FILE* file = std::fopen((std::string(root) + "/fakepsplugin.log").c_str(), "a")) {
        std::fprintf(file, "%s\n", line.c_str());
        std::fclose(file);
    }
}

// State of one PDEV: made in EnablePDEV, found again by the text hook through pdevOEM, deleted in
// DisablePDEV.
struct FakePdev {
    PFN_DrvTextOut coreTextOut = nullptr;
};

// QueryInterface in PublishDriverInterface yields these with a reference, which is held here until
// DisableDriver releases it.
IPrintOemDriverPS* g_driverHelper = nullptr;
IPrintCoreHelperPS* g_coreHelper = nullptr;
// Living FakePlugin objects; factories are not counted. DllCanUnloadNow agrees to unloading at
// zero.
int g_objects = 0;

BOOL FakeTextOut(SURFOBJ* surface, STROBJ* text, FONTOBJ* font, CLIPOBJ* clip, RECTL* extra, RECTL* opaque,
                 BRUSHOBJ* foreground, BRUSHOBJ* opaqueBrush, POINTL* origin, MIX mix)
{
    Log("OEMTextOut");
    // The surface leads to the DEVOBJ, and its pdevOEM is the pointer EnablePDEV returned, so the
    // hook needs no global to find its state.
    const auto* devobj = static_cast<DEVOBJ*>(surface->dhpdev);
    const auto* pdev = static_cast<FakePdev*>(devobj->pdevOEM);
    return pdev->coreTextOut(surface, text, font, clip, extra, opaque, foreground, opaqueBrush, origin, mix);
}

// EnableDriver hands out this table's address, so it must outlive that call.
DRVFN g_hooks[] = {{INDEX_DrvTextOut, reinterpret_cast<PFN>(&FakeTextOut)}};

class FakePlugin final : public IPrintOemPS2 {
public:
    FakePlugin() { ++g_objects; }
    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (iid == IID_IUnknown || iid == IID_IPrintOemPS || iid == IID_IPrintOemPS2) {
            *object = this;
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_count; }
    ULONG Release() override
    {
        const ULONG left = --m_count;
        // Logged before the object can go. "Release 1" comes from CreateInstance giving up its own
        // reference, "Release 0" from the last holder.
        Log("Release " + std::to_string(left));
        if (left == 0) {
            --g_objects;
            delete this;
        }
        return left;
    }
    HRESULT GetInfo(DWORD mode, PVOID buffer, DWORD size, DWORD* needed) override
    {
        Log("GetInfo " + std::to_string(mode));
        *needed = 4;
        // The size needed is stored before this check, so a caller passing no buffer still learns
        // it although the call fails.
        if (buffer == nullptr || size < 4) {
            return E_FAIL;
        }
        // The signature answers its own mode alone; each other mode gets 1.
        const DWORD answer = mode == OEMGI_GETSIGNATURE ? 0x54564E31 : 1;
        std::memcpy(buffer, &answer, 4);
        return S_OK;
    }
    HRESULT DevMode(DWORD mode, OEMDMPARAM* param) override
    {
        Log("DevMode " + std::to_string(mode));
        if (mode == OEMDM_SIZE) {
            // The merge below copies this same number of bytes, so the two figures must change
            // together.
            param->cbBufSize = 5956;
        } else if (mode == OEMDM_DEFAULT || mode == OEMDM_MERGE) {
            // A merge without input, like the default mode, leaves the output buffer as it came.
            if (mode == OEMDM_MERGE && param->pOEMDMIn != nullptr) {
                std::memcpy(param->pOEMDMOut, param->pOEMDMIn, 5956);
            }
        }
        return S_OK;
    }
    HRESULT EnableDriver(DWORD, DWORD, DRVENABLEDATA* ded) override
    {
        Log("EnableDriver");
        ded->iDriverVersion = 0x00010000;
        // Must match the number of entries in g_hooks.
        ded->c = 1;
        ded->pdrvfn = g_hooks;
        return S_OK;
    }
    HRESULT DisableDriver() override
    {
        Log("DisableDriver");
        // Clearing each pointer after its release lets a later PublishDriverInterface take a
        // helper again.
        for (IUnknown** helper : {reinterpret_cast<IUnknown**>(&g_driverHelper), reinterpret_cast<IUnknown**>(&g_coreHelper)}) {
            if (*helper != nullptr) {
                (*helper)->Release();
                *helper = nullptr;
            }
        }
        return S_OK;
    }
    HRESULT EnablePDEV(PDEVOBJ, LPWSTR, ULONG, HSURF*, ULONG, GDIINFO*, ULONG, DEVINFO* devInfo, DRVENABLEDATA* ded,
                       PDEVOEM* devOem) override
    {
        auto* pdev = new FakePdev;
        // Here the table is the core's own, not g_hooks: its text entry is saved as the function
        // the hook passes calls on to.
        for (ULONG i = 0; i < ded->c; ++i) {
            if (ded->pdrvfn[i].iFunc == INDEX_DrvTextOut) {
                pdev->coreTextOut = reinterpret_cast<PFN_DrvTextOut>(ded->pdrvfn[i].pfn);
            }
        }
        // Stays null without the core helper, and the log then shows "-". A line "EnablePDEV ASCII
        // 18" gives the protocol and the number of entries in the core's table.
        LPCSTR protocol = nullptr;
        if (g_coreHelper != nullptr) {
            g_coreHelper->GetOption(nullptr, 0, "%OutputProtocol", &protocol);
        }
        Log(std::string("EnablePDEV ") + (protocol != nullptr ? protocol : "-") + " " + std::to_string(ded->c));
        // The environment lets a test ask for this capability without a second plug-in.
        if (std::getenv("FAKEPSPLUGIN_DONTJOURNAL") != nullptr) {
            devInfo->flGraphicsCaps |= GCAPS_DONTJOURNAL;
        }
        *devOem = pdev;
        return S_OK;
    }
    HRESULT DisablePDEV(PDEVOBJ pdevobj) override
    {
        Log("DisablePDEV");
        delete static_cast<FakePdev*>(pdevobj->pdevOEM);
        pdevobj->pdevOEM = nullptr;
        return S_OK;
    }
    HRESULT ResetPDEV(PDEVOBJ, PDEVOBJ) override
    {
        Log("ResetPDEV");
        return S_OK;
    }
    HRESULT PublishDriverInterface(IUnknown* unknown) override
    {
        void* asked = nullptr;
        // The driver helper is tried first; once it is held, a further call falls through to the
        // core helper. An interface that offers nothing still wanted gets E_FAIL.
        if (g_driverHelper == nullptr && SUCCEEDED(unknown->QueryInterface(IID_IPrintOemDriverPS, &asked))) {
            g_driverHelper = static_cast<IPrintOemDriverPS*>(asked);
            Log("PublishDriverInterface IPrintOemDriverPS");
            return S_OK;
        }
        if (g_coreHelper == nullptr && SUCCEEDED(unknown->QueryInterface(IID_IPrintCoreHelperPS, &asked))) {
            g_coreHelper = static_cast<IPrintCoreHelperPS*>(asked);
            Log("PublishDriverInterface IPrintCoreHelperPS");
            return S_OK;
        }
        return E_FAIL;
    }
    HRESULT Command(PDEVOBJ pdevobj, DWORD index, PVOID, DWORD, DWORD* result) override
    {
        Log("Command " + std::to_string(index));
        // Counted before the mark is built, so the first page's own set-up mark already says "page
        // 1".
        if (index == PSINJECT_BEGINPAGESETUP) {
            ++m_pages;
        }
        std::string mark = "%TVKINJECT " + std::to_string(index);
        if (index >= PSINJECT_BEGINPAGESETUP && index <= PSINJECT_SHOWPAGE) {
            mark += " page " + std::to_string(m_pages);
        }
        // A PostScript comment runs to the end of its line; without the line end the mark would
        // swallow the code after it.
        mark += "\r\n";
        DWORD written = 0;
        g_driverHelper->DrvWriteSpoolBuf(pdevobj, mark.data(), static_cast<DWORD>(mark.size()), &written);
        *result = 0;
        return S_OK;
    }
    HRESULT WritePrinter(PDEVOBJ pdevobj, PVOID buffer, DWORD size, DWORD* written) override
    {
        return ::WritePrinter(pdevobj->hPrinter, buffer, size, written) ? S_OK : E_FAIL;
    }
    HRESULT GetPDEVAdjustment(PDEVOBJ, DWORD type, PVOID buffer, DWORD size, BOOL* done) override
    {
        Log("GetPDEVAdjustment " + std::to_string(type));
        // 16 bytes are the four 32-bit fields of a RECTL. The margin is in thousandths of a
        // millimetre, so a side from 0 to 210000 becomes 5000 to 205000.
        if (type == PDEV_ADJUST_PAPER_MARGIN_TYPE && size == 16) {
            auto* area = static_cast<RECTL*>(buffer);
            // Margins of 5 mm all round.
            area->left += 5000;
            area->top += 5000;
            area->right -= 5000;
            area->bottom -= 5000;
            *done = TRUE;
            return S_OK;
        }
        // Other adjustments are declined with the buffer and the done flag untouched.
        return S_FALSE;
    }

private:
    // The creator holds the first reference and has to release it.
    ULONG m_count = 1;
    int m_pages = 0;
};

class FakeFactory final : public IClassFactory {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (iid == IID_IUnknown || iid == IID_IClassFactory) {
            *object = this;
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_count; }
    ULONG Release() override
    {
        const ULONG left = --m_count;
        if (left == 0) {
            delete this;
        }
        return left;
    }
    HRESULT CreateInstance(IUnknown*, REFIID iid, void** object) override
    {
        Log("CreateInstance");
        auto* plugin = new FakePlugin;
        // The count goes from 1 to 2 here and back to 1 with the Release. For an interface the
        // plug-in lacks it goes from 1 to 0, and the object deletes itself.
        const HRESULT result = plugin->QueryInterface(iid, object);
        plugin->Release();
        return result;
    }
    HRESULT LockServer(BOOL) override { return S_OK; }

private:
    ULONG m_count = 1;
};

}  // namespace

// C linkage and default visibility keep the name plain and exported, so that it can be looked up
// in the loaded library.
extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object)
{
    Log("DllGetClassObject");
    if (clsid != CLSID_OEMRENDER) {
        return CLASS_E_CLASSNOTAVAILABLE;
    }
    auto* factory = new FakeFactory;
    const HRESULT result = factory->QueryInterface(iid, object);
    // Same hand-over as in CreateInstance, but the factory's Release writes no log line.
    factory->Release();
    return result;
}

extern "C" __attribute__((visibility("default"))) HRESULT DllCanUnloadNow()
{
    Log("DllCanUnloadNow");
    return g_objects == 0 ? S_OK : S_FALSE;
}
