// PclHalftone: the product's halftone settings file. Its sections by PDL
// and halftone mode hold candidate sets; the switches of "HalftoneSettings"
// say which criteria of a set are tested, and the first set whose tested
// criteria all match gives the halftone, its size and the TRC.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "complugins/devmode/xdevmode.h"
#include "complugins/features/pclhalftone.h"
#include "complugins/features/pclhalftonejob.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/simplefile.h"
#include "toolbelt/tavikexception.h"
#include "toolbelt/throwexception.h"
#include "toolbelt/trace.h"
#include "xml/microsoftxmlparser.h"

namespace {

// The separators of an array's tokens: " ,\r\n\t{}".
bool PclHalftoneIsSeparator(char16_t c)
{
    // Braces count too, so "{1, 2, 3}" gives the same tokens as "1 2 3".
    return c == u' ' || c == u',' || c == u'\r' || c == u'\n' || c == u'\t' || c == u'{' || c == u'}';
}

// One token as a whole number (decimal, hexadecimal after 0x, octal after a
// leading 0, a sign in front allowed) reduced to its low 8 bits. Digits are
// taken as far as they go; a token without any is 0. The reduction happens
// digit by digit, so no token overflows.
std::uint8_t PclHalftoneTokenByte(const std::u16string& token)
{
    std::size_t at = 0;
    bool negative = false;
    if (at < token.size() && (token[at] == u'-' || token[at] == u'+')) {
        negative = token[at] == u'-';
        ++at;
    }
    unsigned base = 10;
    // Both characters must be present. A lone "0" falls through to the octal branch and still
    // gives 0, and "0x" without digits gives 0 as well.
    if (at + 1 < token.size() && token[at] == u'0' && (token[at + 1] == u'x' || token[at + 1] == u'X')) {
        base = 16;
        at += 2;
    } else if (at < token.size() && token[at] == u'0') {
        // The leading zero is not skipped but read as a first digit of no weight: "010" gives 8.
        base = 8;
    }
    unsigned value = 0;
    for (; at < token.size(); ++at) {
        const char16_t c = token[at];
        unsigned digit = 0;
        if (c >= u'0' && c <= u'9') {
            digit = static_cast<unsigned>(c - u'0');
        } else if (c >= u'a' && c <= u'f') {
            digit = static_cast<unsigned>(c - u'a') + 10;
        } else if (c >= u'A' && c <= u'F') {
            digit = static_cast<unsigned>(c - u'A') + 10;
        } else {
            break;
        }
        // A digit too large for the base ends the number like any foreign character: "12a" gives
        // 12, and "08" gives 0 because 8 is no octal digit.
        if (digit >= base) {
            break;
        }
        // Keeping the low 8 bits at each step gives the same result as reducing the full number at
        // the end. "300" runs through 3 and 30 to 300, which is kept as 44.
        value = (value * base + digit) & 0xFFu;
    }
    // Two's complement in 8 bits: "-3" becomes 253. The outer mask turns 0x100 back into 0 for
    // "-0".
    return static_cast<std::uint8_t>(negative ? (0x100u - value) & 0xFFu : value);
}

// The text's tokens into cells from the first; cells without a token stay
// as they are, tokens beyond the last cell are not stored.
void PclHalftoneFillCells(const CXString& text, ByteBuffer& cells)
{
    const std::u16string& s = text.Str();
    std::size_t cell = 0;
    std::size_t at = 0;
    // Each pass skips a run of separators and then takes one token, so repeated commas make no
    // empty cells. The loop also ends when the cells are full.
    while (at < s.size() && cell < cells.GetSize()) {
        while (at < s.size() && PclHalftoneIsSeparator(s[at])) {
            ++at;
        }
        std::size_t end = at;
        while (end < s.size() && !PclHalftoneIsSeparator(s[end])) {
            ++end;
        }
        // Separators at the end of the text leave an empty token here, which must not use up a
        // cell.
        if (end > at) {
            cells.GetData()[cell++] = PclHalftoneTokenByte(s.substr(at, end - at));
        }
        at = end;
    }
}

// A switch of "HalftoneSettings": on when its text is "Yes" in any case.
bool PclHalftoneSwitch(const XmlDomNode& settings, const char* name)
{
    const XmlDomNode node = settings.FindNamedChildElementNode(CXString(name));
    // A missing element is off, and so is any other text, such as "1" or "true".
    return node.IsValid() && node.GetTextValue().CompareNoCase(CXString("Yes")) == 0;
}

// A size element: its whole number, or missing (false with missing set).
// A text that is no number, or a side outside 0 to 256, makes the set
// unusable.
bool PclHalftoneSide(const XmlDomNode& set, const char* name, std::int32_t& side, bool& missing)
{
    const XmlDomNode node = set.FindNamedChildElementNode(CXString(name));
    // A missing element succeeds with side 0. The flag lets the caller tell that from a written 0,
    // which matters for the output sizes.
    missing = !node.IsValid();
    side = 0;
    if (missing) {
        return true;
    }
    try {
        side = node.GetLongValue();
    } catch (const TavikException&) {
        TavikTrace::Write(TavikUtilities::formatString("PclHalftone: %s is no whole number; the set is not used",
                                                       CXString(name)));
        return false;
    }
    // With both sides limited to 256, the product of two sides is at most 65536, which bounds the
    // buffers PclHalftoneReadSet allocates.
    if (side < 0 || side > PclHalftone::kLargestSide) {
        TavikTrace::Write(TavikUtilities::formatString("PclHalftone: %s %d is outside 0 to %d; the set is not used",
                                                       CXString(name), side, PclHalftone::kLargestSide));
        return false;
    }
    return true;
}

// Whether the list of decimal numbers separated by commas holds the speed.
bool PclHalftoneListsSpeed(const CXString& list, std::int32_t speed)
{
    // The comparison is by text, not by value: a list entry "035" does not match speed 35.
    const std::u16string wanted = CXString::FromUtf8(std::to_string(speed)).Str();
    const std::u16string& s = list.Str();
    std::size_t start = 0;
    // Equality is allowed so that an empty last piece, as after a closing comma, is still looked
    // at. The step to end + 1 then passes the size and ends the loop.
    while (start <= s.size()) {
        std::size_t end = s.find(u',', start);
        if (end == std::u16string::npos) {
            end = s.size();
        }
        std::size_t first = start;
        std::size_t last = end;
        while (first < last && (s[first] == u' ' || s[first] == u'\t')) {
            ++first;
        }
        while (last > first && (s[last - 1] == u' ' || s[last - 1] == u'\t')) {
            --last;
        }
        // The whole trimmed piece must be equal, so speed 3 is not found in "30, 35". For speed 35
        // the second piece " 35" loses its blank and matches.
        if (s.compare(first, last - first, wanted) == 0) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

CXString PclHalftoneNameWithoutExtension(const CXString& name)
{
    // Cuts at the last full stop only: "tool.v2.exe" becomes "tool.v2". A name without one is
    // returned whole.
    const int dot = name.ReverseFind(u'.');
    return dot < 0 ? name : name.Left(dot);
}

// Every element of the name below the node, in document order.
void PclHalftoneCollect(const XmlDomNode& node, const CXString& name, std::vector<XmlDomNode>& found)
{
    for (XmlDomNode child = node.GetFirstChild(); child.IsValid(); child = child.GetNextSibling()) {
        if (!child.IsElement()) {
            continue;
        }
        if (child.GetNodeName() == name) {
            found.push_back(child);
        }
        // The search goes on below a match too, so an element nested in another of the same name
        // is found, right after its parent.
        PclHalftoneCollect(child, name, found);
    }
}

// Which criteria PclHalftoneSetMatches tests. All start off, so without a "HalftoneSettings"
// element no set is ruled out by its criteria.
struct PclHalftoneSwitches {
    bool fax = false;
    bool printResolution = false;
    bool ratedSpeed = false;
    bool faxResolution = false;
    bool printQuality = false;
    bool application = false;
};

// A criterion can reject the set only if its switch is on, the set has the element, and the text
// is neither "any" nor the job's value. A set without criteria elements therefore matches every
// job, and since the first match wins, such a set belongs behind the more specific ones.
bool PclHalftoneSetMatches(const XmlDomNode& set, const PclHalftoneSwitches& on, const PclHalftoneJob& job)
{
    const auto text = [&set](const char* name, CXString& value) {
        const XmlDomNode node = set.FindNamedChildElementNode(CXString(name));
        if (!node.IsValid()) {
            return false;
        }
        value = node.GetTextValue();
        return true;
    };
    const CXString any("any");
    CXString value;
    // Any job that is no fax counts as "print".
    if (on.fax && text("tkdv-job-type", value) && value != any &&
        value != CXString(job.IsFax() ? "fax" : "print")) {
        return false;
    }
    // ValueName is empty for a number the vocabulary lacks, so such a job does not match a set
    // that names a quality.
    if (on.printQuality && text("print-quality-level", value) && value != any &&
        value != PclHalftoneJob::ValueName(job.printQuality)) {
        return false;
    }
    if (on.printResolution && text("tkdv-ms-resolution", value) && value != any &&
        value != PclHalftoneJob::ValueName(job.resolution)) {
        return false;
    }
    if (on.faxResolution && text("output-quality", value) && value != any &&
        value != PclHalftoneJob::ValueName(job.faxQuality)) {
        return false;
    }
    if (on.ratedSpeed && text("tkdv-rated-speed", value) && value != any &&
        !PclHalftoneListsSpeed(value, job.ratedSpeed)) {
        return false;
    }
    // The extension is cut from the job's name alone. A set must name the application without it:
    // "editor" matches a job from "editor.exe".
    if (on.application && text("creator-name-pdl", value) && value != any &&
        value != PclHalftoneNameWithoutExtension(job.applicationName)) {
        return false;
    }
    return true;
}

// The matching set's arrays; false (nothing changed) when a size is
// unusable, so that the search goes on.
bool PclHalftoneReadSet(const XmlDomNode& set, ByteBuffer& halftone, SIZE& size, ByteBuffer& trc)
{
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t outWidth = 0;
    std::int32_t outHeight = 0;
    bool noWidth = false;
    bool noHeight = false;
    bool noOutWidth = false;
    bool noOutHeight = false;
    // All four sides are checked before any output is touched, which is what lets the caller go on
    // to the next set after a false.
    if (!PclHalftoneSide(set, "HalftoneSizeX", width, noWidth) ||
        !PclHalftoneSide(set, "HalftoneSizeY", height, noHeight) ||
        !PclHalftoneSide(set, "HalftoneOutputSizeX", outWidth, noOutWidth) ||
        !PclHalftoneSide(set, "HalftoneOutputSizeY", outHeight, noOutHeight)) {
        return false;
    }
    // A missing side counts as 0, so the buffer is empty and the array's tokens are not stored.
    ByteBuffer cells(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    if (const XmlDomNode array = set.FindNamedChildElementNode(CXString("HalftoneArray")); array.IsValid()) {
        PclHalftoneFillCells(array.GetTextValue(), cells);
    }
    // Each missing output side falls back to its input side, so a set may give just one of them.
    if (noOutWidth) {
        outWidth = width;
    }
    if (noOutHeight) {
        outHeight = height;
    }
    if (!noOutWidth || !noOutHeight) {
        ByteBuffer resized(static_cast<std::size_t>(outWidth) * static_cast<std::size_t>(outHeight));
        // The bytes are copied in one run, not row by row, and the smaller of the two sizes keeps
        // the copy inside both buffers. From 4 x 4 to 8 x 8, the 16 cells become the first two
        // rows.
        std::memcpy(resized.GetData(), cells.GetData(), std::min(resized.GetSize(), cells.GetSize()));
        cells = std::move(resized);
    }
    halftone = std::move(cells);
    // An area of 0 is reported as 0 x 0, so 0 x 16 does not leave one side set beside an empty
    // halftone.
    size = halftone.GetSize() == 0 ? SIZE{0, 0} : SIZE{outWidth, outHeight};
    trc = ByteBuffer();
    if (const XmlDomNode curve = set.FindNamedChildElementNode(CXString("TRCArray")); curve.IsValid()) {
        // The curve has 256 entries whatever the text holds; further tokens are dropped. Without
        // the element the curve stays empty.
        trc = ByteBuffer(256);
        PclHalftoneFillCells(curve.GetTextValue(), trc);
    }
    return true;
}

}  // namespace

// Checks and parses the file, reads the job and the switches, picks the section of the job's PDL
// and halftone mode, and takes the first set that both matches and can be read. Empty outputs with
// size 0 x 0 mean that the file gave nothing.
void PclHalftone::ReadHalftoneSettings(const CXString& path, ByteBuffer& halftone, HANDLE printer,
                                       const ProductData& product, XDevmode& settings, MsFeatureManager* manager,
                                       SIZE& size, ByteBuffer& trc)
{
    // Cleared before the first early return, so no way out leaves the caller's earlier halftone in
    // place.
    halftone = ByteBuffer();
    trc = ByteBuffer();
    size = SIZE{0, 0};
    if (path.IsEmpty()) {
        return;
    }
    std::error_code error;
    // The form with an error code does not throw for a missing file. The size is tested before the
    // content is read into memory.
    const std::uintmax_t bytes = std::filesystem::file_size(path.ToUtf8(), error);
    if (error || bytes > kMaxSettingsFileBytes) {
        TavikTrace::Write(TavikUtilities::formatString(
            "PclHalftone: the halftone settings file %s is missing or larger than %d bytes; not read", path,
            static_cast<std::int32_t>(kMaxSettingsFileBytes)));
        return;
    }
    MicrosoftXmlParser parser(CXString("Don't Know"), false);
    // A read failure and a parse failure end alike, with a trace and empty outputs. A document
    // that parses but has no root element throws instead, further down.
    try {
        ByteBuffer content;
        SimpleFile(path, 0).ReadTheFile(content, 0);
        parser.parse(content.GetData(), content.GetSize());
    } catch (const TavikException&) {
        TavikTrace::Write(TavikUtilities::formatString("PclHalftone: %s does not parse; no halftone from it", path));
        return;
    }
    const XmlDomNode root = parser.getDocument().GetDocumentElement();
    if (!root.IsValid()) {
        ThrowTavikException<ExceptionXmlParseFailure>("complugins/features/pclhalftonesettings", __LINE__,
                                                      "PclHalftone::ReadHalftoneSettings");
    }
    // The job is read only after the file has parsed, so an unusable file does not cost the look
    // at printer and settings.
    const PclHalftoneJob job = ReadPclHalftoneJob(printer, product, settings, manager);
    PclHalftoneSwitches on;
    if (const XmlDomNode switches = root.FindNamedChildElementNodeRecursive(CXString("HalftoneSettings"));
        switches.IsValid()) {
        on.fax = PclHalftoneSwitch(switches, "UseFaxHalftones");
        on.printResolution = PclHalftoneSwitch(switches, "UsePrintResolutionHalftones");
        on.ratedSpeed = PclHalftoneSwitch(switches, "UseRatedSpeedHalftones");
        on.faxResolution = PclHalftoneSwitch(switches, "UseFaxResolutionHalftones");
        on.printQuality = PclHalftoneSwitch(switches, "UsePrintQualityHalftones");
        on.application = PclHalftoneSwitch(switches, "UseApplicationHalftones");
    }
    if (!job.pcl5 && !job.pcl6) {
        return;
    }
    // PCL 5 wins when the driver reports both PDLs.
    const XmlDomNode section = root.FindNamedChildElementNodeRecursive(CXString(job.pcl5 ? "PCL5" : "PCL6"));
    const XmlDomNode mode = section.FindNamedChildElementNode(PclHalftoneJob::ValueName(job.halftoneMode));
    if (!mode.IsValid()) {
        return;
    }
    std::vector<XmlDomNode> sets;
    // Sets are collected at any depth below the mode, not only among its direct children.
    PclHalftoneCollect(mode, CXString("HalftoneSet"), sets);
    std::uint32_t elementChildren = 0;
    for (XmlDomNode child = mode.GetFirstChild(); child.IsValid(); child = child.GetNextSibling()) {
        elementChildren += child.IsElement() ? 1 : 0;
    }
    // Tries the sets in document order, but no more of them than the mode has element children.
    for (std::size_t i = 0; i < elementChildren && i < sets.size(); ++i) {
        // A set that matches but has an unusable size does not end the search; the next one is
        // tried with the outputs still empty.
        if (PclHalftoneSetMatches(sets[i], on, job) && PclHalftoneReadSet(sets[i], halftone, size, trc)) {
            return;
        }
    }
}
