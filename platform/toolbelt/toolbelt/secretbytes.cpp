/*
 * Overwrites secrets through the pointer overload and then empties the holder; the wipe comes
 * first because it takes its address and length from the holder.
 */
#include "toolbelt/secretbytes.h"

#include <sodium.h>

#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"

namespace TavikUtilities {

void WipeSecret(void* data, std::size_t size)
{
    // An empty container may give a null pointer.
    if (data != nullptr && size != 0) {
        sodium_memzero(data, size);
    }
}

void WipeSecret(std::vector<unsigned char>& bytes)
{
    WipeSecret(bytes.data(), bytes.capacity());
    bytes.clear();
}

void WipeSecret(std::string& text)
{
    // The whole capacity: a shorter text may have left longer bytes behind.
    WipeSecret(text.data(), text.capacity());
    text.clear();
}

void WipeSecret(CXString& text)
{
    std::u16string& units = text.Str();
    // The capacity counts 16-bit units, so 10 units are 20 bytes.
    WipeSecret(units.data(), units.capacity() * sizeof(char16_t));
    units.clear();
}

void WipeSecret(ByteBuffer& bytes)
{
    WipeSecret(bytes.GetData(), bytes.GetSize());
    bytes.Clear();
}

}  // namespace TavikUtilities
