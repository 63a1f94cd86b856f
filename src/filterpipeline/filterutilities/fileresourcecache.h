// A per-job cache of the shared page resources (fonts, images) a filter has
// written: each resource is written once, under its cache key, and later
// pages only point at the part written first.
#pragma once

#include <map>
#include <string>

#include "win/comptr.h"
#include "win/oleauto.h"
#include "win/xpsdocument.h"

// Implemented by a filter for each kind of resource it writes.
class IResWriter {
public:
    virtual ~IResWriter() = default;
    // Writes the resource into the new part through its stream.
    virtual HRESULT WritePart(IPartBase* part, IPrintWriteStream* stream) = 0;
    virtual HRESULT GetCacheKey(BSTR* key) = 0;
    virtual HRESULT GetPartUri(BSTR* uri) = 0;
    // The interface id of the part kind to create (a font or image part).
    virtual IID GetPartKindId() = 0;
};

class CFileResourceCache {
public:
    CFileResourceCache();
    CFileResourceCache(const CFileResourceCache&) = delete;
    CFileResourceCache& operator=(const CFileResourceCache&) = delete;
    virtual ~CFileResourceCache();

    // Writes the resource unless its key is cached, then attaches the cached
    // part to the page.
    HRESULT WriteResource(IXpsDocumentConsumer* consumer, IFixedPage* page, IResWriter* writer);
    // The cached URI as a new BSTR. A key without entry gets an empty one
    // (it counts as cached from then on) and answers E_FAIL.
    HRESULT GetURI(BSTR key, BSTR* uri);

protected:
    int Cached(BSTR key) const;

private:
    struct CachedResource {
        std::u16string uri;
        CComPtr<IPartBase> part;
    };
    static std::u16string KeyOf(BSTR key);

    // Ordered as VarBstrCmp orders the keys: by UTF-16 code units.
    std::map<std::u16string, CachedResource> m_cache;
};
