#include "filterpipeline/filterutilities/widetoutf8.h"

#include <new>

#include "toolbelt/tavikcomexception.h"
#include "win/widecharconversion.h"

namespace {
const char* const kWideToUtf8Source = "filterpipeline/filterutilities/widetoutf8";
}

CWideToUTF8::CWideToUTF8(const CXString* source) : m_source(source)
{
    if (source == nullptr) {
        ThrowTavikComException(E_POINTER, kWideToUtf8Source, __LINE__, CXString("CWideToUTF8::CWideToUTF8"));
    }
}

CWideToUTF8::~CWideToUTF8()
{
    FreeBuffer();
}

void CWideToUTF8::FreeBuffer()
{
    delete[] m_buffer;
    m_buffer = nullptr;
}

HRESULT CWideToUTF8::GetBuffer(const std::uint8_t** data, std::uint32_t* size)
{
    if (data == nullptr || size == nullptr) {
        return E_POINTER;
    }
    FreeBuffer();
    const std::u16string& text = m_source->Str();
    if (text.empty() || text.size() > 0x7FFFFFFFu) {
        return E_FAIL;
    }
    const int length = static_cast<int>(text.size());
    const int needed = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (needed <= 0) {
        return E_FAIL;
    }
    m_buffer = new (std::nothrow) std::uint8_t[static_cast<std::size_t>(needed)];
    if (m_buffer == nullptr) {
        return E_OUTOFMEMORY;
    }
    const int written = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, reinterpret_cast<char*>(m_buffer),
                                            needed, nullptr, nullptr);
    if (written <= 0) {
        FreeBuffer();
        return E_FAIL;
    }
    *data = m_buffer;
    *size = static_cast<std::uint32_t>(written);
    return S_OK;
}

HRESULT CWideToUTF8::WriteToPrintStream(IPrintWriteStream* stream)
{
    if (stream == nullptr) {
        return E_POINTER;
    }
    try {
        const std::uint8_t* data = nullptr;
        std::uint32_t size = 0;
        HRESULT hr = GetBuffer(&data, &size);
        if (SUCCEEDED(hr)) {
            ULONG written = 0;
            hr = stream->WriteBytes(data, size, &written);
        }
        return hr;
    } catch (const TavikComException& e) {
        return e.GetHresult();
    }
}

HRESULT CWideToUTF8::WriteToPrintStream(const CXString* text, IPrintWriteStream* stream)
{
    try {
        CWideToUTF8 converter(text);
        return converter.WriteToPrintStream(stream);
    } catch (const TavikComException& e) {
        return e.GetHresult();
    }
}
