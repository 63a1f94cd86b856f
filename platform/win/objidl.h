// Byte streams as COM passes them: read, write and seek, nothing more. A
// memory stream (SHCreateMemStream) stands for every stream the Parts hand
// around; it grows as it is written.
#pragma once

#include <cstdint>

#include "win/unknwn.h"

enum STREAM_SEEK : DWORD {
    STREAM_SEEK_SET = 0,
    STREAM_SEEK_CUR = 1,
    STREAM_SEEK_END = 2,
};

struct ISequentialStream : public IUnknown {
    static constexpr IID kIid = {0xc96f1197, 0x2b73, 0x4c78, {0x99, 0x89, 0xe0, 0xc3, 0x07, 0xa7, 0xf3, 0x4c}};

    // S_OK with *read == count, S_FALSE with fewer bytes at the end.
    virtual HRESULT Read(void* bytes, ULONG count, ULONG* read) = 0;
    virtual HRESULT Write(const void* bytes, ULONG count, ULONG* written) = 0;

protected:
    ~ISequentialStream() = default;
};

struct IStream : public ISequentialStream {
    static constexpr IID kIid = {0xb2dedc7d, 0x006e, 0x4bf1, {0x96, 0x64, 0x45, 0x52, 0x71, 0xfe, 0xb8, 0x70}};

    // A position before the start is E_INVALIDARG and leaves the position.
    virtual HRESULT Seek(std::int64_t move, DWORD origin, std::uint64_t* newPosition) = 0;

protected:
    ~IStream() = default;
};

// A stream over a copy of the bytes (none for null), positioned at the
// start; null when it cannot be made.
IStream* SHCreateMemStream(const BYTE* bytes, UINT count);
