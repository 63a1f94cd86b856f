// The tamarack family's generator: output bin, finishing, covers, slip
// sheets, the size mismatch policy, colour effects, job offset and
// collation. Each step builds its texts afresh and sends nothing for a
// setting that is absent or has a value its table lacks.
#include <string>
#include <vector>

#include "complugins/devmode/xdevmode.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "complugins/renps/features/pagerotationreaders.h"
#include "complugins/renps/injection/pdlinsertionlist.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesreader.h"
#include "complugins/renps/xoempdevps.h"
#include "complugins/renps/generators/tamarack/xpsinsertioncodetamarack.h"

using namespace basaltsnippets;

namespace {

// A row joins the value of the setting, the option named in the feature header and the PostScript
// that asks for the bin.
struct TmOutputBin {
    const char* bin;
    const char* option;
    const char* code;
};
// Each command copies a small dictionary into tavik$pagedevice and pops the result, so it only
// collects the request. Nothing reaches the device until a later command hands tavik$pagedevice to
// tavik$setpagedevice, as the page size step does.
constexpr TmOutputBin kTmOutputBins[] = {
    {"top", "TopBin", " << /OutputType (Top Bin) >> tavik$pagedevice copy pop\n"},
    {"stacker", "StackerBin", " << /OutputType (Stacker) >> tavik$pagedevice copy pop\n"},
    {"main", "OffsetBin", " << /OutputType (Offset Bin) >> tavik$pagedevice copy pop\n"},
    {"finisher-output", "FinisherOutputBin", " << /OutputType (Finisher Bin) >> tavik$pagedevice copy pop\n"},
    {"side", "LeftSideOutputBin", " << /OutputType (Left Side Bin) >> tavik$pagedevice copy pop\n"},
};

// Builds the stapling feature from a header option, the device's staple mode and the output type.
// The output type goes in as PostScript source, so it must bring its own parentheses: "Dual", 2
// and "(Stacker)" give /OutputType (Stacker) and /StapleMode 2.
CXString TmStaple(const char* option, int mode, const char* outputType)
{
    return XPSInsertionCode::WrapInBeginFeature(
        CXString("Stapling"), CXString(option),
        FormatText("<< /Staple 3 /OutputType %s /StapleDetails <</Type 6 /StapleMode %d>> >> tavik$pagedevice copy "
                   "pop\n",
                   outputType, mode));
}

// The tray numbered 2 to the last among the trays of the step: its
// number; 0 for any other tray.
int TmTrayNumber(const std::string& tray, int last)
{
    // The count starts at 2 because the callers already hold a Tray1 default, which "tray-1" may
    // leave in place. With last = 5, "tray-5" gives 5, while "tray-1" and "tray-6" both give 0.
    for (int number = 2; number <= last; ++number) {
        if (tray == "tray-" + std::to_string(number)) {
            return number;
        }
    }
    return 0;
}

}  // namespace

// Runs steps 16 to 23 in order and puts their texts in the list. Two answers read early steer
// later steps: the bin sets the output type of staples and punches, and the booklet flag decides
// the kind of cover and forces collation.
void XPSInsertionCode::AddTamarackFinishing(HANDLE printer, XOemPdevPs& pdev, XDevmode& settings,
                                            MsFeatureManager& manager, PdlInsertionList& list)
{
    const AttributeBytesIndexedList& own = settings.GetAttributeBytesIndexedListRef();
    const ProductData* product = GetProductData();
    bool bookletFound = false;
    // The call fills bookletFound before the right-hand side reads it, so the order of the two
    // operands matters. An absent attribute counts as no booklet.
    const bool booklet =
        settings.GetBooleanValueFromAttributeBytes(Feature(TamarackIds::kBooklet), &bookletFound) && bookletFound;

    // 16. The output bin: the product's command, else the table's.
    const std::string bin = FirstOptionName(own, TamarackIds::kOutputBin);
    CXString command;
    // A command of the product's own wins over the table. Its header then shows the cleaned bin
    // value itself, since there is no option name from a row.
    if (ProductCommand(product, TamarackIds::kOutputBin, bin, CXString(), command)) {
        AddFeature(list, "OutputBin", CleanHeaderName(CXString::FromUtf8(bin)), command);
    } else {
        for (const TmOutputBin& row : kTmOutputBins) {
            if (bin == row.bin) {
                AddFeature(list, "OutputBin", CXString(row.option), CXString(row.code));
            }
        }
    }

    // 17. Finishing: the last value of a kind decides.
    const char* outputType = bin == "stacker" ? "(Stacker)" : bin == "main" ? "(OffsetBin)" : "(Finisher Bin)";
    // Stapling and punching start as explicit "None" commands, so a job without finishings still
    // sends /Staple 0 and /Punch false instead of leaving the device's earlier state.
    CXString staple = WrapInBeginFeature(CXString("Stapling"), CXString("None"),
                                         CXString(" << /Staple 0 >> tavik$pagedevice copy pop\n"));
    CXString punch = WrapInBeginFeature(CXString("Punch"), CXString("None"),
                                        CXString("<< /Punch false >> tavik$pagedevice copy pop\n"));
    // Stays empty unless a fold is asked for; unlike staple and punch it has no "None" form.
    CXString bookletFold;
    // Each value overwrites the text of its own kind, so the order of the values counts: "20",
    // "90", "28" ends with the dual staple and two holes.
    for (const std::string& finishing : XpsSettings::OptionNames(own, XpsIds::kFinishings)) {
        if (finishing == "20") {
            bool front = false;
            const std::string position = FirstOptionName(own, TamarackIds::kStaplePosition);
            if (!position.empty()) {
                // A stated position decides alone, whatever the paper; any value but the front one
                // means the rear.
                front = position == "tkdv-staple-position-front";
            } else {
                // Letter, A4 and B5 feed their long edge first: a portrait
                // page is stapled in front there, a landscape one at the rear.
                const bool portrait = GetLayoutOrientation(settings, manager) == XpsIds::kMsPortrait;
                // A paper size that is not set reads as 0 and so falls among the sizes that are
                // not fed long edge first.
                const std::int32_t paper = GetMsFeatureValueOr(manager, XpsMsFeatures::kPaperSize, 0);
                // Paper 9 in portrait gives front, in landscape rear. For a size outside these
                // three the answer turns round: portrait gives rear, landscape front.
                const bool longEdgeFed = paper == 1 || paper == 9 || paper == 13;
                front = longEdgeFed ? portrait : !portrait;
            }
            // The front staple is mode 0 and the rear one mode 1; the header option and the mode
            // must change together.
            staple = TmStaple(front ? "Front" : "Rear", front ? 0 : 1, outputType);
        } else if (finishing == "28") {
            staple = TmStaple("Dual", 2, outputType);
        } else if (finishing == "2000") {
            staple = TmStaple("Quad", 4, outputType);
        } else if (finishing == "90" || finishing == "91" || finishing == "92") {
            // "90" gives 2 holes, "91" gives 3 and "92", the only value left, gives 4. The number
            // serves both the header option and /PunchHoles.
            const int holes = finishing == "90" ? 2 : finishing == "91" ? 3 : 4;
            punch = WrapInBeginFeature(
                CXString("Punching"), FormatText("%d-Hole", holes),
                FormatText("<< /Punch true /PunchDetails <</Type 1 /PunchHoles %d>> /OutputType %s >> "
                           "tavik$pagedevice copy pop\n",
                           holes, outputType));
        } else if (finishing == "110" || finishing == "111") {
            const bool stapled = finishing == "110";
            // Both folds send /Staple 3 and differ only in the mode: 3 with staples, 5 without.
            // The output type is the finisher bin here, whatever bin the job chose.
            bookletFold = WrapInBeginFeature(
                CXString("Booklet Fold"), CXString(stapled ? "Fold, Staple" : "Fold, No Staple"),
                FormatText("<< /Staple 3 /OutputType (Finisher Bin) /StapleDetails <</Type 6 /StapleMode %d>> >> "
                           "tavik$pagedevice copy pop\n",
                           stapled ? 3 : 5));
            // The fold's command carries its own /Staple entry, so the separate stapling text
            // goes, the "None" default included. A staple value that comes after the fold in the
            // list fills it again.
            staple.Empty();
        }
    }
    Add(list, staple);
    Add(list, punch);
    Add(list, bookletFold);

    // 18. Covers.
    const std::string covers = FirstOptionName(own, TamarackIds::kCoverOptions);
    // An absent setting sends nothing, but "cover-none" still sends both defaults, TVKCoverPage
    // None and source Tray1.
    if (!covers.empty()) {
        CXString cover = WrapInBeginFeature(CXString("TVKCoverPage"), CXString("None"), CXString());
        CXString source = WrapInBeginFeature(CXString("TVKCoverPageSource"), CXString("Tray1"),
                                             CXString("userdict /tavik$CoverPageSource 0 put"));
        if (covers != "cover-none") {
            // A booklet gets the front-only form even when both covers are asked for. The literal
            // 1 is the first operand of setcoverpages, the tray the second.
            if (booklet || covers == "cover-front-only") {
                cover = WrapInBeginFeature(CXString("TVKCoverPage"), CXString("First"),
                                           CXString("1\ntavik$CoverPageSource\n/RRCustomProcs /ProcSet findresource "
                                                    "/setcoverpages get exec "));
            } else {
                // Here the device picks the operand when the command runs: 2 if tavik$booklet_job
                // is true, else 3.
                cover = WrapInBeginFeature(CXString("TVKCoverPage"), CXString("FirstLast"),
                                           CXString("tavik$booklet_job {2}{3} ifelse\ntavik$CoverPageSource\n"
                                                    "/RRCustomProcs /ProcSet findresource /setcoverpages get exec "));
            }
            // Only the front cover's media is looked at, so its tray serves the back cover too.
            if (const auto front = own.GetCollection(Feature(TamarackIds::kCoverFront))) {
                const auto media = Member(front.get(), XpsIds::kMediaCol);
                const int number =
                    TmTrayNumber(media != nullptr ? FirstOptionName(*media, XpsIds::kInputTray) : std::string(), 5);
                if (number != 0) {
                    // The header counts trays from one and the device from zero: "tray-3" gives
                    // the option Tray3 and stores 2.
                    source = WrapInBeginFeature(CXString("TVKCoverPageSource"), FormatText("Tray%d", number),
                                                FormatText("userdict /tavik$CoverPageSource %d put", number - 1));
                }
            }
        }
        // The source goes in first because the cover command reads tavik$CoverPageSource, which
        // the source command sets.
        Add(list, source);
        Add(list, cover);
    }

    // 19. Slip sheets.
    CXString slipSheet = WrapInBeginFeature(CXString("Slipsheet"), CXString("None"),
                                            CXString("tavik$pagedevice /SlipSheet 0 put"));
    // Unlike the cover source, this tray is passed straight to a procedure as its operand. Both
    // slip sheet defaults are sent even when the job has no separators.
    CXString slipSource =
        WrapInBeginFeature(CXString("TVKSlipSheetSource"), CXString("Tray1"),
                           CXString("0 /RRCustomProcs /ProcSet findresource /setslipsheetsource get exec "));
    if (const auto separators = own.GetCollection(Feature(TamarackIds::kSeparatorCol))) {
        const std::string kind = FirstOptionName(*separators, TamarackIds::kCorvaneSeparator);
        // An absent or unknown kind also passes this test: the sheet stays "None", yet the tray
        // below is still taken over.
        if (kind != "cover-none") {
            static constexpr struct {
                const char* kind;
                const char* option;
                int code;
            } kKinds[] = {{"separator-end-of-job", "EndOfJob", 2},
                          {"separator-end-of-set", "EndOfSet", 3},
                          {"separator-end-of-page", "EndOfPage", 4}};
            for (const auto& row : kKinds) {
                if (kind == row.kind) {
                    slipSheet = WrapInBeginFeature(CXString("Slipsheet"), CXString(row.option),
                                                   FormatText("tavik$pagedevice /SlipSheet %d put", row.code));
                }
            }
            const auto media = Member(separators.get(), XpsIds::kMediaCol);
            // Slip sheets may come from trays up to 6, where covers stop at 5; "tray-6" passes 5
            // to setslipsheetsource.
            const int number =
                TmTrayNumber(media != nullptr ? FirstOptionName(*media, XpsIds::kInputTray) : std::string(), 6);
            if (number != 0) {
                slipSource = WrapInBeginFeature(
                    CXString("TVKSlipSheetSource"), FormatText("Tray%d", number),
                    FormatText("%d /RRCustomProcs /ProcSet findresource /setslipsheetsource get exec ", number - 1));
            }
        }
    }
    Add(list, slipSource);
    Add(list, slipSheet);

    // 20. The size mismatch policy.
    const std::string sizePolicy = FirstOptionName(own, TamarackIds::kMismatchSizePolicy);
    const std::string propertyPolicy = FirstOptionName(own, TamarackIds::kMismatchPropertyPolicy);
    const bool noScale = sizePolicy == "mismatch-size-clip-to-max-page";
    const bool scale = sizePolicy == "mismatch-size-fit-to-page" && propertyPolicy == "mismatch-ignore";
    // Clipping is enough by itself, but fitting to the page counts only together with the policy
    // that ignores property mismatches. Fitting without it sends nothing.
    if (noScale || scale) {
        // The command only stores a procedure; its body runs when the device executes
        // tavik$media_mismatch_code, and reads the tray switch and manual feed as they are then.
        // If the tray switch is off and no manual feed is asked for, the media class is cleared.
        AddFeature(list, "size mismatch policy", CXString(scale ? "scale" : "no scale"),
                   FormatText("userdict /tavik$media_mismatch_code {\n      %s /RRCustomProcs /ProcSet findresource "
                              "/setautofit get exec\n      tavik$pagedevice /TraySwitch get not\n      "
                              "tavik$pagedevice /ManualFeed known {tavik$pagedevice /ManualFeed get}{false} ifelse not "
                              "and\n     {\n        tavik$pagedevice /MediaClass null put\n     } if\n  } put\n",
                              scale ? "true" : "false"));
    }

    // 21. Colour effects: grayscale when the job may not print in colour.
    const std::string colorMode = ValueName(m_colorMode);
    // The permission is asked for only when the mode is "color", since a grayscale job needs no
    // answer.
    if (colorMode == "monochrome-grayscale" ||
        (colorMode == "color" && !IsObeliskColorPermitted(printer, pdev, manager))) {
        AddFeature(list, "Color-Effects", CXString("Grayscale"),
                   CXString("tavik$VirtualColorDevice begin /Type 1 def /ColorTransform /Gray def end << "
                            "/ProcessColorModel /DeviceGray>> tavik$pagedevice copy pop "));
    }

    // 22. Job offset.
    const std::string offset = FirstOptionName(own, TamarackIds::kJobOffset);
    // Both branches only set tavik$jog. The "On" command of the collation step copies it into
    // tavik$pagedevice, so this step has to come before that one.
    if (offset == "none") {
        AddFeature(list, "job-offset", CXString("Disabled"),
                   CXString("userdict /tavik$jog currentpagedevice /Jog get put"));
    } else if (offset == "offset-set") {
        AddFeature(list, "job-offset", CXString("Enabled"), CXString("userdict /tavik$jog 3 put"));
    }

    // 23. Collation: booklets, proofs and print-with jobs are collated.
    std::string collation = ValueName(GetDeviceCollation(pdev, manager));
    const std::string jobType = ValueName(m_jobType);
    // These jobs override the device's answer, so a booklet with "uncollated" still sends /Collate
    // true.
    if (booklet || jobType == "proof-print" || jobType == "print-with") {
        collation = "collated";
    }
    if (collation == "collated") {
        // The jog value is copied only if the current page device knows /Jog, so a device without
        // that entry is not asked for it.
        AddFeature(list, "Collation", CXString("On"),
                   CXString("tavik$pagedevice /Collate true put\ncurrentpagedevice /Jog known {tavik$pagedevice /Jog "
                            "tavik$jog put} if"));
    } else if (collation == "uncollated") {
        AddFeature(list, "Collation", CXString("Off"), CXString("tavik$pagedevice /Collate false put"));
    }
}
