// The image re-encoder on its own: blocks of the core driver's form between
// the two marker lines, re-encoded or sent on as they came (bad tokens,
// sizes that do not fit, kinds and depths it does not take), markers only
// at the outermost image of the kinds it takes, and an unfinished image
// kept until the final flush.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "complugins/renps/jpeg/psjpeg.h"
#include "pscore/pscorehelpers.h"
#include "pscore/pscoreimage.h"
#include "tavik/testsupport.h"
#include "win/winddi.h"

namespace psjpeg_test {

const std::string kBegin = PSJpeg::kBeginMarker;
const std::string kEnd = PSJpeg::kEndMarker;

// A 32 x 32 colour ramp, as the core driver reads it.
PsCoreImageSamples Ramp()
{
    PsCoreImageSamples samples;
    samples.width = 32;
    samples.height = 32;
    samples.bitsPerPixel = 24;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            samples.bytes.push_back(static_cast<std::uint8_t>(x * 8));
            samples.bytes.push_back(static_cast<std::uint8_t>(y * 8));
            samples.bytes.push_back(static_cast<std::uint8_t>(255 - x * 8));
        }
    }
    return samples;
}

std::string RampBlock(bool binary)
{
    PsCoreImagePlacement placement;
    placement.x = 10;
    placement.y = 20;
    placement.width = 64;
    placement.height = 64;
    return PsCoreImage::Block(Ramp(), placement, binary);
}

// The block with the first occurrence of from replaced by to.
std::string Changed(std::string block, const std::string& from, const std::string& to)
{
    const std::size_t at = block.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? block : block.replace(at, from.size(), to);
}

class PSJpegTest : public tavik::test::StateRootTest {
protected:
    PSJpegTest()
        : m_helper([this](PDEVOBJ, const void* bytes, DWORD size, DWORD* written) {
              return m_jpeg->BufferData(bytes, size, written);
          })
    {
        m_surface.iBitmapFormat = BMF_24BPP;
        Reset();
    }

    // A new re-encoder whose bytes go to m_sent.
    void Reset()
    {
        m_sent.clear();
        m_jpeg = std::make_unique<PSJpeg>();
        m_jpeg->SetWriter([this](PDEVOBJ, const void* bytes, DWORD count) {
            m_sent.append(static_cast<const char*>(bytes), count);
            return S_OK;
        });
    }

    void Start(bool binary)
    {
        m_jpeg->SetActive(true, binary);
        m_jpeg->StartDocument();
        ASSERT_FALSE(m_jpeg->BufferPath().IsEmpty());
    }

    void Write(const std::string& bytes)
    {
        DWORD written = 0;
        ASSERT_EQ(m_jpeg->BufferData(bytes.data(), static_cast<DWORD>(bytes.size()), &written), S_OK);
    }

    // An image as the hooks bracket it: begin marker, the core's block, end
    // marker.
    void Image(const std::string& block)
    {
        m_jpeg->WriteImageMarker(&m_devobj, &m_helper, &m_surface, true);
        m_jpeg->m_imageDepth += 1;
        Write(block);
        m_jpeg->m_imageDepth -= 1;
        m_jpeg->WriteImageMarker(&m_devobj, &m_helper, &m_surface, false);
    }

    std::unique_ptr<PSJpeg> m_jpeg;
    PsCoreDriverHelper m_helper;
    DEVOBJ m_devobj{};
    SURFOBJ m_surface{};
    std::string m_sent;
};

// Each block between "before" and "after": re-encoded (JPEG), or sent as
// it came without its markers but the end marker's last LF.
TEST_F(PSJpegTest, BlocksAreReencodedOrSentUnchanged)
{
    const std::string ascii = RampBlock(false);
    const std::string binary = RampBlock(true);
    const struct {
        const char* what;
        bool binaryProtocol;
        std::string block;
        bool jpeg;
    } cases[] = {
        {"an ASCII85 run-length block", false, ascii, true},
        {"a binary run-length block", true, binary, true},
        {"no doNimage", false, Changed(ascii, "doNimage", "doXimage"), false},
        {"a negative width", false, Changed(ascii, ": 32 32 24", ": -32 32 24"), false},
        {"a width that is no integer", false, Changed(ascii, ": 32 32 24", ": 32.5 32 24"), false},
        {"a width past 32 bits", false, Changed(ascii, ": 32 32 24", ": 4294967328 32 24"), false},
        {"samples past the cap", false, Changed(ascii, ": 32 32 24", ": 65536 65536 24"), false},
        {"a negative placement", false, Changed(ascii, " 64 64 10 20 ", " 64 64 -10 20 "), false},
        {"1 bit a pixel", false, Changed(ascii, ": 32 32 24", ": 32 32 1"), false},
        {"kind 4", false, Changed(ascii, " false false 3 ", " false false 4 "), false},
        {"fewer than 15 tokens", false, Changed(ascii, " false false 3 0 0 0 ", " 3 "), false},
        {"more rows than samples", false, Changed(ascii, ": 32 32 24", ": 32 33 24"), false},
        {"ASCII85 that does not decode", false, Changed(ascii, "~>", "v~>"), false},
        {"an ASCII line in the binary protocol", true, ascii, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        Start(c.binaryProtocol);
        Write("%page start\r\n");
        Image(c.block);
        Write("%page end\r\n");
        m_jpeg->ProcessAndSendBufferedPageData(nullptr, false);
        m_jpeg->EndDocument(nullptr);
        EXPECT_EQ(m_sent.find(kBegin), std::string::npos);
        EXPECT_EQ(m_sent.find(kEnd.substr(0, 20)), std::string::npos);
        if (!c.jpeg) {
            EXPECT_EQ(m_sent, "%page start\r\n" + c.block + "\n%page end\r\n");
            continue;
        }
        EXPECT_EQ(m_sent.find("doNimage\r\n", m_sent.find("%%EndResource")), std::string::npos);
        EXPECT_EQ(m_sent.substr(0, 13), "%page start\r\n");
        EXPECT_EQ(m_sent.find("%%BeginResource: file Pscript_Win_Dib_L2 5.0 0\r\n"), 13u);
        if (c.binaryProtocol) {
            std::string line = "\x92\x4E";
            for (const std::uint32_t value : {32u, 32u, 24u, 64u, 64u, 10u, 20u, 1u}) {
                line += '\x85';
                for (int i = 0; i < 4; ++i) {
                    line += static_cast<char>((value >> (8 * i)) & 0xFF);
                }
            }
            EXPECT_NE(m_sent.find(line + "beginjpeg \xFF\xD8"), std::string::npos);
        } else {
            EXPECT_NE(m_sent.find("\r\n: 32 32 24 64 64 10 20 0\r\nbeginjpeg "), std::string::npos);
        }
        // The JPEG's end, the graphics state restored, the page goes on.
        EXPECT_NE(m_sent.find(" endjpeg\r\n;\r\n \n%page end\r\n"), std::string::npos);
    }
}

// Markers only for an outermost image of a kind the re-encoder takes, and
// only while it is active.
TEST_F(PSJpegTest, MarkersOnlyForOutermostImagesOfTheKindsItTakes)
{
    const struct {
        const char* what;
        bool active;
        ULONG format;
        std::int32_t depth;
        bool marked;
    } cases[] = {
        {"24 bits", true, BMF_24BPP, 0, true},
        {"8 bits", true, BMF_8BPP, 0, true},
        {"1 bit", true, BMF_1BPP, 0, false},
        {"PNG", true, BMF_PNG, 0, false},
        {"nested", true, BMF_24BPP, 1, false},
        {"inactive", false, BMF_24BPP, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PSJpeg jpeg;
        jpeg.SetActive(c.active, false);
        jpeg.StartDocument();
        jpeg.m_imageDepth = c.depth;
        std::string written;
        PsCoreDriverHelper helper([&written](PDEVOBJ, const void* bytes, DWORD size, DWORD*) {
            written.append(static_cast<const char*>(bytes), size);
            return S_OK;
        });
        SURFOBJ surface{};
        surface.iBitmapFormat = c.format;
        DEVOBJ devobj{};
        jpeg.WriteImageMarker(&devobj, &helper, &surface, true);
        jpeg.WriteImageMarker(&devobj, &helper, &surface, false);
        EXPECT_EQ(written, c.marked ? kBegin + kEnd : std::string());
        EXPECT_EQ(jpeg.m_markersWritten, c.marked);
        EXPECT_EQ(jpeg.m_imageCount, c.marked ? 1u : 0u);
        // No source surface: no marker.
        jpeg.WriteImageMarker(&devobj, &helper, nullptr, true);
        EXPECT_EQ(written.size(), c.marked ? 2 * PSJpeg::kMarkerLength : 0u);
    }
}

// An image whose end marker has not come stays in the buffer at a page
// flush and goes out unchanged, markers and all, at the final one; the
// buffer file is removed at the document's end.
TEST_F(PSJpegTest, AnUnfinishedImageWaitsForTheFinalFlush)
{
    Start(false);
    Write("%before\r\n");
    m_jpeg->WriteImageMarker(&m_devobj, &m_helper, &m_surface, true);
    Write(": 32 32 24 false");
    m_jpeg->ProcessAndSendBufferedPageData(nullptr, false);
    EXPECT_EQ(m_sent, "");
    const CXString path = m_jpeg->BufferPath();
    // The buffer is the user's own.
    struct stat status {};
    ASSERT_EQ(::lstat(path.ToUtf8().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(status.st_uid, ::geteuid());
    m_jpeg->EndDocument(nullptr);
    EXPECT_EQ(m_sent, "%before\r\n" + kBegin + ": 32 32 24 false");
    EXPECT_FALSE(m_jpeg->IsActive());
    EXPECT_FALSE(std::filesystem::exists(path.ToUtf8()));
    // Inactive, it takes nothing more.
    DWORD written = 0;
    EXPECT_EQ(m_jpeg->BufferData("x", 1, &written), E_NOTIMPL);
}

// A page buffer above the limit is sent on as it is, not read back whole:
// its image is not re-encoded.
TEST_F(PSJpegTest, APageBufferAboveTheLimitIsSentOnAsItIs)
{
    const std::string block = RampBlock(false);
    for (const bool small : {false, true}) {
        SCOPED_TRACE(small);
        Reset();
        Start(false);
        if (small) {
            m_jpeg->SetPageBufferLimit(block.size());
        }
        Image(block);
        m_jpeg->ProcessAndSendBufferedPageData(&m_devobj, false);
        EXPECT_EQ(m_sent.find("beginjpeg ") != std::string::npos, !small);
        if (small) {
            EXPECT_EQ(m_sent, kBegin + block + kEnd);
        }
        // The next page starts afresh.
        m_sent.clear();
        Write("%next\r\n");
        m_jpeg->EndDocument(&m_devobj);
        // After a re-encoded image, the end marker's LF comes first.
        EXPECT_EQ(m_sent, small ? "%next\r\n" : "\n%next\r\n");
    }
}

// At a PDEV reset the new re-encoder takes the old one's buffer, markers
// and count, and flushes the page when it is active.
TEST_F(PSJpegTest, TheNewPdevsReencoderTakesTheBufferedPageOver)
{
    Start(false);
    Write("%before\r\n");
    Image(RampBlock(false));
    const CXString path = m_jpeg->BufferPath();
    std::string sentByNew;
    PSJpeg next;
    next.SetWriter([&sentByNew](PDEVOBJ, const void* bytes, DWORD count) {
        sentByNew.append(static_cast<const char*>(bytes), count);
        return S_OK;
    });
    next.SetActive(true, false);
    next.TakeOver(&m_devobj, *m_jpeg);
    EXPECT_TRUE(m_jpeg->BufferPath().IsEmpty());
    EXPECT_EQ(next.BufferPath().ToUtf8(), path.ToUtf8());
    EXPECT_EQ(m_sent, "");
    EXPECT_EQ(sentByNew.substr(0, 9), "%before\r\n");
    EXPECT_NE(sentByNew.find("beginjpeg "), std::string::npos);
    next.EndDocument(&m_devobj);
    EXPECT_FALSE(std::filesystem::exists(path.ToUtf8()));
}

}  // namespace psjpeg_test
