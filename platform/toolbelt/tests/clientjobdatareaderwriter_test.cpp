#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "spooler/printerhandle.h"
#include "tavik/clientjobdatalist.h"
#include "tavik/testsupport.h"
#include "toolbelt/clientjobdatareaderwriter.h"
#include "win/unicodetext.h"

namespace clientjobdatareaderwriter_test {

using tavik::test::PutClientJobData;

class ClientJobDataReaderWriterTest : public tavik::test::StateRootTest {
protected:
    ClientJobDataReaderWriterTest() { OpenPrinterW(u"Office", &m_printer, nullptr); }
    ~ClientJobDataReaderWriterTest() override { ClosePrinter(m_printer); }

    HANDLE m_printer = nullptr;
};

constexpr DWORD kJob = 21;

TEST_F(ClientJobDataReaderWriterTest, TypedItemsByIdAndTheListAsItsIndex)
{
    const std::u16string list = u"L12=5;S40=Draft%3B internal;S41=\u00c4nn\u00e4 100%25;L13=-7";
    PutClientJobData(m_printer, kJob, list);
    const ClientJobDataReaderWriter data(m_printer, kJob);
    EXPECT_EQ(data.GetIndexString(), CXString(list));
    EXPECT_EQ(data.GetPrinterHandle(), m_printer);
    EXPECT_EQ(data.GetJobId(), kJob);

    std::int32_t number = 99;
    EXPECT_TRUE(data.GetLongFromParameterList(12, number));
    EXPECT_EQ(number, 5);
    EXPECT_TRUE(data.GetLongFromParameterList(13, number));
    EXPECT_EQ(number, -7);
    CXString text;
    EXPECT_TRUE(data.GetStringFromParameterList(40, text));
    EXPECT_EQ(text, CXString(u"Draft; internal"));
    EXPECT_TRUE(data.GetStringFromParameterList(41, text));
    EXPECT_EQ(text, CXString(u"\u00c4nn\u00e4 100%"));

    // Each type has its own items; an absent one leaves the value alone.
    text = CXString(u"kept");
    number = 99;
    EXPECT_FALSE(data.GetStringFromParameterList(12, text));
    EXPECT_FALSE(data.GetLongFromParameterList(40, number));
    EXPECT_FALSE(data.GetStringFromParameterList(42, text));
    EXPECT_FALSE(data.GetLongFromParameterList(0, number));
    EXPECT_EQ(text, CXString(u"kept"));
    EXPECT_EQ(number, 99);
}

TEST_F(ClientJobDataReaderWriterTest, AJobWithoutDataOrAPrinterNotOpenHasNoItems)
{
    PutClientJobData(m_printer, kJob, u"S1=x");
    HANDLE closed = nullptr;
    ASSERT_TRUE(OpenPrinterW(u"Office", &closed, nullptr));
    ClosePrinter(closed);
    for (const ClientJobDataReaderWriter* data :
         {new ClientJobDataReaderWriter(m_printer, kJob + 1), new ClientJobDataReaderWriter(closed, kJob),
          new ClientJobDataReaderWriter(nullptr, kJob), new ClientJobDataReaderWriter(m_printer, 0)}) {
        CXString text;
        EXPECT_TRUE(data->GetIndexString().IsEmpty());
        EXPECT_FALSE(data->GetStringFromParameterList(1, text));
        delete data;
    }
}

struct NameCase {
    const char16_t* list;
    // The id the name would give, and whether the entry is an item.
    std::uint32_t id;
    bool isItem;
};

TEST_F(ClientJobDataReaderWriterTest, OnlyATypeLetterAndAWholeIdInRangeNameAnItem)
{
    const NameCase cases[] = {
        {u"L7=1", 7, true},
        {u"L007=1", 7, true},
        {u"L4294967295=1", 4294967295u, true},
        {u"L4294967296=1", 0, false},
        {u"L99999999999999999999999=1", 0, false},
        {u"L0=1", 0, false},
        {u"L=1", 0, false},
        {u"L7x=1", 7, false},
        {u"L 7=1", 7, false},
        {u"L+7=1", 7, false},
        {u"L-7=1", 7, false},
        {u"l7=1", 7, false},
        {u"X7=1", 7, false},
        {u"L7", 7, false},
        {u";;L7=1;;", 7, true},
        {u"garbage;L7=1", 7, true},
        {u"=;L7=1;=L8", 7, true},
    };
    for (const NameCase& c : cases) {
        PutClientJobData(m_printer, kJob, c.list);
        const ClientJobDataReaderWriter data(m_printer, kJob);
        std::int32_t value = 0;
        EXPECT_EQ(data.GetLongFromParameterList(c.id, value), c.isItem) << Utf16ToUtf8(c.list);
        EXPECT_EQ(value, c.isItem ? 1 : 0) << Utf16ToUtf8(c.list);
    }
    // The id rule alone.
    EXPECT_EQ(ClientJobDataReaderWriter::ParseParameterId(u"4294967295"), 4294967295u);
    EXPECT_EQ(ClientJobDataReaderWriter::ParseParameterId(u"4294967296"), 0u);
    EXPECT_EQ(ClientJobDataReaderWriter::ParseParameterId(u"12abc"), 0u);
    EXPECT_EQ(ClientJobDataReaderWriter::ParseParameterId(u""), 0u);
}

struct ValueCase {
    const char16_t* value;
    bool isNumber;
    std::int32_t number;
};

TEST_F(ClientJobDataReaderWriterTest, NumbersAreSignedDecimalsWithin32Bits)
{
    const ValueCase cases[] = {
        {u"0", true, 0},
        {u"-2147483648", true, INT32_MIN},
        {u"2147483647", true, INT32_MAX},
        {u"2147483648", false, 0},
        {u"-2147483649", false, 0},
        {u"99999999999999999999", false, 0},
        {u"", false, 0},
        {u"-", false, 0},
        {u"+1", false, 0},
        {u" 1", false, 0},
        {u"12abc", false, 0},
        {u"0x10", false, 0},
    };
    for (const ValueCase& c : cases) {
        PutClientJobData(m_printer, kJob, u"L5=" + std::u16string(c.value) + u";");
        const ClientJobDataReaderWriter data(m_printer, kJob);
        std::int32_t number = 0;
        EXPECT_EQ(data.GetLongFromParameterList(5, number), c.isNumber) << Utf16ToUtf8(c.value);
        EXPECT_EQ(number, c.number) << Utf16ToUtf8(c.value);
    }
}

struct TextCase {
    const char16_t* value;
    bool isText;
    const char16_t* text;
    bool isBytes;
    std::vector<std::uint8_t> bytes;
};

TEST_F(ClientJobDataReaderWriterTest, TextsUnescapeAndByteItemsAreTheirBase64)
{
    const TextCase cases[] = {
        {u"AAEC/w==", true, u"AAEC/w==", true, {0, 1, 2, 255}},
        {u"AAEC%2Fw%3d%3D", true, u"AAEC/w==", true, {0, 1, 2, 255}},
        {u"", true, u"", true, {}},
        {u"50%25 off", true, u"50% off", false, {}},
        {u"a=b", true, u"a=b", false, {}},
        {u"!!", true, u"!!", false, {}},
        {u"50%", false, u"", false, {}},
        {u"%4", false, u"", false, {}},
        {u"%zz", false, u"", false, {}},
    };
    for (const TextCase& c : cases) {
        PutClientJobData(m_printer, kJob, u"S44=" + std::u16string(c.value));
        const ClientJobDataReaderWriter data(m_printer, kJob);
        CXString text;
        EXPECT_EQ(data.GetStringFromParameterList(44, text), c.isText) << Utf16ToUtf8(c.value);
        EXPECT_EQ(text, CXString(c.text)) << Utf16ToUtf8(c.value);
        ByteBuffer bytes;
        EXPECT_EQ(data.GetByteBufferFromParameterList(44, bytes), c.isBytes) << Utf16ToUtf8(c.value);
        EXPECT_EQ(std::vector<std::uint8_t>(bytes.GetData(), bytes.GetData() + bytes.GetSize()), c.bytes)
            << Utf16ToUtf8(c.value);
    }
}

TEST_F(ClientJobDataReaderWriterTest, TheFirstOfTwoItemsOfOneNameCounts)
{
    PutClientJobData(m_printer, kJob, u"S9=first;L9=4;S9=second;L9=x");
    const ClientJobDataReaderWriter data(m_printer, kJob);
    CXString text;
    std::int32_t number = 0;
    EXPECT_TRUE(data.GetStringFromParameterList(9, text));
    EXPECT_EQ(text, CXString(u"first"));
    EXPECT_TRUE(data.GetLongFromParameterList(9, number));
    EXPECT_EQ(number, 4);
}

TEST_F(ClientJobDataReaderWriterTest, ListsBeyondTheCapsOrNotOfUtf16ReadAsNoItems)
{
    // An odd byte count.
    std::vector<std::uint8_t> odd = tavik::test::ClientJobDataBytes(u"S1=x");
    odd.push_back(0);
    ASSERT_TRUE(SetClientJobData(m_printer, kJob, odd));
    CXString text;
    EXPECT_FALSE(ClientJobDataReaderWriter(m_printer, kJob).GetStringFromParameterList(1, text));
    EXPECT_TRUE(ClientJobDataReaderWriter(m_printer, kJob).GetIndexString().IsEmpty());

    // As many items as allowed, then one more.
    std::u16string list;
    for (std::size_t id = 1; id <= ClientJobDataReaderWriter::kMaxParameters; ++id) {
        list += u"L" + Utf8ToUtf16(std::to_string(id)) + u"=1;";
    }
    PutClientJobData(m_printer, kJob, list);
    std::int32_t number = 0;
    EXPECT_TRUE(ClientJobDataReaderWriter(m_printer, kJob).GetLongFromParameterList(4096, number));
    PutClientJobData(m_printer, kJob, list + u"S1=x;");
    EXPECT_FALSE(ClientJobDataReaderWriter(m_printer, kJob).GetLongFromParameterList(1, number));
    EXPECT_TRUE(ClientJobDataReaderWriter(m_printer, kJob).GetIndexString().IsEmpty());
    // Entries that are no items do not count.
    PutClientJobData(m_printer, kJob, list + u"X1=x;L0=2;;");
    EXPECT_TRUE(ClientJobDataReaderWriter(m_printer, kJob).GetLongFromParameterList(1, number));

    // More bytes than the reader takes.
    std::u16string large = u"S1=";
    large.resize(ClientJobDataReaderWriter::kMaxClientJobDataBytes / 2 + 1, u'a');
    PutClientJobData(m_printer, kJob, large);
    EXPECT_FALSE(ClientJobDataReaderWriter(m_printer, kJob).GetStringFromParameterList(1, text));
}

TEST_F(ClientJobDataReaderWriterTest, EditsReplaceItemsByIdAndReachTheJobOnlyWhenCommitted)
{
    PutClientJobData(m_printer, kJob, u"S30=old;L30=1;X9=kept;S31=b%3Bc;L2=4");
    ClientJobDataReaderWriter data(m_printer, kJob);
    data.RemoveParameter(30);
    data.RemoveParameter(77);
    ASSERT_TRUE(data.AddStringParameter(30, CXString(u"a;b%c=d")));
    ASSERT_TRUE(data.AddLongParameter(5, -12));
    EXPECT_EQ(data.GetIndexString(), CXString(u"X9=kept;S31=b%3Bc;L2=4;S30=a%3Bb%25c=d;L5=-12;"));
    CXString text;
    std::int32_t number = 0;
    EXPECT_TRUE(data.GetStringFromParameterList(30, text));
    EXPECT_EQ(text, CXString(u"a;b%c=d"));
    EXPECT_FALSE(data.GetLongFromParameterList(30, number));
    EXPECT_TRUE(data.GetLongFromParameterList(5, number));
    EXPECT_EQ(number, -12);

    // Nothing reaches the job before the commit.
    EXPECT_FALSE(ClientJobDataReaderWriter(m_printer, kJob).GetLongFromParameterList(5, number));
    EXPECT_TRUE(data.CommitAdditions());
    const ClientJobDataReaderWriter again(m_printer, kJob);
    EXPECT_EQ(again.GetIndexString(), data.GetIndexString());

    // Removing the first, the last and an empty value keeps the others whole.
    PutClientJobData(m_printer, kJob, u"S1=;S2=x;S3=");
    ClientJobDataReaderWriter edges(m_printer, kJob);
    edges.RemoveParameter(1);
    edges.RemoveParameter(3);
    EXPECT_EQ(edges.GetIndexString(), CXString(u"S2=x;"));
    EXPECT_TRUE(edges.GetStringFromParameterList(2, text));
    EXPECT_EQ(text, CXString(u"x"));
}

TEST_F(ClientJobDataReaderWriterTest, AnAdditionBeyondTheLimitsIsRefusedAndAJobThatCannotTakeTheListFails)
{
    ClientJobDataReaderWriter data(m_printer, kJob);
    EXPECT_FALSE(data.AddStringParameter(0, CXString(u"x")));
    std::u16string large(ClientJobDataReaderWriter::kMaxClientJobDataBytes / 2, u'a');
    EXPECT_FALSE(data.AddStringParameter(1, CXString(large)));
    EXPECT_TRUE(data.GetIndexString().IsEmpty());

    // A list holding as many items as allowed takes no more.
    std::u16string list;
    for (std::size_t id = 1; id < ClientJobDataReaderWriter::kMaxParameters; ++id) {
        list += u"L" + Utf8ToUtf16(std::to_string(id)) + u"=1;";
    }
    PutClientJobData(m_printer, kJob, list);
    ClientJobDataReaderWriter full(m_printer, kJob);
    EXPECT_TRUE(full.AddLongParameter(4096, 1));
    EXPECT_FALSE(full.AddLongParameter(5000, 1));
    std::int32_t number = 0;
    EXPECT_FALSE(full.GetLongFromParameterList(5000, number));
    EXPECT_TRUE(full.GetLongFromParameterList(4096, number));

    ClientJobDataReaderWriter noJob(m_printer, 0);
    ASSERT_TRUE(noJob.AddLongParameter(1, 1));
    EXPECT_FALSE(noJob.CommitAdditions());
}

}  // namespace clientjobdatareaderwriter_test
