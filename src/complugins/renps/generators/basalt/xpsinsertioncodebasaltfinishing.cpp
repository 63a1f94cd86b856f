// The basalt generator's finishing: stapling, punching, booklet and sheet
// folding (the output and closing snippets that follow them are in
// xpsinsertioncodebasaltoutput.cpp). Where staples and punches go depends
// on the sheet, the binding edge and the orientation; the rendering base
// names the positions, and the product's own finishing commands come
// first.
#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "complugins/devmode/msdevmodebase.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "complugins/renbase/renbase.h"
#include "complugins/renps/features/pagerotationreaders.h"
#include "complugins/renps/injection/pdlinsertionlist.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesreader.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/formatstring.h"
#include "win/devicecapabilities.h"
#include "complugins/renps/xoempdevps.h"
#include "complugins/renps/generators/basalt/xpsinsertioncodebasalt.h"

using namespace basaltsnippets;

namespace {

// The finishing "1003", whose command a fold without staples takes
// outside a booklet.
constexpr std::int32_t kBsFinishing1003 = 6281;

// What the built-in staple code takes of a position word.
struct BsStaplePosition {
    const char* word;
    int leadingEdge;
    int location;
    const char* text;
};
constexpr BsStaplePosition kBsStaplePositions[] = {
    {"BOTTOMLEFT", 0, 1, "bottom-left"}, {"TOPLEFT", 1, 0, "top-left"}, {"LEFTDUAL", 1, 6, "left"},
    {"BOTTOMDUAL", 0, 5, "bottom"},      {"TOPDUAL", 0, 4, "top"},      {"LEFTQUAD", 1, 10, "left"},
};

BsStaplePosition BsStaplePositionOf(const CXString& word)
{
    for (const BsStaplePosition& row : kBsStaplePositions) {
        if (word == CXString(row.word)) {
            return row;
        }
    }
    return {"", 0, 0, ""};
}

// The punch position words: the position text and the code that follows
// the holes' dictionary (it begins with a blank).
struct BsPunchPosition {
    const char* word;
    const char* text;
    int leadingEdge;
    int position;
};
constexpr BsPunchPosition kBsPunchPositions[] = {
    {"LEFT", "left", 1, 2}, {"TOP", "top", 0, 0}, {"BOTTOM", "bottom", 0, 1}};

// A snippet of the finishing: the product's command as it is, or a block.
CXString BsBlock(const char* feature, const char* option, const CXString& code)
{
    return XPSInsertionCode::WrapInBeginFeature(CXString(feature), CXString(option), code);
}

CXString BsFoldCode(int type, bool inside)
{
    return FormatText(
        "4 dict dup /Fold 4 put dup /OutputType (FOLDER TRAY) put dup /LeadingEdge 0 put dup "
        "/FoldDetails 3 dict dup /Type 6 put dup /FoldType %d put dup /PrintInside %s put put "
        "setpagedevice",
        type, inside ? "true" : "false");
}

CXString BsZFoldCode(int rotation)
{
    return FormatText(
        "2 dict dup /Fold 4 put dup /FoldDetails 3 dict dup /Type 6 put dup /FoldType 0 put dup "
        "/ImageRotation %d put put setpagedevice",
        rotation);
}

}  // namespace

std::int32_t XPSInsertionCode::GetBasaltMaximumPaperWidth(HANDLE printer) const
{
    if (m_maximumPaperWidthOverride.has_value()) {
        return *m_maximumPaperWidthOverride;
    }
    std::uint32_t extent = 0;
    MSDeviceCapabilities capabilities;
    capabilities.GetCachedDeviceCapabilities(nullptr, printer, nullptr, DC_MAXEXTENT, nullptr, nullptr, nullptr, 0,
                                             &extent);
    return static_cast<std::int32_t>(extent & 0xFFFFu);
}

void XPSInsertionCode::AddBasaltFinishing(HANDLE printer, XOemPdevPs& pdev, XDevmode& settings,
                                          MsFeatureManager& manager, PdlInsertionList& list, const BasaltJob& job)
{
    const AttributeBytesIndexedList& own = settings.GetAttributeBytesIndexedListRef();

    // The sheet: its size option and length decide whether it is large,
    // its size the staple and punch positions.
    const auto effectiveMedia = Member(own.GetCollection(Feature(XpsIds::kEffectiveCol)).get(), XpsIds::kMediaCol);
    std::string sizeOption;
    Dimension x;
    Dimension y;
    bool sizePresent = false;
    if (effectiveMedia != nullptr) {
        sizeOption = FirstOptionName(*effectiveMedia, BasaltIds::kMediaSizeOption);
        sizePresent = effectiveMedia->GetPaperSizeValues(Feature(XpsIds::kMediaSize), x, y);
    }
    bool large = false;
    if (sizeOption == "ledger" || sizeOption == "na-legal" || sizeOption == "iso-a3" || sizeOption == "folio") {
        large = true;
    } else if (sizeOption != "iso-a4") {
        // A device that does not tell its widest paper has no large sheets
        // of this kind.
        const std::int32_t widest = GetBasaltMaximumPaperWidth(printer);
        large = widest > 0 && TenthsOfMillimetre(y) >= widest;
    }
    std::int32_t width = GetMsFeatureValueOr(manager, XpsMsFeatures::kPaperWidth, 0);
    std::int32_t length = GetMsFeatureValueOr(manager, XpsMsFeatures::kPaperLength, 0);
    if (sizePresent && FirstOptionName(own, BasaltIds::kHonorOutputSize) == "honor-last-output-size-true") {
        width = TenthsOfMillimetre(x);
        length = TenthsOfMillimetre(y);
    }
    const std::int32_t orientation = GetLayoutOrientation(settings, manager);
    const bool portrait = orientation == XpsIds::kMsPortrait;
    const std::int32_t bindingEdge = own.GetOptionValue(Feature(BasaltIds::kBindingEdge));
    const std::int32_t sides = GetMsFeatureValueOr(manager, XpsMsFeatures::kSidesImaged, XpsIds::kUnspecified);
    const bool booklet = settings.GetBooleanValueFromAttributeBytes(Feature(BasaltIds::kBooklet));

    // Finishing: each value in list order; the last of a kind decides.
    CXString staple = BsBlock("Stapling", "None", CXString("1 dict dup /Staple 0 put setpagedevice"));
    CXString punch = BsBlock("Punching", "None", CXString("1 dict dup /Punch 0 put setpagedevice"));
    CXString bookletFold;
    CXString fold;
    const std::string bin = FirstOptionName(own, BasaltIds::kOutputBin);
    const auto command = [this](std::int32_t value, const CXString& extra, CXString& out) {
        ByteBuffer bytes;
        if (!GetFinishingPdlCommand(value, extra, bytes) || bytes.GetSize() == 0) {
            return false;
        }
        out = CXString::FromUtf8(std::string_view(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetSize()));
        return true;
    };
    const auto finishings = own.GetCollection(Feature(XpsIds::kFinishings));
    const std::size_t count = finishings != nullptr ? finishings->GetNumberOfAttributeBytes() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::int32_t value =
            finishings->GetOptionValue(AttributeBytesListOfValuesItemId(static_cast<std::int32_t>(i)));
        const std::string name = ValueName(value);

        // Staple.
        const BsStaplePosition at = BsStaplePositionOf(
            RenBase::GetMultipleFinishingPositionName(value, width, length, orientation, bindingEdge, sides));
        const bool stapled = name == "20" || name == "28" || name == "2000" || name == "44";
        if (stapled && !command(value, CXString(at.text), staple)) {
            if (name == "20") {
                staple = BsBlock("Stapling", portrait ? "Single-Portrait" : "Single-Landscape",
                                 FormatText("4 dict begin /Custom /ProcSet findresource /engineoptions get exec "
                                            "/Finisher 2 copy known { get exec (A) eq { currentpagedevice /Staple "
                                            "get 0 eq {/LeadingEdge %d def} if } if }{ pop pop } ifelse /Staple 3 "
                                            "def /Collate true def 2 dict begin /Type 7 def /Location %d def "
                                            "currentdict end /StapleDetails exch def currentdict end setpagedevice",
                                            at.leadingEdge, at.location));
            } else {
                const char* option = name == "2000" ? "4 Staple"
                                     : name == "44" ? "Multiple"
                                     : !large       ? "Dual"
                                     : portrait     ? "Dual-Portrait"
                                                    : "Dual-Landscape";
                staple = BsBlock("Stapling", option,
                                 FormatText("4 dict begin /Staple 3 def /Collate true def currentpagedevice /Staple "
                                            "get 0 eq {/LeadingEdge %d def} if 2 dict begin /Type 7 def /Location %d "
                                            "def currentdict end /StapleDetails exch def currentdict end "
                                            "setpagedevice",
                                            at.leadingEdge, at.location));
            }
        }

        // Punch.
        const CXString punchWord =
            RenBase::GetSingleFinishingPositionName(value, width, length, orientation, bindingEdge, sides);
        const BsPunchPosition* punchAt = nullptr;
        for (const BsPunchPosition& row : kBsPunchPositions) {
            if (punchWord == CXString(row.word)) {
                punchAt = &row;
            }
        }
        const int holes = name == "90" ? 2 : name == "91" ? 3 : name == "92" ? 4 : 0;
        if (holes != 0 && !command(value, CXString(punchAt != nullptr ? punchAt->text : ""), punch)) {
            const CXString position =
                punchAt != nullptr
                    ? FormatText(
                          " 4 dict begin /Punch 3 def currentpagedevice /Punch get 0 eq {/LeadingEdge %d def} "
                          "if 2 dict begin /Type 5 def /Position %d def currentdict end /PunchDetails exch "
                          "def currentdict end setpagedevice",
                          punchAt->leadingEdge, punchAt->position)
                    : CXString();
            punch = BsBlock(
                "Punching",
                holes == 2   ? "2-Hole"
                : holes == 3 ? "3-Hole"
                             : "4-Hole",
                FormatText("1 dict dup /PunchDetails 1 dict dup /NumHoles %d put put setpagedevice", holes) + position);
        }

        // Booklet fold: every value sets it, so the last one decides.
        if (name == "110") {
            if (!command(value, CXString(), bookletFold)) {
                bookletFold = BsBlock("BookletFold", "FoldStaple",
                                      CXString("<</Collate true /LeadingEdge 0 /Booklet true /OutputType (BOOKLET "
                                               "TRAY) /BookletDetails << /Type 3 /StapleType 1 /PrintInside true >> "
                                               ">> setpagedevice"));
            }
        } else if (name == "111") {
            const std::int32_t asked = booklet ? value : kBsFinishing1003;
            if (!command(asked, CXString(), bookletFold)) {
                bookletFold = BsBlock("BookletFold", "Fold-NoStaple",
                                      CXString("<</Collate true /LeadingEdge 0 /Booklet true /OutputType (BOOKLET "
                                               "TRAY) /BookletDetails << /Type 3 /StapleType 0 /PrintInside true "
                                               "/PageSet true>> >> setpagedevice"));
            }
        } else {
            bookletFold = BsBlock("BookletFold", "None", CXString("2 dict dup /Fold 0 put setpagedevice"));
        }

        // Fold.
        if (name == "1011" || name == "1008") {
            if (!command(value, CXString::FromUtf8(bin), fold)) {
                fold = name == "1011" ? BsBlock("Fold", "ZFoldLeft", BsZFoldCode(1))
                                      : BsBlock("Fold", "ZFoldRight", BsZFoldCode(0));
            }
        } else if (name == "1000") {
            fold = BsBlock("Fold", "CLFoldInside", BsFoldCode(2, true));
        } else if (name == "1001") {
            fold = BsBlock("Fold", "ZLFoldInside", BsFoldCode(1, true));
        } else if (name == "1005") {
            fold = BsBlock("Fold", "CLFoldOutside", BsFoldCode(2, false));
        } else if (name == "1012") {
            fold = BsBlock("Fold", "ZLFoldOutside", BsFoldCode(1, false));
        }
    }
    Add(list, staple);
    Add(list, punch);
    Add(list, bookletFold);
    Add(list, fold);

    AddBasaltOutput(printer, pdev, settings, manager, list, job);
}
