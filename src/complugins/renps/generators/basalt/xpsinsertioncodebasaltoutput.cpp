// The basalt generator's closing snippets: the output bin, the
// 180-degree rotation, the transparency separators, the toner saver and
// the driver information.
#include "complugins/devmode/xdevmode.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "complugins/renps/features/pagerotationreaders.h"
#include "complugins/renps/injection/pdlinsertionlist.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesreader.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/productdata.h"
#include "complugins/renps/xoempdevps.h"
#include "complugins/renps/generators/basalt/xpsinsertioncodebasalt.h"

using namespace basaltsnippets;

namespace {

// The PDEV's job-data item of the booklet's rotation answer.
constexpr std::int32_t kBsBookletRotationItem = 20;

// The output bins: option keyword and attribute index.
struct BsOutputBin {
    const char* value;
    const char* option;
    int index;
};
constexpr BsOutputBin kBsOutputBins[] = {
    {"top", "TopTray", 0},
    {"center", "CenterTray", 0},
    {"center-bottom", "CenterBottomTray", 0},
    {"center-top", "CenterTopTray", 1},
    {"main", "MainTray", 1},
    {"side", "SideTray", 2},
    {"mailbox-1", "MailboxBin1", 10},
    {"mailbox-2", "MailboxBin2", 11},
    {"mailbox-3", "MailboxBin3", 12},
    {"mailbox-4", "MailboxBin4", 13},
    {"mailbox-5", "MailboxBin5", 14},
    {"mailbox-6", "MailboxBin6", 15},
    {"mailbox-7", "MailboxBin7", 16},
    {"mailbox-8", "MailboxBin8", 17},
    {"mailbox-9", "MailboxBin9", 18},
    {"mailbox-10", "MailboxBin10", 19},
    {"stacker", "StackerTray", 30},
    {"finisher-output", "FinisherTray", 30},
    {"right-top", "RightTopTray", 31},
    {"stacker-2", "FolderTray", 40},
    {"booklet-maker-bin", "BookletMakerBin", 50},
    {"tray-hcs", "HCS-TopTray", 60},
    {"stacker-hcs", "HCS-StackerTray", 70},
};

// The separator trays: option keyword and the device's sheet tray.
struct BsSeparatorTray {
    const char* tray;
    const char* option;
    int sheetTray;
};
constexpr BsSeparatorTray kBsSeparatorTrays[] = {
    {"tray-1", "Tray1", 0}, {"tray-2", "Tray2", 1}, {"tray-3", "Tray3", 2},   {"tray-4", "Tray4", 3},
    {"tray-6", "Tray6", 4}, {"tray-7", "Tray7", 5}, {"tray-5", "Tray5", 100}, {"bypass-tray", "Tray5", 100},
};

}  // namespace

void XPSInsertionCode::AddBasaltOutput(HANDLE printer, XOemPdevPs& pdev, XDevmode& settings, MsFeatureManager& manager,
                                       PdlInsertionList& list, const BasaltJob& job)
{
    const AttributeBytesIndexedList& own = settings.GetAttributeBytesIndexedListRef();
    const ProductData* product = GetProductData();

    // The output bin.
    const std::string bin = FirstOptionName(own, BasaltIds::kOutputBin);
    CXString command;
    if (ProductCommand(product, BasaltIds::kOutputBin, bin, CXString(), command)) {
        AddFeature(list, "OutputBin", CleanHeaderName(CXString::FromUtf8(bin)), command);
    } else {
        for (const BsOutputBin& row : kBsOutputBins) {
            if (bin == row.value) {
                AddFeature(list, "OutputBin", CXString(row.option),
                           FormatText("currentpagedevice /OutputAttributes get dup %d known {%d get dup null eq { "
                                      "pop } { dup length dict copy setpagedevice} ifelse } {pop} ifelse",
                                      row.index, row.index));
            }
        }
    }

    // The rotation; a booklet keeps the answer for its imposition.
    const bool rotate =
        product != nullptr && IsRotate180Required(*product, settings, manager, pdev, pdev.m_rotation, printer, false);
    const bool booklet = settings.GetBooleanValueFromAttributeBytes(Feature(BasaltIds::kBooklet));
    if (booklet) {
        pdev.SetLong(kBsBookletRotationItem, rotate ? 1 : 0);
    }
    PdlInsertion item;
    AddRotate180Commands(settings, item, list, job.pageWidthPoints, job.pageLengthPoints, rotate && !booklet);

    // The separators between transparencies and the tray they come from.
    CXString separator = WrapInBeginFeature(CXString("XSlipSheet"), CXString("Off"),
                                            CXString("1 dict dup /SlipSheet 0 put setpagedevice"));
    CXString separatorTray;
    const auto separators = own.GetCollection(Feature(BasaltIds::kSeparatorCol));
    const std::string kind =
        separators != nullptr ? FirstOptionName(*separators, BasaltIds::kTransparencySeparator) : std::string();
    if (!kind.empty()) {
        if (ProductCommand(product, BasaltIds::kTransparencySeparator, kind, CXString(), command)) {
            separator = command;
        } else if (kind == "transparency-separator-blank" || kind == "transparency-separator-printed") {
            const bool blank = kind == "transparency-separator-blank";
            separator = WrapInBeginFeature(
                CXString("XSlipSheet"), CXString(blank ? "Blank" : "Printed"),
                FormatText("/Custom /ProcSet resourcestatus {pop pop /Custom /ProcSet findresource dup "
                           "/setjobinstruction known {begin 1 dict dup /Interleaf %d put setjobinstruction end}{pop} "
                           "ifelse} if",
                           blank ? 0 : 1));
        }
        separatorTray = WrapInBeginFeature(CXString("XSlipSheetTray"), CXString("AutoTray"),
                                           CXString("2 dict dup dup /SlipSheet 4 put/SlipSheetDetails 2 dict "
                                                    "dup/AutoTraySelect 1 put dup/Type 1 put put setpagedevice"));
        const auto media = Member(separators.get(), XpsIds::kMediaCol);
        const std::string tray = media != nullptr ? FirstOptionName(*media, XpsIds::kInputTray) : std::string();
        if (ProductCommand(product, XpsIds::kInputTray, tray, CXString(), command)) {
            separatorTray = command;
        } else {
            for (const BsSeparatorTray& row : kBsSeparatorTrays) {
                if (tray == row.tray) {
                    separatorTray = WrapInBeginFeature(
                        CXString("XSlipSheetTray"), CXString(row.option),
                        FormatText("2 dict dup dup /SlipSheet 4 put /SlipSheetDetails 3 dict dup /AutoTraySelect 0 "
                                   "put dup /Type 1 put dup /SheetTray %d put put setpagedevice",
                                   row.sheetTray));
                }
            }
        }
    }
    Add(list, separator);
    Add(list, separatorTray);

    // The toner saver.
    if (FirstOptionName(own, XpsIds::kTonerSaver) == "standard") {
        AddFeature(list, "XDraftMode", CXString("On"),
                   CXString("<< /PostRenderingEnhanceDetails << /Type 32 /TonerSaver 1  >> >> setpagedevice"));
    } else {
        AddFeature(list, "XDraftMode", CXString("Off"),
                   CXString("<< /PostRenderingEnhanceDetails << /Type 32 /TonerSaver 0 >> >> setpagedevice"));
    }

    // The driver information ends the generator.
    AddDriverInfoComments(printer, list, manager);
}
