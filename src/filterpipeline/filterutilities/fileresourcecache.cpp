#include "filterpipeline/filterutilities/fileresourcecache.h"

#include <exception>

#include "win/winnls.h"

namespace {

// Frees a BSTR an out-parameter handed over.
class ResourceCacheBstr {
public:
    ResourceCacheBstr() = default;
    ResourceCacheBstr(const ResourceCacheBstr&) = delete;
    ResourceCacheBstr& operator=(const ResourceCacheBstr&) = delete;
    ~ResourceCacheBstr() { SysFreeString(m_text); }
    BSTR* operator&() { return &m_text; }
    BSTR Get() const { return m_text; }

private:
    BSTR m_text = nullptr;
};

}  // namespace

CFileResourceCache::CFileResourceCache() = default;

CFileResourceCache::~CFileResourceCache() = default;

std::u16string CFileResourceCache::KeyOf(BSTR key)
{
    return key == nullptr ? std::u16string() : std::u16string(key, SysStringLen(key));
}

int CFileResourceCache::Cached(BSTR key) const
{
    for (const auto& entry : m_cache) {
        const std::u16string& stored = entry.first;
        BSTR storedKey = SysAllocStringLen(stored.data(), static_cast<UINT>(stored.size()));
        const HRESULT order = VarBstrCmp(storedKey, key, LOCALE_USER_DEFAULT, 0);
        SysFreeString(storedKey);
        if (order == VARCMP_EQ) {
            return 1;
        }
    }
    return 0;
}

HRESULT CFileResourceCache::WriteResource(IXpsDocumentConsumer* consumer, IFixedPage* page, IResWriter* writer)
{
    if (consumer == nullptr || page == nullptr || writer == nullptr) {
        return E_POINTER;
    }
    try {
        ResourceCacheBstr key;
        ResourceCacheBstr uri;
        HRESULT hr = writer->GetCacheKey(&key);
        if (SUCCEEDED(hr)) {
            hr = writer->GetPartUri(&uri);
        }
        if (FAILED(hr)) {
            return hr;
        }
        if (Cached(key.Get()) == 0) {
            CComPtr<IUnknown> newPart;
            CComPtr<IPrintWriteStream> stream;
            const std::u16string uriText = KeyOf(uri.Get());
            hr = consumer->GetNewEmptyPart(uriText.c_str(), writer->GetPartKindId(), &newPart, &stream);
            if (FAILED(hr)) {
                return hr;
            }
            CComPtr<IPartBase> partBase;
            hr = newPart->QueryInterface(IPartBase::kIid, reinterpret_cast<void**>(&partBase));
            if (SUCCEEDED(hr)) {
                hr = writer->WritePart(partBase, stream);
            }
            stream->Close();
            if (FAILED(hr)) {
                return hr;
            }
            CachedResource& entry = m_cache[KeyOf(key.Get())];
            entry.uri = uriText;
            entry.part = partBase;
        }
        const auto found = m_cache.find(KeyOf(key.Get()));
        return page->SetPagePart(found->second.part);
    } catch (const std::exception&) {
        return E_FAIL;
    }
}

HRESULT CFileResourceCache::GetURI(BSTR key, BSTR* uri)
{
    if (SysStringLen(key) == 0) {
        return E_INVALIDARG;
    }
    if (uri == nullptr) {
        return E_POINTER;
    }
    const CachedResource& entry = m_cache[KeyOf(key)];
    if (entry.uri.empty()) {
        *uri = nullptr;
        return E_FAIL;
    }
    *uri = SysAllocStringLen(entry.uri.data(), static_cast<UINT>(entry.uri.size()));
    return *uri == nullptr ? E_OUTOFMEMORY : S_OK;
}
