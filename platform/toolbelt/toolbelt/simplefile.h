// One whole file read into or written from a byte buffer. Writing goes to a
// temporary file beside the target that replaces it by rename, so readers
// never see half a file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "toolbelt/cxstring.h"

class ByteBuffer;

class SimpleFile {
public:
    // Larger files are not read.
    static constexpr std::size_t kMaxReadBytes = 64u * 1024u * 1024u;

    // The path in UTF-8 on this platform; flags are the callers' and unused.
    SimpleFile(const CXString& path, std::uint32_t flags);

    // Replaces the buffer's bytes by the file's. ExceptionOperatingSystemFailure
    // when it cannot be read or is larger than kMaxReadBytes; the buffer is
    // then unchanged.
    void ReadTheFile(ByteBuffer& buffer, std::uint32_t flags) const;
    // Writes the buffer as the whole file, created with read and write for
    // its owner only. ExceptionOperatingSystemFailure when it cannot be
    // written; a file that was there is then unchanged.
    void WriteTheFile(const ByteBuffer& buffer, std::uint32_t flags) const;

    const CXString& GetPath() const { return m_path; }

private:
    CXString m_path;
};
