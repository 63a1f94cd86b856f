// Ghostscript as the tests' printer: it interprets a job stream file
// (gs -q -dSAFER -dBATCH -dNOPAUSE) for its page texts (txtwrite), its page
// count (bbox), its pages' pixels (ppmraw at 72 dpi) and, behind the device
// prelude (tests/peers/psdevice/prelude.ps), the device's log. A missing gs
// fails the test; nothing is skipped.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tavik/outsidetool.h"
#include "tavik/temporaryfolder.h"

namespace tavik::test {

inline ToolResult Ghostscript(const std::string& arguments)
{
    if (!RequireTool("gs")) {
        return ToolResult();
    }
    return RunTool("gs -q -dSAFER -dBATCH -dNOPAUSE " + arguments);
}

// The text of every page, as txtwrite lays it out; empty (and a failure)
// when gs does not take the stream.
inline std::string GhostscriptPageTexts(const std::string& jobPath)
{
    const ToolResult result = Ghostscript("-sDEVICE=txtwrite -sOutputFile=- " + jobPath);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    return result.exitCode == 0 ? result.output : std::string();
}

// The pages the bbox device counts; -1 when gs does not take the stream.
inline int GhostscriptPageCount(const std::string& jobPath)
{
    const ToolResult result = Ghostscript("-sDEVICE=bbox " + jobPath);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    if (result.exitCode != 0) {
        return -1;
    }
    int pages = 0;
    std::istringstream lines(result.output);
    for (std::string line; std::getline(lines, line);) {
        pages += line.rfind("%%BoundingBox:", 0) == 0 ? 1 : 0;
    }
    return pages;
}

// The device prelude's TVKLOG lines for the stream, without the prefix.
inline std::vector<std::string> DevicePreludeLog(const std::string& preludePath, const std::string& jobPath)
{
    const ToolResult result = Ghostscript("-sDEVICE=nullpage " + preludePath + " " + jobPath);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    std::vector<std::string> log;
    std::istringstream lines(result.output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("TVKLOG ", 0) == 0) {
            log.push_back(line.substr(7));
        }
    }
    return log;
}

struct PpmPage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    // 0x00RRGGBB of the pixel; 0xFF000000 outside the page.
    std::uint32_t Pixel(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width || y >= height) {
            return 0xFF000000u;
        }
        const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
        return (std::uint32_t{rgb[at]} << 16) | (std::uint32_t{rgb[at + 1]} << 8) | rgb[at + 2];
    }
};

// One page rendered at 72 dpi (or the resolution given); false (and a
// failure) when gs does not take the stream or the page is not there.
inline bool GhostscriptRenderPage(const std::string& jobPath, int page, PpmPage& out, int dpi = 72)
{
    TemporaryFolder folder("tavik-gs");
    const std::string ppm = folder.Path() + "/page.ppm";
    const ToolResult result = Ghostscript("-sDEVICE=ppmraw -r" + std::to_string(dpi) + " -dFirstPage=" +
                                          std::to_string(page) +
                                          " -dLastPage=" + std::to_string(page) + " -sOutputFile=" + ppm + " " +
                                          jobPath);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    std::ifstream in(ppm, std::ios::binary);
    // The header's words, past the comment lines Ghostscript writes there.
    const auto word = [&in](std::string& text) {
        while (in >> std::ws && in.peek() == '#') {
            std::string comment;
            std::getline(in, comment);
        }
        return static_cast<bool>(in >> text);
    };
    std::string magic;
    std::string width;
    std::string height;
    std::string maximum;
    if (!word(magic) || !word(width) || !word(height) || !word(maximum) || magic != "P6" || maximum != "255" ||
        (out.width = std::atoi(width.c_str())) <= 0 || (out.height = std::atoi(height.c_str())) <= 0) {
        ADD_FAILURE() << "no page " << page << " rendered";
        return false;
    }
    in.get();
    out.rgb.assign(static_cast<std::size_t>(out.width) * out.height * 3, 0);
    in.read(reinterpret_cast<char*>(out.rgb.data()), static_cast<std::streamsize>(out.rgb.size()));
    return static_cast<std::size_t>(in.gcount()) == out.rgb.size();
}

inline std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace tavik::test
