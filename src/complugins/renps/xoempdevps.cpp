/*
 * Answers the private escapes that store, fetch and query a job's data and settings, keeps the
 * decoded settings lists and sends the usage record. The device object ties this together: its
 * byte items hold job data and the serialised settings, and two kept lists hold decoded settings.
 * A kept list is used again only while the bytes it was decoded from are unchanged, so bytes and
 * list are kept as a pair. XDevmodeWithCachingInPdev fills the job's pair and SettingsListInPdev
 * reads it, calling the former when it is stale; PageDevmodeSettings works on the other list
 * alone.
 */
#include "complugins/renps/xoempdevps.h"

#include "complugins/renps/settings/printablearea.h"
#include "toolbelt/printdriver.h"

#include <cstring>
#include <exception>
#include <memory>
#include <utility>

#include "complugins/featureservices/msfeaturemanager.h"
#include "complugins/features/printusagerecord.h"
#include "complugins/devmode/xdevmode.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/dimension.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/number.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/throwexception.h"

namespace {

// Puts the number together from single bytes, lowest first, so the address needs no alignment: 31
// 4E 56 54 gives 0x54564E31. The caller must have checked that four bytes are there.
std::uint32_t RenPsReadDword(const void* at)
{
    const auto* bytes = static_cast<const std::uint8_t*>(at);
    return std::uint32_t{bytes[0]} | (std::uint32_t{bytes[1]} << 8) | (std::uint32_t{bytes[2]} << 16) |
           (std::uint32_t{bytes[3]} << 24);
}

void RenPsWriteDword(void* at, std::uint32_t value)
{
    auto* bytes = static_cast<std::uint8_t*>(at);
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// The settings the escapes name.
constexpr std::int32_t kRenPsEffectiveCol = 477;
constexpr std::int32_t kRenPsApplicationCol = 478;
constexpr std::int32_t kRenPsMediaCol = 210;
constexpr std::int32_t kRenPsMediaSize = 164;
constexpr std::int32_t kRenPsMediaSizeOption = 168;
constexpr std::int32_t kRenPsChangeColourModeOnDoc = 776;

// The media-col of the collection the escape names; null for another id or
// when the collection or its media-col is absent.
std::unique_ptr<AttributeBytesIndexedList> RenPsMediaColOf(XDevmode& devmode, std::uint32_t collection)
{
    if (collection != kRenPsEffectiveCol && collection != kRenPsApplicationCol) {
        return nullptr;
    }
    const std::unique_ptr<AttributeBytesIndexedList> outer =
        devmode.GetCollectionFromAttributeBytes(AttributeBytesFeatureId(static_cast<std::int32_t>(collection)));
    // The outer collection is freed on return; the caller owns just the inner one.
    return outer != nullptr ? outer->GetCollection(AttributeBytesFeatureId(kRenPsMediaCol)) : nullptr;
}

}  // namespace

XOemPdevPs::XOemPdevPs()
    : m_pWatermark(std::make_unique<renps::WatermarkVerticalFeature>()),
      m_pLanFax(std::make_unique<renps::LanFaxVerticalFeature>())
{
}

XOemPdevPs::~XOemPdevPs() = default;

void XOemPdevPs::SendJobTelemetry(HANDLE printer, const DEVMODEW* devmode)
{
    const Printer device(printer);
    const DeviceSettingsManager deviceSettings(device);
    if (!printusagerecord::IsShared(deviceSettings)) {
        return;
    }
    printusagerecord::Job job;
    job.product = m_pProductData;
    job.driverKinds = m_driverKinds;
    job.pages = static_cast<double>(m_jobPageCount);
    // A null DEVMODE counts as one copy, and the record then reads its settings from an XDevmode
    // made without one.
    job.copies = devmode != nullptr ? devmode->dmCopies : 1;
    // The record reads the calling application from the DEVMODE's private block.
    const std::unique_ptr<XDevmode> settings = devmode != nullptr
                                                   ? std::make_unique<XDevmode>(const_cast<DEVMODEW*>(devmode))
                                                   : std::make_unique<XDevmode>();
    printusagerecord::Send(printer, job, *settings, deviceSettings);
}

std::int32_t XOemPdevPs::HandleJobDataEscape(ULONG escape, ULONG inputSize, const void* input, ULONG outputSize,
                                             void* output)
{
    switch (escape) {
    // The input is an item number, a byte count and the bytes from offset 8. A count of 5 needs 13
    // bytes of input, and 12 are required even for a smaller count. A count of 0xFFFFFFFF gives
    // 4294967303 here, where 32 bits would wrap to 7 and pass.
    case kEscapeSetJobData: {
        // The record's length is compared in 64 bits, so no length can wrap
        // past the input's end.
        if (input == nullptr || inputSize < 12 ||
            std::uint64_t{8} + RenPsReadDword(static_cast<const std::uint8_t*>(input) + 4) > inputSize) {
            return E_FAIL;
        }
        const auto* record = static_cast<const std::uint8_t*>(input);
        SetBytes(static_cast<std::int32_t>(RenPsReadDword(record)), ByteBuffer(record + 8, RenPsReadDword(record + 4)));
        // The acknowledgement is optional: an output of another size is left untouched and the
        // item is stored all the same.
        if (output != nullptr && outputSize == 4) {
            RenPsWriteDword(output, 1);
        }
        return 1;
    }
    case kEscapeGetJobDataSize: {
        if (input == nullptr || inputSize != 4 || output == nullptr || outputSize != 4) {
            return E_FAIL;
        }
        ByteBuffer bytes;
        if (!GetBytes(static_cast<std::int32_t>(RenPsReadDword(input)), bytes)) {
            return E_FAIL;
        }
        // Gives the caller the buffer size that kEscapeGetJobData needs, as that escape refuses a
        // buffer smaller than the item.
        RenPsWriteDword(output, static_cast<std::uint32_t>(bytes.GetSize()));
        return 1;
    }
    case kEscapeGetJobData: {
        if (input == nullptr || inputSize != 4 || output == nullptr || outputSize < 1) {
            return E_FAIL;
        }
        // Cleared first, so a refusal from here on leaves zeros, and an item shorter than the
        // buffer is followed by zeros.
        std::memset(output, 0, outputSize);
        ByteBuffer bytes;
        if (!GetBytes(static_cast<std::int32_t>(RenPsReadDword(input)), bytes) || bytes.GetSize() > outputSize) {
            return E_FAIL;
        }
        // memcpy must not be given a null pointer even for zero bytes, so an empty item skips it.
        if (bytes.GetSize() != 0) {
            std::memcpy(output, bytes.GetData(), bytes.GetSize());
        }
        return 1;
    }
    case kEscapePagesWithContent:
        // A short input holds no value: nothing is read past it.
        if (input == nullptr || inputSize < 4) {
            return E_FAIL;
        }
        SetLong(kPagesWithContentItem, RenPsReadDword(input));
        if (output != nullptr && outputSize == 4) {
            RenPsWriteDword(output, 1);
        }
        return 1;
    default:
        return E_NOTIMPL;
    }
}

// The values run in sequence but the counts do not, hence a table: 7244 is 9 pages, 7245 is 16.
// The result is never 0, so it can be divided by.
std::int32_t GetPagesPerSheet(std::int32_t pageLayout)
{
    switch (pageLayout) {
    case 7241:
        return 2;
    case 7242:
        return 4;
    case 7243:
        return 6;
    case 7244:
        return 9;
    case 7245:
        return 16;
    default:
        return 1;
    }
}

std::unique_ptr<XDevmode> XDevmodeWithCachingInPdev(PDEVOBJ pdevobj, XOemPdevPs* pdev)
{
    if (pdevobj == nullptr || pdev == nullptr || pdevobj->pPublicDM == nullptr) {
        ThrowTavikException<ExceptionInvalidArgumentNullPointer>("xdevmode", __LINE__,
                                                                 "XDevmode::XDevmodeWithCachingInPdev");
    }
    auto devmode = std::make_unique<XDevmode>(pdevobj->pPublicDM);
    const AttributeBytesNameSpacesId nameSpace = PersistentAttributes::GetDataModelDocPropNameSpaceId();
    KeptSettingsList& kept = pdev->m_derivedSettings;
    ByteBuffer state;
    if (pdev->GetBytes(XOemPdev::kDerivedFromDevmodeItem, state) && state.GetSize() != 0) {
        // The same state as last time: its list is taken, not decoded again.
        if (kept.IsDecodedFrom(state.GetData(), state.GetSize())) {
            devmode->InstallAttributeBytesIndexedList(nameSpace, kept.GetAttributeBytesIndexedListRef());
            return devmode;
        }
        try {
            AttributeBytesIndexedList list(state);
            devmode->InstallAttributeBytesIndexedList(nameSpace, list);
            // Only now is the list moved away: installing it after the move would hand the reader
            // a moved-from list. A throw while decoding or installing leaves the kept pair as it
            // was.
            kept.Keep(state.GetData(), state.GetSize(), std::move(list));
            return devmode;
        } catch (const TavikException&) {
            // Not a list's state: the block is decoded again below.
        } catch (const std::exception&) {
            // As above.
        }
    }
    const AttributeBytesIndexedList& list = devmode->GetAttributeBytesIndexedListRef(nameSpace);
    AttributeBytesRawList decoded;
    decoded.ImportFromIndexedList(list);
    state = decoded.GetAttributeBytesRawListState();
    // Storing the state in the item and keeping it with the list lets the next call match at
    // IsDecodedFrom. It also replaces a state that could not be decoded, so that one is not tried
    // again each time.
    pdev->SetBytes(XOemPdev::kDerivedFromDevmodeItem, state);
    kept.Keep(state.GetData(), state.GetSize(), list);
    return devmode;
}

// Returns the device object's own list, so the reference lasts as long as pdev, but its contents
// change with the next decode.
const AttributeBytesReader& SettingsListInPdev(PDEVOBJ pdevobj, XOemPdevPs* pdev)
{
    if (pdevobj == nullptr || pdev == nullptr || pdevobj->pPublicDM == nullptr) {
        ThrowTavikException<ExceptionInvalidArgumentNullPointer>("xdevmode", __LINE__, "SettingsListInPdev");
    }
    ByteBuffer state;
    if (pdev->GetBytes(XOemPdev::kDerivedFromDevmodeItem, state) && state.GetSize() != 0 &&
        pdev->m_derivedSettings.IsDecodedFrom(state.GetData(), state.GetSize())) {
        return pdev->m_derivedSettings;
    }
    // Decodes item 22 (or the DEVMODE, storing item 22) and keeps the list.
    XDevmodeWithCachingInPdev(pdevobj, pdev);
    // The reader just made is thrown away; the call either kept a fresh list or threw, so the kept
    // one is current here.
    return pdev->m_derivedSettings;
}

const AttributeBytesReader& PageDevmodeSettings(const DEVMODEW& devmode, XOemPdevPs& pdev)
{
    // The public part and the driver's private part, where the block lies.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&devmode);
    // dmDriverExtra bytes must really follow the public part: with a dmSize of 220 and 5956 extra,
    // 6176 bytes are compared.
    const std::size_t size = std::size_t{devmode.dmSize} + devmode.dmDriverExtra;
    // Kept apart from m_derivedSettings, as the page's DEVMODE can differ from the job's stored
    // state and one shared list would be decoded back and forth.
    KeptSettingsList& kept = pdev.m_pageDevmodeSettings;
    if (!kept.IsDecodedFrom(bytes, size)) {
        XDevmode settings(const_cast<DEVMODEW*>(&devmode));
        kept.Keep(bytes, size, settings.GetAttributeBytesIndexedListRef());
    }
    return kept;
}

std::unique_ptr<MsFeatureManager> CreateMsFeatureManager(HANDLE printer, XDevmode& devmode,
                                                         IPrintCoreHelperPS* coreHelper)
{
    std::unique_ptr<MsFeatureManager> manager;
    ::CreateMsFeatureManager(manager, printer, &devmode, coreHelper != nullptr ? 3 : 0, coreHelper, nullptr);
    return manager;
}

std::int32_t HandleSettingsQueryEscape(XDevmode& devmode, XOemPdevPs* pdev, ULONG escape, ULONG inputSize,
                                       const void* input, ULONG outputSize, void* output)
{
    const bool hasId = input != nullptr && inputSize >= 4;
    // Without four bytes of input the id is only a filler 0, so the cases that use an id test
    // hasId as well.
    const std::uint32_t id = hasId ? RenPsReadDword(input) : 0;
    const AttributeBytesFeatureId feature(static_cast<std::int32_t>(id));
    bool found = false;
    switch (escape) {
    // This pair and 0xF435756B write the value to the output and return 1, so a missing setting
    // can be told apart as E_FAIL.
    case 0xF4357568:
    case 0xF4357569: {
        if (!hasId || output == nullptr || outputSize < 4) {
            return E_FAIL;
        }
        const std::int32_t value = escape == 0xF4357568 ? devmode.GetOptionValueFromAttributeBytes(feature, &found)
                                                        : devmode.GetIntegerValueFromAttributeBytes(feature, &found);
        if (!found) {
            return E_FAIL;
        }
        RenPsWriteDword(output, static_cast<std::uint32_t>(value));
        return 1;
    }
    case 0xF435756A:
        return E_NOTIMPL;
    case 0xF435756B: {
        if (!hasId || output == nullptr || outputSize < 1) {
            return E_FAIL;
        }
        const bool value = devmode.GetBooleanValueFromAttributeBytes(feature, &found);
        if (!found) {
            return E_FAIL;
        }
        *static_cast<std::uint8_t*>(output) = value ? 1 : 0;
        return 1;
    }
    case 0xF435756C:
        // Here the return value is the setting itself, and no output buffer is needed.
        return hasId ? devmode.GetOptionValueFromAttributeBytes(feature) : E_FAIL;
    case 0xF435756D:
        return hasId ? devmode.GetIntegerValueFromAttributeBytes(feature) : E_FAIL;
    case 0xF435756E: {
        // The id names a collection here, 477 or 478, and not a single setting; other ids give
        // null and so E_FAIL.
        const std::unique_ptr<AttributeBytesIndexedList> media = hasId ? RenPsMediaColOf(devmode, id) : nullptr;
        Dimension width;
        Dimension length;
        if (media == nullptr || !media->GetPaperSizeValues(AttributeBytesFeatureId(kRenPsMediaSize), width, length)) {
            return E_FAIL;
        }
        // Length goes in the high half and width in the low, each cut to 16 bits so that neither
        // spills into the other. A4 at 2970 by 2100 gives 0x0B9A0834.
        const auto tenths = [](const Dimension& size) {
            return static_cast<std::uint32_t>(size.GetValue(DU_TENTHS_OF_MILLIMETRE).GetIntValue(0.499999)) & 0xFFFF;
        };
        return static_cast<std::int32_t>((tenths(length) << 16) | tenths(width));
    }
    case 0xF435756F:
        if (!hasId) {
            return E_FAIL;
        }
        // For setting 776 the product's answer comes before the job's own setting when the product
        // is known.
        if (id == kRenPsChangeColourModeOnDoc && pdev != nullptr && pdev->m_pProductData != nullptr) {
            return pdev->m_pProductData->AllowColorChangeOnDoc() ? 1 : 0;
        }
        // The call comes first because it sets found; a setting that is missing answers 0 and not
        // E_FAIL.
        return devmode.GetBooleanValueFromAttributeBytes(feature, &found) && found ? 1 : 0;
    case 0xF4357570: {
        const std::unique_ptr<AttributeBytesIndexedList> media = hasId ? RenPsMediaColOf(devmode, id) : nullptr;
        if (media == nullptr) {
            return E_FAIL;
        }
        CXString name;
        const std::int32_t value = media->GetOptionValueOrNewId(AttributeBytesFeatureId(kRenPsMediaSizeOption), name,
                                                                &found);
        return found ? value : E_FAIL;
    }
    case 0xF4357571: {
        // The page size in device pixels becomes the printable size where
        // the product's margins say one; otherwise it stays as it is.
        if (input == nullptr || inputSize < 8) {
            return E_FAIL;
        }
        PrintableArea area;
        area.width = static_cast<std::int32_t>(RenPsReadDword(input));
        area.height = static_cast<std::int32_t>(RenPsReadDword(static_cast<const std::uint8_t*>(input) + 4));
        // Lacking the DEVMODE, the device object or the product data, the size goes back as it
        // came in.
        if (devmode.GetDevmode() != nullptr && pdev != nullptr && pdev->m_pProductData != nullptr) {
            bool tableRecord = false;
            const std::uint64_t kind = PrintDriver::GetDriverCapability(pdev->m_hFinishingPrinter, 0x807C0);
            GetPrintableArea(*pdev->m_pProductData, kind, *devmode.GetDevmode(), area, tableRecord);
        }
        // Packed like the paper size, height above width: 4960 by 7016 pixels left unchanged gives
        // 0x1B681360. Each side keeps its low 16 bits only.
        return static_cast<std::int32_t>((static_cast<std::uint32_t>(area.height & 0xFFFF) << 16) |
                                         static_cast<std::uint32_t>(area.width & 0xFFFF));
    }
    default:
        return E_NOTIMPL;
    }
}
