// The basalt family's PostScript generator: the sizes it settles first,
// the order of its groups, and the first groups (copies, job offset, gloss,
// covers, the tray selection and the media mismatch policy). The colour,
// media and finishing groups have files of their own.
//
// The devices take PPD-style feature blocks, page-device dictionaries with
// the maker's extension keys and the procedures of their /Custom procedure
// set. Wherever the installed product has its own PostScript for a setting,
// that comes first; the built-in text is used only without it.
#include "complugins/devmode/xdevmode.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "datamodel/attributes/featureid.h"
#include "complugins/renps/injection/pdlinsertionlist.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesreader.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/productdata.h"
#include "complugins/renps/xoempdevps.h"
#include "complugins/renps/generators/basalt/xpsinsertioncodebasalt.h"

using namespace basaltsnippets;

namespace basaltsnippets {

// A null parent gives a null result, so lookups can be chained without a test at each level: a
// missing cover collection simply yields a missing media collection. The caller owns what comes
// back.
std::unique_ptr<AttributeBytesIndexedList> Member(const AttributeBytesIndexedList* list, std::int32_t feature)
{
    return list != nullptr ? list->GetCollection(Feature(feature)) : nullptr;
}

// Rounds to the nearest whole point by adding just under a half and cutting off the fraction. A4's
// 2100 by 2970 tenths are 595.28 by 841.89 points and become 595 by 842. An exact half goes down,
// because x.5 plus 0.499999 stays below the next integer.
std::int32_t PointsOfTenths(std::int32_t tenthsOfMillimetre)
{
    return static_cast<std::int32_t>(
        Dimension(tenthsOfMillimetre, DU_TENTHS_OF_MILLIMETRE).GetDoubleValue(DU_POINTS, 6, 0) + 0.499999);
}

// The opposite direction with the same rounding. A round trip can lose a unit: 2100 tenths become
// 595 points, and 595 points come back as 2099 tenths.
std::int32_t TenthsOfMillimetre(const Dimension& length)
{
    return static_cast<std::int32_t>(length.GetDoubleValue(DU_TENTHS_OF_MILLIMETRE, 6, 0) + 0.499999);
}

// Returns true only with non-empty text in out. Since out is emptied first, a false result never
// leaves an earlier command behind, and callers can fill the same string with the built-in text.
bool ProductCommand(const ProductData* product, std::int32_t feature, const std::string& value, const CXString&,
                    CXString& out)
{
    out.Empty();
    ByteBuffer command;
    if (product == nullptr || value.empty() ||
        !product->GetPDLCommand(FeatureId(static_cast<DataModelIds::tagFeatureEnum>(feature)).GetUniqueName(),
                                CXString::FromUtf8(value), 3, command)) {
        return false;
    }
    // The length comes from the buffer's size, so the command bytes need no terminating zero.
    out = CXString::FromUtf8(std::string_view(reinterpret_cast<const char*>(command.GetData()), command.GetSize()));
    return !out.IsEmpty();
}

// True means that the text was converted and the list took the item. A failed conversion stops
// before the list is touched.
bool Add(PdlInsertionList& list, const CXString& text, std::int32_t index, std::int32_t key, std::int32_t mode,
         std::uint32_t codePage)
{
    PdlInsertion item;
    return StringToAnsiByteBuffer(item, key, text, index, mode, codePage) && list.AddUniqueItem(item);
}

bool AddFeature(PdlInsertionList& list, const char* feature, const CXString& option, const CXString& code,
                std::int32_t index, std::int32_t key, std::int32_t mode)
{
    return Add(list, XPSInsertionCode::WrapInBeginFeature(CXString(feature), option, code), index, key, mode);
}

}  // namespace basaltsnippets

namespace {

// The tray selection table: its option keyword and where the device takes
// the sheets from. The first row serves every tray the table lacks.
struct BsTrayRow {
    // The last two fields are PostScript words pasted unchanged into the dictionary, which is why
    // a position can be the text null as well as a number. The rows below fill the fields in this
    // order.
    const char* tray;
    const char* option;
    const char* manualFeed;
    const char* position;
};
// Positions count from 0 and skip the manually fed trays, so they don't follow the tray names:
// tray-5 has no position and tray-6 takes 4, not 5. BsBookletOverride repeats these positions and
// has to be kept in step.
constexpr BsTrayRow kBsTrayRows[] = {
    {"automatic", "AutoSelect", "false", "null"}, {"tray-1", "Tray_1", "false", "0"},
    {"tray-2", "Tray_2", "false", "1"},           {"tray-3", "Tray_3", "false", "2"},
    {"tray-4", "Tray_4", "false", "3"},           {"tray-5", "Tray_5", "true", "null"},
    {"tray-6", "Tray_6", "false", "4"},           {"tray-7", "Tray_7", "false", "5"},
    {"bypass-tray", "Bypass", "true", "null"},
};

// An empty or unlisted name, such as tray-8, gets the AutoSelect row, so the caller always has a
// row to print. The reference points into the static table and stays valid.
const BsTrayRow& BsTrayRowOf(const std::string& tray)
{
    for (const BsTrayRow& row : kBsTrayRows) {
        if (tray == row.tray) {
            return row;
        }
    }
    return kBsTrayRows[0];
}

CXString BsTraySelection(const std::string& tray, std::int32_t width, std::int32_t length)
{
    // For tray-2 on A4 the text holds /ManualFeed false, /MediaPosition 1 and /PageSize [595 842].
    // Each dup keeps the dictionary on the stack for the next put, and the last copy is the
    // operand of whichever procedure the ifelse runs.
    const BsTrayRow& row = BsTrayRowOf(tray);
    return XPSInsertionCode::WrapInBeginFeature(
        CXString("XInputSlot"), CXString(row.option),
        FormatText("4 dict dup /ManualFeed %s put dup /MediaPosition %s put dup /DeferredMediaSelection true put dup "
                   "/PageSize [%d %d] put userdict /TvkNgFtprlspgd known {TvkNgFtprlspgd}{setpagedevice} ifelse",
                   row.manualFeed, row.position, width, length));
}

// The booklet's media selection overrides of the cover and of the body;
// empty for a tray that has none.
CXString BsBookletOverride(const std::string& tray, bool cover)
{
    // The text leaves a dictionary open, and each branch below must close it with >> put. That put
    // takes userdict, the key and the finished dictionary as its three operands.
    const char* name =
        cover ? "userdict /BookletCoverMediaSelOverrides << " : "userdict /BookletBodyMediaSelOverrides  << ";
    if (tray == "bypass-tray" || tray == "tray-5") {
        return CXString(name) + CXString("/ManualFeed true >> put\r\n");
    }
    // Only the body states automatic selection explicitly, with a null position; the cover gets no
    // override at all.
    if (tray == "automatic") {
        return cover ? CXString()
                     : CXString(name) +
                           CXString("/ManualFeed false /MediaPosition null /DeferredMediaSelection true >> put\r\n");
    }
    static constexpr struct {
        const char* tray;
        int position;
    } kPositions[] = {{"tray-1", 0}, {"tray-2", 1}, {"tray-3", 2}, {"tray-4", 3}, {"tray-6", 4}, {"tray-7", 5}};
    for (const auto& row : kPositions) {
        if (tray == row.tray) {
            // The device's own cover line for the fourth tray has no blank
            // before the next key.
            const char* gap = cover && row.position == 3 ? "" : " ";
            return CXString(name) +
                   FormatText("/ManualFeed false /MediaPosition %d%s/DeferredMediaSelection true >> put\r\n",
                              row.position, gap);
        }
    }
    // Unlike BsTrayRowOf there is no fall back to automatic here: tray-8 or an empty name gives
    // empty text.
    return CXString();
}

// The cover sheet's tray number for the cover blocks; 0 for a tray that
// has none.
int BsCoverTrayNumber(const std::string& tray)
{
    // These numbers follow the tray names and are not the media positions: tray-6 is 6 here but
    // position 4 in the selection table. The bypass shares number 5 with tray-5.
    static constexpr struct {
        const char* tray;
        int number;
    } kNumbers[] = {{"tray-1", 1}, {"tray-2", 2}, {"tray-3", 3}, {"tray-4", 4},     {"tray-6", 6},
                    {"tray-7", 7}, {"tray-8", 8}, {"tray-5", 5}, {"bypass-tray", 5}};
    for (const auto& row : kNumbers) {
        if (tray == row.tray) {
            return row.number;
        }
    }
    // Callers take 0 as the sign to keep the cover's None block.
    return 0;
}

}  // namespace

void XPSInsertionCode::GenerateForBasalt(HANDLE printer, XOemPdevPs& pdev, XDevmode& settings,
                                         MsFeatureManager& manager, PdlInsertionList& list)
{
    // 1. The sizes.
    BasaltJob job;
    // The sizes must be settled before any group runs, since the tray selection prints them into
    // its /PageSize.
    job.page = GetEffectivePageSize(printer, settings, manager);
    job.pageWidthPoints = PointsOfTenths(job.page.record.width);
    job.pageLengthPoints = PointsOfTenths(job.page.record.length);
    MediaSizeRecord selection = job.page.record;
    // Without a note the selection size equals the effective page size. With one, the media is
    // selected by the output size instead, while the page fields of the job keep the effective
    // size.
    if (!job.page.note.IsEmpty()) {
        selection = GetOutputAndDocumentPageSizes(printer, settings).output;
    }
    job.selectionWidthPoints = PointsOfTenths(selection.width);
    job.selectionLengthPoints = PointsOfTenths(selection.length);

    // 2. to 7.
    AddBasaltJobSnippets(pdev, settings, manager, list, job);
    // Has to follow AddBasaltJobSnippets, which fills in booklet, coverType and coverTray; run
    // earlier, it would not see a printed front cover. It sets trayRearmsMedia in turn, before the
    // media and finishing groups receive the job.
    AddBasaltTraySelection(settings, manager, list, job);
    // 8. to 10.
    AddBasaltColor(printer, pdev, settings, manager, list);
    AddBasaltMedia(pdev, settings, manager, list, job);
    AddBasaltFinishing(printer, pdev, settings, manager, list, job);
}

void XPSInsertionCode::AddBasaltJobSnippets(XOemPdevPs& pdev, AttributeBytesReader& settings, MsFeatureManager& manager,
                                            PdlInsertionList& list, BasaltJob& job) const
{
    const AttributeBytesIndexedList& own = settings.GetAttributeBytesIndexedListRef();

    // Copies.
    Add(list, WrapInBeginNonPPDFeature(CXString("NumCopies"), FormatText("%d", GetDeviceCopyCount(pdev, manager)),
                                       CXString("/languagelevel where {pop languagelevel}{1} ifelse 2 ge { 1 dict dup "
                                                "/NumCopies 4 -1 roll put setpagedevice }{ userdict /#copies 3 -1 "
                                                "roll put } ifelse")));

    // Job offset.
    const std::string offset = FirstOptionName(own, BasaltIds::kJobOffset);
    // One XOffset block is written in every case: a missing or unknown option ends in the last
    // branch, which sets /Jog to 0 explicitly.
    if (offset == "offset-job") {
        AddFeature(list, "XOffset", CXString("Job"),
                   CXString("/Custom /ProcSet resourcestatus { pop pop /Custom /ProcSet findresource dup "
                            "/setjobinstruction known {/setjobinstruction get 1 dict begin /Jog true def currentdict "
                            "end exch exec} if} if currentpagedevice /OutputAttributes get 30 known {1 dict dup "
                            "/OutputType (STACKER TRAY) put setpagedevice}if"));
    } else if (offset == "offset-set") {
        AddFeature(list, "XOffset", CXString("Set"), CXString("1 dict dup /Jog 3 put setpagedevice"));
    } else {
        AddFeature(list, "XOffset", CXString("None"), CXString("1 dict dup /Jog 0 put setpagedevice"));
    }

    // Gloss: the last entry decides.
    std::string gloss;
    for (const AttributeBytesIndexedList& entry : CollectionItems(own, BasaltIds::kOutputGlossCol)) {
        gloss = FirstOptionName(entry, BasaltIds::kOutputGlossLevel);
    }
    // Any other level, including none found, writes no block and leaves the device's output mode
    // alone. The value none selects Normal with mode 1, standard selects Enhanced with mode 2.
    if (gloss == "none" || gloss == "standard") {
        // The 2 copy keeps the procedure set and the name for get after known has used up its own
        // pair. If the procedure is absent, both are popped, so the stack is left balanced.
        AddFeature(list, "GlossLevel", CXString(gloss == "none" ? "Normal" : "Enhanced"),
                   FormatText("/Custom /ProcSet findresource /setoutputmode 2 copy known {get %d exch exec}{pop "
                              "pop}ifelse",
                              gloss == "none" ? 1 : 2));
    }

    // Covers. A booklet has a front cover only.
    const std::string coverOption = FirstOptionName(own, BasaltIds::kCoverOptions);
    // The setting counts only if it was found. The && makes the call finish, and so set the flag,
    // before the flag is read.
    bool bookletFound = false;
    job.booklet =
        settings.GetBooleanValueFromAttributeBytes(Feature(BasaltIds::kBooklet), &bookletFound) && bookletFound;
    // Both covers start as None and are replaced only when a usable tray turns up, so a job
    // without covers still switches them off explicitly.
    CXString front = WrapInBeginFeature(CXString("XFrontCover"), CXString("None"),
                                        CXString("/Custom /ProcSet findresource /setcoversheet 2 copy known {get 1 "
                                                 "dict dup /CoverSheet 0 put exch exec pop}{pop pop}ifelse"));
    CXString back = WrapInBeginFeature(CXString("XBackCover"), CXString("None"),
                                       CXString("/Custom /ProcSet findresource /setcoversheet 2 copy known {get 1 dict "
                                                "dup /BackCoverSheet 0 put exch exec pop}{pop pop} ifelse"));
    if (coverOption != "cover-none") {
        // A booklet reads the front cover's settings for any option but cover-none, even for
        // cover-back-only.
        const std::string option = job.booklet ? "cover-front-only" : coverOption;
        if (option == "cover-front-only" || option == "cover-both-different") {
            const auto cover = own.GetCollection(Feature(BasaltIds::kCoverFront));
            const auto media = Member(cover.get(), XpsIds::kMediaCol);
            // A missing collection leaves these strings empty, which later means no printed front
            // cover and, for the tray, number 0.
            job.coverType = cover != nullptr ? FirstOptionName(*cover, BasaltIds::kCoverType) : std::string();
            job.coverTray = media != nullptr ? FirstOptionName(*media, XpsIds::kInputTray) : std::string();
            const int number = BsCoverTrayNumber(job.coverTray);
            // A printed cover is a page of the job itself, so the device must not insert a sheet
            // as well: /CoverSheet stays 0 although the option is named Tray0.
            // AddBasaltTraySelection then draws that first sheet from coverTray.
            if (job.coverType == "print-front") {
                front = WrapInBeginFeature(CXString("XFrontCover"), CXString("Tray0"),
                                           CXString("/Custom /ProcSet findresource /setcoversheet 2 copy known{get 1 "
                                                    "dict dup /CoverSheet 0 put exch exec pop}{pop pop}ifelse"));
            } else if (number != 0) {
                // With tray-2 this gives option Tray2 and /CoverSheet 2.
                front = WrapInBeginFeature(CXString("XFrontCover"), FormatText("Tray%d", number),
                                           FormatText("/Custom /ProcSet findresource /setcoversheet 2 copy known{get 1 "
                                                      "dict dup /CoverSheet %d put exch exec pop}{pop pop}ifelse",
                                                      number));
            }
        }
        // A separate test, not an else, because cover-both-different needs both blocks. Nothing
        // about the back cover is stored in the job, as the tray selection reads only the front's
        // data.
        if (option == "cover-back-only" || option == "cover-both-different") {
            const auto media = Member(own.GetCollection(Feature(BasaltIds::kCoverBack)).get(), XpsIds::kMediaCol);
            const int number =
                BsCoverTrayNumber(media != nullptr ? FirstOptionName(*media, XpsIds::kInputTray) : std::string());
            if (number != 0) {
                back = WrapInBeginFeature(CXString("XBackCover"), FormatText("Tray%d", number),
                                          FormatText("/Custom /ProcSet findresource /setcoversheet 2 copy known {get 1 "
                                                     "dict dup /BackCoverSheet %d put exch exec pop}{pop pop} ifelse",
                                                     number));
            }
        }
    }
    // Added once all choices are made, so the list receives one block for each cover, the front
    // first.
    Add(list, front);
    Add(list, back);
}

void XPSInsertionCode::AddBasaltTraySelection(AttributeBytesReader& settings, MsFeatureManager& manager,
                                              PdlInsertionList& list, BasaltJob& job) const
{
    const ProductData* product = GetProductData();
    const std::string tray = ValueName(m_inputTray);
    const bool automatic = tray == "automatic";
    CXString snippet;
    // Such a booklet gets its trays through the two userdict overrides, with no tray selection
    // block and no change after the first sheet. A booklet without a printed front takes the other
    // branch like any job.
    if (job.booklet && job.coverType == "print-front") {
        Add(list, BsBookletOverride(job.coverTray, true));
        // Only the body can come from the product's own PostScript; the cover override is always
        // the built-in one.
        if (!ProductCommand(product, XpsIds::kInputTray, tray, CXString("booklet-job-body"), snippet)) {
            snippet = BsBookletOverride(tray, false);
        }
        Add(list, snippet);
    } else {
        if (!ProductCommand(product, XpsIds::kInputTray, tray, CXString("non-booklet-job-body"), snippet)) {
            snippet = BsTraySelection(tray, job.selectionWidthPoints, job.selectionLengthPoints);
        }
        // Automatic selection goes in the document's setup, a named tray in the page setup. The
        // result matters here, because the flag below must not be set for text that never reached
        // the list.
        const bool added =
            Add(list, snippet, automatic ? BasaltIds::kBeginSetup : PdlInsertion::kIndexPageSetup, XpsIds::kInputTray);
        // A named tray such as tray-2 leaves this false. The booklet branch above doesn't touch
        // it.
        job.trayRearmsMedia = added && (automatic || tray == "bypass-tray");

        // The first sheet: a printed front cover from its own tray, the
        // body from the job's tray again after it.
        if (job.coverType == "print-front") {
            // A cover tray missing from the table falls back to AutoSelect here, although its
            // cover sheet number would be 0.
            Add(list, BsTraySelection(job.coverTray, job.selectionWidthPoints, job.selectionLengthPoints),
                BasaltIds::kBeginPageSetup, BasaltIds::kCoverFront, 9);
            // The mode of the return to the body's tray depends on the sides imaged, with
            // one-sided as the fallback value.
            const bool oneSided =
                GetMsFeatureValueOr(manager, XpsMsFeatures::kSidesImaged, XpsIds::kOneSided) == XpsIds::kOneSided;
            Add(list, snippet, BasaltIds::kBeginPageSetup, 196, oneSided ? 13 : 14);
        } else if (!automatic) {
            // Automatic is left out because its selection already stands in the setup.
            Add(list, snippet, BasaltIds::kBeginPageSetup, 195, 9);
        }
    }

    // The media mismatch policy.
    const std::string policy =
        FirstOptionName(settings.GetAttributeBytesIndexedListRef(), BasaltIds::kMediaMismatchPolicy);
    CXString command;
    // Without a product command only mismatch-run-and-prompt has built-in text; for any other
    // policy nothing is added.
    if (ProductCommand(product, BasaltIds::kMediaMismatchPolicy, policy, CXString(), command)) {
        Add(list, command);
    } else if (policy == "mismatch-run-and-prompt") {
        // The two puts in a row are nested: the first stores /PageSize 1 in the inner dictionary,
        // the second stores that dictionary under /Policies in the outer one.
        AddFeature(list, "media mismatch policy", CXString("prompt user"),
                   CXString("        2 dict dup /Policies 1 dict dup /PageSize 1 put put dup /DeferredMediaSelection "
                            "true put setpagedevice\n"));
    }
}
