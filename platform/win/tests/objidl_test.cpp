/*
 * A memory stream is read, written and moved through like a file, with one position shared by
 * reads and writes. The second test counts references: CComPtr copies and queried interfaces must
 * each give back what they took, which the raw pointer's own counts then prove.
 */
#include <gtest/gtest.h>

#include <string>

#include "win/comptr.h"
#include "win/objidl.h"

namespace objidl_test {

// Reads from the current position to the end in pieces of three. "abcdef" takes two full pieces
// and then an empty read; "abcdXYZ" ends at the short third piece.
std::string ReadAll(IStream* stream)
{
    std::string bytes;
    char piece[3];
    ULONG read = 0;
    while (stream->Read(piece, sizeof(piece), &read) == S_OK || read > 0) {
        bytes.append(piece, read);
        if (read < sizeof(piece)) {
            break;
        }
    }
    return bytes;
}

TEST(MemoryStream, ReadsWritesAndSeeksLikeAFile)
{
    CComPtr<IStream> stream;
    // Attach takes over the reference that the maker returned, without adding another.
    stream.Attach(SHCreateMemStream(reinterpret_cast<const BYTE*>("abcdef"), 6));
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(ReadAll(stream), "abcdef");

    std::uint64_t position = 99;
    // Two back from the end of 6 is 4, so the write replaces "ef" and lengthens the stream to 7
    // bytes.
    EXPECT_EQ(stream->Seek(-2, STREAM_SEEK_END, &position), S_OK);
    EXPECT_EQ(position, 4u);
    ULONG written = 0;
    EXPECT_EQ(stream->Write("XYZ", 3, &written), S_OK);
    EXPECT_EQ(written, 3u);
    EXPECT_EQ(stream->Seek(0, STREAM_SEEK_SET, nullptr), S_OK);
    EXPECT_EQ(ReadAll(stream), "abcdXYZ");

    EXPECT_EQ(stream->Seek(-1, STREAM_SEEK_SET, &position), E_INVALIDARG);
    EXPECT_EQ(stream->Seek(0, STREAM_SEEK_CUR, &position), S_OK);
    EXPECT_EQ(position, 7u) << "a refused seek keeps the position";
    char byte = 'x';
    ULONG read = 7;
    EXPECT_EQ(stream->Read(&byte, 1, &read), S_FALSE) << "nothing left at the end";
    EXPECT_EQ(read, 0u);
    EXPECT_EQ(stream->Seek(1, STREAM_SEEK_SET, nullptr), S_OK);
    EXPECT_EQ(stream->Read(&byte, 1, &read), S_OK);
    EXPECT_EQ(byte, 'b');
}

TEST(CComPtrTest, HoldsOneReferenceAndQueriesInterfaces)
{
    IStream* raw = SHCreateMemStream(nullptr, 0);
    ASSERT_NE(raw, nullptr);
    {
        CComPtr<IStream> first(raw);  // a reference of its own: two now
        CComPtr<IStream> second = first;
        CComPtr<ISequentialStream> sequential;
        EXPECT_EQ(first.QueryInterface(&sequential), S_OK);
        // Both sides are converted to the same interface before void*, so the comparison is of one
        // object's address.
        EXPECT_EQ(static_cast<void*>(static_cast<ISequentialStream*>(sequential)),
                  static_cast<void*>(static_cast<ISequentialStream*>(raw)));
        CComPtr<IUnknown> unknown;
        EXPECT_EQ(second.QueryInterface(&unknown), S_OK);
    }
    // The maker's reference is the only one left.
    EXPECT_EQ(raw->AddRef(), 2u);
    // The first Release undoes the AddRef just above; the second gives up the maker's reference,
    // and raw must not be used after it.
    EXPECT_EQ(raw->Release(), 1u);
    EXPECT_EQ(raw->Release(), 0u);
}

}  // namespace objidl_test
