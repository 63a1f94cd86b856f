// The quilln family's generator. Its devices are print servers that read
// the job's settings from the job ticket, so the stream carries only the
// driver information, the duplex mode, the copies (one when the ticket
// carries the real count), the page size and the 180-degree rotation.
#include "complugins/devmode/xdevmode.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "complugins/renps/features/pagerotationreaders.h"
#include "complugins/renps/injection/pdlinsertionlist.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesreader.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/productdata.h"
#include "complugins/renps/xoempdevps.h"
#include "complugins/renps/injection/xpsinsertioncode.h"

namespace {

AttributeBytesFeatureId QlFeature(std::int32_t feature)
{
    return AttributeBytesFeatureId(feature);
}

template <class... Args>
CXString QlFormat(const char* format, const Args&... args)
{
    return TavikUtilities::formatString(CXString(format), args...);
}

// Converts the text to bytes inside an item and adds it under the given key and index. When the
// conversion reports failure, nothing is added and the caller is not told.
void QlAdd(PdlInsertionList& list, const CXString& text, std::int32_t key, std::int32_t index)
{
    PdlInsertion item;
    if (StringToAnsiByteBuffer(item, key, text, index, 3, 0)) {
        list.AddUniqueItem(item);
    }
}

constexpr std::int32_t kQlPrintTkif = 286;
constexpr std::int32_t kQlBooklet = 216;
constexpr std::int32_t kQlCopiesSelection = 44;
constexpr std::int32_t kQlPrinterDefaultCopies = 5402;
constexpr std::int32_t kQlMsMirroredImage = 27;
// Serves both as the fallback and as the value compared with, so a job without the mirror feature
// counts as not mirrored.
constexpr std::int32_t kQlMirrorOff = 5190;
constexpr std::int32_t kQlMsLandscape = 5011;
constexpr std::int32_t kQlPageSetup = 5001;

struct QuillnDuplex {
    std::int32_t sides;
    const char* option;
    const char* code;
};
// Each sides value has one row. A value outside 5420 to 5422 matches nothing, and the stream then
// carries no duplex feature.
constexpr QuillnDuplex kQlDuplex[] = {
    {5420, "Simplex", "<< /Duplex false /Tumble false >> setpagedevice"},
    {5421, "TwoSidedLongEdge", "<< /Duplex true /Tumble false >> setpagedevice"},
    {5422, "TwoSidedShortEdge", "<< /Duplex true /Tumble true >> setpagedevice"},
};

// 254 tenths of a millimetre make an inch, or 72 points. Adding just under a half before the cast
// rounds to the nearest point, with an exact half going down: 2100 gives 595.28, then 595.78, and
// is cut to 595.
std::int32_t QlPoints(std::int32_t tenthsOfMillimetre)
{
    return static_cast<std::int32_t>(tenthsOfMillimetre / 254.0 * 72.0 + 0.499999);
}

}  // namespace

// Expects the copy count on the PostScript stack already. With 3 there, level 2 and up builds 3 d
// d /NumCopies, and "4 -1 roll" brings the 3 to the top for put, leaving d for setpagedevice.
// Level 1 has no setpagedevice, so there the count goes into #copies in userdict.
const char* const XPSInsertionCode::kLanguageLevelCopiesCode =
    "/languagelevel where {pop languagelevel}{1} ifelse\n2 ge { 1 dict dup /NumCopies 4 -1 roll put setpagedevice "
    "}{ userdict /#copies 3 -1 roll put } ifelse";

// Adds its items to list step by step, and the tests rely on that order: comments first, page size
// before rotation. It also leaves the orientation and, for some booklets, the rotation in pdev. It
// returns true on every path.
bool XPSInsertionCode::GenerateForQuilln(HANDLE printer, XOemPdevPs& pdev, XDevmode& settings,
                                         MsFeatureManager& manager, PdlInsertionList& list)
{
    // 1. The driver information first.
    AddDriverInfoComments(printer, list, manager);

    // 2.
    const bool ticket = settings.GetBooleanValueFromAttributeBytes(QlFeature(kQlPrintTkif));
    const bool booklet = settings.GetBooleanValueFromAttributeBytes(QlFeature(kQlBooklet));

    // 3. Duplex, which a ticket job carries in its ticket unless it is a
    // booklet.
    if (!ticket || booklet) {
        const std::int32_t sides = settings.GetOptionValueFromAttributeBytes(QlFeature(XpsIds::kSides));
        for (const QuillnDuplex& row : kQlDuplex) {
            if (row.sides == sides) {
                QlAdd(list, WrapInBeginFeature(CXString("Duplex"), CXString(row.option), CXString(row.code)),
                      XpsMsFeatures::kSidesImaged, kQlPageSetup);
            }
        }
    }

    // 4. The copies, unless the device's own default applies.
    if (settings.GetOptionValueFromAttributeBytes(QlFeature(kQlCopiesSelection)) != kQlPrinterDefaultCopies) {
        // The printer-default check above covers ticket jobs too, so with that selection not even
        // the forced single copy is written.
        if (!ticket) {
            // The non-PPD wrapper writes the count as an operand ahead of the code, which takes it
            // off the stack: "3 /languagelevel where ...".
            QlAdd(list,
                  WrapInBeginNonPPDFeature(CXString("NumCopies"), QlFormat("%d", GetDeviceCopyCount(pdev, manager)),
                                           CXString(kLanguageLevelCopiesCode)),
                  0, PSINJECT_BEGINSETUP);
        } else {
            // Here the 1 is written into the code itself, so no operand is needed. The newline
            // after the % remark must stay, because a PostScript comment runs to the end of its
            // line and would swallow the code.
            QlAdd(list,
                  WrapInBeginFeature(CXString("NumCopies"), CXString("1"),
                                     CXString("% See Job Ticket for real copy count.  Force to 1 here:\n"
                                              "/languagelevel where {pop languagelevel}{1} ifelse\n2 ge { "
                                              "<</NumCopies 1>> setpagedevice }{ userdict /#copies 1 put } ifelse")),
                  0, PSINJECT_BEGINSETUP);
        }
    }

    // 5. The effective orientation, kept for the first page; 6. the rotation.
    const std::int32_t orientation = GetLayoutOrientation(settings, manager);
    if (pdev.m_jobPageCount <= 1) {
        pdev.SetLong(24, static_cast<std::uint32_t>(orientation));
    }
    const ProductData* product = GetProductData();
    // Without product data the job is not rotated, and the short circuit keeps the null pointer
    // from being dereferenced.
    bool rotate = product != nullptr &&
                  IsRotate180Required(*product, settings, manager, pdev, pdev.m_rotation, printer, false);

    // 7. The page size.
    const EffectivePageSize size = GetEffectivePageSize(printer, settings, manager);
    // Whole points for the PageSize array; the rotation at the end works from the unrounded size
    // instead.
    const std::int32_t width = QlPoints(size.record.width);
    const std::int32_t length = QlPoints(size.record.length);
    if (!size.notInDeviceList) {
        QlAdd(list,
              WrapInBeginFeature(CXString("PageSize"), size.name,
                                 QlFormat("%s\n\t(<<) cvx exec /PageSize [%d %d] /ImagingBBox null (>>) cvx exec "
                                          "setpagedevice",
                                          size.note, width, length)),
              XpsMsFeatures::kPaperSize, kQlPageSetup);
    } else {
        // The two numbers come first as operands: "2 array astore" gathers them into the PageSize
        // array inside a new dictionary, and currentdict leaves that dictionary for setpagedevice
        // once end has closed it.
        QlAdd(list,
              WrapInBeginFeature(CXString("CustomPageSize"), CXString("Custom"),
                                 QlFormat("%d %d \n    2 dict begin\n               2 array astore\n"
                                          "               /PageSize exch def\n               /ImagingBBox null def\n"
                                          "               currentdict\n       end\n       setpagedevice\n",
                                          width, length)),
              XpsMsFeatures::kPaperSize, kQlPageSetup);
    }

    // 8. A booklet keeps the rotation for the imposition; 9. the rotation.
    if (orientation != kQlMsLandscape &&
        GetMsFeatureValueOr(manager, kQlMsMirroredImage, kQlMirrorOff) == kQlMirrorOff && booklet) {
        // Reached only by a booklet that is neither landscape nor mirrored. The decision is stored
        // as 1 or 0 and then cleared, so the call below does not ask for the same turn again;
        // other jobs pass rotate on unchanged.
        pdev.SetLong(20, rotate ? 1 : 0);
        rotate = false;
    }
    PdlInsertion item;
    // Called even when rotate is false, so the flag and not the call decides. It must follow the
    // page size, whose item has to come earlier in the list.
    AddRotate180Commands(settings, item, list, size.record.width / 254.0 * 72.0, size.record.length / 254.0 * 72.0,
                         rotate);
    return true;
}
