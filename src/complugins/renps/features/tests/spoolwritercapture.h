// The core driver's stream service for the tests of the PDEV's objects: it
// keeps what is written, or answers every write with a failure.
#pragma once

#include <string>

#include "win/hresult.h"
#include "win/printoem.h"

namespace renpstest {

class SpoolWriterCapture final : public IPrintOemDriverPS {
public:
    HRESULT QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT DrvWriteSpoolBuf(PDEVOBJ, PVOID buffer, DWORD size, DWORD* written) override
    {
        if (m_bFail) {
            *written = 0;
            return E_FAIL;
        }
        m_written.append(static_cast<const char*>(buffer), size);
        *written = size;
        return S_OK;
    }
    std::string m_written;
    bool m_bFail = false;
};

}  // namespace renpstest
