// The core printer drivers' private DEVMODE parts, with only the fields the
// plug-ins use, and the default DEVMODE a core driver makes for a printer.
//
// A core driver's private part starts right after the public part (dmSize
// bytes in) and runs dmDriverExtra bytes. Its own settings come first; the
// plug-in's private block follows at an offset that a 16-bit word of the
// core's part records (so that word is also the size of the core's own
// settings). Offsets below are from the private part's start; words are
// 16-bit little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The PostScript core driver's part.
namespace PsCoreDevmode {
// A double word of flags; its bytes 4 and 5 hold the bits the plug-ins use.
constexpr std::size_t kFlags = 4;
constexpr std::uint32_t kFlagErrorHandler = 0x0002;     // send the error handler
constexpr std::uint32_t kFlagMirror = 0x0004;           // mirrored image
constexpr std::uint32_t kFlagNegative = 0x0010;         // negative image
constexpr std::uint32_t kFlagRotatedLandscape = 0x0200; // landscape turned the other way
constexpr std::uint32_t kFlagMetafileSpooling = 0x2000; // advanced printing features
constexpr std::size_t kPluginOffset = 114;              // where the plug-in's block starts
constexpr std::size_t kOutputFormat = 124;              // 0 speed, 1 portability, 2 EPS, 3 archive
constexpr std::size_t kTrueTypeDownload = 128;          // 0 automatic, 1 outline, 2 bitmap, 3 native
constexpr std::size_t kPageOrder = 132;                 // 0 front to back, 1 back to front
constexpr std::size_t kLayout = 136;                    // 0..5 1/2/4/6/9/16 up, 6 booklet
constexpr std::size_t kLanguageLevel = 140;             // 1, 2 or 3
// The size of the core's own settings.
constexpr std::size_t kSize = 160;
}  // namespace PsCoreDevmode

// The other core driver's part (the one of PCL printers).
namespace UnidrvCoreDevmode {
constexpr std::size_t kPluginOffset = 8;                // where the plug-in's block starts
constexpr std::size_t kFlags = 16;
constexpr std::uint16_t kFlagTextAsGraphics = 0x0002;   // set: print optimisation off
constexpr std::uint16_t kFlagNoMetafileSpooling = 0x0010; // set: advanced printing features off
constexpr std::size_t kPageOrder = 20;
constexpr std::size_t kLayout = 24;
constexpr std::size_t kQuality = 28;                    // with the word at 30 as its sign
constexpr std::size_t kOptions = 48;                    // the printer's own options, a word each, from 52
constexpr std::size_t kSize = 80;
}  // namespace UnidrvCoreDevmode

// The plug-in's private block as a fresh DEVMODE carries it: its header
// (size, signature "TVN1", version 1, payload size) and zeros.
namespace PluginDevmodeBlock {
constexpr std::size_t kSize = 5956;
constexpr std::uint32_t kSignature = 0x54564E31;
constexpr std::uint32_t kVersion = 1;
constexpr std::uint32_t kPayloadSize = 5900;
}  // namespace PluginDevmodeBlock

struct DEVMODEW;

// The plug-in's block at the offset that the private part's word at
// wordOffset records, when the offset is not 0, offset + 12 lies before
// dmDriverExtra, the block lies whole within dmDriverExtra and its size and
// signature words are the block's; null otherwise. The caller vouches that
// the memory holds dmSize + dmDriverExtra bytes and that dmDriverExtra
// reaches past the word.
std::uint8_t* PluginDevmodeBlockAtRecordedOffset(DEVMODEW* devmode, std::size_t wordOffset);

// The plug-in's block of a PostScript core's DEVMODE held whole in the
// bytes (dmSize and dmDriverExtra within them, the core's part reaching
// past its offset word); null when there is none.
std::uint8_t* PluginDevmodeBlockOfPsCoreDevmode(std::vector<std::uint8_t>& devmode);

// Which core driver serves the printer, by its base-driver bits (the
// driver capability word under mask 0xF): bit 0x2 or 0x4 is the PostScript
// core, anything else the other one.
bool IsPostScriptCoreDriver(std::uint64_t baseDriverBits);

// The DEVMODE the printer's core driver gives as its default: the public
// part (the user's paper, Letter or A4 as the locale settings' paper
// LOCALE_IPAPERSIZE says, portrait, one copy, 600 dpi, colour when the
// colour class bit 0x800 is set), the core's private part with its
// defaults, and the plug-in's fresh block after it.
std::vector<std::uint8_t> MakeCoreDriverDefaultDevmode(const std::u16string& printerName, std::uint64_t baseDriverBits,
                                                       std::uint64_t colourClass);
