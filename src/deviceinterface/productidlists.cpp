#include "deviceinterface/productidlists.h"

#include "toolbelt/registrykey.h"

bool ProductIdLists::Contains(const char* listName, const CXString& productId)
{
    return Contains(listName, productId, false);
}

bool ProductIdLists::Contains(const char* listName, const CXString& productId, bool ignoreCase)
{
    if (productId.IsEmpty()) {
        return false;
    }
    const RegistryKey settings(3, kSettingsKey, KEY_READ);
    const CXString list = settings.GetStringValue(listName, CXString());
    int start = 0;
    const int length = list.GetLength();
    while (start < length) {
        int end = start;
        while (end < length && list[end] != u',' && list[end] != u' ' && list[end] != u'\t') {
            ++end;
        }
        const CXString id = list.Mid(start, end - start);
        if (end > start && (ignoreCase ? id.CompareNoCase(productId) == 0 : id == productId)) {
            return true;
        }
        start = end + 1;
    }
    return false;
}
