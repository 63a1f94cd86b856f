// DEVMODE bytes for tests, laid out as a core driver and the plug-ins lay
// them out: the 220-byte public part, the core driver's private part (the
// PostScript core's, with the plug-ins' block offset at private byte 114, or
// the other core's, with it at byte 8) and the plug-ins' private block
// ("TVN1": header, CRC-32 over bytes 60 to 5955, entry count, entries of
// key, length and bytes). Every field can be set to a wrong value on
// purpose: sizes, both offset words, CRC, count, raw entry bytes.
//
// The builder writes bytes by its own rules, never through the code under
// test, so a test that decodes them checks that code against this layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "spooler/coredriverdevmode.h"
#include "toolbelt/crc32.h"
#include "win/devmode.h"

namespace tavik::test {

enum class CoreLayout { PostScript, Unidrv };

class DevmodeBuilder {
public:
    static constexpr std::size_t kBlockSize = 5956;

    explicit DevmodeBuilder(CoreLayout layout = CoreLayout::PostScript) : m_layout(layout) {}

    // ---- Knobs ----
    DevmodeBuilder& DmSize(std::uint16_t size) { m_dmSize = size; return *this; }
    DevmodeBuilder& DmDriverExtra(std::uint16_t extra) { m_dmDriverExtra = extra; return *this; }
    // The two offset words of the private part (by default the layout's own
    // word holds the block's offset and the other is 0).
    DevmodeBuilder& OffsetAt114(std::uint16_t offset) { m_offset114 = offset; return *this; }
    DevmodeBuilder& OffsetAt8(std::uint16_t offset) { m_offset8 = offset; return *this; }
    // Where the block lies in the private part (by default right after the
    // core's own settings); a second call adds a further block.
    DevmodeBuilder& BlockAt(std::size_t offset) { m_blocks.push_back(offset); return *this; }
    DevmodeBuilder& NoBlock() { m_noBlock = true; return *this; }
    DevmodeBuilder& Crc(std::uint32_t crc) { m_crc = crc; return *this; }
    DevmodeBuilder& Count(std::uint16_t count) { m_count = count; return *this; }
    DevmodeBuilder& Signature(std::uint32_t signature) { m_signature = signature; return *this; }
    DevmodeBuilder& BlockSizeField(std::uint32_t size) { m_blockSizeField = size; return *this; }
    // A block as a fresh DEVMODE carries it: CRC 0, count 0, no entries.
    DevmodeBuilder& Fresh() { return Crc(0).Count(0); }

    // Entries in the order given (so duplicates and disorder can be built).
    DevmodeBuilder& Entry(std::uint16_t key, const std::vector<std::uint8_t>& value)
    {
        PutWord(m_entries, key);
        PutWord(m_entries, static_cast<std::uint16_t>(value.size()));
        m_entries.insert(m_entries.end(), value.begin(), value.end());
        ++m_entryCount;
        return *this;
    }
    DevmodeBuilder& StringEntry(std::uint16_t key, const std::u16string& text)
    {
        std::vector<std::uint8_t> bytes;
        for (const char16_t unit : text) {
            PutWord(bytes, unit);
        }
        return Entry(key, bytes);
    }
    DevmodeBuilder& LongEntry(std::uint16_t key, std::int32_t value)
    {
        std::vector<std::uint8_t> bytes;
        PutWord(bytes, static_cast<std::uint16_t>(value));
        PutWord(bytes, static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) >> 16));
        return Entry(key, bytes);
    }
    // Bytes placed from block offset 62 as they are (count not changed).
    DevmodeBuilder& RawEntries(const std::vector<std::uint8_t>& bytes)
    {
        m_entries.insert(m_entries.end(), bytes.begin(), bytes.end());
        return *this;
    }
    // Changes to the public part after it is filled.
    DevmodeBuilder& Public(std::function<void(DEVMODEW&)> change)
    {
        m_publicChanges.push_back(std::move(change));
        return *this;
    }
    // Changes to the whole buffer after everything else (the CRC included).
    DevmodeBuilder& Bytes(std::function<void(std::vector<std::uint8_t>&)> change)
    {
        m_byteChanges.push_back(std::move(change));
        return *this;
    }

    // ---- Layout ----
    std::size_t CoreSize() const
    {
        return m_layout == CoreLayout::PostScript ? PsCoreDevmode::kSize : UnidrvCoreDevmode::kSize;
    }
    std::size_t PublicSize() const { return m_dmSize.value_or(sizeof(DEVMODEW)); }
    std::size_t FirstBlockOffset() const { return m_blocks.empty() ? CoreSize() : m_blocks.front(); }

    std::vector<std::uint8_t> Build() const
    {
        std::vector<std::size_t> blocks = m_blocks;
        if (blocks.empty()) {
            blocks.push_back(CoreSize());
        }
        std::size_t natural = CoreSize();
        if (!m_noBlock) {
            for (const std::size_t at : blocks) {
                natural = std::max(natural, at + kBlockSize);
            }
        }
        const std::size_t extra = m_dmDriverExtra.value_or(natural);
        const std::size_t publicSize = PublicSize();
        // The buffer holds what was laid out even where dmDriverExtra claims less.
        std::vector<std::uint8_t> bytes(std::max(publicSize + std::max(natural, extra), sizeof(DEVMODEW)), 0);

        DEVMODEW dm{};
        const char16_t name[] = u"Tavik Test Printer";
        std::memcpy(dm.dmDeviceName, name, sizeof name);
        dm.dmSpecVersion = DM_SPECVERSION;
        dm.dmSize = static_cast<WORD>(publicSize);
        dm.dmDriverExtra = static_cast<WORD>(extra);
        dm.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_COLOR | DM_FORMNAME;
        dm.dmOrientation = 1;
        dm.dmPaperSize = 1;
        dm.dmPaperLength = 2794;
        dm.dmPaperWidth = 2159;
        dm.dmScale = 100;
        dm.dmCopies = 1;
        dm.dmPrintQuality = 600;
        dm.dmYResolution = 600;
        dm.dmColor = 2;
        dm.dmDuplex = 1;
        dm.dmCollate = 1;
        const char16_t form[] = u"Letter";
        std::memcpy(dm.dmFormName, form, sizeof form);
        for (const auto& change : m_publicChanges) {
            change(dm);
        }
        std::memcpy(bytes.data(), &dm, sizeof dm);

        std::uint8_t* privatePart = bytes.data() + publicSize;
        const std::uint16_t layoutOffset = static_cast<std::uint16_t>(m_noBlock ? 0 : blocks.front());
        const bool ps = m_layout == CoreLayout::PostScript;
        SetWord(privatePart + 114, m_offset114.value_or(ps ? layoutOffset : 0));
        SetWord(privatePart + 8, m_offset8.value_or(ps ? 0 : layoutOffset));
        if (!m_noBlock) {
            for (const std::size_t at : blocks) {
                WriteBlock(privatePart + at);
            }
        }
        for (const auto& change : m_byteChanges) {
            change(bytes);
        }
        return bytes;
    }

    // The CRC-32 the block's body has (bytes 60 to 5955).
    static std::uint32_t BodyCrc(const std::uint8_t* block) { return Crc32::GetCrc(block + 60, kBlockSize - 60); }

private:
    static void PutWord(std::vector<std::uint8_t>& bytes, std::uint16_t value)
    {
        bytes.push_back(static_cast<std::uint8_t>(value));
        bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    }
    static void SetWord(std::uint8_t* at, std::uint16_t value)
    {
        at[0] = static_cast<std::uint8_t>(value);
        at[1] = static_cast<std::uint8_t>(value >> 8);
    }
    static void SetDword(std::uint8_t* at, std::uint32_t value)
    {
        SetWord(at, static_cast<std::uint16_t>(value));
        SetWord(at + 2, static_cast<std::uint16_t>(value >> 16));
    }

    void WriteBlock(std::uint8_t* block) const
    {
        std::memset(block, 0, kBlockSize);
        SetDword(block, m_blockSizeField.value_or(kBlockSize));
        SetDword(block + 4, m_signature.value_or(0x54564E31));
        SetDword(block + 8, 1);
        SetDword(block + 12, 5900);
        SetWord(block + 60, m_count.value_or(static_cast<std::uint16_t>(m_entryCount)));
        if (!m_entries.empty()) {
            std::memcpy(block + 62, m_entries.data(), std::min(m_entries.size(), kBlockSize - 62));
        }
        SetDword(block + 56, m_crc.value_or(BodyCrc(block)));
    }

    CoreLayout m_layout;
    std::optional<std::uint16_t> m_dmSize;
    std::optional<std::uint16_t> m_dmDriverExtra;
    std::optional<std::uint16_t> m_offset114;
    std::optional<std::uint16_t> m_offset8;
    std::vector<std::size_t> m_blocks;
    bool m_noBlock = false;
    std::optional<std::uint32_t> m_crc;
    std::optional<std::uint16_t> m_count;
    std::optional<std::uint32_t> m_signature;
    std::optional<std::uint32_t> m_blockSizeField;
    std::vector<std::uint8_t> m_entries;
    std::size_t m_entryCount = 0;
    std::vector<std::function<void(DEVMODEW&)>> m_publicChanges;
    std::vector<std::function<void(std::vector<std::uint8_t>&)>> m_byteChanges;
};

}  // namespace tavik::test
