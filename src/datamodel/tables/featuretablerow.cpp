// The part lookup of the feature table.
#include "datamodel/tables/featuretablerow.h"

#include <iterator>

namespace {

using FeaturePartAccessor = FeatureTablePart (*)();

// The index is the part number less one, so the order must stay 01 to 16.
constexpr FeaturePartAccessor kFeaturePartAccessors[] = {
    GetFeatureTablePart01, GetFeatureTablePart02, GetFeatureTablePart03, GetFeatureTablePart04,
    GetFeatureTablePart05, GetFeatureTablePart06, GetFeatureTablePart07, GetFeatureTablePart08,
    GetFeatureTablePart09, GetFeatureTablePart10, GetFeatureTablePart11, GetFeatureTablePart12,
    GetFeatureTablePart13, GetFeatureTablePart14, GetFeatureTablePart15, GetFeatureTablePart16,
};

}  // namespace

FeatureTablePart GetFeatureTablePart(int part)
{
    // Part 0 would index before the array and part 17 past its end; std::size keeps the upper
    // bound in step with the array.
    if (part < 1 || part > static_cast<int>(std::size(kFeaturePartAccessors))) {
        return {nullptr, 0};
    }
    return kFeaturePartAccessors[part - 1]();
}
