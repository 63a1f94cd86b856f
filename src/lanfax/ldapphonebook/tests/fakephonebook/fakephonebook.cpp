// A phone-book library that misbehaves as a test asks, for the cases the real
// one never shows. TAVIK_FAKE_PHONEBOOK chooses:
//   "chain": every wide open finds a narrow file and every narrow open a wide one;
//   "taken": opens succeed and every add reports the name as taken.
// Built with TAVIK_FAKE_PHONEBOOK_WIDE_INCOMPLETE its wide set lacks a name.
// FakePhonebookCalls tells how often an entry point was called.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "phonebook/phonebookapi.h"

// C linkage keeps the names unmangled, so a lookup by a plain name such as "WPbAddEntry" finds
// them. Default visibility exports them even where the build hides symbols.
#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The map is built at the first call, so an entry point may be used before other static objects
// exist. It has no lock: callers use the library from one thread at a time.
std::map<std::string, int>& Calls()
{
    static std::map<std::string, int> calls;
    return calls;
}

// The environment is read anew at each call, so a test can change the mode while the library stays
// loaded. An unset variable matches no mode.
bool Mode(const char* mode)
{
    const char* chosen = std::getenv("TAVIK_FAKE_PHONEBOOK");
    return chosen != nullptr && std::strcmp(chosen, mode) == 0;
}

template <class Block>
void FakeOpen(Block* block, bool unicode, std::int32_t* code)
{
    // The signature follows the block's type, told by its size, while the unicode flag is the
    // caller's choice and may contradict it. This relies on the two block structures differing in
    // size.
    block->signature = sizeof(Block) == sizeof(WPHONEBOOKBLOCK) ? kWidePhonebookSignature : kNarrowPhonebookSignature;
    block->versionMajor = 2;
    block->versionMinor = 2;
    block->fieldCount = kPhonebookExtraFieldCount;
    block->unicode = unicode ? 1 : 0;
    *code = 0;
}

}  // namespace

FAKE_EXPORT int FakePhonebookCalls(const char* name)
{
    // Only the two opens and the two adds count themselves. A name not counted yet is inserted
    // with 0, so asking about it is harmless.
    return Calls()[name];
}

FAKE_EXPORT void PbCreatePhonebook(PHONEBOOKBLOCK*, const char*, std::int32_t* code) { *code = 5; }
FAKE_EXPORT void PbOpenPhonebook(PHONEBOOKBLOCK* block, const char*, bool, std::int32_t* code)
{
    ++Calls()["PbOpenPhonebook"];
    // In "chain" this narrow open sets unicode to 1 and the wide open sets it to 0, so following
    // the flag leads from one set to the other without end.
    FakeOpen(block, Mode("chain"), code);
    block->file = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}
FAKE_EXPORT void PbFreePBE(PHONEBOOKBLOCK*, PBE*, std::int32_t* code) { *code = 0; }
FAKE_EXPORT std::int32_t PbFindFirstOrNext(PHONEBOOKBLOCK*, PBE*, PhonebookFilterList, std::int16_t*, std::int32_t* end)
{
    *end = 1;
    return 0;
}
FAKE_EXPORT std::int32_t PbFindFirstOrNext2(PHONEBOOKBLOCK*, PBE*, PhonebookFilterList, std::int16_t*, std::int32_t* end)
{
    *end = 1;
    return 0;
}
FAKE_EXPORT void PbAddEntry(PHONEBOOKBLOCK*, PBE*, std::int32_t* code)
{
    // Counted before the result is chosen, so a refused add counts too.
    ++Calls()["PbAddEntry"];
    *code = Mode("taken") ? 18 : 0;
}
FAKE_EXPORT void PbGetEntry(PHONEBOOKBLOCK*, PBE*, const char*, const char*, WORD, std::int32_t* code) { *code = 1168; }
FAKE_EXPORT void PbAddToGroup(PHONEBOOKBLOCK*, WORD, WORD, std::int32_t* code) { *code = 1168; }
FAKE_EXPORT void PbModifyEntry(PHONEBOOKBLOCK*, WORD, PBE*, std::int32_t* code) { *code = 1168; }
FAKE_EXPORT void PbRemoveEntry(PHONEBOOKBLOCK*, WORD, std::int32_t* code) { *code = 1168; }
FAKE_EXPORT void PbRemoveFromGroup(PHONEBOOKBLOCK*, WORD, WORD, std::int32_t* code) { *code = 1168; }

FAKE_EXPORT void WPbCreatePhonebook(WPHONEBOOKBLOCK*, const WCHAR*, std::int32_t* code) { *code = 5; }
FAKE_EXPORT void WPbOpenPhonebook(WPHONEBOOKBLOCK* block, const WCHAR*, bool, std::int32_t* code)
{
    ++Calls()["WPbOpenPhonebook"];
    FakeOpen(block, !Mode("chain"), code);
    // The descriptor is widened to pointer size before it becomes a HANDLE; a failed open keeps
    // its value of -1 that way.
    block->file = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(::open("/dev/null", O_RDONLY | O_CLOEXEC)));
}
FAKE_EXPORT void WPbFreePBE(WPHONEBOOKBLOCK*, WPBE*, std::int32_t* code) { *code = 0; }
FAKE_EXPORT std::int32_t WPbFindFirstOrNext(WPHONEBOOKBLOCK*, WPBE*, WPhonebookFilterList, std::int16_t*,
                                            std::int32_t* end)
{
    *end = 1;
    return 0;
}
FAKE_EXPORT std::int32_t WPbFindFirstOrNext2(WPHONEBOOKBLOCK*, WPBE*, WPhonebookFilterList, std::int16_t*,
                                             std::int32_t* end)
{
    *end = 1;
    return 0;
}
FAKE_EXPORT void WPbAddEntry(WPHONEBOOKBLOCK*, WPBE*, std::int32_t* code)
{
    ++Calls()["WPbAddEntry"];
    *code = Mode("taken") ? 18 : 0;
}
FAKE_EXPORT void WPbGetEntry(WPHONEBOOKBLOCK*, WPBE*, const WCHAR*, const WCHAR*, WORD, std::int32_t* code)
{
    *code = 1168;
}
FAKE_EXPORT void WPbAddToGroup(WPHONEBOOKBLOCK*, WORD, WORD, std::int32_t* code) { *code = 1168; }
FAKE_EXPORT void WPbModifyEntry(WPHONEBOOKBLOCK*, WORD, WPBE*, std::int32_t* code) { *code = 1168; }
FAKE_EXPORT void WPbRemoveEntry(WPHONEBOOKBLOCK*, WORD, std::int32_t* code) { *code = 1168; }
#ifndef TAVIK_FAKE_PHONEBOOK_WIDE_INCOMPLETE
// Left out, this one name makes the wide set incomplete while the narrow set stays whole.
FAKE_EXPORT void WPbRemoveFromGroup(WPHONEBOOKBLOCK*, WORD, WORD, std::int32_t* code) { *code = 1168; }
#endif
