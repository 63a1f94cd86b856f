// Name-space documents of attribute-byte lists and the persistent attributes
// over them: written and read back equal, refused when damaged.
#include <gtest/gtest.h>

#include <vector>

#include "attributebytestesting.h"
#include "toolbelt/attributebytesnamespaces.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/persistentattributes.h"

namespace attributebytesnamespaces_test {

using namespace attributebytestesting;

// The ids are in no sorted order and include zero and a negative number, and one name space has an
// empty list. A reader that sorts, drops empty lists or treats ids as unsigned would therefore not
// give back an equal document.
AttributeBytesNameSpaces Document()
{
    AttributeBytesNameSpaces document;
    document.SetNameSpaceAttributes(AttributeBytesNameSpacesId(23004), Raw({OptionEntry(52, 6001)}));
    document.SetNameSpaceAttributes(AttributeBytesNameSpacesId(23002),
                                    Raw({ListEntry(210, 1, Raw({IntegerEntry(172, 21000)}))}));
    document.SetNameSpaceAttributes(AttributeBytesNameSpacesId(1), AttributeBytesRawList());
    document.SetNameSpaceAttributes(AttributeBytesNameSpacesId(-7), Raw({IntegerEntry(0, 2)}));
    document.SetNameSpaceAttributes(AttributeBytesNameSpacesId(0), Raw({IntegerEntry(0, 1)}));
    return document;
}

// The name-space numbers in stored order, for comparison with a plain list.
std::vector<std::int32_t> Ids(const AttributeBytesNameSpaces& document)
{
    std::vector<std::int32_t> ids;
    for (const AttributeBytesNameSpacesId& id : document.GetNameSpaceIds()) {
        ids.push_back(id.GetNameSpaceId());
    }
    return ids;
}

TEST(AttributeBytesNameSpaces, StateRoundTripKeepsNameSpacesInOrder)
{
    const AttributeBytesNameSpaces document = Document();
    // Filled with a version no build is expected to match here, so the checks below show that
    // reading overwrites it, first with the version stored in the state and then, for an empty
    // buffer, with the default.
    DriverVersion writtenBy(1, 2, 3, 4);
    const AttributeBytesNameSpaces back(document.GetAttributeBytesNameSpacesState(), &writtenBy);
    EXPECT_EQ(back, document);
    EXPECT_EQ(Ids(back), (std::vector<std::int32_t>{23004, 23002, 1, -7, 0}));
    EXPECT_EQ(writtenBy, gkoCurrentBuildDriverVersion);
    EXPECT_EQ(back.GetNameSpaceAttributes(AttributeBytesNameSpacesId(0)), Raw({IntegerEntry(0, 1)}));

    const AttributeBytesNameSpaces empty(ByteBuffer(), &writtenBy);
    EXPECT_EQ(empty.GetNumberOfNameSpaces(), 0u);
    EXPECT_EQ(writtenBy, DriverVersion());
    // The state of an empty document also reads back as one, and the version output may be null.
    EXPECT_EQ(AttributeBytesNameSpaces(AttributeBytesNameSpaces().GetAttributeBytesNameSpacesState(), nullptr),
              AttributeBytesNameSpaces());
}

TEST(AttributeBytesNameSpaces, SettingANameSpaceAgainReplacesItsListInPlace)
{
    AttributeBytesNameSpaces document = Document();
    // Name space 23002 stands second and stays there, while its old nested list is replaced as a
    // whole and not merged with the new one.
    document.SetNameSpaceAttributes(AttributeBytesNameSpacesId(23002), Raw({IntegerEntry(5, 5)}));
    EXPECT_EQ(Ids(document), (std::vector<std::int32_t>{23004, 23002, 1, -7, 0}));
    EXPECT_EQ(document.GetNameSpaceAttributes(AttributeBytesNameSpacesId(23002)), Raw({IntegerEntry(5, 5)}));
    // Its list is empty, yet the name space exists. Asking for the list of an absent one throws
    // instead of giving an empty list, so a caller that is not sure must test first.
    EXPECT_TRUE(document.Exists(AttributeBytesNameSpacesId(1)));
    EXPECT_FALSE(document.Exists(AttributeBytesNameSpacesId(2)));
    EXPECT_THROW(document.GetNameSpaceAttributes(AttributeBytesNameSpacesId(2)), ExceptionUnknownKeyRequest);
}

TEST(AttributeBytesNameSpaces, DamagedStatesAreRefused)
{
    const ByteBuffer state = Document().GetAttributeBytesNameSpacesState();
    // Tries each shorter prefix of a good state. It starts at 1 because an empty buffer is not
    // damage but an empty document.
    for (std::size_t size = 1; size < state.GetSize(); ++size) {
        SCOPED_TRACE(size);
        EXPECT_THROW(AttributeBytesNameSpaces(ByteBuffer(state.GetData(), size), nullptr), ExceptionCorruptData);
    }
    ByteBuffer longer = state;
    // The length is given because the added byte is a zero. One byte left over after a complete
    // document is enough to refuse it.
    longer.Append("\0", 1);
    EXPECT_THROW(AttributeBytesNameSpaces(longer, nullptr), ExceptionCorruptData);
    // A list state is not a document.
    EXPECT_THROW(AttributeBytesNameSpaces(Raw({IntegerEntry(0, 1)}).GetAttributeBytesRawListState(), nullptr),
                 ExceptionCorruptData);

    // "TVNS", version 1, driver version, two name spaces both numbered 1.
    const ByteBuffer twice = Bytes(
        {'T', 'V', 'N', 'S', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_THROW(AttributeBytesNameSpaces(twice, nullptr), ExceptionCorruptData);
    ByteBuffer distinct = twice;
    // Changes the second name space's number from 1 to 2 and nothing else. The bytes are then
    // accepted, so the repeated number was the only reason for the refusal above.
    distinct[26] = 2;
    EXPECT_EQ(Ids(AttributeBytesNameSpaces(distinct, nullptr)), (std::vector<std::int32_t>{1, 2}));
}

TEST(PersistentAttributes, StateRoundTripAndListsByNameSpace)
{
    const PersistentAttributes attributes(Document());
    DriverVersion writtenBy;
    const PersistentAttributes back(attributes.GetPersistentAttributesState(), false, &writtenBy);
    EXPECT_EQ(back.GetAttributeBytesNameSpaces(), Document());
    EXPECT_EQ(writtenBy, gkoCurrentBuildDriverVersion);

    // Starts with an entry of its own, to show that a hit replaces the caller's list and a miss
    // empties it.
    AttributeBytesRawList list = Raw({IntegerEntry(9, 9)});
    EXPECT_TRUE(back.GetAttributeBytesListForNameSpace(AttributeBytesNameSpacesId(23004), list));
    EXPECT_EQ(list, Raw({OptionEntry(52, 6001)}));
    EXPECT_FALSE(back.GetAttributeBytesListForNameSpace(AttributeBytesNameSpacesId(5), list));
    EXPECT_TRUE(list.IsEmpty());

    EXPECT_EQ(PersistentAttributes::GetDataModelDocPropNameSpaceId(), AttributeBytesNameSpacesId(1));
    EXPECT_EQ(PersistentAttributes(ByteBuffer(), false, nullptr).GetAttributeBytesNameSpaces().GetNumberOfNameSpaces(),
              0u);
}

TEST(PersistentAttributes, DamagedStatesAreRefusedOrReadAsEmptyOnRequest)
{
    const ByteBuffer state = PersistentAttributes(Document()).GetPersistentAttributesState();
    // Holds every proper prefix except the empty one, which is valid, and a state of the wrong
    // kind.
    std::vector<ByteBuffer> damaged;
    for (std::size_t size = 1; size < state.GetSize(); ++size) {
        damaged.emplace_back(state.GetData(), size);
    }
    damaged.push_back(Document().GetAttributeBytesNameSpacesState());  // a document is not a persistent state
    for (const ByteBuffer& bytes : damaged) {
        SCOPED_TRACE(bytes.GetSize());
        // The flag decides how damage is met: with false the constructor throws, with true the
        // same bytes give no name spaces and the default version, so nothing read before the
        // damage was noticed is kept.
        EXPECT_THROW(PersistentAttributes(bytes, false, nullptr), ExceptionCorruptData);
        DriverVersion writtenBy(1, 2, 3, 4);
        const PersistentAttributes lenient(bytes, true, &writtenBy);
        EXPECT_EQ(lenient.GetAttributeBytesNameSpaces().GetNumberOfNameSpaces(), 0u);
        EXPECT_EQ(writtenBy, DriverVersion());
    }
}

}  // namespace attributebytesnamespaces_test
