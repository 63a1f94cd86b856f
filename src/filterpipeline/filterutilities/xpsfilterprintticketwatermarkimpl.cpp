#include "filterpipeline/filterutilities/xpsfilterprintticketwatermarkimpl.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <new>
#include <utility>
#include <vector>

#include "datamodel/tables/valueenums.h"
#include "filterpipeline/filterutilities/filterfeatureids.h"
#include "filterpipeline/filterutilities/printschemastrings.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/clientjobdatareaderwriter.h"
#include "toolbelt/crc32.h"
#include "toolbelt/dimension.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/number.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/setthreadtokenwrapper.h"
#include "toolbelt/tavikcomexception.h"
#include "toolbelt/tavikexception.h"
#include "toolbelt/user.h"
#include "toolbelt/utf8ini.h"
#include "win/lasterror.h"
#include "win/muldiv.h"
#include "win/timeformat.h"
#include "win/widetoint.h"

namespace {

const char* const kWatermarkImplSource = "xpsfilterprintticketwatermarkimpl";
constexpr double kWatermarkRounding = 0.499999;
// The characters a watermark-file lookup reads at most.
constexpr DWORD kWmIniBufferCharacters = 512;

// The UTF-16 text at offset in the record, up to its NUL or the end of its field.
std::u16string LanfaxRecordText(const std::vector<std::uint8_t>& record, std::uint32_t offset, std::uint32_t fieldBytes)
{
    std::u16string text;
    for (std::uint32_t at = offset; at + 1 < offset + fieldBytes && at + 1 < record.size(); at += 2) {
        const char16_t unit = static_cast<char16_t>(record[at] | (record[at + 1] << 8));
        if (unit == 0) {
            break;
        }
        text.push_back(unit);
    }
    return text;
}

CXString WatermarkTagText(const CXString& source, const CXString& openingTag, const CXString& closingTag)
{
    const int opening = source.Find(openingTag);
    const int closing = source.Find(closingTag);
    if (opening < 0 || closing < 0) {
        return CXString();
    }
    const int start = opening + openingTag.GetLength();
    return closing - start > 0 ? source.Mid(start, closing - start) : CXString();
}

// The tagged values of a watermark descriptor; a tag without a value is missing.
class WatermarkDescriptor {
public:
    explicit WatermarkDescriptor(const CXString& text) : m_text(text) {}

    CXString Text(const char* tag) const
    {
        const CXString name(tag);
        return WatermarkTagText(m_text, CXString("<") + name + ">", CXString("</") + name + ">");
    }
    bool Has(const char* tag) const { return !Text(tag).IsEmpty(); }
    // The value as a whole number (0 for text that is no number), or missing.
    std::int32_t Integer(const char* tag, std::int32_t missing) const
    {
        const CXString text = Text(tag);
        return text.IsEmpty() ? missing : Number(text, false).GetIntValue(kWatermarkRounding);
    }

private:
    const CXString& m_text;
};

AttributeBytesFeatureId WatermarkFeature(std::int32_t feature)
{
    return AttributeBytesFeatureId(feature);
}

// Hundredths of an inch as 1/96-inch units, as the length class converts them.
double WatermarkPixelsOfHundredths(std::int32_t hundredths)
{
    return hundredths / 100.0 * 96.0;
}

double WatermarkPixelsOf(const Dimension& length)
{
    return length.GetValue(DU_INCHES).GetDoubleValue() * 96.0;
}

// Micrometres as inches to two decimals, then as 1/96-inch units.
double WatermarkPixelsOfMicrometres(std::int32_t micrometres)
{
    return Number::Round(micrometres / 25400.0, 2, kWatermarkRounding) * 96.0;
}

// Why a thread acts for nobody after the user's token was applied: its last
// error, or no token at all when it left none.
HRESULT WatermarkNotActingStatus()
{
    const DWORD error = GetLastError();
    return HRESULT_FROM_WIN32(error != ERROR_SUCCESS ? error : ERROR_NO_TOKEN);
}

// The text's extent and the font's metrics with the font selected into the
// context; everything made is released before the answer.
bool WatermarkMeasureText(HDC context, const LOGFONTW& font, const CXString& text, SIZE& extent,
                          TEXTMETRICW& metrics)
{
    HFONT made = CreateFontIndirectW(&font);
    if (made == nullptr) {
        return false;
    }
    HGDIOBJ previous = SelectObject(context, made);
    const bool measured = GetTextExtentPoint32W(context, text.c_str(), text.GetLength(), &extent) &&
                          GetTextMetricsW(context, &metrics);
    if (previous != nullptr) {
        SelectObject(context, previous);
    }
    DeleteObject(made);
    return measured;
}

// Deletes the information context when the call ends.
class WatermarkInformationContext {
public:
    explicit WatermarkInformationContext(HDC context) : m_context(context) {}
    ~WatermarkInformationContext()
    {
        if (m_context != nullptr) {
            DeleteDC(m_context);
        }
    }
    WatermarkInformationContext(const WatermarkInformationContext&) = delete;
    WatermarkInformationContext& operator=(const WatermarkInformationContext&) = delete;

    HDC Get() const { return m_context; }

private:
    HDC m_context;
};

void WatermarkSetFace(LOGFONTW& font, const std::u16string& face)
{
    std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), u'\0');
    face.copy(font.lfFaceName, std::min<std::size_t>(face.size(), LF_FACESIZE - 1));
}

// The time-stamp formats' parts in order: day, date, time, zone.
constexpr const char* kWatermarkTimeStampParts[] = {"DT", "D", "T", "dDT", "dD", "DTZ", "TZ", "dDTZ"};

CXString WatermarkLocaleText(bool date, const SYSTEMTIME& time, LPCWSTR picture)
{
    WCHAR buffer[260] = {};
    const int written = date ? GetDateFormatW(0, 0, &time, picture, buffer, 260)
                             : GetTimeFormatW(0, 0, &time, picture, buffer, 260);
    return written > 0 ? CXString(buffer) : CXString();
}

}  // namespace

XpsFilterPrintTicketWatermarkImpl::XpsFilterPrintTicketWatermarkImpl() = default;

XpsFilterPrintTicketWatermarkImpl::~XpsFilterPrintTicketWatermarkImpl() = default;

CXString XpsFilterPrintTicketWatermarkImpl::GetLanfaxDataINIPath()
{
    const User user(CXString("PrinterDriver"));
    CXString folder = user.GetUserApplicationDirectory();
    if (folder.IsEmpty()) {
        // Without the user's own folder there is no file of the user's to
        // read: never a name below the root of the file system.
        m_strLanfaxDataIniPath.Empty();
        return m_strLanfaxDataIniPath;
    }
    folder = folder + CXString("/Tavik");
    OperatingSystem::CreateDirectoryW(folder);
    m_strLanfaxDataIniPath = TavikUtilities::formatString("%s/%s", folder, LanFaxDataFile::GetFileName(GetPrinterName()));
    return m_strLanfaxDataIniPath;
}

bool XpsFilterPrintTicketWatermarkImpl::ImportDataFile(CXString* recipients, CXString* coverNote)
{
    if (m_strLanfaxDataIniPath.IsEmpty()) {
        GetLanfaxDataINIPath();
    }
    if (m_strLanfaxDataIniPath.IsEmpty() || !OperatingSystem::FileExists(m_strLanfaxDataIniPath)) {
        return false;
    }
    const UTF8Ini ini(m_strLanfaxDataIniPath);
    const UINT version = ini.CustomGetPrivateProfileInt(u"General", u"Version", -1);
    if (version < 5) {
        return false;
    }
    // Sizes and counts come from the file: beyond the caps it is not imported.
    const UINT noteBytes = ini.CustomGetPrivateProfileInt(u"Cover Sheet Note", u"Size", 0);
    const UINT count = ini.CustomGetPrivateProfileInt(u"General", u"Recipients", 0);
    if (noteBytes > kMaxCoverNoteBytes || count > kMaxRecipients) {
        return false;
    }
    try {
        if (noteBytes != 0 && coverNote != nullptr) {
            std::vector<std::uint8_t> note(noteBytes);
            if (ini.GetPrivateProfileStructW(u"Cover Sheet Note", u"Text", note.data(), noteBytes)) {
                *coverNote = CXString(LanfaxRecordText(note, 0, noteBytes & ~1u));
            }
        }
        std::u16string list;
        std::vector<std::uint8_t> record(kRecipientRecordBytes);
        for (UINT i = 1; i <= count; ++i) {
            const CXString key = TavikUtilities::formatString("Recipient_%d", static_cast<int>(i));
            if (!ini.GetPrivateProfileStructW(u"Recipients", key.Str().c_str(), record.data(), kRecipientRecordBytes)) {
                continue;
            }
            const std::u16string name = LanfaxRecordText(record, kRecipientNameOffset, kRecipientNameBytes);
            const std::u16string number = LanfaxRecordText(record, kRecipientFaxNumberOffset, kRecipientFaxNumberBytes);
            if (name.empty() || number.empty()) {
                continue;
            }
            list += name + u"; ";
        }
        if (recipients != nullptr) {
            *recipients = CXString(list);
            recipients->TrimRight();
        }
    } catch (const TavikException& e) {
        TavikException::DisplayExceptionMessage(false, true, &e, kWatermarkImplSource, __LINE__,
                                                CXString("XpsFilterPrintTicketWatermarkImpl::ImportDataFile"));
    } catch (const std::exception& e) {
        TavikException::DisplayExceptionMessage(false, true, &e, kWatermarkImplSource, __LINE__,
                                                CXString("XpsFilterPrintTicketWatermarkImpl::ImportDataFile"));
    } catch (...) {
        TavikException::DisplayExceptionMessage(false, true, nullptr, kWatermarkImplSource, __LINE__,
                                                CXString("XpsFilterPrintTicketWatermarkImpl::ImportDataFile"));
    }
    return true;
}

bool XpsFilterPrintTicketWatermarkImpl::GetClientJobDataAsString(DWORD jobId, std::uint32_t parameter,
                                                                 CXString* value)
{
    if (value == nullptr) {
        return false;
    }
    const SetThreadTokenWrapper actingForUser(GetUserToken());
    const Printer printer(GetPrinterName());
    if (!printer.IsValidHandle()) {
        return false;
    }
    return ClientJobDataReaderWriter(printer.GetPrinterHandle(false), jobId).GetStringFromParameterList(parameter,
                                                                                                         *value);
}

bool XpsFilterPrintTicketWatermarkImpl::GetClientJobDataAsByteBuffer(DWORD jobId, std::uint32_t parameter,
                                                                     ByteBuffer* value)
{
    if (value == nullptr) {
        return false;
    }
    const SetThreadTokenWrapper actingForUser(GetUserToken());
    if (!SetThreadTokenWrapper::IsThisThreadImpersonating()) {
        return false;
    }
    const Printer printer(GetPrinterName());
    if (!printer.IsValidHandle()) {
        return false;
    }
    return ClientJobDataReaderWriter(printer.GetPrinterHandle(false), jobId)
        .GetByteBufferFromParameterList(parameter, *value);
}

void XpsFilterPrintTicketWatermarkImpl::SetPageSize(double width, double height,
                                                    PrintSchema::PageImageableSize::PageImageableData imageable)
{
    for (PrintSchema::Watermark::WatermarkData* record : {&m_watermark, &m_annotation}) {
        record->pageWidth = width;
        record->pageHeight = height;
        record->imageable = imageable;
    }
}

HDC XpsFilterPrintTicketWatermarkImpl::CreatePrinterInformationContext(HANDLE printer, const CXString& printerName)
{
    HDC context = nullptr;
    const CXString driver = PrintDriver::GetDriverName(printer);
    if (!driver.IsEmpty()) {
        context = CreateICW(driver.c_str(), printerName.c_str(), nullptr, nullptr);
    }
    if (context == nullptr) {
        context = CreateICW(nullptr, printerName.c_str(), nullptr, nullptr);
    }
    return context;
}

const PrintSchema::Watermark::WatermarkData& XpsFilterPrintTicketWatermarkImpl::ParseWatermarkData(
    const CXString* descriptor, PrintSchema::PageOrientation::EOrientationOption orientation, bool* found,
    HRESULT* hr)
{
    HRESULT status = S_OK;
    if (!GetChangeCounter().IsInitialized() || GetChangeCounter().Get() != m_iWatermarkMarker) {
        status = ReadWatermark(descriptor, orientation);
    }
    ReportStandardStatus(status, found, hr, kWatermarkImplSource, __LINE__,
                         "XpsFilterPrintTicketWatermarkImpl::ParseWatermarkData");
    return m_watermark;
}

HRESULT XpsFilterPrintTicketWatermarkImpl::ReadWatermark(const CXString* descriptor,
                                                         PrintSchema::PageOrientation::EOrientationOption orientation)
{
    if (descriptor == nullptr) {
        return E_POINTER;
    }
    const SetThreadTokenWrapper actingForUser(GetUserToken());
    if (!SetThreadTokenWrapper::IsThisThreadImpersonating()) {
        return WatermarkNotActingStatus();
    }
    m_watermark.userToken = GetUserToken();
    m_watermark.type = 4;
    const Printer printer(GetPrinterName());
    if (!printer.IsValidHandle()) {
        return S_OK;
    }
    // The settings of the tickets as they stand now.
    GetAttributeBytesIndexedListRef();
    const WatermarkDescriptor tags(*descriptor);
    const std::int32_t dataType = tags.Integer("IniDataType", -1);
    const std::int32_t drawMode =
        dataType == 38 ? tags.Integer("DrawMode", DataModelValues::VAL_UNSPECIFIED)
                       : GetOptionValueFromAttributeBytes(WatermarkFeature(FilterFeatureIds::kWatermarkDrawMode));
    switch (drawMode) {
        case DataModelValues::VAL_BACKGROUND:
            m_watermark.drawMode = 0;
            break;
        case DataModelValues::VAL_BLENDED:
            m_watermark.drawMode = 1;
            break;
        case DataModelValues::VAL_FOREGROUND:
            m_watermark.drawMode = 2;
            break;
        default:
            break;
    }
    if (GetOptionValueFromAttributeBytes(WatermarkFeature(FilterFeatureIds::kWatermarkFirstPage)) ==
        DataModelValues::VAL_WM_FIRST_PAGE_ONLY_ON) {
        m_watermark.firstPageOnly = true;
    }
    const std::int32_t type = tags.Integer("Type", 4);
    m_watermark.type = type == -1 ? 0 : type;
    if (m_watermark.type == 0 || m_watermark.type == 1) {
        const WatermarkInformationContext context(
            CreatePrinterInformationContext(printer.GetPrinterHandle(false), GetPrinterName()));
        if (context.Get() == nullptr) {
            return S_OK;
        }
        ParseTextDescriptor(*descriptor, orientation, context.Get());
    } else if (m_watermark.type == 2) {
        ParseImageDescriptor(*descriptor);
    }
    if (dataType == 37) {
        m_iWatermarkMarker = GetChangeCounter().Get();
    }
    return S_OK;
}

void XpsFilterPrintTicketWatermarkImpl::ParseTextDescriptor(
    const CXString& descriptor, PrintSchema::PageOrientation::EOrientationOption orientation, HDC context)
{
    using namespace PrintSchema::PageOrientation;
    const WatermarkDescriptor tags(descriptor);
    PrintSchema::Watermark::WatermarkData& record = m_watermark;

    // The size of the page the watermark was designed on.
    double designedWidth = 0.0;
    double designedHeight = 0.0;
    const std::unique_ptr<AttributeBytesIndexedList> effective =
        GetAttributeBytesIndexedListRef().GetCollection(WatermarkFeature(FilterFeatureIds::kEffectiveCol));
    const std::unique_ptr<AttributeBytesIndexedList> mediaCol =
        effective != nullptr ? effective->GetCollection(WatermarkFeature(FilterFeatureIds::kMediaCol)) : nullptr;
    if (mediaCol != nullptr) {
        Dimension width;
        Dimension height;
        mediaCol->GetPaperSizeValues(WatermarkFeature(FilterFeatureIds::kMediaSize), width, height);
        designedWidth = WatermarkPixelsOf(width);
        designedHeight = WatermarkPixelsOf(height);
    }
    m_iOrientation = tags.Integer("Portrait", 0) == 1 ? Portrait : Landscape;

    // Offsets: as designed on a page of the design's size and orientation,
    // else scaled by how the page's shape differs from the design's.
    const bool hasX = tags.Has("XOffset");
    const bool hasY = tags.Has("YOffset");
    const double x = WatermarkPixelsOfHundredths(tags.Integer("XOffset", 0));
    const double y = -WatermarkPixelsOfHundredths(tags.Integer("YOffset", 0));
    double scale = 0.0;
    if (orientation == m_iOrientation && designedWidth == record.pageWidth && designedHeight == record.pageHeight) {
        scale = 1.0;
    } else if (orientation == Portrait || orientation == Landscape) {
        const double page = record.pageWidth / record.pageHeight;
        const double design = designedWidth / designedHeight;
        scale = orientation == Portrait ? page / design : design / page;
        // Without the design's size (or the page's) there is no shape to
        // compare: the offsets stay as designed.
        if (!std::isfinite(scale) || scale <= 0.0) {
            scale = 1.0;
        }
    }
    if (scale != 0.0) {
        record.offsetX = hasX ? x * scale : record.offsetX;
        record.offsetY = hasY ? y * scale : record.offsetY;
    }

    // The font.
    LOGFONTW& font = record.text.font;
    record.text.pointSize = tags.Integer("FontHeight", record.text.pointSize);
    record.density = tags.Integer("Density", record.density);
    const long long height = MulDiv(record.text.pointSize, 96, 72);
    font.lfHeight = static_cast<LONG>(std::clamp(-height, static_cast<long long>(std::numeric_limits<LONG>::min()),
                                                 static_cast<long long>(std::numeric_limits<LONG>::max())));
    if (tags.Has("FontEsc")) {
        font.lfEscapement = tags.Integer("FontEsc", 0);
        font.lfOrientation = font.lfEscapement;
    }
    font.lfWeight = tags.Integer("FontWeight", font.lfWeight);
    font.lfItalic = static_cast<BYTE>(tags.Integer("FontItalic", font.lfItalic));
    font.lfUnderline = static_cast<BYTE>(tags.Integer("FontUnderline", font.lfUnderline));
    font.lfStrikeOut = static_cast<BYTE>(tags.Integer("FontStrikeOut", font.lfStrikeOut));
    font.lfCharSet = static_cast<BYTE>(tags.Integer("FontCharSet", font.lfCharSet));
    CXString face = tags.Text("FontFace");
    if (!CXString(face).Trim().IsEmpty()) {
        WatermarkSetFace(font, face.Str());
    }

    // Each component is one byte of the colour value, whatever the descriptor holds.
    const auto component = [&tags](const char* tag) {
        return static_cast<std::uint32_t>(tags.Integer(tag, 0)) & 0xFFu;
    };
    record.text.color =
        Number::ConvertColorRefToHexString(component("Red") | (component("Green") << 8) | (component("Blue") << 16));
    record.angle = font.lfEscapement / -10;

    CXString text;
    if (record.type == 0) {
        text = tags.Text("TvkWmText");
    } else {
        const std::int32_t format = tags.Integer("TvkWmText", 0);
        text = GetDateTime(
            static_cast<ETimeStampFormat>(format >= TimeStampDate && format <= TimeStampDayDateTimeZone ? format : 0),
            nullptr);
    }
    record.text.text = PrintSchemaStrings::Bstr(text);

    SIZE extent{};
    TEXTMETRICW metrics{};
    if (WatermarkMeasureText(context, font, text, extent, metrics)) {
        record.textX = static_cast<float>((record.pageWidth - extent.cx) / 2.0);
        record.textY = static_cast<float>((extent.cy + record.pageHeight) / 2.0 - metrics.tmDescent);
        record.textWidth = static_cast<float>(extent.cx);
        record.textHeight = static_cast<float>(extent.cy);
    }
}

void XpsFilterPrintTicketWatermarkImpl::ParseImageDescriptor(const CXString& descriptor)
{
    const WatermarkDescriptor tags(descriptor);
    PrintSchema::Watermark::WatermarkData& record = m_watermark;
    const CXString file = tags.Text("ImageFile");
    if (!CXString(file).Trim().IsEmpty()) {
        record.image.imageFile = PrintSchemaStrings::Bstr(file);
    }
    record.density = tags.Integer("Density", record.density);
    // The scale is tenths of a millimetre taken as inches; 0 is the image's own size. Only a
    // scale read now is converted, so that a record read again keeps its scale.
    if (tags.Has("Scale")) {
        const std::int32_t scale = tags.Integer("Scale", 0);
        record.imageScale = scale == 0 ? 1.0f : static_cast<float>(scale / 254.0);
    } else if (record.imageScale == 0.0f) {
        record.imageScale = 1.0f;
    }
    if (tags.Has("XOffset")) {
        record.offsetX = WatermarkPixelsOfHundredths(tags.Integer("XOffset", 0));
    }
    if (tags.Has("YOffset")) {
        record.offsetY = -WatermarkPixelsOfHundredths(tags.Integer("YOffset", 0));
    }
}

const PrintSchema::Watermark::WatermarkData& XpsFilterPrintTicketWatermarkImpl::ParseAnnotationWatermarkData(
    const CXString* text, const ByteBuffer* buffer, bool* found, HRESULT* hr,
    PrintSchema::PageOrientation::EOrientationOption orientation, const bool* upsideDown, bool turn)
{
    const HRESULT status = text == nullptr || buffer == nullptr ? E_POINTER
                                                                : ReadAnnotation(*text, orientation, upsideDown, turn);
    ReportStandardStatus(status, found, hr, kWatermarkImplSource, __LINE__,
                         "XpsFilterPrintTicketWatermarkImpl::ParseAnnotationWatermarkData");
    return m_annotation;
}

HRESULT XpsFilterPrintTicketWatermarkImpl::ReadAnnotation(const CXString& text,
                                                          PrintSchema::PageOrientation::EOrientationOption orientation,
                                                          const bool* upsideDown, bool turn)
{
    const SetThreadTokenWrapper actingForUser(GetUserToken());
    if (!SetThreadTokenWrapper::IsThisThreadImpersonating()) {
        return S_OK;
    }
    PrintSchema::Watermark::WatermarkData& record = m_annotation;
    m_iOrientation = orientation;
    record.userToken = GetUserToken();
    record.type = 0;
    const Printer printer(GetPrinterName());
    if (!printer.IsValidHandle()) {
        return S_OK;
    }
    const WatermarkInformationContext context(
        CreatePrinterInformationContext(printer.GetPrinterHandle(false), GetPrinterName()));
    if (context.Get() == nullptr) {
        return S_OK;
    }
    GetAttributeBytesIndexedListRef();
    record.firstPageOnly = GetOptionValueFromAttributeBytes(WatermarkFeature(FilterFeatureIds::kJobIdentification)) ==
                           DataModelValues::VAL_PRINT_ID_FIRST_PAGE;
    record.text.text = PrintSchemaStrings::Bstr(text);
    record.density = 100;
    record.text.pointSize = 9;
    LOGFONTW& font = record.text.font;
    font.lfHeight = -MulDiv(9, 96, 72);

    if (turn) {
        m_iOrientation = m_iOrientation == PrintSchema::PageOrientation::Landscape
                             ? PrintSchema::PageOrientation::Portrait
                             : PrintSchema::PageOrientation::Landscape;
    }
    const bool along = m_iOrientation != PrintSchema::PageOrientation::Landscape;
    font.lfEscapement = along ? 0 : 900;
    if (upsideDown != nullptr && *upsideDown) {
        font.lfEscapement = 1800;
    }
    font.lfOrientation = font.lfEscapement;
    WatermarkSetFace(font, u"Helvetica");
    record.angle = font.lfEscapement / -10;

    SIZE extent{};
    TEXTMETRICW metrics{};
    WatermarkMeasureText(context.Get(), font, text, extent, metrics);
    if (turn && !along) {
        std::swap(record.pageWidth, record.pageHeight);
    }

    // The page in inches, its height short of the margin the device keeps.
    const bool noMargins = GetOptionValueFromAttributeBytes(WatermarkFeature(FilterFeatureIds::kMargins)) ==
                           DataModelValues::VAL_TKDV_MARGINS_NONE;
    const double w = record.pageWidth / 96.0;
    const double h = record.pageHeight / 96.0 - (noMargins ? 2.0 : 1.0) / 25.4;
    const bool outlines = GetOptionValueFromAttributeBytes(WatermarkFeature(FilterFeatureIds::kPageLayoutOutlines)) ==
                          DataModelValues::VAL_TKDV_PAGE_LAYOUT_OUTLINES_ON;
    const double originX = WatermarkPixelsOfMicrometres(record.imageable.originWidth);
    const double originY = WatermarkPixelsOfMicrometres(record.imageable.originHeight);
    const LONG textHeight = extent.cy;
    const LONG evenHeight = textHeight - textHeight % 2;
    if (along) {
        record.textX = static_cast<float>(originX);
        record.textY = static_cast<float>(outlines ? originY + evenHeight : originY + (textHeight / 2) * 1.5);
        record.offsetX = 0.0;
    } else {
        record.textX = static_cast<float>(originX + (std::max(w, h) - std::min(w, h)) / 2.0 * 96.0);
        record.textY = static_cast<float>(originY + evenHeight);
        record.offsetX = (Number::Round(h, 2, kWatermarkRounding) - Number::Round(w, 2, kWatermarkRounding)) /
                         2.0 * 96.0;
    }
    record.textWidth = static_cast<float>(extent.cx);
    record.textHeight = static_cast<float>(extent.cy);
    return S_OK;
}

CXString XpsFilterPrintTicketWatermarkImpl::GetDateTime(ETimeStampFormat format, const FILETIME*)
{
    SYSTEMTIME universal{};
    GetSystemTime(&universal);
    SYSTEMTIME local = universal;
    SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local);
    TIME_ZONE_INFORMATION zoneInformation{};
    CXString zone;
    switch (GetTimeZoneInformation(&zoneInformation)) {
        case TIME_ZONE_ID_DAYLIGHT:
            zone = CXString(zoneInformation.DaylightName);
            break;
        case TIME_ZONE_ID_STANDARD:
        case TIME_ZONE_ID_UNKNOWN:
            zone = CXString(zoneInformation.StandardName);
            break;
        default:
            break;
    }
    const std::string parts =
        kWatermarkTimeStampParts[format >= TimeStampDate && format <= TimeStampDayDateTimeZone ? format : 0];
    CXString stamp;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        CXString part;
        switch (parts[i]) {
            case 'd':
                part = WatermarkLocaleText(true, local, u"ddd");
                break;
            case 'D':
                part = WatermarkLocaleText(true, local, nullptr);
                break;
            case 'T':
                part = WatermarkLocaleText(false, local, nullptr);
                break;
            default:
                part = zone;
                break;
        }
        if (!part.IsEmpty()) {
            stamp += part;
            if (i + 1 < parts.size()) {
                stamp += u' ';
            }
        }
    }
    return stamp;
}

CXString XpsFilterPrintTicketWatermarkImpl::WmIniSectionName(int number)
{
    return TavikUtilities::formatString("%d", number);
}

CXString XpsFilterPrintTicketWatermarkImpl::GetWatermarkINIPath()
{
    if (m_strWatermarkIniPath.IsEmpty()) {
        const CXString folder = User(CXString("PrinterDriver")).GetUserApplicationDirectory();
        if (!folder.IsEmpty()) {
            m_strWatermarkIniPath = folder + CXString("/Tavik/TvkWmV5.ini");
        }
    }
    return !m_strWatermarkIniPath.IsEmpty() && OperatingSystem::FileExists(m_strWatermarkIniPath)
               ? m_strWatermarkIniPath
               : CXString();
}

CXString XpsFilterPrintTicketWatermarkImpl::ReadWmIni(int number, const CXString& key)
{
    const CXString path = GetWatermarkINIPath();
    if (path.IsEmpty()) {
        return m_strMissingKey;
    }
    std::u16string buffer(kWmIniBufferCharacters, u'\0');
    const DWORD copied = UTF8Ini(path).CustomGetPrivateProfileString(
        WmIniSectionName(number).c_str(), key.c_str(), m_strMissingKey.c_str(), buffer.data(), kWmIniBufferCharacters);
    buffer.resize(std::min<DWORD>(copied, kWmIniBufferCharacters));
    return CXString(std::move(buffer));
}

CXString XpsFilterPrintTicketWatermarkImpl::GetWmIniString(int number, const CXString& key, bool)
{
    const CXString value = ReadWmIni(number, key);
    return value == m_strMissingKey ? CXString() : value;
}

int XpsFilterPrintTicketWatermarkImpl::GetWmIniInt(int number, const CXString& key, bool)
{
    const CXString value = ReadWmIni(number, key);
    return value == m_strMissingKey ? -1 : WideToInt(value.c_str());
}

CXString XpsFilterPrintTicketWatermarkImpl::ParseStringValue(const CXString* source, const CXString* openingTag,
                                                             const CXString* closingTag)
{
    if (source == nullptr || openingTag == nullptr || closingTag == nullptr) {
        return CXString();
    }
    return WatermarkTagText(*source, *openingTag, *closingTag);
}
