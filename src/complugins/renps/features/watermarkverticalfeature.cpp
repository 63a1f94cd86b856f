/*
 * Takes a watermark macro through a driver escape, checks it, and writes its parts to the spool
 * stream at the right points of a document. The escape handler copies the parts into two held
 * macros, one with the page and end parts and one with the prolog, and the later calls read them
 * back by header offset. For each document the prolog goes out once, then the page part in
 * whichever of the two page passes its flags choose, then the end part. Two marks, prolog written
 * and page started, tie the calls together; the end call clears both, while the macros stay for
 * the next document.
 */
#include "complugins/renps/features/watermarkverticalfeature.h"

#include <cstring>

#include "win/hresult.h"
#include "complugins/renps/xoempdevps.h"

namespace renps {

namespace {

// Builds the value byte by byte, lowest first, so neither the host's byte order nor the alignment
// of the record matters: 20 00 00 00 in hex reads as 32.
std::uint32_t WatermarkReadDword(const std::uint8_t* at)
{
    return std::uint32_t{at[0]} | (std::uint32_t{at[1]} << 8) | (std::uint32_t{at[2]} << 16) |
           (std::uint32_t{at[3]} << 24);
}

void WatermarkWriteDword(std::uint8_t* at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// A macro of the header fields given (total size, flags, page, end and
// prolog offsets and lengths) and the parts' bytes behind the header.
std::unique_ptr<ByteBuffer> WatermarkMacro(std::uint32_t flags, const std::uint8_t* first, std::uint32_t firstLength,
                                           const std::uint8_t* second, std::uint32_t secondLength, bool prolog)
{
    // The sum is formed in size_t, as the two lengths are full 32-bit values. Parts of 5 and 4
    // bytes give a macro of 41.
    const std::size_t total = WatermarkVerticalFeature::kHeaderSize + std::size_t{firstLength} + secondLength;
    auto macro = std::make_unique<ByteBuffer>(total);
    std::uint8_t* bytes = macro->GetData();
    const std::uint32_t header = WatermarkVerticalFeature::kHeaderSize;
    WatermarkWriteDword(bytes, static_cast<std::uint32_t>(total));
    WatermarkWriteDword(bytes + 4, flags);
    // Only the offset and length pairs of the parts present are filled in, at the same positions
    // as in the incoming record. Readers must therefore use 24 with the prolog macro, and 8 or 16
    // with the page macro.
    if (prolog) {
        WatermarkWriteDword(bytes + 24, header);
        WatermarkWriteDword(bytes + 28, firstLength);
    } else {
        WatermarkWriteDword(bytes + 8, header);
        WatermarkWriteDword(bytes + 12, firstLength);
        WatermarkWriteDword(bytes + 16, header + firstLength);
        WatermarkWriteDword(bytes + 20, secondLength);
    }
    // An empty part may come with a null pointer, as the second part of the prolog macro does, so
    // it is not passed to memcpy.
    if (firstLength != 0) {
        std::memcpy(bytes + header, first, firstLength);
    }
    if (secondLength != 0) {
        std::memcpy(bytes + header + firstLength, second, secondLength);
    }
    return macro;
}

}  // namespace

WatermarkVerticalFeature::~WatermarkVerticalFeature() = default;

// offsetField is the byte position of the part's offset in the header; its length is the next
// word. On failure the caller gets a null pointer and length 0, while an empty part that lies
// within the macro still counts as success.
bool WatermarkVerticalFeature::MacroPart(const ByteBuffer& macro, std::size_t offsetField, const std::uint8_t*& bytes,
                                         std::uint32_t& length)
{
    bytes = nullptr;
    length = 0;
    if (macro.GetSize() < kHeaderSize) {
        return false;
    }
    const std::uint32_t offset = WatermarkReadDword(macro.GetData() + offsetField);
    length = WatermarkReadDword(macro.GetData() + offsetField + 4);
    // The macros are ours, but a part is still taken only within them.
    if (std::uint64_t{offset} + length > macro.GetSize()) {
        length = 0;
        return false;
    }
    bytes = macro.GetData() + offset;
    return true;
}

HRESULT WatermarkVerticalFeature::Write(PDEVOBJ pdevobj, const std::uint8_t* bytes, std::size_t size)
{
    // Nothing to write is a success even without a writer, so empty parts need no check by the
    // callers.
    if (size == 0) {
        return S_OK;
    }
    if (m_pSpoolWriter == nullptr) {
        return E_FAIL;
    }
    DWORD written = 0;
    return m_pSpoolWriter->DrvWriteSpoolBuf(pdevobj, const_cast<std::uint8_t*>(bytes), static_cast<DWORD>(size),
                                            &written);
}

HRESULT WatermarkVerticalFeature::HandleWatermarkEscape(PDEVOBJ pdevobj, XOemPdevPs* pdev, ULONG escape,
                                                        ULONG inputSize, const void* input, ULONG outputSize,
                                                        void* output)
{
    if (escape != kEscapeWatermarkMacro) {
        return E_NOTIMPL;
    }
    if (inputSize == 0 || input == nullptr) {
        return E_FAIL;
    }
    if ((output == nullptr) != (outputSize == 0) || outputSize > 1) {
        return E_FAIL;
    }
    // The record: every part within the bytes given and within the
    // record's own total size, in 64 bits so that no sum can wrap.
    const auto* record = static_cast<const std::uint8_t*>(input);
    if (inputSize < kHeaderSize) {
        return E_FAIL;
    }
    const std::uint32_t total = WatermarkReadDword(record);
    // The total may be smaller than the input; bytes after it are ignored, since the parts are
    // measured against the total.
    if (total < kHeaderSize || total > inputSize) {
        return E_FAIL;
    }
    const std::uint32_t flags = WatermarkReadDword(record + 4);
    const std::uint8_t* parts[3] = {};
    std::uint32_t lengths[3] = {};
    // The pairs are read in the order page (8 and 12), end (16 and 20), prolog (24 and 28).
    for (int i = 0; i < 3; ++i) {
        const std::uint32_t offset = WatermarkReadDword(record + 8 + 8 * i);
        lengths[i] = WatermarkReadDword(record + 12 + 8 * i);
        // The offset of an empty part is not checked, as no bytes are copied from it.
        if (lengths[i] != 0 && (offset < kHeaderSize || std::uint64_t{offset} + lengths[i] > total)) {
            return E_FAIL;
        }
        parts[i] = record + offset;
    }
    // Page and end parts in one macro, the prolog in the other; each
    // replaces the one held.
    m_pPrologMacro = WatermarkMacro(flags, parts[2], lengths[2], nullptr, 0, true);
    m_pPageMacro = WatermarkMacro(flags, parts[0], lengths[0], parts[1], lengths[1], false);
    // A macro that comes after the page's setup: the prolog now, and the
    // page-setup pass of this page.
    if (m_bPageStarted && !m_bPrologWritten) {
        // If the prolog is already out, this block is skipped: the new page part is used from the
        // next pass on, and the new prolog waits for the next document.
        Write(pdevobj, parts[2], lengths[2]);
        m_bPrologWritten = true;
        if (pdev != nullptr) {
            // The flags still decide here; a macro for the send-page pass writes nothing until
            // that pass comes.
            IsWatermarkForPage(pdevobj, *pdev, kPassPageSetup);
        }
    }
    if (output != nullptr) {
        *static_cast<std::uint8_t*>(output) = 0;
    }
    return 1;
}

void WatermarkVerticalFeature::WriteWatermarkProlog(PDEVOBJ pdevobj)
{
    // Without a macro the mark stays clear, so that one arriving later in the document can still
    // bring its prolog.
    if (m_bPrologWritten || m_pPrologMacro == nullptr) {
        return;
    }
    const std::uint8_t* bytes = nullptr;
    std::uint32_t length = 0;
    if (MacroPart(*m_pPrologMacro, 24, bytes, length)) {
        Write(pdevobj, bytes, length);
    }
    m_bPrologWritten = true;
}

// Despite its name this writes the page part, and returns true only if a part that isn't empty was
// written successfully. It must be called once in each pass of a page, with the page count already
// set.
bool WatermarkVerticalFeature::IsWatermarkForPage(PDEVOBJ pdevobj, const XOemPdevPs& pdev, int pass)
{
    if (m_pPageMacro == nullptr || m_pPageMacro->GetSize() < kHeaderSize) {
        return false;
    }
    const std::uint32_t flags = WatermarkReadDword(m_pPageMacro->GetData() + 4);
    const bool pageSetupPass = (flags & kFlagPageSetupPass) != 0;
    // Comparing the two conditions lets exactly one pass through, so the part can't appear twice
    // on a page.
    if (pageSetupPass != (pass == kPassPageSetup)) {
        return false;
    }
    const std::uint32_t page = pdev.m_jobPageCount;
    if ((flags & kFlagFirstPageOnly) != 0 && page != 1) {
        return false;
    }
    if ((m_driverKinds & kDriverKindPostScript) != 0) {
        // The word the watermark procedure takes: whether this page is the
        // one of its pair that the watermark treats as the front.
        const bool swapped = (flags & kFlagsOddEvenSwap) == kFlagsOddEvenSwap;
        const bool odd = (page % 2) == 1;
        // Page 3 is odd, so it gets "false " normally and "true " when swapped; page 4 gets the
        // reverse.
        const char* word = (swapped ? odd : !odd) ? "true " : "false ";
        Write(pdevobj, reinterpret_cast<const std::uint8_t*>(word), std::strlen(word));
    }
    const std::uint8_t* bytes = nullptr;
    std::uint32_t length = 0;
    if (!MacroPart(*m_pPageMacro, 8, bytes, length) || length == 0) {
        return false;
    }
    return SUCCEEDED(Write(pdevobj, bytes, length));
}

void WatermarkVerticalFeature::WriteWatermarkEnd(PDEVOBJ pdevobj)
{
    if (m_pPageMacro != nullptr) {
        const std::uint8_t* bytes = nullptr;
        std::uint32_t length = 0;
        if (MacroPart(*m_pPageMacro, 16, bytes, length)) {
            Write(pdevobj, bytes, length);
        }
    }
    // Both marks are cleared even when no macro is held, so a macro sent between documents is only
    // stored and waits for the next prolog call.
    m_bPrologWritten = false;
    m_bPageStarted = false;
}

// Moves the macros out of the other object, which is left with none, and frees those held here.
// The marks are cleared so that the prolog is written again on this object's stream; its writer
// and driver kinds stay as they are.
void WatermarkVerticalFeature::TakeOverMacros(WatermarkVerticalFeature& from)
{
    m_bPrologWritten = false;
    m_bPageStarted = false;
    m_pPageMacro = std::move(from.m_pPageMacro);
    m_pPrologMacro = std::move(from.m_pPrologMacro);
}

void WatermarkVerticalFeature::ReleaseMacros()
{
    m_pPageMacro.reset();
    m_pPrologMacro.reset();
    // After this the page and prolog calls find no macro and return early; a new writer has to be
    // set before anything can be written again.
    m_pSpoolWriter = nullptr;
}

}  // namespace renps
