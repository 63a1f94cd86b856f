// Plug-in page-size services over the full page-size table, for the tests
// of the handlers that resolve sizes: among several candidates the first
// is chosen.
#pragma once

#include <vector>

#include "complugins/featureservices/applicationfeatureservicesbase.h"
#include "dictionaryapplicationfeatureservices.h"
#include "datamodel/attributes/pagesizedictionary.h"
#include "datamodel/tables/valueenums.h"

namespace pagesizetesting {

class TablePageSizes : public DictionaryApplicationFeatureServices {
public:
    PageSize SelectPageSize(const Dimension&, const Dimension&, const ValueId&, bool,
                            const std::vector<PageSize>* candidates) override
    {
        return candidates != nullptr && !candidates->empty() ? candidates->front() : PageSize();
    }
    bool IsPageSizeAvailable(const ValueId& value) override
    {
        return value.GetValueEnum() != DataModelValues::VAL_TAVIKCUSTOM && dictionary.Exists(value);
    }
    PageSize GetPageSize(const ValueId& value) override
    {
        return PageSize(dictionary, dictionary.GetPageSizeEntryRef(value));
    }
    std::vector<PageSize> FindPageSizesByDimensions(const Dimension& width, const Dimension& height, bool,
                                                    bool) override
    {
        std::vector<PageSize> found;
        for (const PageSizeDictionaryEntry* entry : dictionary.GetPageSizeEntryRefs(width, height)) {
            found.emplace_back(dictionary, *entry);
        }
        return found;
    }
    PageSizeDictionary* GetDevicePageSizeDictionary(bool) override { return &dictionary; }

    PageSizeDictionary dictionary{nullptr, true};
};

}  // namespace pagesizetesting
