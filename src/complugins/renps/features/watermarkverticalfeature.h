// The rendering plug-in's own, slim watermark object, one per PDEV: it keeps
// the watermark macro that the watermark engine sends by escape 0xF4357504
// and writes its three parts into the spool stream: the prolog once per
// document, the page part on every page (and pass) the macro's flags
// select, and the end part at the document's end.
//
// The macro record is outside input: every offset and length of its header
// is checked in 64 bits against the bytes given and against the record's
// own total size before anything is copied, and a record that does not pass
// leaves the stored macros as they were.
//
// The common layer's watermark feature (the data source of the user's
// watermarks) is another class; this one lives in the plug-in's namespace.
#pragma once

#include <cstdint>
#include <memory>

#include "toolbelt/bytebuffer.h"
#include "win/printoem.h"

class XOemPdevPs;

namespace renps {

class WatermarkVerticalFeature {
public:
    static constexpr ULONG kEscapeWatermarkMacro = 0xF4357504;
    // The record's header: eight 32-bit fields.
    static constexpr std::size_t kHeaderSize = 32;
    // Flags: the page-setup pass (else the send-page pass), the first page
    // only, and the group that turns the odd/even word around.
    static constexpr std::uint32_t kFlagPageSetupPass = 0x10;
    static constexpr std::uint32_t kFlagFirstPageOnly = 0x20;
    static constexpr std::uint32_t kFlagsOddEvenSwap = 0x2002080;
    // The passes of IsWatermarkForPage.
    static constexpr int kPassSendPage = 0;
    static constexpr int kPassPageSetup = 1;
    static constexpr std::uint32_t kDriverKindPostScript = 0x200;

    WatermarkVerticalFeature() = default;
    virtual ~WatermarkVerticalFeature();
    WatermarkVerticalFeature(const WatermarkVerticalFeature&) = delete;
    WatermarkVerticalFeature& operator=(const WatermarkVerticalFeature&) = delete;

    // E_NOTIMPL for any other escape; 1 when the macro was taken, E_FAIL
    // for bad arguments or a bad record (the stored macros stay). The
    // output, when given, is one byte and is set to 0.
    HRESULT HandleWatermarkEscape(PDEVOBJ pdevobj, XOemPdevPs* pdev, ULONG escape, ULONG inputSize,
                                  const void* input, ULONG outputSize, void* output);
    // Writes the prolog part unless it was written in this document.
    void WriteWatermarkProlog(PDEVOBJ pdevobj);
    // Writes the page part when the macro belongs to this page (the PDEV's
    // page number) and pass; true when it was written successfully.
    bool IsWatermarkForPage(PDEVOBJ pdevobj, const XOemPdevPs& pdev, int pass);
    // The end-of-document step: the end part, and the prolog is due again
    // in the next document.
    void WriteWatermarkEnd(PDEVOBJ pdevobj);

    // The PDEV's reset: the new object takes the old one's macros.
    void TakeOverMacros(WatermarkVerticalFeature& from);
    // DisablePDEV: the macros go.
    void ReleaseMacros();

    bool HasPageMacro() const { return m_pPageMacro != nullptr; }

    // Members in the order of the object's description.
    bool m_bPrologWritten = false;
    bool m_bPageStarted = false;
    std::int32_t m_watermarkNumber = 0;
    std::uint32_t m_driverKinds = 0;
    std::unique_ptr<ByteBuffer> m_pPageMacro;
    std::unique_ptr<ByteBuffer> m_pPrologMacro;
    IPrintOemDriverPS* m_pSpoolWriter = nullptr;

private:
    HRESULT Write(PDEVOBJ pdevobj, const std::uint8_t* bytes, std::size_t size);
    // The part a macro's header names (offset field, length field).
    static bool MacroPart(const ByteBuffer& macro, std::size_t offsetField, const std::uint8_t*& bytes,
                          std::uint32_t& length);
};

}  // namespace renps
