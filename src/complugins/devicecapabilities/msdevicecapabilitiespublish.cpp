// Publishing the printer's capabilities for the directory service: the
// spooler takes the printer's properties there from the driver's
// "DsDriver" data, which this step refreshes from the cached answers.
#include <cstring>
#include <vector>

#include "complugins/devicecapabilities/capabilityblobrecord.h"
#include "complugins/devicecapabilities/devicecapabilitiesguard.h"
#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "toolbelt/printer.h"
#include "win/windows.h"

namespace {

// Writes the bound printer's paper, bin and feature data as values under its "DsDriver" key.
// PublishCapabilities drives the work: it fetches name lists through the MultiSZ getters, which
// pack them with PutMultiSzNames, and single values through GetCachedDeviceCapabilities. The
// pieces are independent, so one that cannot be read is skipped and the rest are still written.
// The getters empty the buffer before they read, and PublishCapabilities relies on this when it
// judges a list by its size.
const char* const kPublishSource = "complugins/devicecapabilities/msdevicecapabilitiespublish";
const char* const kDsDriverKey = "DsDriver";
// The port text of a connection that is published as a local printer.
const char* const kInternetPortText = "Internet Port";

// One unit of each slot is for the terminating zero, so a bin name keeps at most 24 characters and
// a paper or media name at most 64.
constexpr std::size_t kBinSlotUnits = 25;
constexpr std::size_t kNameSlotUnits = 65;
// The paper records that stand for the loaded media when there is no
// answer: the standard sizes, Letter or A4.
constexpr std::int32_t kLetterSizeValue = 6430;
constexpr std::int32_t kA4SizeValue = 6436;
constexpr std::int32_t kStandardSizeType = 25001;
constexpr std::int32_t kStandardSizeTypeToo = 25002;
// What DeviceCapabilities gives for an index it does not answer: never a
// value of the printer.
constexpr std::uint32_t kNotAnswered = 0xFFFFFFFFu;

// The names of a list answer's records, from the name field of each.
template <class Record, class Name>
std::vector<CXString> NamesOfRecords(const ByteBuffer& answer, std::size_t headerSize, std::uint32_t count,
                                     Name&& name)
{
    // The header size has to fit the kind of answer: papers start with a DevCapsPaperHeader, bins
    // and loaded media with a DevCapsListHeader. A wrong size would shift each record that is
    // read.
    std::vector<CXString> names;
    names.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        names.push_back(name(CapabilityBlobRecordAt<Record>(answer, headerSize, i)));
    }
    return names;
}

}  // namespace

// The slots fix the buffer's size, not where the names go: names are packed one after another and
// the rest stays zero. "Tray 1" and "Tray 2" in slots of 25 take units 0 to 5 and 7 to 12 of 50,
// and the zeros that follow end the list. No names give an empty buffer.
void MSDeviceCapabilities::PutMultiSzNames(const std::vector<CXString>& names, std::size_t slotUnits,
                                           ByteBuffer& buffer)
{
    std::u16string units(names.size() * slotUnits, u'\0');
    std::size_t at = 0;
    for (const CXString& name : names) {
        const std::size_t length = std::min<std::size_t>(name.Str().size(), slotUnits - 1);
        units.replace(at, length, name.Str(), 0, length);
        at += length + 1;
    }
    // Names that fill their slots leave no second zero at the end.
    if (!units.empty() && at >= units.size()) {
        units.push_back(u'\0');
    }
    buffer = ByteBuffer(units.data(), units.size() * sizeof(char16_t));
}

// A failed read leaves the buffer empty, since it is cleared before the answer is asked for. The
// answer pointer is borrowed and is not freed here.
HRESULT MSDeviceCapabilities::GetInputBinNamesMultiSZCachedDeviceCapabilitiesByteBuffer(HANDLE printer,
                                                                                        void* /*unused*/,
                                                                                        ByteBuffer& buffer)
{
    buffer.Clear();
    const ByteBuffer* answer = nullptr;
    if (FAILED(ReadAnswerForVector(printer, nullptr, DC_BINS, answer))) {
        return E_FAIL;
    }
    PutMultiSzNames(NamesOfRecords<_tag_InputBinCapsRec>(
                        *answer, sizeof(DevCapsListHeader), GetAnswerRecordCount(kAnswerBins, *answer),
                        [](const _tag_InputBinCapsRec& record) { return GetDevCapsName(record.name, sizeof record.name); }),
                    kBinSlotUnits, buffer);
    return S_DEVCAPS_LIST_FROM_CACHE;
}

// Lists the name of each paper record. CopyPaperCapabilities differs for the same index, as it
// leaves out records of type 25007.
HRESULT MSDeviceCapabilities::GetPaperNamesMultiSZCachedDeviceCapabilitiesByteBuffer(HANDLE printer,
                                                                                     void* /*unused*/,
                                                                                     ByteBuffer& buffer)
{
    buffer.Clear();
    const ByteBuffer* answer = nullptr;
    if (FAILED(ReadAnswerForVector(printer, nullptr, DCX_PAPERNAMESMULTISZ, answer))) {
        return E_FAIL;
    }
    PutMultiSzNames(NamesOfRecords<_tag_FormsInfoRec>(
                        *answer, sizeof(DevCapsPaperHeader), GetAnswerRecordCount(kAnswerPapers, *answer),
                        [](const _tag_FormsInfoRec& record) { return GetDevCapsName(record.name, sizeof record.name); }),
                    kNameSlotUnits, buffer);
    return S_DEVCAPS_LIST_FROM_CACHE;
}

HRESULT MSDeviceCapabilities::GetMediaReadyMultiSZCachedDeviceCapabilitiesByteBuffer(HANDLE printer,
                                                                                     void* /*unused*/,
                                                                                     ByteBuffer& buffer)
{
    buffer.Clear();
    const ByteBuffer* answer = nullptr;
    if (FAILED(ReadAnswerForVector(printer, nullptr, DCX_MEDIAREADYMULTISZ, answer))) {
        return E_FAIL;
    }
    PutMultiSzNames(NamesOfRecords<DevCapsMediaReadyRec>(
                        *answer, sizeof(DevCapsListHeader), GetAnswerRecordCount(kAnswerMediaReady, *answer),
                        [](const DevCapsMediaReadyRec& record) {
                            CXString entry = GetDevCapsName(record.paperName, sizeof record.paperName);
                            const CXString mediaType =
                                GetDevCapsName(record.mediaTypeName, sizeof record.mediaTypeName);
                            // An entry reads "A4, Plain", or just "A4" when the record has no
                            // media type, so no comma is left hanging.
                            if (!mediaType.IsEmpty()) {
                                entry = CXString(entry.Str() + u", " + mediaType.Str());
                            }
                            return entry;
                        }),
                    kNameSlotUnits, buffer);
    return S_DEVCAPS_LIST_FROM_CACHE;
}

// Stands in for the loaded media with names from the paper answer. It reads through m_hPrinter,
// not a handle from the caller, and fails when no record matches, leaving the buffer empty.
HRESULT MSDeviceCapabilities::GetDefaultMediaReadyMultiSZByteBuffer(void* /*unused*/, XDevmode* devmode,
                                                                   ByteBuffer& buffer)
{
    buffer.Clear();
    const bool english = OperatingSystem::UseEnglishPaperSizes();
    std::vector<_tag_FormsInfoRec> papers;
    if (FAILED(GetPaperDatabaseCachedDeviceCapabilitiesVector(m_hPrinter, devmode, papers))) {
        return E_FAIL;
    }
    const std::int32_t size = english ? kLetterSizeValue : kA4SizeValue;
    std::vector<CXString> names;
    for (const _tag_FormsInfoRec& paper : papers) {
        // The size value alone does not single out the standard paper, because BuildPaperCaps
        // copies the size value of Letter or A4 into its user-defined record as well.
        if (paper.mediaSize == size && (paper.type == kStandardSizeType || paper.type == kStandardSizeTypeToo)) {
            names.push_back(GetDevCapsName(paper.name, sizeof paper.name));
        }
    }
    if (names.empty()) {
        return E_FAIL;
    }
    PutMultiSzNames(names, kNameSlotUnits, buffer);
    return S_DEVCAPS_LIST_FROM_CACHE;
}

void MSDeviceCapabilities::PublishCapabilities()
{
    RunDevCapsReportingExceptions(kPublishSource, __LINE__, "MSDeviceCapabilities::PublishCapabilities", [&] {
        const HANDLE printer = m_hPrinter;
        // A connection to a remote printer is left alone unless its port text is exactly the
        // internet one.
        if (Printer::IsRemotePrinterConnection(printer)) {
            CXString portText;
            Printer::GetPrinterIPOrHostFromPort(printer, portText);
            if (portText != CXString(kInternetPortText)) {
                return;
            }
        }
        const Printer opened(printer);
        const CXString key(kDsDriverKey);
        const auto write = [&](const char* valueName, DWORD type, const ByteBuffer& bytes) {
            opened.SetPrinterDataExMandatoryWrapper(key, CXString(valueName), type, bytes);
        };

        if (const auto info = opened.GetPrinterInfo(5)) {
            const DWORD both = Printer::kAttributePublished | Printer::kAttributeShared;
            ByteBuffer media;
            // Both bits must be set for the full list of paper names. With just one of them, or
            // neither, the loaded media are taken.
            const HRESULT got = (info->m_dwAttributes & both) == both
                                    ? GetPaperNamesMultiSZCachedDeviceCapabilitiesByteBuffer(printer, nullptr, media)
                                    : GetMediaReadyMultiSZCachedDeviceCapabilitiesByteBuffer(printer, nullptr, media);
            if (FAILED(got)) {
                GetDefaultMediaReadyMultiSZByteBuffer(nullptr, nullptr, media);
            }
            // The fallback's result code is not looked at. A failure shows as an empty buffer, and
            // then nothing is written.
            if (media.GetSize() != 0) {
                write("printMediaReady", REG_MULTI_SZ, media);
            }
        }

        ByteBuffer bins;
        if (SUCCEEDED(GetInputBinNamesMultiSZCachedDeviceCapabilitiesByteBuffer(printer, nullptr, bins)) &&
            bins.GetSize() != 0) {
            write("printBinNames", REG_MULTI_SZ, bins);
        }

        // The single answers: (index, old result, value, size written).
        struct SingleAnswer {
            std::uint16_t index;
            std::uint32_t oldResult;
            const char* valueName;
            DWORD type;
            std::size_t bytes;
        };
        // The old result decides what an unanswered index looks like. CopyDeviceCapabilityValue
        // reports colour as 1 only if the old value is not 0, so colour starts from 0xFFFFFFFF; if
        // the record has no colour, that value comes back and the entry is skipped. The others
        // start from 0, so a missing duplex entry is written as 0.
        static const SingleAnswer kSingles[] = {
            {DC_STAPLE, 0, "printStaplingSupported", REG_BINARY, 1},
            {DC_COLORDEVICE, 0xFFFFFFFFu, "printColor", REG_BINARY, 1},
            {DC_DUPLEX, 0, "printDuplexSupported", REG_BINARY, 1},
            {DC_PRINTRATEPPM, 0, "printPagesPerMinute", REG_DWORD, 4},
            {DC_PRINTRATE, 0, "printRate", REG_DWORD, 4},
        };
        for (const SingleAnswer& single : kSingles) {
            std::uint32_t result = 0;
            // The handle is the one already bound, so this call does not rebind. A skipped entry
            // leaves the stored value as it was.
            if (FAILED(GetCachedDeviceCapabilities(nullptr, printer, nullptr, single.index, nullptr, nullptr, nullptr,
                                                   single.oldResult, &result)) ||
                result == kNotAnswered) {
                continue;
            }
            // Little-endian: the low byte leads.
            write(single.valueName, single.type, ByteBuffer(&result, single.bytes));
        }
    });
}
