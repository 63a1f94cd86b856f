// The job data gathered at the start of a document, for the device and the
// rendering plug-in: what only the application's process can learn. This
// file: the job identification stamp's text and metrics, measured on a
// device context of the printer.
#include "complugins/tavikui/documentevents/documenteventjobdata.h"

#include <memory>
#include <vector>

#include "complugins/devmode/virtualizedpdevjobdatamgr.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/features/clientjobdataverticalfeature.h"
#include "complugins/tavikui/documentevents/documentevent.h"
#include "complugins/tavikui/tavikui.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "gdi/wingdi.h"
#include "spooler/printjobs.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "win/muldiv.h"
#include "win/timeformat.h"

namespace jobdata {

std::int32_t ValueNumber(const char* feature, const char* value)
{
    const FeatureId id{CXString(feature)};
    if (!ValueId::DoesValueIdExist(id, CXString(value))) {
        return -1;
    }
    return static_cast<std::int32_t>(ValueId(id, CXString(value)).GetValueEnum());
}

std::int32_t ReadNumberSetting(const AttributeBytesIndexedList& list, const char* feature, bool& found)
{
    const AttributeBytesFeatureId id(static_cast<std::int32_t>(FeatureId(CXString(feature)).GetFeatureEnum()));
    found = false;
    const std::int32_t number = list.GetIntegerValue(id, &found);
    if (found) {
        return number;
    }
    // A value named by its decimal number.
    CXString name;
    bool option = false;
    list.GetOptionValueOrNewId(id, name, &option);
    const std::u16string& digits = name.Str();
    if (!option || digits.empty() || digits.size() > 9) {
        return 0;
    }
    std::int32_t value = 0;
    for (const char16_t digit : digits) {
        if (digit < u'0' || digit > u'9') {
            return 0;
        }
        value = value * 10 + (digit - u'0');
    }
    found = true;
    return value;
}

Resolution IdentificationResolution(const CXString& valueName)
{
    struct Row {
        const char16_t* name;
        Resolution resolution;
    };
    static constexpr Row kRows[] = {
        {u"200 x 200 x 3", {200, 200}},     {u"300 x 300 x 3", {300, 300}},
        {u"400 x 400 x 3", {400, 400}},     {u"1200 x 600 x 3", {1200, 600}},
        {u"1200 x 1200 x 3", {1200, 1200}}, {u"1800 x 1800 x 3", {1800, 1800}},
        {u"2400 x 2400 x 3", {2400, 2400}}, {u"400 x 200 x 3", {400, 200}},
    };
    for (const Row& row : kRows) {
        if (valueName.Str() == row.name) {
            return row.resolution;
        }
    }
    return {600, 600};
}

ByteBuffer MakeIdentificationMetrics(const std::vector<std::int32_t>& values)
{
    ByteBuffer block(values.size() * 8);
    std::uint8_t* out = block.GetData();
    for (const std::int32_t value : values) {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) {
            *out++ = static_cast<std::uint8_t>(bits >> shift);
        }
    }
    return block;
}

}  // namespace jobdata

namespace {

constexpr std::uint64_t kIdentificationWidthsBit = 0x40;
constexpr std::uint64_t kIdentificationHelveticaBit = 0x200;
constexpr std::uint16_t kIdentificationMissingGlyph = 0xFFFF;

// The job's settings: its DEVMODE as the start of the document keeps it for
// this device context, else the one the provider holds.
DEVMODEW* IdentificationDevmode(WorkflowObjectWithReusableDataModel& holder, HANDLE printer, HDC dc,
                                ByteBuffer& jobBytes)
{
    VirtualizedPDevJobDataMgr(dc, printer).GetBytesValue(VirtualizedPDevJobDataMgr::kItemJobDevmode, jobBytes);
    if (jobBytes.GetSize() >= sizeof(DEVMODEW)) {
        auto* devmode = reinterpret_cast<DEVMODEW*>(jobBytes.GetData());
        if (static_cast<std::size_t>(devmode->dmSize) + devmode->dmDriverExtra <= jobBytes.GetSize()) {
            return devmode;
        }
    }
    return holder.GetPublicDevmode();
}

// The spooler's record of the job: user, submission time and document.
bool IdentificationJob(HANDLE printer, DWORD jobId, CXString& user, SYSTEMTIME& submitted, CXString& document)
{
    DWORD needed = 0;
    GetJobW(printer, jobId, 2, nullptr, 0, &needed);
    if (jobId == 0 || needed < sizeof(JOB_INFO_2W)) {
        return false;
    }
    std::vector<BYTE> record(needed);
    if (!GetJobW(printer, jobId, 2, record.data(), needed, &needed)) {
        return false;
    }
    const auto* job = reinterpret_cast<const JOB_INFO_2W*>(record.data());
    if (job->pUserName != nullptr && job->pDocument != nullptr) {
        user = CXString(job->pUserName);
        document = CXString(job->pDocument);
    }
    submitted = job->Submitted;
    return true;
}

// The date, two blanks and the time (without seconds) of the local time.
bool IdentificationTime(const SYSTEMTIME& universal, CXString& text)
{
    SYSTEMTIME local{};
    if (!SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local)) {
        return false;
    }
    WCHAR date[80] = {};
    WCHAR time[80] = {};
    if (GetDateFormatW(0, 0, &local, nullptr, date, 80) == 0 ||
        GetTimeFormatW(0, TIME_NOSECONDS, &local, nullptr, time, 80) == 0) {
        return false;
    }
    text = CXString(date) + CXString("  ") + CXString(time);
    return true;
}

// The font and the device context, released in reverse order.
class IdentificationDc {
public:
    explicit IdentificationDc(HDC dc) : m_dc(dc) {}
    ~IdentificationDc()
    {
        if (m_font != nullptr) {
            SelectObject(m_dc, m_previous);
            DeleteObject(m_font);
        }
        if (m_dc != nullptr) {
            DeleteDC(m_dc);
        }
    }
    IdentificationDc(const IdentificationDc&) = delete;
    IdentificationDc& operator=(const IdentificationDc&) = delete;

    HDC Get() const { return m_dc; }
    bool SelectFont(const LOGFONTW& font)
    {
        m_font = CreateFontIndirectW(&font);
        if (m_font == nullptr) {
            return false;
        }
        m_previous = SelectObject(m_dc, m_font);
        return m_previous != nullptr;
    }

private:
    HDC m_dc;
    HFONT m_font = nullptr;
    HGDIOBJ m_previous = nullptr;
};

// The advance (A + B + C) of each character of the text; false when the
// glyphs cannot be had. A character the face lacks is drawn as the face's
// missing-glyph shape, glyph 0, and measured as that.
bool IdentificationWidths(HDC dc, const CXString& text, std::vector<std::int32_t>& values)
{
    const std::u16string& units = text.Str();
    if (units.empty()) {
        return true;
    }
    std::vector<WORD> glyphs(units.size());
    if (GetGlyphIndicesW(dc, units.c_str(), static_cast<int>(units.size()), glyphs.data(),
                         GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR) {
        return false;
    }
    for (WORD& glyph : glyphs) {
        if (glyph == kIdentificationMissingGlyph) {
            glyph = 0;
        }
    }
    std::vector<ABC> widths(glyphs.size());
    if (!GetCharABCWidthsI(dc, 0, static_cast<UINT>(glyphs.size()), glyphs.data(), widths.data())) {
        return false;
    }
    for (const ABC& abc : widths) {
        values.push_back(abc.abcA + static_cast<std::int32_t>(abc.abcB) + abc.abcC);
    }
    return true;
}

}  // namespace

void TavikUI::AddJobIdentificationData(HANDLE printer, HDC dc, WorkflowObjectWithReusableDataModel& holder,
                                       DWORD jobId)
{
    ByteBuffer jobBytes;
    DEVMODEW* devmode = IdentificationDevmode(holder, printer, dc, jobBytes);
    XDevmode settings;
    if (devmode == nullptr || !settings.AttachDevmode(devmode)) {
        return;
    }
    const auto feature = [](const char* keyword) {
        return AttributeBytesFeatureId(static_cast<std::int32_t>(FeatureId(CXString(keyword)).GetFeatureEnum()));
    };
    const std::int32_t mode = settings.GetOptionValueFromAttributeBytes(feature("tkdv-job-identification"));
    if (mode != jobdata::ValueNumber("tkdv-job-identification", "print-id-first-page") &&
        mode != jobdata::ValueNumber("tkdv-job-identification", "print-id-all-pages")) {
        return;
    }

    CXString user;
    CXString document;
    SYSTEMTIME submitted{};
    CXString when;
    if (!IdentificationJob(printer, jobId, user, submitted, document) || !IdentificationTime(submitted, when)) {
        return;
    }
    const CXString text = TavikUtilities::formatString("%s, %s, %s", user, when, document);

    jobdata::Resolution resolution{600, 600};
    const std::int32_t resolutionValue = settings.GetOptionValueFromAttributeBytes(feature("tkdv-ms-resolution"));
    for (const char* name : {"200 x 200 x 3", "300 x 300 x 3", "400 x 400 x 3", "1200 x 600 x 3", "1200 x 1200 x 3",
                             "1800 x 1800 x 3", "2400 x 2400 x 3", "400 x 200 x 3"}) {
        if (resolutionValue == jobdata::ValueNumber("tkdv-ms-resolution", name)) {
            resolution = jobdata::IdentificationResolution(CXString(name));
        }
    }

    const CXString printerName = Printer(printer).GetPrinterName();
    IdentificationDc context(
        CreateDCW(PrintDriver::GetDriverName(printer).c_str(), printerName.c_str(), nullptr, devmode));
    if (context.Get() == nullptr) {
        return;
    }
    const std::uint64_t capability = PrintDriver::GetDriverCapability(printer, kJobDataCapabilityMask);
    LOGFONTW font{};
    font.lfHeight = -MulDiv(9, GetDeviceCaps(context.Get(), LOGPIXELSY), 72);
    font.lfWeight = FW_NORMAL;
    const std::u16string face = (capability & kIdentificationHelveticaBit) != 0 ? u"Helvetica" : u"Arial";
    face.copy(font.lfFaceName, face.size());
    if (!context.SelectFont(font)) {
        return;
    }
    TEXTMETRICW metrics{};
    SIZE extent{};
    const std::u16string& units = text.Str();
    if (!GetTextMetricsW(context.Get(), &metrics) ||
        !GetTextExtentPoint32W(context.Get(), units.c_str(), static_cast<int>(units.size()), &extent)) {
        return;
    }
    std::vector<std::int32_t> values = {extent.cx, extent.cy, metrics.tmDescent, resolution.horizontal,
                                        resolution.vertical};
    if ((capability & kIdentificationWidthsBit) != 0 && !IdentificationWidths(context.Get(), text, values)) {
        return;
    }
    ByteBuffer block = jobdata::MakeIdentificationMetrics(values);
    ClientJobDataVerticalFeature writer(printer, jobId, dc);
    writer.SetParameter(jobdata::kParameterIdentificationText, text);
    writer.SetBase64Parameter(jobdata::kParameterIdentificationMetrics, block);
    writer.CommitAdditions();
}
