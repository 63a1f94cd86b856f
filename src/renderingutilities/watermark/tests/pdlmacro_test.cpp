// The watermark's page-description macro: the parts per language at their
// offsets, the escapes sent on the printer DC, the paper the DEVMODE names,
// and nothing left in the temporary folder.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "gdi/escaperecording.h"
#include "renderingutilities/watermark/pdlmacro.h"
#include "spooler/devicecapabilities.h"
#include "toolbelt/operatingsystem.h"
#include "win/devicecapabilities.h"
#include "wmtesting.h"

namespace pdlmacro_test {

constexpr const char16_t* kPrinter = u"Tavik Halcyon";

// Copies of the three byte ranges, so they stay valid after the macro has been cleaned up.
struct Parts {
    std::string invoke;
    std::string remove;
    std::string define;
};

// The offsets count from the start of the PDLMACRO itself, not from the end of its header. Each
// string is built with its stated length, so zero bytes in PCL XL data are kept, and a part of
// length 0 comes out empty.
Parts PartsOf(const PDLMACRO& macro)
{
    const char* data = reinterpret_cast<const char*>(&macro);
    return {std::string(data + macro.dwInvokeOffset, macro.dwInvokeLength),
            std::string(data + macro.dwRemoveOffset, macro.dwRemoveLength),
            std::string(data + macro.dwDefineOffset, macro.dwDefineLength)};
}

// WriteIni has to run before Generate, which passes Ini() on to the generator. A macro that comes
// back non-null belongs to the test, which hands it to Gen5xGenerateWmPDLCleanup.
class PdlMacroTest : public wmtesting::WatermarkFileTest {
protected:
    PDLMACRO* Generate(int pdlKind, unsigned long flags, int id = 1, const DEVMODEW* devmode = nullptr)
    {
        const DEVMODEW letter = wmtesting::Letter600(2);
        ByteBuffer dither;
        ByteBuffer transfer;
        return Gen5xGenerateWmPDL(nullptr, devmode != nullptr ? devmode : &letter, kPrinter, Ini(), id, 100, flags,
                                  pdlKind, SIZE{0, 0}, dither, transfer, m_product, 0);
    }
    // The files the temporary folder holds.
    std::size_t TempFiles() const
    {
        const std::string folder = OperatingSystem::GetTempPathW().ToUtf8();
        std::size_t count = 0;
        if (std::filesystem::exists(folder)) {
            for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) {
                ++count;
            }
        }
        return count;
    }

    ProductData m_product;
    ScopedEscapeRecording m_escapes;
};

TEST_F(PdlMacroTest, PostScriptTextDefinesTheProcedureOnceAndCallsItPerPage)
{
    WriteIni(wmtesting::TextSection(1, "DRAFT"));
    PDLMACRO* macro = Generate(0x200, 0x4);
    ASSERT_NE(macro, nullptr);
    const Parts parts = PartsOf(*macro);
    EXPECT_EQ(macro->dwFlags, 0x4u);
    // The header is eight DWORDs, 32 bytes, and the parts follow it without gaps. The call is 18
    // bytes long here, so the definition starts at byte 50.
    EXPECT_EQ(macro->dwInvokeOffset, 32u);
    // 23456 is the number used when the ini file names no MacroID; the forms test sets 77 and
    // finds that in the names instead.
    EXPECT_EQ(parts.invoke, "DoWatermark_23456\n");
    EXPECT_EQ(macro->dwRemoveOffset, 0u);
    EXPECT_EQ(macro->dwRemoveLength, 0u);
    EXPECT_EQ(macro->dwDefineOffset, 32u + macro->dwInvokeLength);
    EXPECT_EQ(macro->dwSize, 32u + macro->dwInvokeLength + macro->dwDefineLength);
    EXPECT_EQ(parts.define.rfind("\n%%Tavik Nup Watermark (Gen5)\n%%Tavik Text Watermark (Gen5)\n"
                                 "currentglobal true setglobal globaldict\n",
                                 0),
              0u);
    EXPECT_NE(parts.define.find("/DoWatermark_23456 30 dict begin {\n"), std::string::npos);
    // The definition opens with currentglobal, which leaves the old allocation mode on the stack,
    // and this closing setglobal puts it back. The procedure itself is put into globaldict, in
    // global memory, where a restore between pages doesn't undo it.
    EXPECT_EQ(parts.define.substr(parts.define.size() - 20), "} end put setglobal\n");
    // The comment line carries no procedure: nothing of it runs when a tool
    // breaks the line.
    for (const char* dead : {"TvkNupWmLHProc", "print flush", "clippath stroke", "realshowpage"}) {
        EXPECT_EQ(parts.define.find(dead), std::string::npos) << dead;
    }
    // Only the job value went to the DC: PostScript takes no marker.
    const auto escapes = m_escapes.Escapes();
    ASSERT_EQ(escapes.size(), 1u);
    EXPECT_EQ(escapes[0].code, 0xF43574AAu);
    EXPECT_EQ(escapes[0].inputSize, 15u);
    EXPECT_EQ(escapes[0].input, (std::vector<BYTE>{11, 0, 0, 0, 4, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}));
    // Cleanup returns null for a macro as well as for null, so a caller can assign the result
    // straight back to its pointer.
    EXPECT_EQ(Gen5xGenerateWmPDLCleanup(macro), nullptr);
    EXPECT_EQ(TempFiles(), 0u);
}

TEST_F(PdlMacroTest, PostScriptForms)
{
    WriteIni(wmtesting::TextSection(1, "DRAFT") + "[General]\nMacroID=77\n");
    struct Case {
        unsigned long flags;
        const char* call;
        bool combined;
    };
    // 0x184 and 0x185 differ only in the lowest bit. Without it the definition and the call travel
    // together in the invoke part; with it they are separate again. Bit 0x4000 selects the LAN-fax
    // procedure under its own name.
    for (const Case& c : {Case{0x184, "DoWatermark_77\n", true}, Case{0x185, "DoWatermark_77\n", false},
                          Case{0x4004, "DoLanFaxWatermark_77\n", false}}) {
        PDLMACRO* macro = Generate(0x200, c.flags);
        ASSERT_NE(macro, nullptr) << c.flags;
        const Parts parts = PartsOf(*macro);
        if (c.combined) {
            // The OR of the four fields is 0 only if each of them is 0, so one check covers both
            // unused parts.
            EXPECT_EQ(macro->dwRemoveOffset | macro->dwRemoveLength | macro->dwDefineOffset | macro->dwDefineLength,
                      0u);
            // The call has to come last: the interpreter reads the part from the front, and the
            // procedure must exist before it is named.
            EXPECT_EQ(parts.invoke.substr(parts.invoke.size() - std::strlen(c.call)), c.call);
            EXPECT_NE(parts.invoke.find("/DoWatermark_77 30 dict begin {\n"), std::string::npos);
        } else {
            EXPECT_EQ(parts.invoke, c.call) << c.flags;
        }
        if ((c.flags & 0x4000) != 0) {
            EXPECT_EQ(parts.define.rfind("\n%%Tavik Text Watermark (Gen5)\n/DoLanFaxWatermark_77 30 dict\nbegin {\n",
                                         0),
                      0u);
            EXPECT_EQ(parts.define.substr(parts.define.size() - 10), "} end def\n");
        }
        Gen5xGenerateWmPDLCleanup(macro);
    }
}

TEST_F(PdlMacroTest, PclWrapsTheHpgl2ProgramInAMacroAndSendsTheMarker)
{
    WriteIni(wmtesting::TextSection(1, "DRAFT"));
    PDLMACRO* macro = Generate(0x80, 0);
    ASSERT_NE(macro, nullptr);
    const Parts parts = PartsOf(*macro);
    EXPECT_EQ(macro->dwInvokeOffset, 32u);
    // The first escape selects the macro number and the second calls it. Every part names the
    // number again, because the current macro may have changed since the last part was sent.
    EXPECT_EQ(parts.invoke, "\33&f23456Y\33&f3X");
    // Unlike PostScript, PCL has a part that deletes the macro from the printer. Invoke and remove
    // take 14 bytes each, which puts remove at 46 and the definition at 60.
    EXPECT_EQ(macro->dwRemoveOffset, 32u + macro->dwInvokeLength);
    EXPECT_EQ(parts.remove, "\33&f23456Y\33&f8X");
    EXPECT_EQ(macro->dwDefineOffset, macro->dwRemoveOffset + macro->dwRemoveLength);
    // &f0X starts recording and &f1X at the end stops it; what lies between is stored, not
    // printed. Recording begins with a move to 0, 0, so the drawing doesn't depend on where the
    // page left the cursor.
    EXPECT_EQ(parts.define.rfind("\33&f23456Y\33&f0X\33*p0x0Y", 0), 0u);
    EXPECT_EQ(parts.define.substr(parts.define.size() - 5), "\33&f1X");
    EXPECT_GT(parts.define.size(), 30u) << "the program lies between";
    EXPECT_EQ(macro->dwSize, macro->dwDefineOffset + macro->dwDefineLength);
    const auto escapes = m_escapes.Escapes();
    ASSERT_EQ(escapes.size(), 2u);
    EXPECT_EQ(escapes[1].code, 0xF4357504u);
    // The marker is a small macro of its own: a 32-byte header and 32 bytes of text. The invoke
    // part is the first 15 characters, the end mark, and the define part the next 17, the begin
    // mark, so 47 + 17 = 64 fills it exactly.
    ASSERT_EQ(escapes[1].input.size(), 64u);
    PDLMACRO marker{};
    // The recorded input is a byte vector, so it is copied into a PDLMACRO and not read through a
    // cast pointer.
    std::memcpy(&marker, escapes[1].input.data(), sizeof(marker));
    EXPECT_EQ(marker.dwSize, 64u);
    EXPECT_EQ(marker.dwFlags, 32u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(escapes[1].input.data()) + 32, 32),
              "EnDTvKWaTeRmArKBeGiNTvKWaTeRmArK");
    EXPECT_EQ(marker.dwInvokeOffset, 32u);
    EXPECT_EQ(marker.dwInvokeLength, 15u);
    EXPECT_EQ(marker.dwRemoveOffset | marker.dwRemoveLength, 0u);
    EXPECT_EQ(marker.dwDefineOffset, 47u);
    EXPECT_EQ(marker.dwDefineLength, 17u);
    Gen5xGenerateWmPDLCleanup(macro);
}

TEST_F(PdlMacroTest, PclXlDefinesAUserStreamAndExecutesItPerPage)
{
    WriteIni(wmtesting::TextSection(1, "DRAFT"));
    // These two values become the 3 and the 0 in the stream header HP-PCL XL;3;0 that is searched
    // for below, so they must be set before Generate runs.
    m_product.SetInfo(21, CXString(u"3"));
    m_product.SetInfo(20, CXString(u"0"));
    std::size_t plainCall = 0;
    // The pass without flags has to come first: it stores the length that the merging pass is
    // compared with.
    for (unsigned long flags : {0ul, 0x2ul}) {
        PDLMACRO* macro = Generate(0x40, flags);
        ASSERT_NE(macro, nullptr);
        const Parts parts = PartsOf(*macro);
        ASSERT_GE(parts.invoke.size(), 3u);
        // The call starts with PushGS, and PopGS follows near its end, so the changes that the
        // watermark makes to the graphics state don't reach the page's own content.
        EXPECT_EQ(static_cast<BYTE>(parts.invoke[0]), 0x61);
        EXPECT_EQ(parts.invoke.substr(parts.invoke.size() - 2), "\x60\x69");
        if (flags == 0) {
            plainCall = parts.invoke.size();
        } else {
            EXPECT_GT(parts.invoke.size(), plainCall) << "merging adds the ROP";
        }
        EXPECT_EQ(macro->dwRemoveLength, 0u);
        // The remove part is empty, but its offset still points to where it would lie, right
        // before the definition. The PostScript macro sets the offset to 0 instead.
        EXPECT_EQ(macro->dwRemoveOffset, macro->dwDefineOffset);
        EXPECT_EQ(static_cast<BYTE>(parts.define.back()), 0x5D);
        EXPECT_NE(parts.define.find("TvKUserStream 23456"), std::string::npos);
        // The closing bracket is the first byte of the stream header and marks it as little-endian
        // binary, so it belongs to the embedded data and counts in its length.
        const std::size_t header = parts.define.find(") HP-PCL XL;3;0;Comment ");
        ASSERT_NE(header, std::string::npos);
        // The embedded data runs from the header to the EndStream byte.
        const std::size_t length = parts.define.size() - 1 - header;
        // Two tags introduce embedded data. 0xFB is followed by a one-byte length, so it sits two
        // bytes before the header; 0xFA is followed by a four-byte length and sits five bytes
        // before it. 255 is the largest length that fits the short form.
        if (length < 256) {
            EXPECT_EQ(static_cast<BYTE>(parts.define[header - 2]), 0xFB);
            EXPECT_EQ(static_cast<BYTE>(parts.define[header - 1]), length);
        } else {
            ASSERT_EQ(static_cast<BYTE>(parts.define[header - 5]), 0xFA);
            std::uint32_t stated = 0;
            std::memcpy(&stated, parts.define.data() + header - 4, 4);
            EXPECT_EQ(stated, length);
        }
        Gen5xGenerateWmPDLCleanup(macro);
    }
}

TEST_F(PdlMacroTest, NoMacroForBadArgumentsAnUnknownKindOrNothingDrawn)
{
    // Section 1 can be drawn, section 2 has an empty text and section 3 a later version; there is
    // no section 9. Each reason for drawing nothing thus has its own id below.
    WriteIni(wmtesting::TextSection(1, "DRAFT") + wmtesting::TextSection(2, "") +
             "[3]\nName=later\nText=X\nVersion=5\n");
    EXPECT_EQ(Generate(0x200, 0x4, 0), nullptr);
    ByteBuffer none;
    const DEVMODEW letter = wmtesting::Letter600();
    EXPECT_EQ(Gen5xGenerateWmPDL(nullptr, nullptr, kPrinter, Ini(), 1, 100, 4, 0x200, SIZE{}, none, none, m_product,
                                 0),
              nullptr);
    EXPECT_EQ(Gen5xGenerateWmPDL(nullptr, &letter, nullptr, Ini(), 1, 100, 4, 0x200, SIZE{}, none, none, m_product,
                                 0),
              nullptr);
    EXPECT_EQ(Gen5xGenerateWmPDL(nullptr, &letter, kPrinter, nullptr, 1, 100, 4, 0x200, SIZE{}, none, none,
                                 m_product, 0),
              nullptr);
    // Drawn, then refused for its kind: the file is gone.
    EXPECT_EQ(Generate(0, 0x4), nullptr);
    // Two escapes in all mean that the refused calls above sent none: bad arguments are turned
    // down before the DC is used.
    EXPECT_EQ(m_escapes.Escapes().size(), 2u) << "the job value, then the marker";
    EXPECT_EQ(Generate(0x200, 0x4, 2), nullptr) << "an empty text draws nothing";
    EXPECT_EQ(Generate(0x200, 0x4, 3), nullptr) << "a later version is not drawn";
    EXPECT_EQ(Generate(0x200, 0x4, 9), nullptr) << "no such watermark";
    EXPECT_EQ(TempFiles(), 0u);
    EXPECT_EQ(Gen5xGenerateWmPDLCleanup(nullptr), nullptr);
}

// One paper record of the driver's list.
void PutRecord(BYTE* records, int index, short paper, int width, int length, const std::u16string& name)
{
    // A record is 152 bytes: the paper number at 0, width at 4, length at 8 and the name at 24.
    // That leaves 128 bytes for the name, 63 UTF-16 units and the closing zero, which is copied
    // along. The caller's buffer must hold index + 1 records.
    BYTE* record = records + index * 152;
    std::memcpy(record, &paper, 2);
    std::memcpy(record + 4, &width, 4);
    std::memcpy(record + 8, &length, 4);
    std::memcpy(record + 24, name.c_str(), (name.size() + 1) * 2);
}

TEST_F(PdlMacroTest, PaperOfOwnSizesThenTheDriversRecordsThenTheConvention)
{
    const ScopedDeviceCapabilitiesAnswer answer(kPrinter, [](WORD capability, LPWSTR output, const DEVMODEW*) {
        if (capability != DCX_PAPERRECORDS) {
            return -1;
        }
        // A call without a buffer asks only for the number of records, so the count is returned
        // either way and the records are written only when there is room for them.
        if (output != nullptr) {
            BYTE* records = reinterpret_cast<BYTE*>(output);
            PutRecord(records, 0, 9, 2100, 2970, u"A4");
            PutRecord(records, 1, 300, 1000, 1500, u"Postcard wide");
        }
        return 2;
    });
    struct Case {
        DWORD fields;
        short paper;
        const char16_t* form;
        std::pair<int, int> expected;
    };
    // Sizes are in tenths of a millimetre: 2159 x 2794 is letter and 2100 x 2970 is A4.
    const std::pair<int, int> convention =
        OperatingSystem::UseEnglishPaperSizes() ? std::pair(2159, 2794) : std::pair(2100, 2970);
    // Own sizes count only when both field bits are set, and are then taken as they are, even -1.
    // With the width bit alone, paper 9 is looked up and gives the A4 record. The unknown number
    // 77 is found through the form name, which must match in case: "postcard wide" falls through
    // to the convention.
    for (const Case& c : {Case{DM_PAPERWIDTH | DM_PAPERLENGTH, 9, u"", {-1, 1234}},
                          Case{DM_PAPERWIDTH, 9, u"", {2100, 2970}}, Case{0, 77, u"Postcard wide", {1000, 1500}},
                          Case{0, 77, u"postcard wide", convention}, Case{0, 300, u"", {1000, 1500}}}) {
        DEVMODEW devmode = wmtesting::Letter600();
        devmode.dmFields = c.fields;
        devmode.dmPaperSize = c.paper;
        devmode.dmPaperWidth = -1;
        devmode.dmPaperLength = 1234;
        // copy writes no closing zero, and at most 31 characters go in, so the last of the 32
        // elements keeps what Letter600 put there.
        std::u16string(c.form).copy(devmode.dmFormName, 31);
        EXPECT_EQ(GetPaperSizeForDevmode(kPrinter, devmode), c.expected) << c.paper;
    }
    DEVMODEW devmode = wmtesting::Letter600();
    // The scoped answer is registered for kPrinter alone, so this name gets no records and the
    // size falls back to the convention.
    EXPECT_EQ(GetPaperSizeForDevmode(u"Tavik Nowhere", devmode), convention) << "a printer that does not answer";
}

}  // namespace pdlmacro_test
