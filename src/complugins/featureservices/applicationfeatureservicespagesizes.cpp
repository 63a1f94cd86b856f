// ApplicationFeatureServices: the page-size dictionaries, the look-ups in
// them, the device's paper list, the best match and custom sizes.
#include "complugins/featureservices/applicationfeatureservices.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "complugins/devicecapabilities/mscacheddevicecapabilities.h"
#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "datamodel/attributes/pagesizedictionary.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "toolbelt/cforms.h"
#include "toolbelt/driverloadedcontext.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/productstringloader.h"
#include "toolbelt/tavikexception.h"
#include "toolbelt/textresourceloader.h"

using namespace DataModelIds;

namespace {

constexpr auto kServicesSizeOption = static_cast<tagFeatureEnum>(168);
constexpr auto kServicesSizeUnits = static_cast<tagFeatureEnum>(238);
constexpr auto kServicesEffectiveCol = static_cast<tagFeatureEnum>(477);
constexpr auto kServicesLetter = static_cast<tagValueEnum>(6430);
constexpr auto kServicesA4 = static_cast<tagValueEnum>(6436);
constexpr auto kServicesB5Envelope = static_cast<tagValueEnum>(6446);
constexpr auto kServicesSystemUnits = static_cast<tagValueEnum>(7490);
constexpr auto kServicesMillimetres = static_cast<tagValueEnum>(7491);
constexpr auto kServicesInches = static_cast<tagValueEnum>(7492);
constexpr std::uint32_t kServicesGeneratedSizeText = 1311;

// The setting is built on the first call rather than at load time and then shared. The
// supported-size filter in GetPageSizesByDimensions and the registration in AddCustomPageSize both
// go through it, so they address the same option.
const SettingIdentifier& ServicesSizeOptionSetting()
{
    static const SettingIdentifier setting(FEATURE_ENUM_MEDIA_COL, kServicesSizeOption);
    return setting;
}

// Lists the same four types as PAGE_SIZE_TYPE_ANY_CUSTOM in ServicesKindMembers. Keep the two in
// step, or ListHasCustomPageSize and IsPageSizeOfKind give different answers for the same size.
bool IsServicesCustomType(PageSizeTypeEnum type)
{
    return type == PAGE_SIZE_TYPE_TAVIK_CUSTOM || type == PAGE_SIZE_TYPE_MS_CUSTOM ||
           type == PAGE_SIZE_TYPE_TRANSIENT || type == PAGE_SIZE_TYPE_MS_DEVICE_CAPABILITIES;
}

// The types a composite kind stands for; empty for a plain type.
std::vector<PageSizeTypeEnum> ServicesKindMembers(PageSizeTypeEnum kind)
{
    // The order inside each list is visible outside: GetPageSizesOfType appends the sizes type by
    // type in this order.
    switch (kind) {
    case PAGE_SIZE_TYPE_ANY_CUSTOM:
        return {PAGE_SIZE_TYPE_TAVIK_CUSTOM, PAGE_SIZE_TYPE_MS_CUSTOM, PAGE_SIZE_TYPE_TRANSIENT,
                PAGE_SIZE_TYPE_MS_DEVICE_CAPABILITIES};
    case PAGE_SIZE_TYPE_ANY_TAVIK_NAMED:
        return {PAGE_SIZE_TYPE_TAVIK_STANDARD, PAGE_SIZE_TYPE_TAVIK_ENVELOPE};
    case PAGE_SIZE_TYPE_ANY_TAVIK_OR_MS_NAMED:
        return {PAGE_SIZE_TYPE_TAVIK_STANDARD, PAGE_SIZE_TYPE_TAVIK_ENVELOPE, PAGE_SIZE_TYPE_MS_STANDARD};
    case PAGE_SIZE_TYPE_ANY_STANDARD_SIZE:
        return {PAGE_SIZE_TYPE_TAVIK_STANDARD, PAGE_SIZE_TYPE_MS_STANDARD};
    // An empty result is the signal for a plain type, and both callers then compare with the kind
    // itself. A new composite kind without a case here would be taken for a plain type.
    default:
        return {};
    }
}

// The device's paper records carry whole tenths of a millimetre, so a width of 2100 becomes 210
// mm.
Dimension TenthsOfMillimetre(std::int32_t value)
{
    return Dimension(value, DU_TENTHS_OF_MILLIMETRE);
}

}  // namespace

// ---- Dictionaries ----

std::unique_ptr<PageSizeDictionary> ApplicationFeatureServices::MakeDictionary(bool withProductStrings,
                                                                               bool fullTableWithStrings)
{
    std::unique_ptr<PageSizeDictionary> dictionary;
    // Product strings are used only when they are asked for and the printer handle is valid.
    // Otherwise the dictionary is made without them and fullTableWithStrings has no effect.
    if (withProductStrings && IsPrinterHandleValid()) {
        TextResourceLoader::Initialize(m_hPrinter, false);
        dictionary = std::make_unique<PageSizeDictionary>(m_pProductStrings, fullTableWithStrings);
    } else {
        dictionary = std::make_unique<PageSizeDictionary>(nullptr, true);
    }
    // Done for both kinds of dictionary, before anyone else sees it, so names from the device's
    // list come later and can replace these.
    NameSizesAfterPredefinedForms(*dictionary);
    return dictionary;
}

// A standard size's name is its form's: the device's paper list and the
// spooler's forms name the sizes of a data model that reads them, but a
// model that drops its page-size data (one without a paper list of its own,
// the spooler's and the capabilities-only models among them) makes its
// dictionaries again without either, and a size without a name shows its
// dimensions ("210 x 297 mm") in the DEVMODE's form name and the media
// ready. So every dictionary made for a printer gives each standard size
// the name of the predefined form of its paper number and dimensions (A4,
// paper 9, "A4"), as the spooler's forms would; names given later are kept.
void ApplicationFeatureServices::NameSizesAfterPredefinedForms(PageSizeDictionary& dictionary)
{
    if (!IsPrinterHandleValid()) {
        return;
    }
    // The forms are read once and kept. GetPageSizesForMsPaperId uses the same object, and
    // whichever method needs it first creates it.
    if (!m_pForms) {
        m_pForms = std::make_unique<CForms>(m_hPrinter, true);
    }
    for (const CFormRecord& form : m_pForms->GetForms()) {
        // Only built-in forms with a number from 1 to kPredefinedFormCount give names. Number 0
        // has to be left out because an entry without a paper number also reports 0, and the
        // comparison below would match the two.
        if (form.dwFlags != CForms::kBuiltInForm || form.wNumber == 0 || form.wNumber > CForms::kPredefinedFormCount) {
            continue;
        }
        // The name is a fixed array. The search stops at its end, so a name that fills the array
        // without a closing zero is taken whole and nothing behind it is read.
        const std::size_t length =
            static_cast<std::size_t>(std::find(std::begin(form.name), std::end(form.name), u'\0') - form.name);
        const CXString name(form.name, length);
        std::vector<ValueId> named;
        // Form dimensions are in micrometres, so A4 is looked up as 210000 x 297000. Dimensions
        // alone don't decide, since different sizes can share them; the paper number must agree as
        // well.
        for (const PageSizeDictionaryEntry* entry :
             dictionary.GetPageSizeEntryRefs(Dimension(form.width, DU_MICROMETRES), Dimension(form.length, DU_MICROMETRES))) {
            if (entry->GetMsId() == form.wNumber && entry->GetMsFormName().IsEmpty() &&
                (entry->GetType() == PAGE_SIZE_TYPE_TAVIK_STANDARD || entry->GetType() == PAGE_SIZE_TYPE_TAVIK_ENVELOPE)) {
                // The value is remembered instead of the pointer, because SetMsFormName below
                // changes the dictionary that the pointer leads into.
                named.push_back(entry->GetValueId());
            }
        }
        // Naming an entry re-files it: the entries are looked up again.
        for (const ValueId& value : named) {
            dictionary.SetMsFormName(dictionary.GetPageSizeEntryRef(value), name);
        }
    }
}

// The dictionary is made on the first call and owned by this object. withProductStrings counts
// only on that call; later callers get the existing dictionary whatever they pass.
PageSizeDictionary* ApplicationFeatureServices::GetStandardPageSizeDictionary(bool withProductStrings)
{
    if (!m_pStandardDictionary) {
        // With product strings only Letter and A4, for fast look-ups.
        m_pStandardDictionary = MakeDictionary(withProductStrings, false);
    }
    return m_pStandardDictionary.get();
}

// Made once like the standard dictionary, but with the full table even when product strings are
// used. Papers from the device and custom sizes are added to this one, so it grows while the
// standard one stays as it was made.
PageSizeDictionary* ApplicationFeatureServices::GetDevicePageSizeDictionary(bool withProductStrings)
{
    if (!m_pDeviceDictionary) {
        m_pDeviceDictionary = MakeDictionary(withProductStrings, true);
    }
    return m_pDeviceDictionary.get();
}

// Adds to the end of out without clearing it, so that GetPageSizesOfType can collect several types
// in one list. Entries flagged for deletion stay in the dictionary and are passed over here.
void ApplicationFeatureServices::AppendUsable(PageSizeDictionary& dictionary,
                                              const std::vector<const PageSizeDictionaryEntry*>& entries,
                                              std::vector<PageSize>& out)
{
    for (const PageSizeDictionaryEntry* entry : entries) {
        if (!entry->IsFlaggedForDeletion()) {
            out.emplace_back(dictionary, *entry);
        }
    }
}

// ---- The device's paper list ----

void ApplicationFeatureServices::LoadDeviceCapabilities(bool force, bool anyContext)
{
    XDevmode* devmode = GetXDevmode(true);
    const bool inSpooler = DriverLoadedContext::IsSpoolerContext();
    // This may be the call that creates the device dictionary, and then it fixes whether product
    // strings are used for good. In the spooler they are used only if anyContext is set, as
    // FindPageSizesByName does.
    PageSizeDictionary* device = GetDevicePageSizeDictionary(anyContext || !inSpooler);
    // With feature services present the list counts as loaded without the device being asked, so
    // only force gets past the return below.
    m_bDevicePapersLoaded = (m_bDevicePapersLoaded || m_pFeatureServices != nullptr) && device != nullptr;
    if (m_bDevicePapersLoaded && !force) {
        return;
    }
    if (IsPrinterHandleValid() && devmode != nullptr) {
        MsCachedDeviceCapabilities cached(devmode, GetMSDeviceCapabilities()->GetDevmodeBlobMode());
        m_devicePapers = cached.GetPaperDatabase(m_hPrinter);
        // An empty answer leaves the flag false, so the next call asks the device again instead of
        // keeping the failure.
        m_bDevicePapersLoaded = !m_devicePapers.empty();
    }
    if (m_bDevicePapersLoaded) {
        // A forced load merges the whole list again into the same dictionary, including papers
        // that were merged before.
        for (const _tag_FormsInfoRec& paper : m_devicePapers) {
            MergeDevicePaper(paper, inSpooler);
        }
    }
}

void ApplicationFeatureServices::MergeDevicePaper(const _tag_FormsInfoRec& paper, bool inSpooler)
{
    PageSizeDictionary& device = *GetDevicePageSizeDictionary(true);
    const CXString name = GetDevCapsName(paper.name, sizeof paper.name);
    switch (paper.type) {
    // Nothing is added for such a paper, but its record stays in m_devicePapers, where
    // GetPageSizesForMsPaperId uses it to answer that there is no page size.
    case PAGE_SIZE_TYPE_MS_DEVICE_CAPABILITIES:
        return;
    // The device's own custom papers have no entry in the table to update, so each becomes a new
    // entry with the device's paper number and name.
    case PAGE_SIZE_TYPE_MS_CUSTOM:
        AddPageSize(TenthsOfMillimetre(paper.width), TenthsOfMillimetre(paper.length), ValueId(kServicesSystemUnits),
                    true, paper.paperId, name);
        return;
    case PAGE_SIZE_TYPE_TAVIK_CUSTOM:
        // Outside the spooler these custom sizes are left out of the dictionary.
        if (inSpooler) {
            device.AddCustomSize(name, TenthsOfMillimetre(paper.width), TenthsOfMillimetre(paper.length),
                                 GetDefaultUnits().GetValueEnum(), paper.paperId);
        }
        return;
    default:
        break;
    }
    // The list may come from any process: a record naming a value this
    // dictionary does not hold changes nothing (the look-up would give the
    // Letter entry).
    const ValueId value(static_cast<tagValueEnum>(paper.mediaSize));
    if (!device.Exists(value)) {
        return;
    }
    const PageSizeDictionaryEntry* entry = &device.GetPageSizeEntryRef(value);
    // A paper number already present is kept; only an entry without one takes the device's.
    // SetMsId returns the entry to go on with, and the pointer must follow it, as the old one may
    // no longer be the entry in the dictionary.
    if (entry->GetMsId() == 0) {
        entry = &device.SetMsId(*entry, paper.paperId);
    }
    // Works out the name the entry shows now: the override first, then the form name, then the
    // default text. The device's name is stored only if it differs, so an entry showing "A4" is
    // left alone when the device also says "A4".
    const CXString shown = !entry->GetOverrideDisplayString().IsEmpty() ? entry->GetOverrideDisplayString()
                           : !entry->GetMsFormName().IsEmpty()       ? entry->GetMsFormName()
                                                                     : entry->GetDefaultDisplayString();
    if (shown != name) {
        device.SetMsFormName(*entry, name);
    }
}

// ---- Look-ups in one dictionary ----

void ApplicationFeatureServices::GetPageSizesByName(PageSizeDictionary* dictionary, const CXString& formName,
                                                    std::vector<PageSize>& out)
{
    // Starts from an empty list, unlike GetPageSizesByDimensions, which adds to what the caller
    // already has.
    out.clear();
    // An empty name has to stop here, because it would equal the empty form name of every entry
    // that has none.
    if (dictionary == nullptr || formName.IsEmpty()) {
        return;
    }
    std::vector<const PageSizeDictionaryEntry*> named;
    for (const PageSizeDictionaryEntry* entry : dictionary->GetPageSizeEntryRefs(formName)) {
        // The look-up result is checked again: an entry counts only if its form name is the one
        // asked for, and an entry returned twice is listed once.
        if (entry->GetMsFormName() == formName && std::find(named.begin(), named.end(), entry) == named.end()) {
            named.push_back(entry);
        }
    }
    AppendUsable(*dictionary, named, out);
}

void ApplicationFeatureServices::GetPageSizesByDimensions(PageSizeDictionary* dictionary, const Dimension& width,
                                                          const Dimension& length, bool filter, bool create,
                                                          std::vector<PageSize>& out)
{
    // Matches are gathered in a list of their own so that the filter removes only these and not
    // sizes the caller had already put in out.
    std::vector<PageSize> found;
    if (dictionary != nullptr) {
        AppendUsable(*dictionary, dictionary->GetPageSizeEntryRefs(width, length), found);
    }
    // With a capabilities integrator, its supported values decide. Without one, but with a device
    // paper list, only sizes with a paper number stay. With neither there is nothing to judge by,
    // and all matches are kept.
    if (filter) {
        if (ICapabilitiesIntegrator* capabilities = GetCapabilitiesIntegrator()) {
            std::vector<ValueId> supported;
            capabilities->GetSupportedValues(ServicesSizeOptionSetting(), supported);
            std::erase_if(found, [&supported](const PageSize& size) {
                return std::find(supported.begin(), supported.end(), size.GetValueId()) == supported.end();
            });
        } else if (!m_devicePapers.empty()) {
            std::erase_if(found, [](const PageSize& size) { return size.GetMsId() == 0; });
        }
    }
    out.insert(out.end(), found.begin(), found.end());
    // Tested after the filter and on the caller's whole list. A size that the dictionary holds but
    // the filter removed therefore also leads to a new transient size, while a list that arrived
    // with entries never does.
    if (out.empty() && create) {
        out.push_back(AddCustomPageSize(width, length, CXString(), 0, PAGE_SIZE_TYPE_TRANSIENT, true));
    }
}

void ApplicationFeatureServices::GetPageSizesForMsPaperId(PageSizeDictionary* dictionary, std::uint32_t msPaperId,
                                                          bool skipFormsDatabase, std::vector<PageSize>& out)
{
    out.clear();
    // Paper numbers fit in 16 bits, so 65535 is the last one accepted. Refusing 0 also keeps the
    // form index further down from going below the start of the list.
    if (msPaperId == 0 || msPaperId > 0xFFFF) {
        return;
    }
    if (dictionary != nullptr) {
        AppendUsable(*dictionary, dictionary->GetPageSizeEntryRefs(static_cast<int>(msPaperId)), out);
    }
    // The sources are asked in a fixed order, and the first to answer wins: the dictionary, then
    // the device's records, then the spooler's forms.
    if (!out.empty()) {
        return;
    }
    const auto paper =
        std::find_if(m_devicePapers.begin(), m_devicePapers.end(),
                     [msPaperId](const _tag_FormsInfoRec& record) { return record.formId == msPaperId; });
    if (paper != m_devicePapers.end()) {
        // A paper the data model does not offer: not looked for in the forms either.
        if (paper->type == PAGE_SIZE_TYPE_MS_DEVICE_CAPABILITIES) {
            return;
        }
        // The list may come from any process: a value this dictionary does
        // not hold names no page size here (its look-up would give Letter).
        const ValueId value(static_cast<tagValueEnum>(paper->mediaSize));
        if (dictionary != nullptr && dictionary->Exists(value)) {
            // GetPageSize picks the dictionary itself, so Letter and A4 come from the standard one
            // even though the test above was made on the dictionary passed in.
            out.push_back(GetPageSize(value));
            return;
        }
    }
    // Reached when no device record has this number, or when its record names a value the
    // dictionary lacks.
    if (skipFormsDatabase || !IsPrinterHandleValid()) {
        return;
    }
    if (!m_pForms) {
        m_pForms = std::make_unique<CForms>(m_hPrinter, true);
    }
    // The paper number is taken as the form's position counted from 1, so number 20 reads index
    // 19. Numbers past the end of the list leave out empty.
    if (msPaperId <= m_pForms->GetCount()) {
        const CFormRecord& form = m_pForms->GetForms()[msPaperId - 1];
        // Only the form's dimensions are used. As creation is allowed, a form that matches no
        // usable size ends as a new transient entry in the device dictionary, so this look-up can
        // change it.
        out = FindPageSizesByDimensions(Dimension(form.width, DU_MICROMETRES), Dimension(form.length, DU_MICROMETRES),
                                        true, true);
    }
}

PageSize ApplicationFeatureServices::GetPageSizeFromDictionary(PageSizeDictionary* dictionary, const ValueId& value)
{
    if (dictionary == nullptr) {
        return PageSize();
    }
    // Callers that must tell an unknown value from a known one have to ask Exists first, since
    // this look-up answers for unknown values too.
    const PageSizeDictionaryEntry& entry = dictionary->GetPageSizeEntryRef(value);
    if (!entry.IsFlaggedForDeletion()) {
        return PageSize(*dictionary, entry);
    }
    // Asked for again: revived as a size made from dimensions.
    PageSizeDictionaryEntry revived(entry);
    // The entry is read-only here, so a changed copy takes its place, and the page size is built
    // on the entry ReplaceEntry returns. The new type has a consequence: a revived standard size
    // counts as custom from now on in IsServicesCustomType.
    revived.SetFlagForDeletion(false);
    revived.SetType(PAGE_SIZE_TYPE_TRANSIENT);
    return PageSize(*dictionary, dictionary->ReplaceEntry(entry, revived));
}

// ---- Standard first, device second ----

bool ApplicationFeatureServices::DoesPageSizeExist(const Dimension& width, const Dimension& length)
{
    if (GetStandardPageSizeDictionary(true)->AnyExist(width, length)) {
        return true;
    }
    // The device's list is read only when the standard dictionary has no match, which spares
    // common sizes that work.
    LoadDeviceCapabilities(false, false);
    return GetDevicePageSizeDictionary(true)->AnyExist(width, length);
}

// Only reports and changes nothing. A size flagged for deletion is unavailable here, whereas
// GetPageSize would revive it.
bool ApplicationFeatureServices::IsPageSizeAvailable(const ValueId& value)
{
    PageSizeDictionary* dictionary = GetStandardPageSizeDictionary(true);
    if (!dictionary->Exists(value)) {
        LoadDeviceCapabilities(false, false);
        dictionary = GetDevicePageSizeDictionary(true);
        if (!dictionary->Exists(value)) {
            return false;
        }
    }
    return !dictionary->GetPageSizeEntryRef(value).IsFlaggedForDeletion();
}

PageSize ApplicationFeatureServices::GetPageSize(const ValueId& value)
{
    // These two are answered from the standard dictionary without loading the device's paper list.
    // All other values go to the device dictionary, even if the standard one holds them too.
    if (value.GetValueEnum() == kServicesLetter || value.GetValueEnum() == kServicesA4) {
        return GetPageSizeFromDictionary(GetStandardPageSizeDictionary(true), value);
    }
    LoadDeviceCapabilities(false, false);
    return GetPageSizeFromDictionary(GetDevicePageSizeDictionary(true), value);
}

// filter and create apply to the device dictionary only. A match in the standard dictionary is
// returned as it is, so 210 x 297 mm can give A4 without a check that the device supports it.
std::vector<PageSize> ApplicationFeatureServices::FindPageSizesByDimensions(const Dimension& width,
                                                                           const Dimension& length, bool filter,
                                                                           bool create)
{
    std::vector<PageSize> sizes;
    // Creation must stay off in this first look-up: a created size would fill the list, and the
    // device dictionary would never be asked.
    GetPageSizesByDimensions(GetStandardPageSizeDictionary(true), width, length, false, false, sizes);
    if (sizes.empty()) {
        LoadDeviceCapabilities(false, false);
        GetPageSizesByDimensions(GetDevicePageSizeDictionary(true), width, length, filter, create, sizes);
    }
    return sizes;
}

std::vector<PageSize> ApplicationFeatureServices::FindPageSizesByName(const CXString& formName)
{
    std::vector<PageSize> sizes;
    GetPageSizesByName(GetStandardPageSizeDictionary(true), formName, sizes);
    if (sizes.empty()) {
        // The second argument asks for product strings even in the spooler, because names are what
        // is compared here. It matters only if this call creates the device dictionary.
        LoadDeviceCapabilities(false, true);
        GetPageSizesByName(GetDevicePageSizeDictionary(true), formName, sizes);
    }
    return sizes;
}

std::vector<PageSize> ApplicationFeatureServices::FindPageSizesForMsPaperId(int msPaperId, bool skipFormsDatabase)
{
    std::vector<PageSize> sizes;
    // Negative numbers are refused before the casts below, which would turn them into large
    // unsigned ones.
    if (msPaperId <= 0) {
        return sizes;
    }
    // Letter and A4 never need the device's list.
    if (msPaperId == 1 || msPaperId == 9) {
        GetPageSizesForMsPaperId(GetStandardPageSizeDictionary(true), static_cast<std::uint32_t>(msPaperId), true,
                                 sizes);
        return sizes;
    }
    // Must come before the look-up, which reads both the device dictionary and m_devicePapers, and
    // this call fills them.
    LoadDeviceCapabilities(false, false);
    GetPageSizesForMsPaperId(GetDevicePageSizeDictionary(true), static_cast<std::uint32_t>(msPaperId),
                             skipFormsDatabase, sizes);
    return sizes;
}

std::vector<PageSize> ApplicationFeatureServices::GetPageSizesOfType(PageSizeTypeEnum type)
{
    LoadDeviceCapabilities(false, false);
    PageSizeDictionary& device = *GetDevicePageSizeDictionary(true);
    std::vector<PageSizeTypeEnum> members = ServicesKindMembers(type);
    // A plain type stands for itself, so the loop below handles both cases.
    if (members.empty()) {
        members.push_back(type);
    }
    std::vector<PageSize> sizes;
    for (const PageSizeTypeEnum member : members) {
        AppendUsable(device, device.GetPageSizeEntryRefs(member), sizes);
    }
    return sizes;
}

// ---- The best match ----

PageSize ApplicationFeatureServices::SelectPageSize(const Dimension& width, const Dimension& length,
                                                    const ValueId& mediaType, bool byDefaultUnits,
                                                    const std::vector<PageSize>* candidates)
{
    LoadDeviceCapabilities(false, false);
    // The choice is made on a copy: the caller's list stays as it was.
    const std::vector<PageSize> sizes = candidates != nullptr && !candidates->empty()
                                            ? *candidates
                                            : FindPageSizesByDimensions(width, length, true, true);
    // With one candidate there is nothing to choose, and neither the media type nor the units are
    // looked at.
    if (sizes.size() <= 1) {
        return sizes.empty() ? PageSize() : sizes.front();
    }
    // In this mode the candidates only showed that the choice is open. The answer is A4 if the
    // default unit is millimetres and Letter for anything else, including when there are no
    // feature services to ask.
    if (byDefaultUnits) {
        ValueId units;
        if (m_pFeatureServices != nullptr) {
            units = m_pFeatureServices->GetOptionFeature(SettingIdentifier(FEATURE_ENUM_MEDIA_COL, kServicesSizeUnits))
                        .GetDefaultValue();
        }
        return GetPageSize(ValueId(units.GetValueEnum() == kServicesMillimetres ? kServicesA4 : kServicesLetter));
    }
    // The size now in effect is passed to the choice as a further hint; without feature services
    // it stays a default ValueId.
    ValueId current;
    if (m_pFeatureServices != nullptr) {
        const SettingIdentifier effectiveSize(kServicesEffectiveCol, FEATURE_ENUM_MEDIA_COL, kServicesSizeOption);
        current = m_pFeatureServices->GetOptionFeature(effectiveSize).GetValue();
    }
    return ChooseAmongPageSizes(sizes, mediaType, current);
}

// ---- Custom sizes and forms ----

PageSize ApplicationFeatureServices::AddCustomPageSize(const Dimension& width, const Dimension& length,
                                                       const CXString& name, int msPaperId, PageSizeTypeEnum type,
                                                       bool makeSupported)
{
    CXString formName = name;
    // A nameless size is named after its dimensions. With the built-in pattern, a size text of
    // "100 x 200 mm" gives "Custom Size (100 x 200 mm)".
    if (formName.IsEmpty()) {
        const CXString size =
            PageSizeDictionaryEntry::GetPageSizeStringFromDimensions(width, length, GetDefaultUnits(), true);
        CXString pattern = m_pProductStrings != nullptr ? m_pProductStrings->LoadStringW(kServicesGeneratedSizeText)
                                                        : CXString();
        if (pattern.IsEmpty()) {
            pattern = CXString("Custom Size (%s)");
        }
        // The pattern is a product text and may not fit its single argument. The exception is
        // caught so that a bad text costs only the wording and the size is still added.
        try {
            formName = TavikUtilities::formatString(pattern, size);
        } catch (const TavikException&) {
            // A product text that is no pattern for one text.
            formName = size;
        }
    }
    // The number is derived from the form name, so the name must be final before this step.
    if (msPaperId <= 0) {
        msPaperId = PageSizeDictionary::GetCustomSizeMsId(formName);
    }
    PageSizeDictionary& device = *GetDevicePageSizeDictionary(true);
    // The name goes in as the form name, the text that GetPageSizesByName compares. AddPageSize
    // passes its name in the other text argument and leaves the form name empty.
    const PageSizeDictionaryEntry& entry =
        device.AddNewEntry(width, length, GetDefaultUnits(), type, CXString(), msPaperId, formName);
    // Without this registration, the filter in GetPageSizesByDimensions would drop the new size at
    // the next look-up whenever there is a capabilities integrator.
    if (makeSupported) {
        if (ICapabilitiesIntegrator* capabilities = GetCapabilitiesIntegrator()) {
            capabilities->AddOptionsCapability(ServicesSizeOptionSetting(), {entry.GetValueId()}, true);
        }
    }
    return PageSize(device, entry);
}

PageSize ApplicationFeatureServices::AddPageSize(const Dimension& width, const Dimension& length,
                                                 const ValueId& units, bool fromDevice, int msPaperId,
                                                 const CXString& name)
{
    PageSizeDictionary& device = *GetDevicePageSizeDictionary(true);
    const PageSizeDictionaryEntry& entry =
        device.AddNewEntry(width, length, units, fromDevice ? PAGE_SIZE_TYPE_MS_CUSTOM : PAGE_SIZE_TYPE_MS_STANDARD,
                           name, msPaperId, CXString());
    // A size that brings a paper number counts as the device's list being loaded: later calls of
    // LoadDeviceCapabilities without force return at once and do not read the device.
    if (msPaperId != 0) {
        m_bDevicePapersLoaded = true;
    }
    return PageSize(device, entry);
}

// ---- Kind tests ----

bool ApplicationFeatureServices::IsPageSizeOfKind(const std::vector<PageSize>& sizes, PageSizeTypeEnum kind)
{
    const std::vector<PageSizeTypeEnum> members = ServicesKindMembers(kind);
    for (const PageSize& size : sizes) {
        // For a composite kind, one size of any member type is enough. An empty list of sizes is
        // of no kind.
        if (!members.empty()) {
            if (std::find(members.begin(), members.end(), size.GetType()) != members.end()) {
                return true;
            }
        } else if (size.GetType() == kind) {
            // The B5 envelope does not count as an envelope.
            return !(kind == PAGE_SIZE_TYPE_TAVIK_ENVELOPE && size.GetValueId().GetValueEnum() == kServicesB5Envelope);
        }
    }
    return false;
}

bool ApplicationFeatureServices::ListHasCustomPageSize(const std::vector<PageSize>& sizes, int msPaperId)
{
    // An empty list counts as custom: a paper number for which no size was found cannot be a
    // standard one.
    return msPaperId >= kCustomMsPaperIdFirst || sizes.empty() ||
           std::any_of(sizes.begin(), sizes.end(),
                       [](const PageSize& size) { return IsServicesCustomType(size.GetType()); });
}

bool ApplicationFeatureServices::IsCustomMsPaperId(int msPaperId)
{
    // High numbers are settled without a look-up. For the others the spooler's forms are searched
    // too, which may add a transient size to the device dictionary, and that size then makes the
    // answer true.
    return msPaperId >= kCustomMsPaperIdFirst ||
           ListHasCustomPageSize(FindPageSizesForMsPaperId(msPaperId, false), msPaperId);
}

// ---- Margins and units ----

void ApplicationFeatureServices::GetDefaultMargins(Dimension& left, Dimension& top, Dimension& right,
                                                   Dimension& bottom)
{
    // The margins are kept in the device dictionary, which is created here if needed. The device's
    // paper list is not read for them.
    GetDevicePageSizeDictionary(true)->GetDefaultMargins(left, top, right, bottom);
}

void ApplicationFeatureServices::SetDefaultMargins(const Dimension& left, const Dimension& top,
                                                   const Dimension& right, const Dimension& bottom)
{
    GetDevicePageSizeDictionary(true)->SetDefaultMargins(left, top, right, bottom);
}

ValueId ApplicationFeatureServices::GetDefaultUnits()
{
    // The operating system is asked once and the answer is kept, so a later change of its setting
    // has no effect while m_defaultUnits holds a value.
    if (m_defaultUnits.GetValueEnum() == VALUE_ENUM_UNSPECIFIED) {
        m_defaultUnits = ValueId(OperatingSystem::UseEnglishPaperSizes() ? kServicesInches : kServicesMillimetres);
    }
    return m_defaultUnits;
}
