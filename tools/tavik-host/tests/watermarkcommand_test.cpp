// tavik-host watermark lays its watermark out on the paper of its printer's
// default DEVMODE (the user's stored default, else the core driver's, on the
// user's paper), not on the paper the locale would give a paper number:
// Ghostscript reads the page the program clips itself to.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "spooler/coredriverdevmode.h"
#include "tavik/outsidetool.h"
#include "tavik/temporaryfolder.h"
#include "tavik/testsupport.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/printer.h"
#include "watermarkcommand.h"
#include "win/devmode.h"

namespace watermarkcommand_test {

using tavik::test::ScopedEnvironment;

// A stored default DEVMODE of the watermark's printer with this paper.
struct StoredPaper {
    short number;
    short width;
    short length;
    const char16_t* form;
    DWORD sides;
};

void StoreDefaultDevmode(const StoredPaper& paper)
{
    const Printer printer{CXString(u"tavik-host device")};
    std::vector<std::uint8_t> bytes = MakeCoreDriverDefaultDevmode(u"tavik-host device", 0, 0x800);
    auto* dm = reinterpret_cast<DEVMODEW*>(bytes.data());
    dm->dmPaperSize = paper.number;
    dm->dmPaperWidth = paper.width;
    dm->dmPaperLength = paper.length;
    std::memset(dm->dmFormName, 0, sizeof dm->dmFormName);
    std::u16string(paper.form).copy(dm->dmFormName, CCHFORMNAME - 1);
    dm->dmFields = (dm->dmFields & ~(DM_PAPERWIDTH | DM_PAPERLENGTH)) | paper.sides;
    ASSERT_TRUE(printer.SetPrinterDataBytes(CXString(Printer::kUserDefaultDevmodeValue),
                                            ByteBuffer(bytes.data(), bytes.size())));
}

// "W H" of the page the PostScript watermark program clips itself to.
std::string WatermarkPage(const std::string& folder)
{
    const std::string program = folder + "/wm.ps";
    FILE* out = std::fopen((folder + "/lines.txt").c_str(), "w");
    FILE* err = std::fopen((folder + "/errors.txt").c_str(), "w");
    const int status = RunWatermarkCommand({"-o", program}, out, err);
    std::fclose(out);
    std::fclose(err);
    if (status != 0 || !tavik::test::RequireTool("gs")) {
        return "no watermark";
    }
    const std::string probe = folder + "/probe.ps";
    {
        std::ofstream job(probe, std::ios::binary);
        job << std::ifstream(std::string(TAVIK_E2E_FIXTURES) + "/watermarkclip.ps").rdbuf()
            << std::ifstream(program, std::ios::binary).rdbuf() << "\nshowpage\n";
    }
    const tavik::test::ToolResult gs =
        tavik::test::RunTool("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage " + probe);
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    const std::size_t at = gs.output.find("TVKCLIP ");
    if (at == std::string::npos || std::sscanf(gs.output.c_str() + at, "TVKCLIP %d %d %d %d", &x0, &y0, &x1, &y1) != 4) {
        return "no clip: " + gs.output.substr(0, 300);
    }
    return std::to_string(x1 - x0) + " " + std::to_string(y0 - y1);
}

TEST(WatermarkCommand, ThePageIsThePaperOfThePrintersDefaultDevmode)
{
    const StoredPaper letter{1, 2159, 2794, u"Letter", 0};
    // The shape of a default an installation wrote: a size of its own.
    const StoredPaper customA4{256, 2100, 2970, u"", DM_PAPERWIDTH | DM_PAPERLENGTH};
    const struct {
        const char* what;
        std::optional<StoredPaper> stored;
        const char* paperSizes;
        const char* page;
    } cases[] = {
        {"a stored Letter default, metric paper sizes", letter, "metric", "612 792"},
        {"a stored A4 size of its own, English paper sizes", customA4, "english", "595 842"},
        {"the core driver's default, metric paper sizes", std::nullopt, "metric", "595 842"},
        {"the core driver's default, English paper sizes", std::nullopt, "english", "612 792"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const tavik::test::TemporaryFolder root("tavik-root");
        const ScopedEnvironment state("TAVIK_ROOT", root.Path().c_str());
        const ScopedEnvironment sizes("TAVIK_PAPER_SIZES", c.paperSizes);
        if (c.stored) {
            StoreDefaultDevmode(*c.stored);
        }
        EXPECT_EQ(WatermarkPage(root.Path()), c.page);
    }
}

}  // namespace watermarkcommand_test
