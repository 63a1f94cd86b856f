// What the halcyon generator's files share: the product lists of the
// family (the maker's model codes) and the injection points.
#pragma once

#include <cstdint>

#include "toolbelt/cxstring.h"

class PdlInsertionList;

struct HalcyonModels {
    // The model that takes PJL commands of its own for colour mode and
    // orientation, and a different page-size dictionary.
    static constexpr const char* kPartnerPjl = "TVK-H4620";
    // The two models whose jobs name no owner domain: the first makes a
    // hold passcode of its own for jobs held for authentication, the
    // second takes the accounting information in one line.
    static constexpr const char* kHoldPasscode = "TVK-H5530";
    static constexpr const char* kAccountingInformation = "TVK-H5540";
    // The model whose tray 1 feeds by hand when the job asks for manual feed.
    static constexpr const char* kBypassManualFeed = "TVK-H3510";
    // The model whose stapled or punched short-edge jobs lead with the other edge.
    static constexpr const char* kLeadingEdge = "TVK-H6550";

    static bool Is(const char* model, const CXString& productUniqueId);
};

namespace HalcyonIndex {
constexpr std::int32_t kBeginStream = 1;
constexpr std::int32_t kPsAdobe = 2;
constexpr std::int32_t kBeginSetup = 16;
constexpr std::int32_t kPageSetup = 5001;
}  // namespace HalcyonIndex

// One item of mode 3 for the text (none for an empty text).
void HalcyonAddItem(PdlInsertionList& list, const CXString& text, std::int32_t index, std::int32_t key = 0);
