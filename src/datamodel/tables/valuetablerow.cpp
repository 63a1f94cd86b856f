// The part lookup of the value table.
#include "datamodel/tables/valuetablerow.h"

#include <iterator>

namespace {

using ValuePartAccessor = ValueTablePart (*)();

constexpr int kPartCount = 35;

// Parts 1 to 20, in order; the parts after them have no rows yet.
constexpr ValuePartAccessor kValuePartAccessors[] = {
    GetValueTablePart01, GetValueTablePart02, GetValueTablePart03, GetValueTablePart04, GetValueTablePart05,
    GetValueTablePart06, GetValueTablePart07, GetValueTablePart08, GetValueTablePart09, GetValueTablePart10,
    GetValueTablePart11, GetValueTablePart12, GetValueTablePart13, GetValueTablePart14, GetValueTablePart15,
    GetValueTablePart16, GetValueTablePart17, GetValueTablePart18, GetValueTablePart19, GetValueTablePart20,
};

static_assert(std::size(kValuePartAccessors) <= kPartCount);

}  // namespace

ValueTablePart GetValueTablePart(int part)
{
    if (part < 1 || part > kPartCount || part > static_cast<int>(std::size(kValuePartAccessors))) {
        return {nullptr, 0};
    }
    return kValuePartAccessors[part - 1]();
}
