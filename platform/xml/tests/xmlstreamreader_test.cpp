// The streaming reader takes a file whole up to its size limit, however many
// pieces it is read in, and refuses a larger one before parsing.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tavik/temporaryfolder.h"
#include "xml/xmlstreamreader.h"

namespace xmlstreamreader_test {

// The names of the elements read up to the end; "refused: <reason>" when
// the file is not opened.
std::string ReadElements(const std::string& path)
{
    XmlStreamReader reader;
    if (!reader.Open(CXString::FromUtf8(path))) {
        return "refused: " + reader.GetErrorReason().ToUtf8();
    }
    std::string names;
    XmlStreamReader::XmlNodeType type = XmlStreamReader::XmlNodeType_None;
    int status = 0;
    while ((status = reader.Read(type)) == 0) {
        if (type == XmlStreamReader::XmlNodeType_Element) {
            names += reader.GetLocalName().ToUtf8() + " ";
        }
    }
    return status == 1 ? names : "failed: " + reader.GetErrorReason().ToUtf8();
}

TEST(XmlStreamReaderTest, FilesUpToTheLimitAreReadWholeAndLargerOnesRefused)
{
    const tavik::test::TemporaryFolder folder("tavik-xmlstream");
    const std::string document = "<a><b/></a>";
    struct Case {
        const char* name;
        std::size_t size;  // the document padded with trailing white space
        std::string expected;
    };
    const Case cases[] = {
        {"small", document.size(), "a b "},
        {"over several pieces", 1000 * 1000, "a b "},
        {"at the limit", XmlStreamReader::kMaxDocumentBytes, "a b "},
        {"one byte over", XmlStreamReader::kMaxDocumentBytes + 1,
         "refused: the file is larger than " + std::to_string(XmlStreamReader::kMaxDocumentBytes) + " bytes"},
    };
    for (const Case& c : cases) {
        const std::string path = folder.Path() + "/document.xml";
        std::string bytes = document;
        bytes.resize(c.size, '\n');
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        EXPECT_EQ(ReadElements(path), c.expected) << c.name;
    }
}

}  // namespace xmlstreamreader_test
