#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "renderingutilities/pclxlemitter.h"
#include "renderingutilities/watermark/pdlmacro.h"
#include "renderingutilities/watermark/watermarkstore.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/operatingsystem.h"
#include "win/filebytes.h"

namespace {

// The largest drawn file taken: far above any watermark, and well inside
// the block's 32-bit sizes.
constexpr std::size_t kPdlMacroMaxFile = 0x10000000;

// The comment line that opens the normal header keeps its title only: the
// N-up procedure that followed it on the same line (a fixed procedure call,
// debug prints, a red frame) would run on every page once a tool broke the
// line.
constexpr const char* kPdlTextHeader =
    "\n%%%%Tavik Nup Watermark (Gen5)\n"
    "%%%%Tavik Text Watermark (Gen5)\n"
    "currentglobal true setglobal globaldict\n"
    "/XWMStateFlag where {pop globaldict/XWMStateFlag undef}if\n"
    "globaldict/XWMNupFlag /nupv where {pop true}{false}ifelse put XWMNupFlag{globaldict/XWMStateFlag true put}if\n"
    "/DoWatermark_%d 30 dict begin {\n";
constexpr const char* kPdlTextTrailer = "} end put setglobal\n";
constexpr const char* kPdlTextCall = "DoWatermark_%d\n";
constexpr const char* kPdlLanFaxHeader = "\n%%%%Tavik Text Watermark (Gen5)\n/DoLanFaxWatermark_%d 30 dict\nbegin {\n";
constexpr const char* kPdlLanFaxTrailer = "} end def\n";
constexpr const char* kPdlLanFaxCall = "DoLanFaxWatermark_%d\n";
constexpr const char* kPdlBitmapHead = "\n%%TVK Bitmap Watermark (Gen5)\n";
constexpr const char* kPdlBitmapInit = "\n%%TVK Bitmap Watermark Initialization (Gen5)\n";
constexpr const char* kPdlCopyright = "Copyright Tavik, all rights reserved";

using PdlBytes = std::vector<BYTE>;

void PdlAppend(PdlBytes& to, const std::string& text)
{
    to.insert(to.end(), text.begin(), text.end());
}

void PdlAppend(PdlBytes& to, const PdlBytes& bytes)
{
    to.insert(to.end(), bytes.begin(), bytes.end());
}

void PdlAppend(PdlBytes& to, const ByteBuffer& bytes)
{
    to.insert(to.end(), bytes.GetData(), bytes.GetData() + bytes.GetSize());
}

// Formats are the texts' own, never caller text.
std::string PdlFormat(const char* format, int id)
{
    return TavikUtilities::formatString(CXString(format), id).ToUtf8();
}

// A block holding the three parts at the offsets given (0: after the part
// before it); null when no memory can be had.
PDLMACRO* PdlMacroOf(const PdlBytes& invoke, const PdlBytes& remove, const PdlBytes& define, bool removeAtZero,
                     bool defineAtZero)
{
    const std::size_t size = sizeof(PDLMACRO) + invoke.size() + remove.size() + define.size();
    auto* macro = static_cast<PDLMACRO*>(::operator new(size, std::nothrow));
    if (macro == nullptr) {
        return nullptr;
    }
    std::memset(macro, 0, sizeof(PDLMACRO));
    macro->dwSize = static_cast<std::uint32_t>(size);
    BYTE* data = reinterpret_cast<BYTE*>(macro);
    std::uint32_t at = sizeof(PDLMACRO);
    const auto place = [&](const PdlBytes& part, std::uint32_t& offset, std::uint32_t& length, bool atZero) {
        offset = atZero && part.empty() ? 0 : at;
        length = static_cast<std::uint32_t>(part.size());
        if (!part.empty()) {
            std::memcpy(data + at, part.data(), part.size());
        }
        at += length;
    };
    place(invoke, macro->dwInvokeOffset, macro->dwInvokeLength, false);
    place(remove, macro->dwRemoveOffset, macro->dwRemoveLength, removeAtZero);
    place(define, macro->dwDefineOffset, macro->dwDefineLength, defineAtZero);
    return macro;
}

PDLMACRO* PdlWrapPostScript(const PdlBytes& drawn, const CXString& iniPath, int macroId, int id, unsigned long flags)
{
    if (xWmGetType(iniPath.c_str(), id) == XWMTYPE_TEXT) {
        const bool lanFax = (flags & 0x4000) != 0;
        PdlBytes definition;
        PdlAppend(definition, PdlFormat(lanFax ? kPdlLanFaxHeader : kPdlTextHeader, macroId));
        PdlAppend(definition, drawn);
        PdlAppend(definition, std::string(lanFax ? kPdlLanFaxTrailer : kPdlTextTrailer));
        PdlBytes call;
        PdlAppend(call, PdlFormat(lanFax ? kPdlLanFaxCall : kPdlTextCall, macroId));
        if ((flags & 0x80) != 0 && (flags & 0x100) != 0 && (flags & 0x1) == 0) {
            // The combined form: everything on every page.
            PdlAppend(definition, call);
            return PdlMacroOf(definition, {}, {}, true, true);
        }
        return PdlMacroOf(call, {}, definition, true, false);
    }
    PdlBytes invoke;
    PdlAppend(invoke, std::string(kPdlBitmapHead));
    PdlAppend(invoke, drawn);
    PdlBytes init;
    PdlAppend(init, std::string(kPdlBitmapInit));
    return PdlMacroOf(invoke, {}, init, true, false);
}

PDLMACRO* PdlWrapPcl(const PdlBytes& drawn, int macroId)
{
    PdlBytes invoke;
    PdlAppend(invoke, PdlFormat("\33&f%dY\33&f3X", macroId));
    PdlBytes remove;
    PdlAppend(remove, PdlFormat("\33&f%dY\33&f8X", macroId));
    PdlBytes define;
    PdlAppend(define, PdlFormat("\33&f%dY\33&f0X\33*p0x0Y", macroId));
    PdlAppend(define, drawn);
    PdlAppend(define, std::string("\33&f1X"));
    return PdlMacroOf(invoke, remove, define, false, false);
}

PDLMACRO* PdlWrapPclXl(const PdlBytes& drawn, int macroId, unsigned long flags, ProductData& product)
{
    PCLXLEmitter emitter;
    const CXString name = CXString::FromUtf8(PdlFormat("TvKUserStream %d", macroId));
    const CXString header = TavikUtilities::formatString(CXString(") HP-PCL XL;%s;%s;Comment %s\n"),
                                                         product.GetInfo(21), product.GetInfo(20),
                                                         CXString(kPdlCopyright));
    ByteBuffer headerBytes;
    emitter.xlputstring(header, headerBytes);
    const ULONG length = static_cast<ULONG>(headerBytes.GetSize() + drawn.size());
    ByteBuffer head;
    emitter.xl_beginstream(name, head);
    emitter.xl_readstream(length, head);
    emitter.xl_embeddeddata_hdr(length, head);
    head.Append(headerBytes);
    ByteBuffer tail;
    emitter.xl_endstream(tail);
    ByteBuffer call;
    emitter.xl_pushgs(call);
    emitter.xl_setpageorigin(static_cast<SHORT>(0), static_cast<SHORT>(0), call);
    if ((flags & 0x2) != 0) {
        emitter.xl_setrop(204, call);
    }
    emitter.xl_execstream(name, call);
    emitter.xl_popgs(call);
    emitter.xl_setcliptopage(call);
    PdlBytes invoke;
    PdlAppend(invoke, call);
    PdlBytes define;
    PdlAppend(define, head);
    PdlAppend(define, drawn);
    PdlAppend(define, tail);
    return PdlMacroOf(invoke, {}, define, false, false);
}

}  // namespace

PDLMACRO* BuildPdlMacro(const CXString& fileName, const CXString& iniPath, int pdlKind, int id, unsigned long flags,
                        ProductData& product)
{
    PdlBytes drawn;
    const bool read = ReadFileBytes(fileName.ToUtf8(), drawn, kPdlMacroMaxFile);
    OperatingSystem::DeleteFileW(fileName);
    if (!read || drawn.empty()) {
        return nullptr;
    }
    const int macroId = xWmGetMacroId(iniPath.c_str());
    if ((pdlKind & 0x200) != 0) {
        return PdlWrapPostScript(drawn, iniPath, macroId, id, flags);
    }
    if ((pdlKind & 0x80) != 0) {
        return PdlWrapPcl(drawn, macroId);
    }
    if ((pdlKind & 0x40) != 0) {
        return PdlWrapPclXl(drawn, macroId, flags, product);
    }
    return nullptr;
}

PDLMACRO* MakeWmMarkerMacro()
{
    const std::string invoke = "EnDTvKWaTeRmArK";
    const std::string define = "BeGiNTvKWaTeRmArK";
    PDLMACRO* macro = PdlMacroOf(PdlBytes(invoke.begin(), invoke.end()), {}, PdlBytes(define.begin(), define.end()),
                                 true, false);
    if (macro != nullptr) {
        macro->dwFlags = 32;
    }
    return macro;
}

PDLMACRO* Gen5xGenerateWmPDLCleanup(PDLMACRO* macro)
{
    ::operator delete(macro);
    return nullptr;
}
