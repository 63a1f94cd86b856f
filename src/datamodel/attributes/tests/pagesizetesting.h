// Helpers shared by the page-size tests.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "datamodel/attributes/pagesizedictionary.h"
#include "datamodel/attributes/pagesizedictionaryentry.h"
#include "datamodel/attributes/valueid.h"
#include "tavik/testsupport.h"
#include "toolbelt/dimension.h"

namespace pagesizetest {

constexpr std::int32_t kNaLetter = 6430;
constexpr std::int32_t kIsoA4 = 6436;
constexpr std::int32_t kTavikCustom = 6730;
constexpr std::int32_t kUnspecified = 5001;
constexpr std::int32_t kMillimetres = 7491;  // drv-units-millimeters
constexpr std::int32_t kInches = 7492;       // drv-units-inches

inline ValueId Value(std::int32_t value) { return ValueId(static_cast<DataModelIds::tagValueEnum>(value)); }
inline Dimension Um(double micrometres) { return Dimension(micrometres, DU_MICROMETRES); }
inline Dimension Mm(double millimetres) { return Dimension(millimetres, DU_MILLIMETRES); }
inline Dimension In(double inches) { return Dimension(inches, DU_INCHES); }

inline std::int32_t EnumOf(const PageSizeDictionaryEntry* entry) { return entry->GetValueId().GetValueEnum(); }

// The value enumerators of the entries, in the order given.
inline std::vector<std::int32_t> Enums(const std::vector<const PageSizeDictionaryEntry*>& entries)
{
    std::vector<std::int32_t> enums;
    for (const PageSizeDictionaryEntry* entry : entries) {
        enums.push_back(EnumOf(entry));
    }
    return enums;
}

inline bool Holds(const std::vector<const PageSizeDictionaryEntry*>& entries, const PageSizeDictionaryEntry& entry)
{
    return std::find(entries.begin(), entries.end(), &entry) != entries.end();
}

inline std::string Text(const CXString& text) { return text.ToUtf8(); }

// A fresh state folder (so a clean per-user store) and metric paper sizes,
// unless a test says otherwise.
class PageSizeTest : public tavik::test::StateRootTest {
protected:
    tavik::test::ScopedEnvironment m_paperSizes{"TAVIK_PAPER_SIZES", "metric"};
};

}  // namespace pagesizetest
