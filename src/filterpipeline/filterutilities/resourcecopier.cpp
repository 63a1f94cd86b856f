/*
 * Hands each part found by the source page's iterator to the target page by reference, so no part
 * content is read or duplicated.
 */
#include "filterpipeline/filterutilities/resourcecopier.h"

#include "win/comptr.h"

HRESULT CResourceCopier::CopyPageResources(const IFixedPage* source, IFixedPage* target)
{
    if (source == nullptr || target == nullptr) {
        return E_POINTER;
    }
    CComPtr<IXpsPartIterator> iterator;
    HRESULT hr = source->GetXpsPartIterator(&iterator);
    if (FAILED(hr)) {
        return hr;
    }
    if (iterator == nullptr) {
        return E_POINTER;
    }
    for (iterator->Reset(); !iterator->IsDone(); iterator->Next()) {
        BSTR uri = nullptr;
        CComPtr<IUnknown> part;
        hr = iterator->Current(&uri, &part);
        // Only the part is needed; the name is freed before the result is looked at, so the
        // failing path frees it too.
        SysFreeString(uri);
        if (SUCCEEDED(hr)) {
            hr = target->SetPagePart(part);
        }
        if (FAILED(hr)) {
            return hr;
        }
    }
    return S_OK;
}
