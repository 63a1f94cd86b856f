// A text outline on a printer DC, handed to one of the writers, and what
// the writer wrote.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "renderingutilities/watermark/txtwatermark.h"
#include "tavik/testsupport.h"
#include "win/fileapi.h"
#include "win/filehandleio.h"
#include "wmtesting.h"

namespace wmwriters {

// Gives a test a printer DC with its origin in the page centre and a font selected. A test usually
// calls Outline to set the DC's path, then Capture to run a writer on it and get the bytes back.
class WriterTest : public tavik::test::StateRootTest {
protected:
    void SetUp() override
    {
        const DEVMODEW devmode = wmtesting::Letter600();
        m_dc = CreateDCW(nullptr, nullptr, nullptr, &devmode);
        // Letter at 600 dpi is 5100 by 6600 pixels, so this puts the origin in the middle of the
        // page.
        SetViewportOrgEx(m_dc, 2550, 3300, nullptr);
        SetTextAlign(m_dc, TA_BASELINE | TA_CENTER);
        // With an opaque background the path would take in the character cells as well as the
        // glyph outlines.
        SetBkMode(m_dc, TRANSPARENT);
        // At 600 dpi a height of -600 is a one-inch em, and 450 tenths of a degree turn the text
        // by 45 degrees.
        UseFont(-600, 450);
    }
    void TearDown() override
    {
        // GDI does not delete a font while it is selected, so the DC's first font goes back in
        // before the delete.
        SelectObject(m_dc, m_oldFont);
        DeleteObject(m_font);
        DeleteDC(m_dc);
    }
    void UseFont(LONG height, LONG escapement)
    {
        LOGFONTW font{};
        font.lfHeight = height;
        font.lfEscapement = escapement;
        std::u16string(u"Arial").copy(font.lfFaceName, 5);
        HFONT made = CreateFontIndirectW(&font);
        HGDIOBJ old = SelectObject(m_dc, made);
        // Only the first call sees the DC's own font, which TearDown needs. Later calls delete the
        // font they have just replaced.
        if (m_oldFont == nullptr) {
            m_oldFont = old;
        } else {
            DeleteObject(m_font);
        }
        m_font = made;
    }
    // The text's outline at (x, y) as the DC's current path.
    void Outline(const std::u16string& text, int x = 0, int y = 0)
    {
        BeginPath(m_dc);
        TextOutW(m_dc, x, y, text.c_str(), static_cast<int>(text.size()));
        EndPath(m_dc);
    }
    // What the writer call wrote through the watermark's output handle.
    std::string Capture(const std::function<void(CTxtWaterMark&)>& write)
    {
        const std::string path = m_root + "/out" + std::to_string(++m_outputs);
        HANDLE handle = CreateFileW(CXString::FromUtf8(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_NE(handle, INVALID_HANDLE_VALUE);
        {
            // The inner scope destroys the watermark, which closes the handle it took over, before
            // the file is read back. Id -1 keeps the constructor from loading anything.
            CTxtWaterMark watermark(-1, u"", nullptr);
            watermark.m_output.Reset(handle);
            write(watermark);
        }
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The point count of each character drawn alone, as the writers count.
    std::vector<int> GlyphCounts(const std::u16string& text, bool flatten)
    {
        std::vector<int> counts;
        for (char16_t c : text) {
            // Each count starts a new path on the DC, so an outline made earlier is gone
            // afterwards.
            counts.push_back(WmGlyphPointCount(m_dc, 0, 0, c, flatten));
        }
        return counts;
    }
    std::string WriteFile(const std::string& name, const std::string& bytes)
    {
        const std::string path = m_root + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    HDC m_dc = nullptr;
    HFONT m_font = nullptr;
    HGDIOBJ m_oldFont = nullptr;
    int m_outputs = 0;
};

// Counts matches that do not overlap: "aa" occurs once in "aaa". The searched string must not be
// empty, or the search would never move on.
inline std::size_t Count(const std::string& text, const std::string& what)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) {
        ++count;
    }
    return count;
}

}  // namespace wmwriters
