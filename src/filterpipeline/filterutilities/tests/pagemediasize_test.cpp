// Page media sizes between the printer's paper list and print tickets, and
// the imageable area of a page: the forms list read through the driver's
// DeviceCapabilities answer (only while the thread acts for the job's user),
// filtered and searched; PageMediaSize option names; the feature and its
// ParameterInits written, replaced and read back; margins in the four
// orientations.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "datamodel/attributes/pagesizedictionary.h"
#include "datamodel/tables/valueenums.h"
#include "filterpipeline/filterutilities/cpageimageablepchandler.h"
#include "filterpipeline/filterutilities/filterfeatureids.h"
#include "filterpipeline/filterutilities/pagemediasizeptpchelper.h"
#include "filterpipeline/filterutilities/xpsfilterprintticket.h"
#include "printschematesting.h"
#include "spooler/devicecapabilities.h"
#include "tavik/testsupport.h"
#include "toolbelt/setthreadtokenwrapper.h"
#include "win/devicecapabilities.h"

namespace pagemediasize_test {

using namespace printschematesting;
using Helper = PageMediaSizePtPcHelper;
namespace Ids = DataModelIds;

// Widths and heights are in tenths of a millimetre, so A4 is 2100 by 2970. The record is zeroed
// first because the forms list test copies whole records byte by byte. At most 63 characters of
// the name are taken, and a longer name is cut.
_tag_FormsInfoRec Form(std::uint16_t paperId, std::int32_t width, std::int32_t height, std::int32_t value,
                       Ids::PageSizeTypeEnum type, const std::u16string& name = u"")
{
    _tag_FormsInfoRec form{};
    form.paperId = paperId;
    form.width = width;
    form.length = height;
    form.mediaSize = value;
    form.type = type;
    std::memcpy(form.name, name.data(), std::min<std::size_t>(name.size(), 63) * sizeof(WCHAR));
    return form;
}

// Writes each form as type:widthxheight, with 25000 taken off the type so that the expected
// strings stay short. A4 of the maker's standard type reads "1:2100x2970". The paper id is not
// shown, so two forms that differ only in id look the same here.
std::string Describe(const FormsInfoList& forms)
{
    std::string text;
    for (const auto& form : forms) {
        text += (text.empty() ? "" : ", ") + std::to_string(form.type - 25000) + ":" +
                std::to_string(form.width) + "x" + std::to_string(form.length);
    }
    return text;
}

// Wraps the body in a ticket root that also binds the prefix tk to the private namespace. Options
// written outside the print schema keywords, such as tk:UserForm_300_1000x2000, are expected under
// that prefix.
CComPtr<IXMLDOMDocument2> Ticket(const std::string& body = "")
{
    return Load(Document(UsualDeclarations() + " xmlns:tk=\"" + kPrivate + "\"", body));
}

// No system call produced this handle and nothing here closes it. The tests only pass it on as the
// user to act for.
const HANDLE kUserToken = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(0x5150));

class PageMediaSizeTest : public tavik::test::StateRootTest {};

// ---- The forms list ----

TEST_F(PageMediaSizeTest, TheFormsListIsReadOnlyWhileTheThreadActsForTheUser)
{
    // A4 appears twice with different types and Letter is private, so the plain list and the
    // filtered list must come out different.
    const FormsInfoList printerForms = {
        Form(9, 2100, 2970, DataModelValues::VAL_ISO_A4, Ids::PAGE_SIZE_TYPE_MS_STANDARD),
        Form(9, 2100, 2970, DataModelValues::VAL_ISO_A4, Ids::PAGE_SIZE_TYPE_TAVIK_STANDARD),
        Form(1, 2159, 2794, DataModelValues::VAL_NA_LETTER, Ids::PAGE_SIZE_TYPE_PRIVATE),
    };
    // Filled at the top of the callback, before the capability is looked at, so that a query for
    // something else is counted too. It is declared before the answer that refers to it and so
    // outlives it.
    std::vector<bool> impersonating;
    ScopedDeviceCapabilitiesAnswer answer(u"Forms Printer", [&](WORD capability, LPWSTR output, const DEVMODEW*) {
        impersonating.push_back(SetThreadTokenWrapper::IsThisThreadImpersonating());
        if (capability != DCX_PAPERRECORDS) {
            return -1;
        }
        // DeviceCapabilities is asked twice: with no buffer it only reports the number of records,
        // and with a buffer it fills in that many. Both calls return the count.
        if (output != nullptr) {
            std::memcpy(output, printerForms.data(), printerForms.size() * sizeof(_tag_FormsInfoRec));
        }
        return static_cast<int>(printerForms.size());
    });
    // Not acting for anyone: no query at all.
    EXPECT_TRUE(Helper::GetPaperInfoForAnXpsFilter(CXString("Forms Printer")).empty());
    // An empty result alone could also come from a query that failed. The empty record of calls
    // shows that the driver was not asked.
    EXPECT_TRUE(impersonating.empty());
    {
        // The thread acts for the user until the end of this block. The filtered read further down
        // happens outside it and has to take on the token itself.
        SetThreadTokenWrapper actingForUser(kUserToken);
        // The unfiltered list keeps the printer's order, the doubled A4 and the private form.
        EXPECT_EQ(Describe(Helper::GetPaperInfoForAnXpsFilter(CXString("Forms Printer"))),
                  "4:2100x2970, 1:2100x2970, 6:2159x2794");
        EXPECT_TRUE(Helper::GetPaperInfoForAnXpsFilter(CXString("Nobody")).empty());
    }
    // This variant is given the token as an argument. The maker's A4 wins over the platform's A4
    // of the same size and the private Letter is dropped, which leaves one form of three.
    EXPECT_EQ(Describe(Helper::GetFilteredPaperInfoForAnXpsFilter(CXString("Forms Printer"), kUserToken)),
              "1:2100x2970");
    EXPECT_FALSE(SetThreadTokenWrapper::IsThisThreadImpersonating());
    // Two lists were read from this printer, each with one call for the count and one for the
    // records. That makes four calls, all of them made while acting for the user.
    EXPECT_EQ(impersonating, std::vector<bool>(4, true));
}

TEST_F(PageMediaSizeTest, FilteringKeepsTheMakersFormsFirstAndOneFormPerSize)
{
    // Each size but the envelope's is here to force a choice: A4, 1000x2000, 1500x1500 and
    // 1600x1600 come twice, and the two sizes near 1234x2345 have types that should not reach a
    // ticket.
    const FormsInfoList forms = {
        Form(9, 2100, 2970, DataModelValues::VAL_ISO_A4, Ids::PAGE_SIZE_TYPE_MS_STANDARD),
        Form(9, 2100, 2970, DataModelValues::VAL_ISO_A4, Ids::PAGE_SIZE_TYPE_TAVIK_STANDARD),
        Form(256, 1000, 2000, 0, Ids::PAGE_SIZE_TYPE_TAVIK_CUSTOM),
        Form(300, 1000, 2000, 0, Ids::PAGE_SIZE_TYPE_MS_CUSTOM),
        Form(301, 1234, 2345, 0, Ids::PAGE_SIZE_TYPE_PRIVATE),
        Form(302, 1234, 2346, 0, Ids::PAGE_SIZE_TYPE_TRANSIENT),
        Form(20, 1050, 2410, 0, Ids::PAGE_SIZE_TYPE_TAVIK_ENVELOPE),
        Form(303, 1500, 1500, 0, Ids::PAGE_SIZE_TYPE_MS_DEVICE_CAPABILITIES),
        Form(304, 1500, 1500, 0, Ids::PAGE_SIZE_TYPE_MS_STANDARD),
        Form(305, 1600, 1600, 0, Ids::PAGE_SIZE_TYPE_MS_STANDARD),
        Form(306, 1600, 1600, 0, Ids::PAGE_SIZE_TYPE_MS_STANDARD),
    };
    // Five of eleven forms remain. The private and the transient form go, and each doubled size is
    // left once; for 1500x1500 the device-capabilities form (8) beats the platform's standard one
    // (4). The result is also reordered: the envelope, seventh in the input, comes second, and the
    // custom size comes last.
    EXPECT_EQ(Describe(Helper::FilterPaperSizeListForPrintTicket(forms)),
              "1:2100x2970, 2:1050x2410, 8:1500x1500, 4:1600x1600, 5:1000x2000");
    EXPECT_TRUE(Helper::FilterPaperSizeListForPrintTicket({}).empty());
}

TEST_F(PageMediaSizeTest, FindFormInfoRectBySizeAndMediaSizeValue)
{
    // Three records share Letter's size and differ in media size value and type. The
    // device-capabilities record stands first on purpose, so that a search which simply took the
    // first match by size would return 500 instead of 1.
    const FormsInfoList forms = {
        Form(500, 2159, 2794, 0, Ids::PAGE_SIZE_TYPE_MS_DEVICE_CAPABILITIES),
        Form(1, 2159, 2794, DataModelValues::VAL_NA_LETTER, Ids::PAGE_SIZE_TYPE_MS_STANDARD),
        Form(2, 2159, 2794, 7777, Ids::PAGE_SIZE_TYPE_TAVIK_STANDARD),
        Form(9, 2100, 2970, DataModelValues::VAL_ISO_A4, Ids::PAGE_SIZE_TYPE_TAVIK_STANDARD),
    };
    // The size asked for is in micrometres, while the size found is in the tenths of a millimetre
    // that the records use.
    struct FindCase {
        const char* name;
        FormsInfoList forms;
        int width, height;
        std::int32_t value;
        HRESULT hr;
        std::uint16_t paperId;  // 0xFFFF: the record untouched
        std::int32_t foundWidth, foundHeight;
    };
    // The size is matched first, after rounding: 209995 by 297004 becomes 2100 by 2970. Among
    // forms of that size the media size value decides, and if none has it the first one that is
    // not the device-capabilities record is taken. With no form of the size, the
    // device-capabilities record is returned with the requested size written into it, 100000 by
    // 150000 giving 1000 by 1500, and the result is S_FALSE instead of S_OK.
    const FindCase cases[] = {
        {"Letter, unspecified", forms, 215900, 279400, DataModelValues::VAL_UNSPECIFIED, S_OK, 1, 2159, 2794},
        {"Letter, the other value", forms, 215900, 279400, 7777, S_OK, 2, 2159, 2794},
        {"Letter, no such value: first of the size", forms, 215900, 279400, 4242, S_OK, 1, 2159, 2794},
        {"rounded to tenths", forms, 209995, 297004, DataModelValues::VAL_ISO_A4, S_OK, 9, 2100, 2970},
        {"no form of the size: the device-capabilities record", forms, 100000, 150000, 4242, S_FALSE, 500, 1000,
         1500},
        {"no form and no device-capabilities record", FormsInfoList(forms.begin() + 1, forms.end()), 100000, 150000,
         4242, S_FALSE, 0xFFFF, 0, 0},
        {"empty list", {}, 215900, 279400, DataModelValues::VAL_UNSPECIFIED, S_FALSE, 0xFFFF, 0, 0},
    };
    for (const auto& c : cases) {
        // Paper id 0xFFFF and a zero size mark the record as not yet written, so a miss that still
        // changed it would show up in the checks below.
        _tag_FormsInfoRec found = Form(0xFFFF, 0, 0, 0, Ids::PAGE_SIZE_TYPE_PRIVATE);
        EXPECT_EQ(Helper::FindFormInfoRect(c.forms, c.width, c.height, static_cast<Ids::tagValueEnum>(c.value), &found),
                  c.hr)
            << c.name;
        EXPECT_EQ(found.paperId, c.paperId) << c.name;
        EXPECT_EQ(found.width, c.foundWidth) << c.name;
        EXPECT_EQ(found.length, c.foundHeight) << c.name;
    }
}

// ---- Option names ----

TEST_F(PageMediaSizeTest, OptionNamesOfForms)
{
    using PrintSchema::MSPTNS_KEYWORDS;
    using PrintSchema::MSPTNS_USER_KEYWORDS;
    // The two flags are passed to the call as they stand here. Nothing in this table derives them
    // from the form.
    struct NameCase {
        const char* name;
        bool custom, postScript;
        _tag_FormsInfoRec form;
        std::string option;
        PrintSchema::MsPrintTicketNamespacesEnum nameSpace;
    };
    // The custom flag outranks the form's type, and the PostScript flag counts only together with
    // it: the maker's custom form has PostScript set and still gets its DriverCustomSize name.
    // Such generated names consist of paper id, width and height, so id 300 at 1000 by 2000 gives
    // UserForm_300_1000x2000, and they belong to the user keywords namespace.
    const NameCase cases[] = {
        {"PostScript custom", true, true, Form(256, 1000, 2000, 0, Ids::PAGE_SIZE_TYPE_MS_CUSTOM), "PSCustomMediaSize",
         MSPTNS_KEYWORDS},
        {"custom", true, false, Form(256, 1000, 2000, 0, Ids::PAGE_SIZE_TYPE_PRIVATE), "CustomMediaSize",
         MSPTNS_KEYWORDS},
        {"platform's custom", false, false, Form(300, 1000, 2000, 0, Ids::PAGE_SIZE_TYPE_MS_CUSTOM),
         "UserForm_300_1000x2000", MSPTNS_USER_KEYWORDS},
        {"maker's custom", false, true, Form(300, 1000, 2000, 0, Ids::PAGE_SIZE_TYPE_TAVIK_CUSTOM),
         "DriverCustomSize_300_1000x2000", MSPTNS_USER_KEYWORDS},
        {"A4", false, false, Form(9, 2100, 2970, DataModelValues::VAL_ISO_A4, Ids::PAGE_SIZE_TYPE_TAVIK_STANDARD),
         "ISOA4", MSPTNS_KEYWORDS},
        {"Letter of the platform", false, false,
         Form(1, 2159, 2794, DataModelValues::VAL_NA_LETTER, Ids::PAGE_SIZE_TYPE_MS_STANDARD), "NorthAmericaLetter",
         MSPTNS_KEYWORDS},
        {"a value no entry of the size has: the caller's name", false, false,
         Form(1, 2159, 2794, 4242, Ids::PAGE_SIZE_TYPE_MS_STANDARD), "kept", MSPTNS_KEYWORDS},
    };
    PageSizeDictionary dictionary(nullptr, true);
    for (const auto& c : cases) {
        // The name starts with a marker so that the last case can tell a name left alone from one
        // that was cleared. The namespace is expected to be set even then.
        CXString option("kept");
        auto nameSpace = static_cast<PrintSchema::MsPrintTicketNamespacesEnum>(0);
        Helper::GetMsPageMediaSizeOptionName(c.custom, c.postScript, dictionary, c.form, &option, &nameSpace);
        EXPECT_EQ(option.ToUtf8(), c.option) << c.name;
        EXPECT_EQ(nameSpace, c.nameSpace) << c.name;
    }
    CXString option;
    auto nameSpace = PrintSchema::MSPTNS_KEYWORDS;
    // A private form that is not treated as custom has no option name, and the overload without a
    // dictionary throws E_FAIL for it.
    const _tag_FormsInfoRec privateForm = Form(5, 1000, 1000, 0, Ids::PAGE_SIZE_TYPE_PRIVATE);
    EXPECT_EQ(Thrown([&] { Helper::GetMsPageMediaSizeOptionName(false, false, privateForm, &option, &nameSpace); }),
              E_FAIL);
    // The form is still the one that cannot be named, so getting E_POINTER instead of E_FAIL shows
    // that the output pointers are checked before the form.
    EXPECT_EQ(Thrown([&] { Helper::GetMsPageMediaSizeOptionName(false, false, privateForm, nullptr, &nameSpace); }),
              E_POINTER);
    EXPECT_EQ(Thrown([&] { Helper::GetMsPageMediaSizeOptionName(false, false, privateForm, &option, nullptr); }),
              E_POINTER);
}

// ---- The PageMediaSize feature in a ticket ----

TEST_F(PageMediaSizeTest, AddOrReplacePageMediaSizeLeavesOneFeatureAndOneSetOfParameterInits)
{
    // The order of both lists matters, because they are compared as whole vectors with what is
    // found in the ticket.
    struct WriteCase {
        const char* name;
        bool postScript;
        _tag_FormsInfoRec form;
        std::string option;
        std::vector<std::string> parameterInits;  // name=value
        std::vector<std::string> properties;      // of the option
    };
    // Paper id 256 makes a form custom here, whatever its type: a standard type with that id
    // becomes CustomMediaSize, while a platform custom form with id 300 keeps its own name even on
    // a PostScript printer. Only the custom options need ParameterInits, which carry the size in
    // micrometres, so a width of 1000 is written as 100000. A fixed size has just its two scored
    // properties.
    const WriteCase cases[] = {
        {"PostScript custom", true, Form(256, 1000, 2000, 0, Ids::PAGE_SIZE_TYPE_MS_CUSTOM), "psk:PSCustomMediaSize",
         {"psk:PageMediaSizePSWidth=100000", "psk:PageMediaSizePSHeight=200000", "psk:PageMediaSizePSWidthOffset=0",
          "psk:PageMediaSizePSHeightOffset=0", "psk:PageMediaSizePSOrientation=1"},
         {"psk:PSWidth", "psk:PSHeight", "psk:PSWidthOffset", "psk:PSHeightOffset", "psk:PSOrientation"}},
        {"custom", false, Form(256, 1000, 2000, 0, Ids::PAGE_SIZE_TYPE_TAVIK_STANDARD), "psk:CustomMediaSize",
         {"psk:PageMediaSizeMediaSizeWidth=100000", "psk:PageMediaSizeMediaSizeHeight=200000"},
         {"psk:MediaSizeWidth", "psk:MediaSizeHeight"}},
        {"A4", false, Form(9, 2100, 2970, DataModelValues::VAL_ISO_A4, Ids::PAGE_SIZE_TYPE_TAVIK_STANDARD),
         "psk:ISOA4", {}, {"psk:MediaSizeWidth", "psk:MediaSizeHeight"}},
        {"platform's custom", true, Form(300, 1000, 2000, 0, Ids::PAGE_SIZE_TYPE_MS_CUSTOM),
         "tk:UserForm_300_1000x2000", {}, {"psk:MediaSizeWidth", "psk:MediaSizeHeight"}},
    };
    for (const auto& c : cases) {
        // The starting ticket holds another paper size and a PostScript width of 1. Both must be
        // gone afterwards, also for A4, which writes no ParameterInit of its own and so would not
        // overwrite the old one.
        auto dom = Ticket("<psf:Feature name=\"psk:PageMediaSize\"><psf:Option name=\"psk:ISOA3\"/></psf:Feature>"
                          "<psf:ParameterInit name=\"psk:PageMediaSizePSWidth\"><psf:Value xsi:type=\"xsd:integer\">1"
                          "</psf:Value></psf:ParameterInit>");
        PrintTicketXmlDocument ticket(dom);
        ASSERT_EQ(Helper::AddOrReplacePageMediaSize(ticket, c.postScript, c.form), S_OK) << c.name;
        // The second call works on what the first one wrote. If it added instead of replacing, the
        // counts below would be two.
        ASSERT_EQ(Helper::AddOrReplacePageMediaSize(ticket, c.postScript, c.form), S_OK) << c.name;
        EXPECT_EQ(Faults(dom), "") << c.name;
        // Elements are matched by local name, so their prefix does not matter. The name attribute
        // is compared as plain text and must therefore read psk:PageMediaSize exactly.
        const auto features = SelectAll(dom, "//*[local-name() = 'Feature'][@name = 'psk:PageMediaSize']");
        ASSERT_EQ(features.size(), 1u) << c.name << Saved(dom);
        const auto options = SelectAll(features.front(), "*[local-name() = 'Option']");
        ASSERT_EQ(options.size(), 1u) << c.name;
        EXPECT_EQ(Attribute(options.front(), "name"), c.option) << c.name;
        std::vector<std::string> properties;
        for (const auto& property : SelectAll(options.front(), "*[local-name() = 'ScoredProperty']")) {
            properties.push_back(Attribute(property, "name"));
        }
        EXPECT_EQ(properties, c.properties) << c.name;
        std::vector<std::string> inits;
        // Only direct children of the root are selected, so a ParameterInit written anywhere
        // deeper would be missing from the list.
        for (const auto& init : SelectAll(dom, "/*/*[local-name() = 'ParameterInit']")) {
            inits.push_back(Attribute(init, "name") + "=" + Text(init));
        }
        EXPECT_EQ(inits, c.parameterInits) << c.name;
    }
    // A form that cannot be named leaves the ticket as it was.
    auto dom = Ticket("<psf:Feature name=\"psk:PageMediaSize\"><psf:Option name=\"psk:ISOA3\"/></psf:Feature>");
    const std::string before = Saved(dom);
    PrintTicketXmlDocument ticket(dom);
    // The failure comes back as a return value here, although the naming helper throws it. The old
    // feature must still be there, so a form that has no name may not cost the ticket its present
    // paper size.
    EXPECT_EQ(Helper::AddOrReplacePageMediaSize(ticket, false, Form(5, 10, 10, 0, Ids::PAGE_SIZE_TYPE_PRIVATE)),
              E_FAIL);
    EXPECT_EQ(Saved(dom), before);
}

TEST_F(PageMediaSizeTest, PaperSizeInformationReadBackFromTickets)
{
    // The prefix is expected apart from the option name: psk:ISOA4 is read back as "ISOA4" and
    // "psk:".
    struct ReadCase {
        const char* name;
        std::string body;
        HRESULT hr;
        std::string option, prefix;
        int width, height;
    };
    // Values are in micrometres, the unit that the ticket uses.
    auto scored = [](const std::string& name, int value) {
        return "<psf:ScoredProperty name=\"psk:" + name + "\"><psf:Value xsi:type=\"xsd:integer\">" +
               std::to_string(value) + "</psf:Value></psf:ScoredProperty>";
    };
    // A named option is returned under its own name. A nameless one is named after its size:
    // 215900 by 279400 is found as NorthAmericaLetter, and 123400 by 234500 matches nothing and
    // becomes CustomMediaSize. The PostScript sizes are used where they are the ones present; a
    // PSWidth of 0 beside a normal size does not turn Letter into a PostScript custom size. Names
    // found this way have no prefix, since the ticket gave none.
    const ReadCase cases[] = {
        {"no feature", "", E_FAIL, "", "", 0, 0},
        {"named option", "<psf:Feature name=\"psk:PageMediaSize\"><psf:Option name=\"psk:ISOA4\">" +
                             scored("MediaSizeWidth", 210000) + scored("MediaSizeHeight", 297000) +
                             "</psf:Option></psf:Feature>",
         S_OK, "ISOA4", "psk:", 210000, 297000},
        {"PostScript custom", "<psf:Feature name=\"psk:PageMediaSize\"><psf:Option name=\"psk:PSCustomMediaSize\">" +
                                  scored("PSWidth", 100000) + scored("PSHeight", 200000) + "</psf:Option></psf:Feature>",
         S_OK, "PSCustomMediaSize", "psk:", 100000, 200000},
        {"nameless, Letter's size", "<psf:Feature name=\"psk:PageMediaSize\"><psf:Option>" + scored("PSWidth", 0) +
                                        scored("MediaSizeWidth", 215900) + scored("MediaSizeHeight", 279400) +
                                        "</psf:Option></psf:Feature>",
         S_OK, "NorthAmericaLetter", "", 215900, 279400},
        {"nameless, no such size", "<psf:Feature name=\"psk:PageMediaSize\"><psf:Option>" +
                                       scored("MediaSizeWidth", 123400) + scored("MediaSizeHeight", 234500) +
                                       "</psf:Option></psf:Feature>",
         S_OK, "CustomMediaSize", "", 123400, 234500},
        {"nameless, PostScript sizes", "<psf:Feature name=\"psk:PageMediaSize\"><psf:Option>" +
                                           scored("PSWidth", 100000) + scored("PSHeight", 200000) +
                                           "</psf:Option></psf:Feature>",
         S_OK, "PSCustomMediaSize", "", 100000, 200000},
    };
    PageSizeDictionary dictionary(nullptr, true);
    for (const auto& c : cases) {
        auto dom = Ticket(c.body);
        PrintTicketXmlDocument ticket(dom);
        // All four outputs start with values that no case expects. They must be overwritten even
        // when the call fails, as the case without a feature does with empty strings and zeros.
        CXString option("stale");
        CXString prefix("stale");
        int width = -1;
        int height = -1;
        EXPECT_EQ(Helper::GetPrintTicketPaperSizeInformation(ticket, dictionary, option, prefix, width, height), c.hr)
            << c.name;
        EXPECT_EQ(option.ToUtf8(), c.option) << c.name;
        EXPECT_EQ(prefix.ToUtf8(), c.prefix) << c.name;
        EXPECT_EQ(width, c.width) << c.name;
        EXPECT_EQ(height, c.height) << c.name;
    }
}

// ---- The imageable area ----

TEST_F(PageMediaSizeTest, ImageableAreaInTheFourOrientations)
{
    // Left 1000, top 2000, right 3000, bottom 4000 micrometres.
    std::vector<bool> impersonating;
    // Keeps the media type of the DEVMODE passed with each call, or 0 when there was none.
    std::vector<DWORD> mediaTypes;
    ScopedDeviceCapabilitiesAnswer answer(u"Margins Printer", [&](WORD capability, LPWSTR output,
                                                                  const DEVMODEW* devmode) {
        impersonating.push_back(SetThreadTokenWrapper::IsThisThreadImpersonating());
        mediaTypes.push_back(devmode == nullptr ? 0 : devmode->dmMediaType);
        if (capability != DCX_IMAGEABLEMARGINS || output == nullptr) {
            return -1;
        }
        // The order is left, top, right, bottom, as seen on the upright page. The value returned
        // is the size of the four numbers, 4 times 4 bytes.
        const std::int32_t margins[4] = {1000, 2000, 3000, 4000};
        std::memcpy(output, margins, sizeof margins);
        return 16;
    });
    struct AreaCase {
        const char* orientation;
        PrintSchema::PageImageableSize::PageImageableData expected;
    };
    const int W = 210000;
    const int H = 297000;
    // The margins turn with the page. Upright, the origin is left 1000 and top 2000, and the
    // extent is 210000 - 1000 - 3000 = 206000 by 297000 - 2000 - 4000 = 291000. Reversed, the
    // origin is taken from right and bottom. In landscape the sides change places and the origin
    // is bottom 4000 and left 1000; in reverse landscape it is top 2000 and right 3000.
    const AreaCase cases[] = {
        {"Portrait", {W, H, 1000, 2000, W - 4000, H - 6000}},
        {"ReversePortrait", {W, H, 3000, 4000, W - 4000, H - 6000}},
        {"Landscape", {H, W, 4000, 1000, H - 6000, W - 4000}},
        {"ReverseLandscape", {H, W, 2000, 3000, H - 6000, W - 4000}},
    };
    for (const auto& c : cases) {
        // The orientation reaches the handler only through the ticket. The page size passed to
        // GetData stays upright in all four cases, so the handler has to swap the sides itself.
        auto dom = Ticket("<psf:Feature name=\"psk:PageOrientation\"><psf:Option name=\"psk:" +
                          std::string(c.orientation) + "\"/></psf:Feature>");
        XpsFilterPrintTicket ticket;
        ticket.Initialize(kPTPageScope, nullptr, nullptr, nullptr, dom, nullptr, CXString("Margins Printer"),
                          kUserToken);
        CPageImageablePCHandler handler(&ticket);
        PrintSchema::PageMediaSize::PageMediaSizeData page;
        page.width = W;
        page.height = H;
        PrintSchema::PageImageableSize::PageImageableData area;
        EXPECT_EQ(handler.GetData(u"Margins Printer", kUserToken, &page, &area), S_OK) << c.orientation;
        const auto& e = c.expected;
        // Putting the six numbers into vectors lets one failure message show the whole area.
        EXPECT_EQ(std::vector<int>({area.imageableWidth, area.imageableHeight, area.originWidth, area.originHeight,
                                    area.extentWidth, area.extentHeight}),
                  std::vector<int>({e.imageableWidth, e.imageableHeight, e.originWidth, e.originHeight, e.extentWidth,
                                    e.extentHeight}))
            << c.orientation;
    }
    // One query for each orientation, made while acting for the user although this test never
    // takes on the token itself.
    EXPECT_EQ(impersonating, std::vector<bool>(4, true));
    // Since a missing DEVMODE would have been recorded as 0, this also shows that one was passed
    // each time.
    EXPECT_EQ(mediaTypes, std::vector<DWORD>(4, 0xBAADF00D));

    // A printer that does not answer: E_FAIL, the whole page.
    XpsFilterPrintTicket ticket;
    ticket.Initialize(kPTPageScope, nullptr, nullptr, nullptr, Ticket(), nullptr, CXString("Nobody"), kUserToken);
    CPageImageablePCHandler handler(&ticket);
    // Left as constructed. The area expected below is a full Letter page, 215900 by 279400.
    PrintSchema::OutputPaperSize::OutputPaperSizeData output;
    PrintSchema::PageImageableSize::PageImageableData area;
    // The area is filled in although the call fails, so a caller that carries on gets a usable
    // page without margins.
    EXPECT_EQ(handler.GetData(u"Nobody", kUserToken, &output, &area), E_FAIL);
    EXPECT_EQ(area.extentWidth, 215900);
    EXPECT_EQ(area.extentHeight, 279400);
    // The printer still does not answer, yet the missing output is what gets reported. It is
    // returned, not thrown.
    EXPECT_EQ(handler.GetData(u"Nobody", kUserToken, &output, nullptr), E_POINTER);
}

}  // namespace pagemediasize_test
