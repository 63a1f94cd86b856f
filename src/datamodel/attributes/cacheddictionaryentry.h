// The dictionary entry an identifier found, tagged with the serial number of
// the dictionary it came from: an identifier used on another thread than the
// one that resolved it finds another serial there and looks its entry up
// again in the calling thread's dictionary instead of reading another
// thread's. FeatureId and CapabilityId each hold one; it copies as the two
// words it is.
//
// Its functions are hidden: they are the data model's own, and the
// identifiers that hold one export nothing of it.
#pragma once

#include <cstdint>

template <class Entry>
struct CachedDictionaryEntry {
    // The entry, when it came from the dictionary of this serial number.
    [[gnu::visibility("hidden")]] const Entry* Find(std::uint64_t dictionarySerial) const
    {
        return entry != nullptr && serial == dictionarySerial ? entry : nullptr;
    }
    [[gnu::visibility("hidden")]] const Entry& Keep(const Entry& found, std::uint64_t dictionarySerial)
    {
        entry = &found;
        serial = dictionarySerial;
        return found;
    }

    const Entry* entry = nullptr;
    std::uint64_t serial = 0;  // of the dictionary entry belongs to; 0 for none
};
