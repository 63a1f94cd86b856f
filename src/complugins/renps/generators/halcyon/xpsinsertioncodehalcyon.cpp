// The halcyon family's generator: its whole sequence, and the short
// comment lines of its own (monochrome colour mode, true-gray graphics,
// content orientation). The job comments, accounting, interleave and covers
// are in xpsinsertioncodehalcyonjob.cpp; the page-device features in
// xpsinsertioncodehalcyonpagedevice.cpp and xpsinsertioncodehalcyonoutput.cpp.
//
// The job-attribute models carry their comment lines as "@PJL COMMENT"
// lines inside the job's PJL header (between its begin and end markers), so
// every line of that dialect goes to the start of the stream: a PJL line
// further on would stand inside the PostScript, where the interpreter
// cannot take it.
#include "complugins/devmode/xdevmode.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "complugins/renps/features/pagerotationreaders.h"
#include "complugins/renps/injection/pdlinsertionlist.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesreader.h"
#include "complugins/renps/xoempdevps.h"
#include "complugins/renps/injection/xpsinsertioncode.h"
#include "complugins/renps/generators/halcyon/xpsinsertioncodehalcyon.h"

namespace {

constexpr std::int32_t kHlTrueGrayGraphics = 663;
constexpr std::int32_t kHlTrueGrayEnabled = 9470;
constexpr std::int32_t kHlTrueGrayDisabled = 9471;

}  // namespace

bool HalcyonModels::Is(const char* model, const CXString& productUniqueId)
{
    return productUniqueId == CXString(model);
}

void HalcyonAddItem(PdlInsertionList& list, const CXString& text, std::int32_t index, std::int32_t key)
{
    PdlInsertion item;
    if (StringToAnsiByteBuffer(item, key, text, index, 3, 0)) {
        list.AddUniqueItem(item);
    }
}

bool XPSInsertionCode::GenerateForHalcyon(HANDLE printer, XOemPdevPs& pdev, XDevmode& settings,
                                          MsFeatureManager& manager, PdlInsertionList& list)
{
    const bool partnerPjl = HalcyonModels::Is(HalcyonModels::kPartnerPjl, m_productUniqueId);
    const CXString dialect(m_bJobAttributeModel ? "@PJL COMMENT " : "%%");

    // 1. A monochrome device says so first.
    if (!m_bColorDevice) {
        HalcyonAddItem(list,
                       partnerPjl ? CXString("@PJL SET COLORMODE=MONO\n")
                                  : dialect + CXString("OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_BLACK_WHITE;\n"),
                       HalcyonIndex::kBeginStream);
    }

    // 2. Whether the job's name lets it print in colour; 3. the colour model.
    const bool colorPermitted = IsObeliskColorPermitted(printer, pdev, manager);
    AddHalcyonColorModel(list, colorPermitted);

    // 4. The job comments; the job-attribute models have them in their PJL
    // header already.
    if (!m_bJobAttributeModel) {
        AddHalcyonJobComments(printer, pdev, settings, manager, list);

        // 5. True-gray graphics.
        const std::int32_t trueGray =
            settings.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kHlTrueGrayGraphics));
        if (trueGray == kHlTrueGrayDisabled) {
            HalcyonAddItem(list, CXString("%%OID_ATT_PROCESS_GRAYSCALE_GRAPHICS_ENABLED FALSE;\n"),
                           HalcyonIndex::kBeginStream);
        } else if (trueGray == kHlTrueGrayEnabled) {
            HalcyonAddItem(list, CXString("%%OID_ATT_PROCESS_GRAYSCALE_GRAPHICS_ENABLED TRUE;\n"),
                           HalcyonIndex::kBeginStream);
        }
    }

    // 6. The orientation: the partner-PJL model's feature, the content
    // orientation comment, and for the first page the job-data item.
    const std::int32_t orientation = GetLayoutOrientation(settings, manager);
    if (partnerPjl) {
        AddHalcyonOrientationFeature(list, orientation);
    }
    if (orientation == XpsIds::kMsPortrait) {
        HalcyonAddItem(list, dialect + CXString("OID_ATT_CONTENT_ORIENTATION OID_VAL_CONTENT_ORIENTATION_PORTRAIT;\n"),
                       HalcyonIndex::kBeginStream);
    } else {
        // The job-attribute dialect's landscape line has no semicolon.
        HalcyonAddItem(list,
                       m_bJobAttributeModel
                           ? CXString("@PJL COMMENT OID_ATT_CONTENT_ORIENTATION OID_VAL_CONTENT_ORIENTATION_LANDSCAPE\n")
                           : CXString("%%OID_ATT_CONTENT_ORIENTATION OID_VAL_CONTENT_ORIENTATION_LANDSCAPE;\n"),
                       HalcyonIndex::kBeginStream);
    }
    if (pdev.m_jobPageCount <= 1) {
        pdev.SetLong(24, static_cast<std::uint32_t>(orientation));
    }

    // 7. The page-device features of the page setup.
    const HalcyonPage page = AddHalcyonPageSetup(printer, pdev, settings, manager, list);

    // 8. Accounting.
    const std::int32_t commentIndex = m_bJobAttributeModel ? HalcyonIndex::kBeginStream : HalcyonIndex::kPsAdobe;
    AddOidAccounting(printer, pdev, settings, list, dialect,
                     HalcyonModels::Is(HalcyonModels::kAccountingInformation, m_productUniqueId), commentIndex);

    // 9. The output features, finishing, media, rotation and profiles.
    const HalcyonFinishing finishing = AddHalcyonOutput(printer, pdev, settings, manager, list, colorPermitted, page);

    // 10 and 11. Interleave and covers.
    OidCoverStyle style;
    style.prefix = dialect;
    style.index = commentIndex;
    style.mediaColorName = &XPSInsertionCode::GetHalcyonMediaColorName;
    style.mediaTypeName = &XPSInsertionCode::GetHalcyonMediaTypeName;
    style.bookletFinishing = finishing.bookletChosen;
    style.lightweightCardstock = HalcyonModels::Is(HalcyonModels::kAccountingInformation, m_productUniqueId);
    AddOidInterleaveAndCovers(printer, settings, manager, list, style);

    // 12. The driver information.
    AddDriverInfoComments(printer, list, manager);
    return true;
}
