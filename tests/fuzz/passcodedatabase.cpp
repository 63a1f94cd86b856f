// The user's stored passcode database, which any process of the user may
// have written: the bytes either decode whole, and then encode back to the
// same bytes, or count as no entries; nothing is sized from a count the
// bytes claim.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "complugins/features/passcodestore.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const ByteBuffer stored = fuzzsupport::Buffer(data, size);
    std::vector<PasscodeEntry> entries;
    if (!PasscodeStore::DeserializeEntries(stored, entries)) {
        if (!entries.empty()) {
            std::abort();
        }
        return 0;
    }
    if (size != 0 && PasscodeStore::SerializeEntries(entries) != stored) {
        std::abort();
    }
    return 0;
}
