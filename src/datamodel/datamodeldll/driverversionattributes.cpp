/*
 * Describes who made a piece of driver data and for which printer, job and user, and decides which
 * settings belong to such a header. One table ties each header feature to the kinds of data that
 * carry it, and the static tests read nothing else but two creator features that count everywhere.
 * Optional fields sit behind pointers, where null means not given; the getters report that through
 * a flag and the display prints it as unspecified. The display resolves its kind first, builds the
 * row texts, and then picks rows by kind.
 */
#include "datamodel/datamodeldll/driverversionattributes.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "datamodel/attributes/capabilityid.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/settingidentifieriterator.h"
#include "toolbelt/formatstring.h"

using namespace DataModelIds;

namespace {

// The header features and the kinds (as bits 1 << kind) whose headers they
// belong to; kind 1 takes every row.
constexpr std::uint32_t K(int kind) { return 1u << kind; }

// One row of the table: a feature number and the set of kinds as bits. K(2) | K(6), for example,
// is 4 + 64 = 68.
struct HeaderFeature {
    std::int32_t feature;
    std::uint32_t kinds;
};

// These two are named because IsDriverVersionAttributeFeature accepts them before it looks at the
// kind at all.
constexpr std::int32_t kCreatorNameAttributes = 623;
constexpr std::int32_t kCreatorVersionAttributes = 624;

// The search is linear and stops at the first match, so the order of rows is free, but a feature
// needs all its kinds in a single row: a second row for it would not be read. The kinds are
// written as plain numbers and must follow any change of the KODD enumerators.
constexpr HeaderFeature kHeaderFeatures[] = {
    {82, K(4) | K(5)},                                // requesting-user-name
    {231, K(2) | K(6)},                               // tkdv-driver-pdl
    {236, K(5)},                                      // document-format
    {250, K(2) | K(6)},                               // tkdv-device-printrateppm
    {253, K(2) | K(6)},                               // tkdv-inbox
    {278, K(2) | K(4) | K(5)},                        // job-originating-user-name
    {285, K(2) | K(6)},                               // tkdv-printer-controller-family
    {542, K(2) | K(6)},                               // tkdv-printer-model-id
    {543, K(2) | K(6)},                               // tkdv-printer-product-uid
    {544, K(2) | K(6)},                               // tkdv-printer-model-version
    {594, K(2) | K(6)},                               // tkdv-driver-version-high
    {595, K(2) | K(6)},                               // tkdv-driver-version-low
    {596, K(2) | K(6)},                               // tkdv-driver-unique-filename-chars
    {607, K(2) | K(6)},                               // tkdv-printer-company-name
    {610, K(4)},                                      // context
    {611, K(4)},                                      // user-name
    {612, K(4)},                                      // applications
    {613, K(4)},                                      // applications-all-but
    {620, K(2) | K(4) | K(5)},                        // printer-name
    {621, K(2) | K(4) | K(5)},                        // printer-make-and-model
    {622, K(2) | K(4) | K(5)},                        // printer-uri
    {kCreatorNameAttributes, K(2) | K(3) | K(4) | K(5) | K(6)},
    {kCreatorVersionAttributes, K(2) | K(3) | K(4) | K(5) | K(6)},
    {628, K(2) | K(3) | K(6)},                        // creator-name-pdl
    {629, K(2) | K(3) | K(6)},                        // creator-version-pdl
    {635, K(5)},                                      // save-context
    {638, K(5)},                                      // job-password
    {639, K(5)},                                      // job-password-encryption
    {650, K(2) | K(6)},                               // tkdv-driver-renderer
    {654, K(4) | K(5)},                               // status-code
    {655, K(4) | K(5)},                               // operation-id
    {656, K(4) | K(5)},                               // time-zone-offset
    {657, K(4) | K(5)},                               // tkdf-mime-type
    {765, K(2) | K(4) | K(5)},                        // job-originating-user-domain
    {836, K(4) | K(5)},                               // date-time-at-creation
    {839, K(5)},                                      // save-location-mailbox-number
    {861, K(5)},                                      // limit
    {862, K(5)},                                      // my-jobs
    {863, K(5)},                                      // requested-attributes
    {864, K(5)},                                      // which-jobs
    {911, K(2) | K(3) | K(6)},                        // host-address-col
    {912, K(2) | K(3) | K(6)},                        // host-address-col-context
    {913, K(2) | K(3) | K(6)},                        // host-address-type
    {914, K(2) | K(3) | K(6)},                        // host-address
    {916, K(4)},                                      // user-domain
    {937, K(5)},                                      // tkdv-unsupported-requested-attributes
};

const char* const kUnspecifiedText = "<Unspecified>";

// A wildcard is how a value field says that nothing was given.
CXString ValueText(const ValueId& value)
{
    return value.IsWildcard() ? CXString(kUnspecifiedText) : value.GetDumpDisplayString(true);
}

// An empty text counts as not given, so the display cannot tell the two apart.
CXString StringText(const CXString& text) { return text.IsEmpty() ? CXString(kUnspecifiedText) : text; }

// Null is the only sign of absence here: a number 0 that was given prints as 0.
CXString OptionalNumberText(const std::unique_ptr<std::int32_t>& number)
{
    return number ? TavikUtilities::formatString("%ld", *number) : CXString(kUnspecifiedText);
}

// The separator goes before every item except the first, so two items give one comma and an empty
// list gives an empty text. The application rows test for empty lists beforehand and print None
// instead.
CXString JoinedValues(const std::vector<ValueId>& values)
{
    CXString joined;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            joined += ", ";
        }
        joined += values[i].GetAsCpssString();
    }
    return joined;
}

// Both kinds of attribute bytes share one heading. KODD_ANY has none, which is why the display
// replaces it with a concrete kind before calling this.
CXString DisplayHeader(DriverVersionAttributes::KindOfDriverDataEnum kind)
{
    switch (kind) {
    case DriverVersionAttributes::KODD_ATTRIBUTE_BYTES:
    case DriverVersionAttributes::KODD_SETTINGS_ATTRIBUTE_BYTES:
        return "AttributeBytes created by:";
    case DriverVersionAttributes::KODD_TKIF:
        return "TKIF created by:";
    case DriverVersionAttributes::KODD_CBRS:
        return "CBRs created by:";
    case DriverVersionAttributes::KODD_TKCAP:
        return "TKDF created by:";
    default:
        return CXString();
    }
}

// Brings a container's size to the 32-bit signed type that the other numbers in the display have.
template <class List>
std::int32_t Count(const List& list)
{
    return static_cast<std::int32_t>(list.size());
}

// One row: a tab (two under a sub-heading), its lines, the line end.
void AddRow(CXString& text, const CXString& row, const char* indent = "\t")
{
    text += indent;
    text += row;
    text += "\r\n";
}

}  // namespace

// KODD_ANY leaves the kind open; the display then treats the header as KODD_ATTRIBUTE_BYTES unless
// its caller names a kind.
DriverVersionAttributes::DriverVersionAttributes() : DriverVersionAttributes(KODD_ANY) {}

DriverVersionAttributes::DriverVersionAttributes(KindOfDriverDataEnum kind) : m_eKindOfDriverData(kind) {}

// Written out by hand because a unique_ptr, as used for the optional numbers, cannot be copied;
// CopyOf handles the pointer fields. A field added to the class must be added here too: one
// missing from this list would be default-initialized in the copy without any complaint, and
// assignment, which goes through this constructor, would lose it as well.
DriverVersionAttributes::DriverVersionAttributes(const DriverVersionAttributes& other)
    : m_eKindOfDriverData(other.m_eKindOfDriverData),
      m_driverPdl(other.m_driverPdl),
      m_driverInBox(other.m_driverInBox),
      m_driverRenderer(other.m_driverRenderer),
      m_printerControllerFamily(other.m_printerControllerFamily),
      m_printerCompanyName(other.m_printerCompanyName),
      m_creatorNameAttributes(other.m_creatorNameAttributes),
      m_creatorNamePdl(other.m_creatorNamePdl),
      m_creatorVersionAttributes(other.m_creatorVersionAttributes),
      m_creatorVersionPdl(other.m_creatorVersionPdl),
      m_printerProductUid(other.m_printerProductUid),
      m_printerModelId(other.m_printerModelId),
      m_driverUniqueFilenameChars(other.m_driverUniqueFilenameChars),
      m_printerName(other.m_printerName),
      m_printerUri(other.m_printerUri),
      m_printerMakeAndModel(other.m_printerMakeAndModel),
      m_jobOriginatingUserName(other.m_jobOriginatingUserName),
      m_jobOriginatingUserDomain(other.m_jobOriginatingUserDomain),
      m_senderName(other.m_senderName),
      m_operationStatusCode(other.m_operationStatusCode),
      m_tkdfMimeType(other.m_tkdfMimeType),
      m_userName(other.m_userName),
      m_userDomain(other.m_userDomain),
      m_cbrApplications(other.m_cbrApplications),
      m_cbrApplicationsAllBut(other.m_cbrApplicationsAllBut),
      m_documentFormat(other.m_documentFormat),
      m_jobPasswordEncryption(other.m_jobPasswordEncryption),
      m_whichJobs(other.m_whichJobs),
      m_saveContext(other.m_saveContext),
      m_operationId(other.m_operationId),
      m_pSaveLocationMailboxNumber(CopyOf(other.m_pSaveLocationMailboxNumber)),
      m_pJobLimit(CopyOf(other.m_pJobLimit)),
      m_pJobPasswordSupplied(CopyOf(other.m_pJobPasswordSupplied)),
      m_pMyJobs(CopyOf(other.m_pMyJobs)),
      m_requestedAttributes(other.m_requestedAttributes),
      m_requestedAttributesAsStrings(other.m_requestedAttributesAsStrings),
      m_unsupportedRequestedAttributesAsStrings(other.m_unsupportedRequestedAttributesAsStrings),
      m_pDateTimeAtCreation(CopyOf(other.m_pDateTimeAtCreation)),
      m_pTimeZoneOffset(CopyOf(other.m_pTimeZoneOffset)),
      m_pPrinterModelVersion(CopyOf(other.m_pPrinterModelVersion)),
      m_pDevCapabilityPrintRatePpm(CopyOf(other.m_pDevCapabilityPrintRatePpm)),
      m_pDriverVersion(CopyOf(other.m_pDriverVersion))
{
}

DriverVersionAttributes& DriverVersionAttributes::operator=(const DriverVersionAttributes& other)
{
    // Built aside first, so a failed copy leaves this header as it was.
    if (this != &other) {
        *this = DriverVersionAttributes(other);
    }
    return *this;
}

DriverVersionAttributes::~DriverVersionAttributes() = default;

// Callers must look at present: 0 is both a possible number and the fall-back passed for a missing
// one. The other numeric getters follow the same pattern.
std::int32_t DriverVersionAttributes::GetSaveLocationMailboxNumber(bool& present) const
{
    return ValueOf(m_pSaveLocationMailboxNumber, present, 0);
}

std::int32_t DriverVersionAttributes::GetJobLimitOpAttr(bool& present) const { return ValueOf(m_pJobLimit, present, 0); }

bool DriverVersionAttributes::GetJobPasswordSupplied(bool& present) const
{
    // As with the numbers, false alone does not tell a stored false from a missing entry; present
    // does.
    return ValueOf(m_pJobPasswordSupplied, present, false);
}

bool DriverVersionAttributes::GetMyJobOpAttr(bool& present) const { return ValueOf(m_pMyJobs, present, false); }

UtcTime DriverVersionAttributes::GetDateTimeAtCreation(bool& present) const
{
    // The fall-back is midnight on 1 January 1970, a valid time, so only present shows that no
    // creation time was given.
    return ValueOf(m_pDateTimeAtCreation, present, UtcTime(1970, 1, 1, 0, 0, 0, 0));
}

std::int32_t DriverVersionAttributes::GetTimeZoneOffset(bool& present) const
{
    return ValueOf(m_pTimeZoneOffset, present, 0);
}

std::int32_t DriverVersionAttributes::GetPrinterModelVersion(bool& present) const
{
    return ValueOf(m_pPrinterModelVersion, present, 0);
}

std::int32_t DriverVersionAttributes::GetDevCapabilityPrintRatePpm(bool& present) const
{
    return ValueOf(m_pDevCapabilityPrintRatePpm, present, 0);
}

DriverVersion DriverVersionAttributes::GetDriverVersion(bool& present) const
{
    // A default-constructed version is the fall-back for a header without one.
    return ValueOf(m_pDriverVersion, present, DriverVersion());
}

// Tests in order: the setting must be a feature, the two creator features pass for every kind, the
// kind must be in range, and the table decides the rest. Feature 236 has only K(5), which is 32:
// kind 5 gives 32 & 32 and passes, kind 2 gives 32 & 4 = 0 and fails, and KODD_ANY passes because
// the row exists.
bool DriverVersionAttributes::IsDriverVersionAttributeFeature(const SettingId& setting, KindOfDriverDataEnum kind)
{
    // Other id types are turned away before the feature number is read, as the table holds feature
    // numbers only.
    if (setting.GetAttributeIdType() != AttributeId::ATTRID_FEATURE) {
        return false;
    }
    const std::int32_t feature = setting.GetFeatureEnum();
    if (feature == kCreatorNameAttributes || feature == kCreatorVersionAttributes) {
        return true;
    }
    // Also guards the shift in K: shifting by a negative count or by 32 and more is undefined for
    // a 32-bit number. The test relies on KODD_ANY being the lowest and
    // KODD_SETTINGS_ATTRIBUTE_BYTES the highest kind.
    if (kind < KODD_ANY || kind > KODD_SETTINGS_ATTRIBUTE_BYTES) {
        return false;
    }
    const auto row = std::find_if(std::begin(kHeaderFeatures), std::end(kHeaderFeatures),
                                  [feature](const HeaderFeature& h) { return h.feature == feature; });
    if (row == std::end(kHeaderFeatures)) {
        return false;
    }
    // KODD_ANY is answered by the row's existence, so no row needs a bit for it.
    return kind == KODD_ANY || (row->kinds & K(kind)) != 0;
}

bool DriverVersionAttributes::IsDriverVersionAttributeFeatureOrChildOfOne(const SettingIdentifier& setting,
                                                                          KindOfDriverDataEnum kind)
{
    // The job root, which a path without elements names, is no header feature.
    if (setting.IsFeatJob()) {
        return IsDriverVersionAttributeFeature(FeatureId::GetConstantFeatureId(FEATURE_ENUM_TKDV_JOB), kind);
    }
    // The first position of a path always names a setting.
    const SettingIdentifierIterator iterator = setting.GetIterator();
    // Looking at the first position alone covers the children: whatever lies deeper in the path
    // belongs to the feature at its start.
    return IsDriverVersionAttributeFeature(iterator.GetSettingIdRef(), kind);
}

// Returns the ids of the names that resolve and rewrites requested to the names worth keeping, in
// their old order; unsupported is only read. With requested {all, A, B}, where A is a feature's
// unique name and B is in unsupported, one id is returned, for A, and requested becomes {A, B}.
// The two lists can therefore differ in length and must not be matched by index. A name that
// occurs twice yields two ids.
std::vector<TvkSharedPtr<AttributeId>> DriverVersionAttributes::ProcessRequestedAttributeStringsToGetIds(
    std::vector<CXString>& requested, std::vector<CXString>& unsupported)
{
    std::vector<TvkSharedPtr<AttributeId>> ids;
    std::vector<CXString> kept;
    for (CXString& name : requested) {
        // Names already known as unsupported stay in the request but get no id. This comes first,
        // so it holds even for a name that would resolve below.
        if (std::find(unsupported.begin(), unsupported.end(), name) != unsupported.end()) {
            kept.push_back(std::move(name));
            continue;
        }
        // These are keywords for whole groups of attributes rather than single ones, so they have
        // no id and leave the list.
        if (name == CXString("all") || name == CXString("job-template") || name == CXString("printer-description")) {
            continue;
        }
        // By unique name only: a feature's name for defaults does not count.
        if (FeatureId::DoesFeatureIdExist(name)) {
            TvkSharedPtr<FeatureId> feature(new FeatureId(name));
            // The comparison needs the name intact, so it is moved only afterwards. When the
            // unique name differs, control goes on to the capability test instead of giving the
            // name up.
            if (feature->GetUniqueName() == name) {
                ids.push_back(feature);
                kept.push_back(std::move(name));
                continue;
            }
        }
        // Reached by names that did not pass as a feature; a name known to both is thus taken as a
        // feature.
        if (CapabilityId::DoesCapabilityIdExist(name)) {
            ids.push_back(TvkSharedPtr<CapabilityId>(new CapabilityId(name)));
            kept.push_back(std::move(name));
        }
    }
    // The strings were moved out of the old list one by one, so it has to be replaced as a whole.
    requested = std::move(kept);
    return ids;
}

// The kind asked for wins over the header's own, so one header can be shown in the layout of
// another kind. A kind out of range gives an empty text without a heading.
CXString DriverVersionAttributes::GetMultiLineDisplayString(DisplayStringOutputEnum, KindOfDriverDataEnum kind) const
{
    KindOfDriverDataEnum resolved = kind;
    if (resolved == KODD_ANY) {
        // Example: asked with KODD_ANY, a KODD_CBRS header prints as KODD_CBRS, while one that is
        // itself KODD_ANY prints as KODD_ATTRIBUTE_BYTES.
        resolved = m_eKindOfDriverData == KODD_ANY ? KODD_ATTRIBUTE_BYTES : m_eKindOfDriverData;
    }
    // After this test the kind is a concrete one, provided the enumerators between the two limits
    // stay contiguous.
    if (resolved < KODD_ATTRIBUTE_BYTES || resolved > KODD_SETTINGS_ATTRIBUTE_BYTES) {
        return CXString();
    }

    using TavikUtilities::formatString;
    const CXString driverVersion =
        formatString("Driver Version:\t%s", m_pDriverVersion ? m_pDriverVersion->GetDumpDisplayString()
                                                              : CXString(kUnspecifiedText));
    // A header from another driver version is marked where the note names ours.
    const bool sameVersion = m_pDriverVersion && *m_pDriverVersion == gkoCurrentBuildDriverVersion;
    const CXString note = formatString("\t(Note: Importing into driver version %s)",
                                       gkoCurrentBuildDriverVersion.GetVersionDisplayString()) +
                          (sameVersion ? "" : " <-- *DIFFERENT*");
    const CXString modelId = formatString("Model ID:\t\t%s", StringText(m_printerModelId));
    const CXString pdl = formatString("PDL:\t\t%s", ValueText(m_driverPdl));
    const CXString inBox = formatString("In-Box:\t\t%s", ValueText(m_driverInBox));
    const CXString renderer = formatString("Renderer:\t%s", ValueText(m_driverRenderer));
    const CXString productUid = formatString("Product UID:\t%s", StringText(m_printerProductUid));
    const CXString controller = formatString("Controller:\t%s", ValueText(m_printerControllerFamily));
    const CXString company = formatString("Company:\t%s", ValueText(m_printerCompanyName));
    const CXString uniqueChars = formatString("Unique Characters:\t%s", StringText(m_driverUniqueFilenameChars));
    // A missing rate prints as 0 followed by <Unspecified>, a given rate of 0 as plain 0. The
    // model version below works the same way.
    const CXString printRate =
        formatString("Print Rate:\t%ld%s", m_pDevCapabilityPrintRatePpm ? *m_pDevCapabilityPrintRatePpm : 0,
                     m_pDevCapabilityPrintRatePpm ? "" : " <Unspecified>");
    const CXString modelVersion =
        formatString("Model Version:\t%ld%s", m_pPrinterModelVersion ? *m_pPrinterModelVersion : 0,
                     m_pPrinterModelVersion ? "" : " <Unspecified>");
    const CXString attributesCreator = formatString("Attributes Creator:\t%s", ValueText(m_creatorNameAttributes));
    const CXString attributesVersion = formatString("Version:\t%s", StringText(m_creatorVersionAttributes));
    const CXString pdlCreator = formatString("PDL Creator:\t%s", ValueText(m_creatorNamePdl));
    const CXString pdlVersion = formatString("Version:\t%s", StringText(m_creatorVersionPdl));
    const CXString printerName = formatString("Printer Name:\t%s", StringText(m_printerName));
    const CXString uri = formatString("URI:\t\t%s", ValueText(m_printerUri));
    const CXString makeAndModel = formatString("Printer Make|Model:\t%s", StringText(m_printerMakeAndModel));
    // User and domain are replaced separately, so a row may read as a known user @ <Unspecified>.
    const CXString jobUser = formatString("Job Originating User|Domain:\t%s @ %s", StringText(m_jobOriginatingUserName),
                                          StringText(m_jobOriginatingUserDomain));
    const CXString jobPassword =
        m_pJobPasswordSupplied
            ? formatString("Job Password:\t%s%s", "<Specified> Encryption: ", ValueText(m_jobPasswordEncryption))
            : formatString("Job Password:\t%s%s", kUnspecifiedText, "");
    const CXString saveContext = formatString("Save Context:\t%s", ValueText(m_saveContext));
    const CXString operationId = formatString("Operation ID:\t%s", ValueText(m_operationId));
    const CXString mailbox = formatString("Save Mailbox #:\t%s", OptionalNumberText(m_pSaveLocationMailboxNumber));
    const CXString jobLimit = formatString("Job Limit:\t\t%s", OptionalNumberText(m_pJobLimit));
    // Three outcomes: null prints as unspecified, otherwise the stored flag as True or False. The
    // pointer is tested before the flag is read.
    const CXString myJobs =
        formatString("My Jobs:\t\t%s", m_pMyJobs ? CXString(*m_pMyJobs ? "True" : "False") : CXString(" <Unspecified>"));
    const CXString whichJobs = formatString("Which Jobs: %s", ValueText(m_whichJobs));
    const CXString documentFormat = formatString("Document Format:\t%s", ValueText(m_documentFormat));
    const CXString requestingUser = formatString("Requesting User Name:\t%s", StringText(m_senderName));
    const CXString statusCode = formatString("Status Code:\t%s", ValueText(m_operationStatusCode));
    const CXString tkdfMimeType = formatString("TKDF Mime Type:\t%s", ValueText(m_tkdfMimeType));
    const CXString creationTime =
        formatString("Creation Time:\t%s",
                     m_pDateTimeAtCreation ? m_pDateTimeAtCreation->GetDumpDisplayString(true) : CXString(kUnspecifiedText));
    const CXString timeZoneOffset = formatString("Time Zone Offset:\t%s", OptionalNumberText(m_pTimeZoneOffset));

    // The heading and the two version rows open the text for every kind; the switch only adds what
    // follows. Lines end in a carriage return and line feed throughout.
    CXString text = DisplayHeader(resolved) + "\r\n";
    AddRow(text, driverVersion);
    AddRow(text, note);
    switch (resolved) {
    case KODD_TKIF:
        AddRow(text, attributesCreator + "\t\t" + attributesVersion);
        AddRow(text, pdlCreator + "\t\t" + pdlVersion);
        break;
    case KODD_ATTRIBUTE_BYTES:
    case KODD_SETTINGS_ATTRIBUTE_BYTES:
        AddRow(text, modelId + "\t" + productUid);
        AddRow(text, company);
        AddRow(text, pdl);
        AddRow(text, inBox);
        AddRow(text, renderer);
        AddRow(text, controller);
        AddRow(text, uniqueChars);
        AddRow(text, attributesCreator + "\t\t" + attributesVersion);
        AddRow(text, pdlCreator + "\t\t" + pdlVersion);
        AddRow(text, printRate + "\t" + modelVersion);
        // The settings kind stops before these rows, which name a particular printer and user; the
        // rows above are common to both kinds.
        if (resolved == KODD_ATTRIBUTE_BYTES) {
            AddRow(text, printerName + "\t\t" + uri);
            AddRow(text, jobUser);
            AddRow(text, makeAndModel);
        }
        break;
    case KODD_CBRS: {
        AddRow(text, operationId + "\t\t" + statusCode);
        AddRow(text, creationTime + "\t\t" + timeZoneOffset);
        AddRow(text, makeAndModel);
        AddRow(text, attributesCreator + "\t\t" + attributesVersion);
        AddRow(text, printerName + "\t\t" + uri);
        AddRow(text, tkdfMimeType);
        AddRow(text, jobUser);
        // A sub-heading written directly, not through AddRow; its rows pass two tabs to stand one
        // level deeper.
        text += "\tContext:\r\n";
        AddRow(text, formatString("User Name|Domain:\t\t%s @ %s", StringText(m_userName), StringText(m_userDomain)),
               "\t\t");
        // Two applications A and B give "Applications (2 apps):" followed by a tab and "A, B"; an
        // empty list gives None and no count.
        AddRow(text,
               m_cbrApplications.empty()
                   ? CXString("Applications:\t\tNone")
                   : formatString("Applications (%ld apps):\t", Count(m_cbrApplications)) + JoinedValues(m_cbrApplications),
               "\t\t");
        AddRow(text,
               m_cbrApplicationsAllBut.empty()
                   ? CXString("Applications-All-But:\tNone")
                   : formatString("Applications-All-But (%ld apps):\t", Count(m_cbrApplicationsAllBut)) +
                         JoinedValues(m_cbrApplicationsAllBut),
               "\t\t");
        break;
    }
    // The braces are needed here: the blocks declared inside are initialized variables, and the
    // jump to the default label may not cross their initialization.
    case KODD_TKCAP: {
        AddRow(text, operationId + "\t\t" + statusCode);
        AddRow(text, creationTime + "\t\t" + timeZoneOffset);
        AddRow(text, makeAndModel);
        AddRow(text, attributesCreator + "\t\t" + attributesVersion);
        AddRow(text, printerName + "\t\t" + uri);
        AddRow(text, jobUser + "\t" + requestingUser);
        AddRow(text, jobPassword);
        AddRow(text, saveContext + "\t\t" + mailbox);
        AddRow(text, jobLimit + "\t\t" + myJobs + "\t" + whichJobs);
        AddRow(text, tkdfMimeType);
        AddRow(text, documentFormat);
        // Collects several lines into one text. Each ends its own line and AddRow adds another
        // line end, so a blank line follows the block; with no items only the heading and that
        // blank line remain.
        CXString requestedBlock = formatString("Requested Attributes (%ld items)):\t\r\n", Count(m_requestedAttributes));
        for (const TvkSharedPtr<AttributeId>& id : m_requestedAttributes) {
            const AttributeId::AttributeIdEnum type = id->GetAttributeIdType();
            // The cast below is unchecked and valid only for ids that really are settings, so the
            // type is tested first. Any other id shows an empty name before its bracketed dump
            // text.
            const bool isSetting = type == AttributeId::ATTRID_FEATURE || type == AttributeId::ATTRID_CAPABILITY;
            requestedBlock += formatString("\t\t%s [%s]\r\n",
                                           isSetting ? static_cast<const SettingId&>(*id).GetUniqueName() : CXString(),
                                           id->GetDumpDisplayString(true));
        }
        AddRow(text, requestedBlock);
        CXString unsupportedBlock = formatString("Unsupported Attributes (%ld items)):\t\r\n",
                                                 Count(m_unsupportedRequestedAttributesAsStrings));
        // These exist as names only, so there is no id to print beside them.
        for (const CXString& name : m_unsupportedRequestedAttributesAsStrings) {
            unsupportedBlock += formatString("\t\t%s\r\n", name);
        }
        AddRow(text, unsupportedBlock);
        break;
    }
    default:
        break;
    }
    return text;
}
