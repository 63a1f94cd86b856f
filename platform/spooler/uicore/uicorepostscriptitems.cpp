/*
 * Turns a DEVMODE into option items and writes a changed item back into it, so the constructor and
 * ApplyTo are two directions of one mapping and share the tables here. Plain DEVMODE fields go
 * through a switch on the public id; orientation, duplex, page layout, page order and the named
 * items travel as keyword and option text through PsCoreSettingsHelper. A selection is an index
 * into the item's choices, except for scale, copies and form, which carry the number itself.
 * Reordering a table therefore changes what a selection means to whoever sets one.
 */
#include "uicore/uicorepostscriptitems.h"

#include <cstring>
#include <iterator>
#include <mutex>

#include "pscore/pscorehelpers.h"
#include "win/stringresources.h"
#include "win/unicodetext.h"

namespace {

// The core's settings that a keyword of its settings helper names
// (pscore/pscorehelpers.h), with their choices in selection order; a null
// choice is a selection the item does not have.
struct UiCoreKeywordItem {
    // Zero marks a named item, which resource then identifies; a nonzero id identifies the item by
    // itself, and its resource is 0.
    BYTE dmPubId;
    UINT resource;
    const char* keyword;
    // The index is the item's Sel. The null first choice of %OutputPSLevel makes selection 2 mean
    // "2"; selection 0 is what the item shows when no option matches, and it cannot be applied.
    std::vector<const char*> choices;
};

// A flag's "on" comes first.
const std::vector<const char*> kUiCoreFlagChoices = {"True", "False"};

const std::vector<UiCoreKeywordItem>& KeywordItems()
{
    // Built once and not changed afterwards, so the pointers that KeywordItemOf returns into it
    // stay good between calls.
    static const std::vector<UiCoreKeywordItem> items = {
        {1, 0, "%Orientation", {"Portrait", "Landscape", "RotatedLandscape"}},
        {7, 0, "Duplex", {"None", "DuplexNoTumble", "DuplexTumble"}},
        {16, 0, "%PagePerSheet", {"1", "2", "4", "6", "9", "16", "Booklet"}},
        {17, 0, "%PageOrder", {"FrontToBack", "BackToFront"}},
        {0, 419, "%MetafileSpooling", kUiCoreFlagChoices},
        {0, 423, "%Mirroring", kUiCoreFlagChoices},
        {0, 424, "%Negative", kUiCoreFlagChoices},
        {0, 450, "%PSErrorHandler", kUiCoreFlagChoices},
        {0, 454, "%OutputFormat", {"Speed", "Portability", "EPS", "Archive"}},
        {0, 459, "%TTDownloadFormat", {"Automatic", "Outline", "Bitmap", "NativeTrueType"}},
        {0, 471, "%OutputPSLevel", {nullptr, "1", "2", "3"}},
    };
    return items;
}

// The resolutions in selection order (print quality, then y resolution).
constexpr short kUiCoreResolutions[][2] = {{200, 200},  {300, 300},   {400, 400},   {600, 600},  {600, 1200},
                                           {1200, 600}, {1200, 1200}, {1800, 1800}, {2400, 2400}};
// The sources, the ICM intents, in selection order.
constexpr short kUiCoreSources[] = {15, 7, 1, 2, 4};
constexpr DWORD kUiCoreIcmIntents[] = {1, 2, 4, 3};

// The stand-in's texts of the core's named items.
constexpr struct {
    UINT id;
    const char16_t* text;
} kUiCoreItemTexts[] = {
    {419, u"Advanced printing &features"}, {423, u"&Mirror the page"},         {424, u"Print as a &negative"},
    {450, u"Send the &error handler"},     {454, u"PostScript &output format"}, {459, u"&TrueType fonts sent as"},
    {471, u"PostScript &level"},
};
// The item that names itself by its text, not its resource number.
constexpr UINT kUiCoreTextNamedItem = 423;

constexpr BYTE kDmPubScale = 2;
constexpr BYTE kDmPubCopies = 3;
constexpr BYTE kDmPubSource = 4;
constexpr BYTE kDmPubResolution = 5;
constexpr BYTE kDmPubColor = 6;
constexpr BYTE kDmPubTrueType = 8;
constexpr BYTE kDmPubForm = 9;
constexpr BYTE kDmPubIcmMethod = 10;
constexpr BYTE kDmPubIcmIntent = 11;
// These items come first in the list, in this order, ahead of the keyword items. Ids 1 and 7 are
// absent because KeywordItems covers them; naming one here as well would produce two items for it.
constexpr BYTE kUiCorePublicIds[] = {kDmPubScale,  kDmPubCopies,   kDmPubSource,    kDmPubResolution, kDmPubColor,
                                     kDmPubTrueType, kDmPubForm, kDmPubIcmMethod, kDmPubIcmIntent};

// A value that is not in the list falls back to the first entry: a source of 7 gives 1, while a
// source of 9 gives 0, just as 15 does. Applying such an item unchanged stores the listed value in
// place of the one the DEVMODE had.
template <class T, std::size_t N>
LONG_PTR IndexOf(const T (&list)[N], T value)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (list[i] == value) {
            return static_cast<LONG_PTR>(i);
        }
    }
    return 0;
}

// A resource name is a number up to 0xFFFF cast to a pointer, so this test has to come before a
// name is read as text.
bool IsResourceName(const WCHAR* name)
{
    return reinterpret_cast<std::uintptr_t>(name) <= 0xFFFF;
}

// An item with a public id matches by that id alone. The named ones all have id 0 and are told
// apart by UserData, which the constructor fills, because item 423's pName is a text pointer. Null
// sends ApplyTo on to its own switch.
const UiCoreKeywordItem* KeywordItemOf(const OPTITEM& item)
{
    for (const UiCoreKeywordItem& kind : KeywordItems()) {
        if (kind.dmPubId != 0 ? item.DMPubID == kind.dmPubId
                              : item.DMPubID == 0 && item.UserData == kind.resource) {
            return &kind;
        }
    }
    return nullptr;
}

// The size the DEVMODE claims for its public and private parts together, or 0 when the buffer
// cannot hold that much. A dmSize of 220 with a dmDriverExtra of 100 claims 320: a buffer of 300
// bytes gives 0, one of 400 gives 320.
DWORD DevmodeSize(const std::vector<std::uint8_t>& devmode)
{
    if (devmode.size() < sizeof(DEVMODEW)) {
        return 0;
    }
    const auto* dm = reinterpret_cast<const DEVMODEW*>(devmode.data());
    const std::size_t claimed = std::size_t{dm->dmSize} + dm->dmDriverExtra;
    return claimed <= devmode.size() ? static_cast<DWORD>(claimed) : 0;
}

}  // namespace

HMODULE UiCorePostScriptItems::ResourceModule()
{
    // Only the address is used, as a module handle that no other object can share.
    static int moduleIdentity = 0;
    static std::once_flag filled;
    // The strings go in before the name is registered, so whoever finds the module by name also
    // finds its table filled. Threads that arrive during the first call wait here until it is
    // done.
    std::call_once(filled, [] {
        for (const auto& entry : kUiCoreItemTexts) {
            SetModuleStringResource(&moduleIdentity, entry.id, entry.text);
        }
        SetNamedModuleHandle(u"ps5ui.dll", &moduleIdentity);
    });
    return &moduleIdentity;
}

UiCorePostScriptItems::UiCorePostScriptItems(const std::vector<std::uint8_t>& devmode)
{
    m_extension.cbSize = sizeof m_extension;
    m_extension.hInstCaller = ResourceModule();
    DEVMODEW dm{};
    // A buffer too short for the public part still yields the full list, computed from a DEVMODE
    // of zeros, so scale and copies then show 0.
    if (devmode.size() >= sizeof(DEVMODEW)) {
        std::memcpy(&dm, devmode.data(), sizeof dm);
    }
    const DWORD size = DevmodeSize(devmode);
    PsCoreSettingsHelper* helper = new PsCoreSettingsHelper;
    const auto makeItem = [](BYTE dmPubId, LONG_PTR selection) {
        OPTITEM item{};
        item.cbSize = sizeof(OPTITEM);
        item.DMPubID = dmPubId;
        item.Sel = selection;
        return item;
    };
    for (BYTE id : kUiCorePublicIds) {
        OPTITEM item = makeItem(id, 0);
        switch (id) {
        case kDmPubScale:
            item.Sel = dm.dmScale;
            break;
        case kDmPubCopies:
            item.Sel = dm.dmCopies;
            item.Flags = dm.dmCollate == 1 ? OPTIF_ECB_CHECKED : 0;
            break;
        case kDmPubSource:
            item.Sel = IndexOf(kUiCoreSources, dm.dmDefaultSource);
            break;
        case kDmPubResolution:
            // Both numbers must match: 600 by 1200 is selection 4, 1200 by 600 is selection 5. A
            // pair outside the table leaves selection 0.
            for (std::size_t i = 0; i < std::size(kUiCoreResolutions); ++i) {
                if (kUiCoreResolutions[i][0] == dm.dmPrintQuality && kUiCoreResolutions[i][1] == dm.dmYResolution) {
                    item.Sel = static_cast<LONG_PTR>(i);
                }
            }
            break;
        case kDmPubColor:
            item.Sel = dm.dmColor == 2 ? 1 : 0;
            break;
        case kDmPubTrueType:
            item.Sel = dm.dmTTOption == 3 ? 0 : 1;
            break;
        case kDmPubForm:
            item.Sel = dm.dmPaperSize;
            break;
        case kDmPubIcmMethod:
            // Methods 1 to 4 become selections 0 to 3, and ApplyTo adds the 1 back; other values
            // show as selection 0.
            item.Sel = dm.dmICMMethod >= 1 && dm.dmICMMethod <= 4 ? static_cast<LONG_PTR>(dm.dmICMMethod - 1) : 0;
            break;
        case kDmPubIcmIntent:
            item.Sel = IndexOf(kUiCoreIcmIntents, dm.dmICMIntent);
            break;
        default:
            break;
        }
        m_items.push_back(item);
    }
    for (const UiCoreKeywordItem& kind : KeywordItems()) {
        OPTITEM item = makeItem(kind.dmPubId, 0);
        LPCSTR option = nullptr;
        // The helper is given the claimed size, so it is asked only when the buffer really holds
        // that many bytes. A failed call, or an option text that is not among the choices, leaves
        // selection 0.
        if (size != 0 && SUCCEEDED(helper->GetOption(reinterpret_cast<const DEVMODEW*>(devmode.data()), size,
                                                     kind.keyword, &option)) &&
            option != nullptr) {
            for (std::size_t i = 0; i < kind.choices.size(); ++i) {
                if (kind.choices[i] != nullptr && std::strcmp(kind.choices[i], option) == 0) {
                    item.Sel = static_cast<LONG_PTR>(i);
                }
            }
        }
        if (kind.resource != 0) {
            // Which named item this is stays in the core's own word, since
            // the text-named item's name is no number.
            item.UserData = kind.resource;
            item.pOIExt = &m_extension;
            if (kind.resource == kUiCoreTextNamedItem) {
                WCHAR text[257] = {};
                const int length = LoadStringW(ResourceModule(), kind.resource, text, 257);
                for (int i = 0; i < length; ++i) {
                    if (text[i] != u'&') {
                        m_mirrorName.push_back(text[i]);
                    }
                }
                // The address is taken only after the last push_back, since growing the string can
                // move its text. From here on m_mirrorName must not change while the item is in
                // use.
                item.pName = m_mirrorName.data();
            } else {
                item.pName = reinterpret_cast<WCHAR*>(static_cast<std::uintptr_t>(kind.resource));
            }
        }
        m_items.push_back(item);
    }
    helper->Release();
}

bool UiCorePostScriptItems::Holds(const void* item) const
{
    // Addresses are compared for equality only, so a pointer into the middle of an item fails and
    // an unknown pointer is never dereferenced.
    const auto* first = m_items.data();
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (item == first + i) {
            return true;
        }
    }
    return false;
}

bool UiCorePostScriptItems::ApplyTo(const OPTITEM& item, std::vector<std::uint8_t>& devmode) const
{
    const DWORD size = DevmodeSize(devmode);
    if (size == 0) {
        return false;
    }
    auto* dm = reinterpret_cast<DEVMODEW*>(devmode.data());
    const LONG_PTR sel = item.Sel;
    if (const UiCoreKeywordItem* kind = KeywordItemOf(item)) {
        // With the four choices of %OutputPSLevel, selections -1 and 4 are out of range and 0
        // meets the null choice; 3 passes and stores "3".
        if (sel < 0 || static_cast<std::size_t>(sel) >= kind->choices.size() || kind->choices[sel] == nullptr) {
            return false;
        }
        const PRINT_FEATURE_OPTION pair{kind->keyword, kind->choices[sel]};
        PsCoreSettingsHelper* helper = new PsCoreSettingsHelper;
        DWORD written = 0;
        DWORD result = 0;
        const HRESULT set = helper->SetOptions(dm, size, FALSE, &pair, 1, &written, &result);
        helper->Release();
        // A success code alone is not enough: the helper must also report the one pair as written.
        return SUCCEEDED(set) && written == 1;
    }
    const auto within = [sel](std::size_t count) { return sel >= 0 && static_cast<std::size_t>(sel) < count; };
    // Each case tests the selection before it writes, so a refused one leaves the fields alone.
    // The dmFields bits go with the values because they tell a DEVMODE's readers which members are
    // set.
    switch (item.DMPubID) {
    case kDmPubScale:
        // The limits also keep the value within a short. Without them a selection of 65636 would
        // be stored as 100.
        if (sel < 1 || sel > 1000) {
            return false;
        }
        dm->dmScale = static_cast<short>(sel);
        dm->dmFields |= DM_SCALE;
        return true;
    case kDmPubCopies:
        if (sel < 1 || sel > 9999) {
            return false;
        }
        dm->dmCopies = static_cast<short>(sel);
        dm->dmCollate = (item.Flags & OPTIF_ECB_CHECKED) != 0 ? 1 : 0;
        dm->dmFields |= DM_COPIES | DM_COLLATE;
        return true;
    case kDmPubSource:
        if (!within(std::size(kUiCoreSources))) {
            return false;
        }
        dm->dmDefaultSource = kUiCoreSources[sel];
        dm->dmFields |= DM_DEFAULTSOURCE;
        return true;
    case kDmPubResolution:
        if (!within(std::size(kUiCoreResolutions))) {
            return false;
        }
        dm->dmPrintQuality = kUiCoreResolutions[sel][0];
        dm->dmYResolution = kUiCoreResolutions[sel][1];
        dm->dmFields |= DM_PRINTQUALITY | DM_YRESOLUTION;
        return true;
    case kDmPubColor:
        if (!within(2)) {
            return false;
        }
        // The constructor shows every value but 2 as selection 0, so applying that selection
        // stores 1 whatever was there before.
        dm->dmColor = sel == 1 ? 2 : 1;
        dm->dmFields |= DM_COLOR;
        return true;
    case kDmPubTrueType:
        if (!within(2)) {
            return false;
        }
        dm->dmTTOption = sel == 0 ? 3 : 2;
        dm->dmFields |= DM_TTOPTION;
        return true;
    case kDmPubIcmMethod:
        if (!within(4)) {
            return false;
        }
        dm->dmICMMethod = static_cast<DWORD>(sel + 1);
        dm->dmFields |= DM_ICMMETHOD;
        return true;
    case kDmPubIcmIntent:
        if (!within(std::size(kUiCoreIcmIntents))) {
            return false;
        }
        // The table is not in numeric order: selection 2 stores 4 and selection 3 stores 3.
        dm->dmICMIntent = kUiCoreIcmIntents[sel];
        dm->dmFields |= DM_ICMINTENT;
        return true;
    case kDmPubForm:
        // The paper's item only shows the form the DEVMODE names.
        return true;
    default:
        return false;
    }
}

std::string UiCorePostScriptItems::Describe(const OPTITEM& item)
{
    // The public id comes before the name, so the duplex item gives "dmpub=7", item 454 gives
    // "res=454", and item 423 gives "text=Mirror the page".
    if (item.DMPubID != 0) {
        return "dmpub=" + std::to_string(item.DMPubID);
    }
    if (item.pName == nullptr) {
        return "text=";
    }
    if (IsResourceName(item.pName)) {
        return "res=" + std::to_string(reinterpret_cast<std::uintptr_t>(item.pName));
    }
    return "text=" + Utf16ToUtf8(std::u16string(item.pName));
}
