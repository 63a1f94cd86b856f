// The media type as the device's media class: the product's own command
// when its product data has one, else a built-in table of classes set
// through setpagedevice (some of them with manual feed).
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "complugins/renps/injection/pdlinsertionlist.h"
#include "toolbelt/productdata.h"
#include "complugins/renps/injection/xpsinsertioncode.h"

namespace {

// One built-in media class, found by its value id. Option names are not unique (6807 and 6814 are
// both "Heavyweight"), so only the id can serve as the key.
struct MediaClassRow {
    std::int32_t value;
    // Goes into the feature wrapper as the option's name; it does not affect which class is set.
    const char* option;
    // The leading number is the dictionary's capacity: 1 for MediaClass alone, 2 where ManualFeed
    // is stored as well. Each dup keeps the dictionary on the stack through the put, so that
    // setpagedevice still finds it; a new row has to keep that balance.
    const char* code;
};

// The code lines are the device's own, spacing included.
constexpr MediaClassRow kMediaClassRows[] = {
    {6800, "Plain", "1 dict dup /MediaClass(stationary) put setpagedevice"},
    {6801, "Transparency", "1 dict dup /MediaClass(transparency) put setpagedevice"},
    {6803, "Tab", "1 dict dup /MediaClass(tabbed thick1) put setpagedevice"},
    {6805, "Labels", "1 dict dup /MediaClass(label) put setpagedevice"},
    {6806, "Envelope", "2 dict dup /ManualFeed true put dup /MediaClass(envelope) put setpagedevice"},
    {6807, "Heavyweight", "1 dict dup /MediaClass(thick1) put setpagedevice"},
    // 6808 (bond) depends on the device's colour: see below.
    {6809, "Other", "1 dict dup /MediaClass(other) put setpagedevice"},
    {6812, "TackFilm", "1 dict dup /MediaClass(tack film) put setpagedevice"},
    {6814, "Heavyweight", "1 dict dup /MediaClass(thick1) put setpagedevice"},
    {6815, "Gloss Coating A", "1 dict dup /MediaClass(coating1[A])put setpagedevice"},
    {6816, "Gloss Coating B", "1 dict dup /MediaClass(coating1[B])put setpagedevice"},
    {6817, "Plain S1", "1 dict dup /MediaClass(stationary[s1]) put setpagedevice"},
    {6818, "Plain Reloaded S1", "1 dict dup /MediaClass(used[s1]) put setpagedevice"},
    {6819, "Heavyweight S1", "1 dict dup /MediaClass(thick1[s1]) put setpagedevice"},
    {6820, "HeavyweightGloss", "1 dict dup /MediaClass(coating2) put setpagedevice"},
    {6821, "Letterhead", "1 dict dup /MediaClass(letterhead) put setpagedevice"},
    {6822, "ExtraHeavyweight", "1 dict dup /MediaClass(thick2) put setpagedevice"},
    {6830, "Colored Paper", "1 dict dup /MediaClass(colored) put setpagedevice"},
    {6832, "Lightweight", "1 dict dup /MediaClass(thin) put setpagedevice"},
    {6833, "Punched", "1 dict dup /MediaClass(holed) put setpagedevice"},
    {6834, "Preprinted", "1 dict dup /MediaClass(preprinted) put setpagedevice"},
    {6838, "PlainReloaded", "1 dict dup/MediaClass(used) put setpagedevice"},
    {6839, "Recycled", "1 dict dup /MediaClass(recycled) put setpagedevice"},
    {6840, "Custom1", "1 dict dup /MediaClass(user1) put setpagedevice"},
    {6841, "Custom2", "1 dict dup /MediaClass(user2) put setpagedevice"},
    {6842, "Custom3", "1 dict dup /MediaClass(user3) put setpagedevice"},
    {6843, "Custom4", "1 dict dup /MediaClass(user4) put setpagedevice"},
    {6844, "Custom5", "1 dict dup /MediaClass(user5) put setpagedevice"},
    {6851, "ExtraHeavyweightReloaded",
     "2 dict dup /ManualFeed true put dup /MediaClass(thick2 side2) put setpagedevice"},
    {6853, "ExtraHeavyweightPlusReloaded", "1 dict dup /MediaClass(thick3 side2) put setpagedevice"},
    {6856, "Gloss", "1 dict dup /MediaClass(coating1)put setpagedevice"},
    {6857, "Gloss Reloaded", "2 dict dup /ManualFeed true put dup /MediaClass(coating1 side2)put setpagedevice"},
    {6859, "HeavyweightGlossReloaded",
     "2 dict dup /ManualFeed true put dup /MediaClass(coating2 side2) put setpagedevice"},
    {6860, "ExtraHeavyweightGloss", "1 dict dup /MediaClass(coating2) put setpagedevice"},
    {6861, "ExtraHeavyweightGlossReloaded",
     "2 dict dup /ManualFeed true put dup /MediaClass(coating2 side2) put setpagedevice"},
    {6863, "HeavyweightReloaded", "2 dict dup /ManualFeed true put dup /MediaClass(thick1 side2) put setpagedevice"},
    {6869, "Postcard", "1 dict dup /MediaClass(hagaki) put setpagedevice"},
    {6877, "ExtraHeavyweightPlus2", "1 dict dup /MediaClass(thick4) put setpagedevice"},
    {6878, "ExtraHeavyweightPlus", "1 dict dup /MediaClass(thick3) put setpagedevice"},
    {6885, "HeavyweightTab", "1 dict dup /MediaClass(tabbed thick2) put setpagedevice"},
    {6886, "ExtraHeavyweightTab", "1 dict dup /MediaClass(tabbed thick3) put setpagedevice"},
    {6887, "ExtraHeavyweightPlusTab", "1 dict dup /MediaClass(tabbed thick4) put setpagedevice"},
    {6888, "Lightweight Preprinted", "1 dict dup /MediaClass(preprinted thin) put setpagedevice"},
    {6889, "Heavyweight Preprinted", "1 dict dup /MediaClass(preprinted thick1) put setpagedevice"},
    {9247, "Heavyweight Labels", "1 dict dup /MediaClass(label2) put setpagedevice"},
    {9248, "ExtraHeavyweight Labels", "1 dict dup /MediaClass(label3) put setpagedevice"},
    {10146, "ExtraHeavyweightPlus2Reloaded", "1 dict dup /MediaClass(thick4 side2) put setpagedevice"},
    {10147, "HolePunchedHeavyweight3", "1 dict dup /MediaClass(holed thick3) put setpagedevice"},
    {10148, "HolePunchedHeavyweight1", "1 dict dup /MediaClass(holed thick1) put setpagedevice"},
    {10149, "HolePunchedHeavyweight2", "1 dict dup /MediaClass(holed thick2) put setpagedevice"},
    {10153, "HeavyweightReloaded",
     "2 dict dup /ManualFeed true put dup /MediaClass(thick1 side2) put setpagedevice"},
    {10294, "Extra Heavyweight Preprinted", "1 dict dup /MediaClass(preprinted thick2) put setpagedevice"},
    {10296, "HolePunchedHeavyweight4", "1 dict dup /MediaClass(holed thick4) put setpagedevice"},
    {10396, "Extra Heavyweight S1", "1 dict dup /MediaClass(thick2[s1]) put setpagedevice"},
    {10397, "Recycled S1", "1 dict dup /MediaClass(recycled[s1]) put setpagedevice"},
    {10398, "Pre-printed S1", "1 dict dup /MediaClass(preprinted[s1]) put setpagedevice"},
    {10400, "Heavyweight Pre-printed S1", "1 dict dup /MediaClass(preprinted thick1[s1]) put setpagedevice"},
    {10401, "Extra Heavyweight Pre-printed S1", "1 dict dup /MediaClass(preprinted thick2[s1]) put setpagedevice"},
};

// Has no row in the table because its class string is chosen at run time, so it must be tested
// before the table search.
constexpr std::int32_t kMediaTypeBond = 6808;
// Both bounds are inclusive, which gives 150 ids. No table row lies in this range, so user-named
// types and built-in rows cannot collide.
constexpr std::int32_t kFirstUserMediaType = 10650;
constexpr std::int32_t kLastUserMediaType = 10799;

}  // namespace

// Makes a name fit to stand between the parentheses of a PostScript string. For example, A(1)\B
// becomes A\(1\)\\B. An empty name gives an empty string, and characters above 0x7f pass through
// unchanged.
CXString XPSInsertionCode::EscapePostScriptString(const CXString& name)
{
    CXString out;
    for (int i = 0; i < name.GetLength(); ++i) {
        const char16_t c = name.GetAt(i);
        // Control characters are dropped, not escaped, so a line break in a name cannot split the
        // command line.
        if (c < 0x20 || c == 0x7f) {
            continue;
        }
        // An unbalanced parenthesis would end the string early or run it on into the code after
        // it, and a backslash would start an escape sequence, so each gets a backslash in front.
        if (c == u'\\' || c == u'(' || c == u')') {
            out += CXString("\\");
        }
        out += CXString(std::u16string(1, c));
    }
    return out;
}

// Fills the caller's item and queues it. The sources are tried in a fixed order: the product's
// command, a user-named type, unspecified, bond, then the table. Returns 1 once an item has been
// handed to the list, 0 when the text could not be turned into bytes.
int XPSInsertionCode::AddMediaTypeCommand(PdlInsertion& item, PdlInsertionList& list, std::int32_t mediaType)
{
    CXString text;
    // An unknown id is replaced by kUnspecified only to build the ValueId. The later tests still
    // use mediaType itself, so an unknown id is not treated as unspecified there.
    const bool known = ValueId::DoesValueIdExist(static_cast<DataModelIds::tagValueEnum>(mediaType));
    const ValueId value(known ? static_cast<DataModelIds::tagValueEnum>(mediaType)
                              : static_cast<DataModelIds::tagValueEnum>(XpsIds::kUnspecified));

    ProductData* product = GetProductData();
    ByteBuffer command;
    if (known && product != nullptr) {
        // Product data is looked up by names, not by numbers: the feature's unique name together
        // with the value's name.
        const CXString feature = FeatureId(static_cast<DataModelIds::tagFeatureEnum>(XpsIds::kMediaType)).GetUniqueName();
        // An empty command counts as none, so the built-in text below is used instead. A product
        // command found here also takes precedence over the special handling of bond, unspecified
        // and user-named types.
        if (product->GetPDLCommand(feature, value.GetValueName(), 3, command) && command.GetSize() > 0) {
            // The product's command, byte for byte, without a feature
            // wrapper (its 8-bit text goes out as it was stored).
            item.m_key = XpsIds::kMediaType;
            // Filled by hand because the bytes must skip the text conversion used for the built-in
            // commands. The key, page-setup index, 3 and 0 match what that conversion is given
            // below, so both routes queue the item alike.
            item.m_data = command;
            item.m_index = PdlInsertion::kIndexPageSetup;
            item.m_mode = 3;
            item.m_lastPage = 0;
            item.m_bEmitted = false;
            list.AddUniqueItem(item);
            // Returning here keeps the built-in command from being queued on top of the product's
            // own.
            return 1;
        }
    }

    if (known && mediaType >= kFirstUserMediaType && mediaType <= kLastUserMediaType) {
        // The user named this media type: the name is data, so it is
        // escaped inside the string and cleaned in the comment line.
        const CXString name = value.GetAsCpssString();
        // The name is used twice under different rules. A type named Card (A) sets its class with
        // /MediaClass(Card \(A\)), while the option name in the wrapper goes through
        // CleanHeaderName and gets no PostScript escapes.
        text = WrapInBeginFeature(CXString("MediaType"), CleanHeaderName(name),
                                  CXString("1 dict dup /MediaClass(") + EscapePostScriptString(name) +
                                      CXString(") put setpagedevice"));
    } else if (mediaType == XpsIds::kUnspecified) {
        // To the interpreter the whole line is a comment, so it sets no media class. The closing
        // newline matters: without it, whatever follows would become part of the comment.
        text = CXString("%%BeginFeature: *MediaType Unspecified - No command generated %%EndFeature\n");
    } else if (mediaType == kMediaTypeBond) {
        // A colour device gets the class "fine", any other device "fine thick2"; the option name
        // is Bond in both cases.
        text = WrapInBeginFeature(CXString("MediaType"), CXString("Bond"),
                                  CXString(m_bColorDevice ? "1 dict dup /MediaClass(fine) put setpagedevice"
                                                          : "1 dict dup /MediaClass(fine thick2) put setpagedevice"));
    } else {
        // The first row with the same id wins: 6805 gives the option Labels and the class "label".
        // An id without a row leaves the text empty, and the conversion below is still called with
        // it.
        for (const MediaClassRow& row : kMediaClassRows) {
            if (row.value == mediaType) {
                text = WrapInBeginFeature(CXString("MediaType"), CXString(row.option), CXString(row.code));
                break;
            }
        }
    }

    // On failure nothing is queued, and the caller sees 0 as the sign that no media type command
    // was added.
    if (!StringToAnsiByteBuffer(item, XpsIds::kMediaType, text, PdlInsertion::kIndexPageSetup, 3, 0)) {
        return 0;
    }
    list.AddUniqueItem(item);
    return 1;
}
