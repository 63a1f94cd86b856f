// What the LAN fax feature adds once the job type offers fax: the fax
// capabilities, the fax collection's rules, the rules of every fax job and
// of the controller family, and the cover-sheet watermark controls.
#include <initializer_list>
#include <vector>

#include "complugins/features/lanfax/lanfaxfeatureids.h"
#include "complugins/features/lanfax/lanfaxverticalfeature.h"
#include "constraintengine/condition.h"
#include "constraintengine/conditionoptions.h"
#include "constraintengine/constrainablefeature.h"
#include "constraintengine/constraintmkiidefinition.h"
#include "constraintengine/constraintmkiioptions.h"
#include "constraintengine/disablecondition.h"
#include "constraintengine/iconstraintsintegratormkii.h"
#include "constraintengine/valset.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/scopedexecutioncontext.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/tables/valueenums.h"
#include "toolbelt/driverloadedcontext.h"
#include "toolbelt/tvksharedptr.h"

using namespace DataModelIds;
using namespace DataModelValues;
namespace lfx = LanFaxFeatureIds;

namespace {

// The execution context of the common constraints.
constexpr std::uint32_t kLanFaxCommonConstraintsContext = 31501;

// The info buttons' messages of the fixed rules.
constexpr unsigned int kLanFaxOneUpMessage = 2408;
constexpr unsigned int kLanFaxNoBookletMessage = 2528;

// Row tables and option lists carry plain 32-bit integers; the cast turns one into the enumeration
// a ValueId is built from. No range check is made, so the caller must pass a number of that
// enumeration.
ValueId LanFaxValue(std::int32_t value)
{
    return ValueId(static_cast<tagValueEnum>(value));
}

// Keeps the order given and drops no duplicates, so the order written at a call is the order the
// capability receives.
std::vector<ValueId> LanFaxValues(std::initializer_list<std::int32_t> values)
{
    std::vector<ValueId> result;
    result.reserve(values.size());
    for (const std::int32_t value : values) {
        result.push_back(LanFaxValue(value));
    }
    return result;
}

// Compares an enumerated setting with one value. Boolean and integer settings, and sets of values,
// need a Condition built directly, as AddCommonConstraints does for booklet, the integer rows and
// the paper sizes.
Condition LanFaxOptionIs(const SettingIdentifier& setting, tagComparisonEnum comparison, std::int32_t value,
                         const ConditionOptions& options = ConditionOptions())
{
    return Condition(ConstrainableFeature(setting), comparison, static_cast<tagValueEnum>(value), options);
}

// The trigger shared by the rules that hold only for fax jobs. It tests the job type itself, so
// those rules let go as soon as the user picks another type.
Condition LanFaxJobIsFax()
{
    return LanFaxOptionIs(SettingIdentifier(lfx::kJobType), EQUAL_TO, VAL_TKDV_JOB_TYPE_FAX);
}

// Used as a target, this names the control itself and no value of it; the set is left empty for
// that reason. The rule's options must still ask for the disabling, as
// AddWatermarkControlConstraints does.
Condition LanFaxControlDisabled(const SettingIdentifier& control)
{
    return Condition(DisableCondition(ConstrainableFeature(control), SET_INCLUDE, ValSet()));
}

// The engine joins conditions only into conjunctions: a rule whose trigger
// is "any of" becomes one definition per term, with the same target and
// options, which together hold the target exactly while one term holds.
void AddLanFaxConstraint(IConstraintsIntegratorMkII& constraints, std::initializer_list<Condition> anyOf,
                         const Condition& target, const ConstraintMkIIOptions& options = ConstraintMkIIOptions())
{
    // Two terms give two definitions, an empty list gives none. The page outline rule below, for
    // instance, becomes one definition for a PDL other than PostScript and another for a fax job.
    for (const Condition& trigger : anyOf) {
        constraints.AddConstraint(MakeTvkShared<ConstraintMkIIDefinition>(trigger, target, options));
    }
}

// A family row's options: a restriction, with its message and its clearing.
ConstraintMkIIOptions LanFaxRowOptions(const LanFaxVerticalFeature::ValueRow& row)
{
    // Starts as a plain restriction and joins further parts with the | operator, so message and
    // clearing are independent. A row with message 0 that clears gets restriction and clearing,
    // but no message.
    ConstraintMkIIOptions options(ConstraintMkIIOptions::CT_INTERATTRIBUTE_RESTRICTION);
    if (row.message != 0) {
        options = options | ConstraintMkIIOptions(row.message);
    }
    if (row.clear) {
        options = options | ConstraintMkIIOptions(ConstraintMkIIOptions::DBE_DISABLE_CONTROLS_AND_CLEAR);
    }
    return options;
}

}  // namespace

// The order matters: AddCapabilities fills the members for the "none" and "other" watermarks if
// they are still unspecified, and the watermark rules added later compare against those members.
// Defaults come last, once options and rules are in place.
void LanFaxVerticalFeature::AddModelConstraints()
{
    // Without an integrator the flag stays unset, so a later call that has one still does the
    // whole job.
    if (m_pSourceDataIntegrator == nullptr || m_bFaxCapabilitiesAdded) {
        return;
    }
    // Once per model: a later change of the job type's capabilities that
    // still offers fax finds everything in place, and adding the
    // constraints again would only give the engine copies to run.
    m_bFaxCapabilitiesAdded = true;
    AddCapabilities();
    AddFaxCollectionConstraints();
    // A family without a rule table gets no common constraints at all, and so none of the
    // watermark control rules either; its capabilities, collection rules and defaults are still
    // set.
    const FamilyRules* rules = GetFamilyRules(m_veControllerFamily, IsOficioModel(m_strProductUniqueId));
    if (rules != nullptr) {
        AddCommonConstraints(rules);
        // These two families share one extra set of rules, added on top of their own tables. A
        // further family that needs them has to be named here.
        if (m_veControllerFamily == VAL_TKDV_OBELISK || m_veControllerFamily == VAL_TKDV_LUDGATE) {
            AddObeliskConstraints();
        }
    }
    SetLanFaxDefaults();
}

// Declares what the model offers, from the general settings down to the single collections. The
// final false on the option lists goes with a complete list; AddCoversheetWatermarkOptions passes
// true there only when it adds a single watermark.
void LanFaxVerticalFeature::AddCapabilities()
{
    ICapabilitiesIntegrator& caps = Capabilities();
    const SettingIdentifier cover(lfx::kFaxOutCol, lfx::kCoverSheetCol);
    // Inside the fax collection, draw mode and watermark type are tied to the job's ordinary
    // watermark settings instead of getting lists here. The lists for the same two features
    // further down belong to the cover-sheet collection outside the fax collection, which is a
    // different path.
    caps.LinkCapabilities(SettingIdentifier(cover, lfx::kCoverSheetDrawMode), SettingIdentifier(lfx::kWatermarkDrawMode));
    caps.LinkCapabilities(SettingIdentifier(cover, lfx::kCoverSheetWatermarkType), SettingIdentifier(lfx::kWatermarkType));
    // The fax collection's cover sheet comes in Letter or A4 only, while the job's own cover-sheet
    // collection below has a longer list. Changing one does not change the other.
    caps.AddOptionsCapability(SettingIdentifier(cover, lfx::kCoverSheetMediaSize), LanFaxValues({VAL_NA_LETTER, VAL_ISO_A4}),
                              false);
    // The two fixed cover-sheet watermarks, and outside the spooler the
    // file's.
    AddCoversheetWatermarkOptions(false, !DriverLoadedContext::IsSpoolerContext(), 0);

    // The integrator takes FeatureId objects; the range constructor makes one from each
    // enumeration value, so the lists below can stay plain.
    const auto features = [](std::initializer_list<tagFeatureEnum> list) {
        return std::vector<FeatureId>(list.begin(), list.end());
    };
    // An empty identifier places the features at the top level; the following calls name the
    // collection their features belong to.
    caps.AddListOfFeaturesSupportedCapability(
        SettingIdentifier(),
        features({lfx::kDialPrefix, lfx::kAddDuplicatePrompt, lfx::kRemoveRecipientPrompt, lfx::kPersistRecipients, lfx::kPersistNotes,
                  lfx::kPersistEmail}),
        true);
    // The cover-sheet collection is itself a member of the fax collection and has to be listed
    // here as well as having its own members declared in the next call.
    caps.AddListOfFeaturesSupportedCapability(
        SettingIdentifier(lfx::kFaxOutCol),
        features({lfx::kFirstTime, lfx::kRecipientInfo, lfx::kSenderInfo, lfx::kCoverSheet, lfx::kCoverSheetCol, lfx::kMediaSizeOption}), true);
    caps.AddListOfFeaturesSupportedCapability(
        cover,
        features({lfx::kCoverSheetText, lfx::kCoverSheetName, lfx::kCoverSheetOrganization, lfx::kCoverSheetVoiceNumber,
                  lfx::kCoverSheetFaxNumber, lfx::kCoverSheetEmail, lfx::kCoverSheetWatermark, lfx::kCoverSheetNotes,
                  lfx::kCoverSheetMediaSizeX, lfx::kCoverSheetMediaSizeY, lfx::kCoverSheetDrawMode, lfx::kCoverSheetWatermarkType,
                  lfx::kCoverSheetMediaSize}),
        true);
    // The watermark is both supported and required in the cover sheet, the only member here that
    // is. The "none" value gives it something to hold when no watermark is wanted.
    caps.AddListOfFeaturesRequiredCapability(cover, features({lfx::kCoverSheetWatermark}), true);

    caps.AddOptionsCapability(SettingIdentifier(lfx::kFaxOutCol, lfx::kRecipientInfo),
                              LanFaxValues({VAL_LANFAX_RECIPIENTINFO_SHOW, VAL_LANFAX_RECIPIENTINFO_HIDE,
                                            VAL_LANFAX_RECIPIENTINFO_CUSTOM}),
                              false);
    caps.AddOptionsCapability(
        SettingIdentifier(lfx::kFaxOutCol, lfx::kSenderInfo),
        LanFaxValues({VAL_LANFAX_SENDERINFO_SHOW, VAL_LANFAX_SENDERINFO_HIDE, VAL_LANFAX_SENDERINFO_CUSTOM}), false);
    caps.AddOptionsCapability(SettingIdentifier(lfx::kFaxOutCol, lfx::kCoverSheet),
                              LanFaxValues({VAL_LANFAX_COVERSHEET_OFF, VAL_LANFAX_COVERSHEET_ON}), false);
    // These three are the cover-sheet collection of the job itself.
    caps.AddOptionsCapability(SettingIdentifier(lfx::kCoverSheetCol, lfx::kCoverSheetDrawMode),
                              LanFaxValues({VAL_BACKGROUND, VAL_FOREGROUND, VAL_BLENDED}), false);
    // The same three values SetCoversheetWatermarkType chooses from, though that method writes to
    // the cover sheet inside the fax collection.
    caps.AddOptionsCapability(SettingIdentifier(lfx::kCoverSheetCol, lfx::kCoverSheetWatermarkType),
                              LanFaxValues({VAL_WM_TYPE_NONE, VAL_WM_TYPE_BITMAP, VAL_WM_TYPE_TEXT}), false);
    caps.AddOptionsCapability(SettingIdentifier(lfx::kCoverSheetCol, lfx::kCoverSheetMediaSize),
                              LanFaxValues({VAL_ISO_A4, VAL_ISO_A3, VAL_ISO_A5, VAL_ISO_B4, VAL_ISO_B5, VAL_INVOICE,
                                            VAL_NA_LETTER, VAL_FOLIO, VAL_NA_LEGAL, VAL_LEDGER,
                                            VALUE_ENUM_UNSPECIFIED}),
                              false);

    caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(),
                                              features({lfx::kDisableFaxOutputQuality, lfx::kPhonebookOptions, lfx::kPasscode}), true);

    // Directory and device address book each add one entry to all three lists. With both there are
    // four default books, four books and six recipient types; with neither there are two, two and
    // four.
    const bool directory = !IsNoLdapModel();
    std::vector<ValueId> defaultBooks;
    std::vector<ValueId> books;
    std::vector<ValueId> recipientTypes =
        LanFaxValues({VAL_TKDV_PRIV_UI_LANFAX_RECIPIENT_PERSONAL_GROUP, VAL_TKDV_PRIV_UI_LANFAX_RECIPIENT_PERSONAL_ENTRY,
                      VAL_TKDV_PRIV_UI_LANFAX_RECIPIENT_SHARED_GROUP, VAL_TKDV_PRIV_UI_LANFAX_RECIPIENT_SHARED_ENTRY});
    // The directory entries go in before the personal and shared books, so they head both book
    // lists. The recipient types are filled already, so there the directory entry follows the
    // personal and shared ones.
    if (directory) {
        defaultBooks.push_back(LanFaxValue(VAL_TKDV_PRIV_UI_DEFAULT_PHONEBOOK_LDAP));
        books.push_back(LanFaxValue(VAL_TKDV_PRIV_UI_PHONEBOOK_LDAP));
        recipientTypes.push_back(LanFaxValue(VAL_TKDV_PRIV_UI_LANFAX_RECIPIENT_LDAP_ENTRY));
    }
    defaultBooks.push_back(LanFaxValue(VAL_TKDV_PRIV_UI_LANFAX_DEFAULT_PHONEBOOK_OPTIONS_TKDV_PRIV_UI_DEFAULT_PHONEBOOK_PERSONAL));
    defaultBooks.push_back(LanFaxValue(VAL_TKDV_PRIV_UI_LANFAX_DEFAULT_PHONEBOOK_OPTIONS_TKDV_PRIV_UI_DEFAULT_PHONEBOOK_SHARED));
    books.push_back(LanFaxValue(VAL_TKDV_PRIV_UI_PHONEBOOK_PERSONAL));
    books.push_back(LanFaxValue(VAL_TKDV_PRIV_UI_PHONEBOOK_SHARED));
    // Device entries are added last, which keeps the order directory, personal, shared, device
    // whichever of the optional sources is present.
    if (m_bDeviceAddressBook) {
        defaultBooks.push_back(LanFaxValue(VAL_TKDV_PRIV_UI_DEFAULT_PHONEBOOK_DEVICE));
        books.push_back(LanFaxValue(VAL_TKDV_PRIV_UI_PHONEBOOK_DEVICE));
        recipientTypes.push_back(LanFaxValue(VAL_TKDV_PRIV_UI_LANFAX_RECIPIENT_DEVICE_ENTRY));
    }
    caps.AddOptionsCapability(SettingIdentifier(lfx::kDefaultPhonebookOptions), defaultBooks, false);
    caps.AddOptionsCapability(SettingIdentifier(lfx::kPhonebookOptions), books, false);
    const SettingIdentifier recipient(lfx::kFaxOutCol, lfx::kRecipientsCol);
    caps.AddListOfFeaturesSupportedCapability(recipient, features({lfx::kRecipientId, lfx::kRecipientType}), true);
    // The type of each recipient of the list.
    caps.AddOptionsCapability(SettingIdentifier(recipient, lfx::kRecipientType), recipientTypes, false);
    // A model without a directory gets no status options, in keeping with the lists above that
    // leave out its directory entries.
    if (directory) {
        caps.AddOptionsCapability(SettingIdentifier(lfx::kLdapStatus),
                                  LanFaxValues({VAL_TKDV_PRIV_UI_LANFAX_LDAP_STATUS_DISABLED,
                                                VAL_TKDV_PRIV_UI_LANFAX_LDAP_STATUS_ENABLED,
                                                VAL_TKDV_PRIV_UI_LANFAX_LDAP_STATUS_UNAVAILABLE}),
                                  false);
    }
    // The three watermark buttons have to be supported features because
    // AddWatermarkControlConstraints uses them as targets.
    caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(),
                                              features({lfx::kWatermarkNew, lfx::kWatermarkEdit, lfx::kWatermarkDelete}), true);
}

// Ties the presence of the fax collection to the job type: unspecified for any other job,
// specified for a fax.
void LanFaxVerticalFeature::AddFaxCollectionConstraints()
{
    // Both the support flag and the level count. A level of 0.8 returns here, a level of 1.0 goes
    // on.
    if (m_pSourceDataIntegrator == nullptr || !m_bTkptSupport || m_oTkptSupportLevel.GetDoubleValue() < 0.9) {
        return;
    }
    IConstraintsIntegratorMkII& constraints = m_pSourceDataIntegrator->GetConstraintsIntegrator();
    // These rules keep two settings in step and are not meant to grey out controls, so both carry
    // the option that disables nothing.
    const ConstraintMkIIOptions nothingDisabled(ConstraintMkIIOptions::DBE_DISABLE_NOTHING);
    const SettingIdentifier fax(lfx::kFaxOutCol);
    // One rule covers one direction only. Leaving fax sets off this one, which wants the
    // collection unspecified; choosing fax sets off the next, which wants it specified. With just
    // one of them, the collection could keep a state that belongs to the previous job type.
    AddLanFaxConstraint(constraints,
                        {LanFaxOptionIs(SettingIdentifier(lfx::kJobType), NOT_EQUAL_TO, VAL_TKDV_JOB_TYPE_FAX)},
                        LanFaxOptionIs(fax, EQUAL_TO, VALUE_ENUM_UNSPECIFIED), nothingDisabled);
    AddLanFaxConstraint(constraints, {LanFaxJobIsFax()}, LanFaxOptionIs(fax, NOT_EQUAL_TO, VALUE_ENUM_UNSPECIFIED),
                        nothingDisabled);
}

// Null rules are accepted: the family's paper sizes and rows are then left out, while the page
// layout, device paper size and watermark rules are still added.
void LanFaxVerticalFeature::AddCommonConstraints(const FamilyRules* rules)
{
    // The context lasts until the method returns, so it also spans the watermark rules added by
    // the call at the end. It must stay a named local: a temporary would end at once.
    const ScopedExecutionContext context(kLanFaxCommonConstraintsContext, kSourceFile,
                                         "LanFaxVerticalFeature::AddCommonConstraints", __LINE__);
    if (m_pSourceDataIntegrator == nullptr) {
        return;
    }
    IConstraintsIntegratorMkII& constraints = m_pSourceDataIntegrator->GetConstraintsIntegrator();
    ICapabilitiesIntegrator& caps = Capabilities();
    const Condition faxJob = LanFaxJobIsFax();

    // Page layout, booklet and outline rules are added in the printer context only; the paper and
    // family rules below apply in every context.
    if (m_bPrinterContext) {
        AddLanFaxConstraint(constraints, {faxJob}, LanFaxOptionIs(SettingIdentifier(lfx::kPageLayout), EQUAL_TO, VAL_1_UP),
                            ConstraintMkIIOptions(kLanFaxOneUpMessage));
        // Booklet is a boolean feature, so its condition is built directly with false rather than
        // through LanFaxOptionIs.
        AddLanFaxConstraint(constraints, {faxJob},
                            Condition(ConstrainableFeature(lfx::kBooklet), EQUAL_TO, false, ConditionOptions()),
                            ConstraintMkIIOptions(kLanFaxNoBookletMessage));
        // Either term is enough, so outlines are held off for every job in a PDL other than
        // PostScript, fax or not, and for a fax in PostScript too. Only a PostScript job that is
        // not a fax is untouched by this rule.
        AddLanFaxConstraint(constraints,
                            {LanFaxOptionIs(SettingIdentifier(lfx::kDriverPdl), NOT_EQUAL_TO, VAL_PDL_PS), faxJob},
                            LanFaxOptionIs(SettingIdentifier(lfx::kPageLayoutOutlines), EQUAL_TO,
                                           VAL_TKDV_PAGE_LAYOUT_OUTLINES_OFF));
    }

    // The fax paper sizes: the device's own when it reports them, else the
    // family's.
    std::vector<ValueId> sizes;
    // This path is the fax collection's own media size, read only to learn the sizes. The rules
    // made from them restrict the effective and application collections below.
    const SettingIdentifier faxSize(lfx::kFaxOutCol, FEATURE_ENUM_MEDIA_COL, lfx::kMediaSizeOption);
    if (caps.IsFeatureSupported(faxSize, true, true)) {
        // Once the device supports the feature its answer is final: an empty list here does not
        // fall back to the family's sizes.
        caps.GetSupportedValues(faxSize, sizes);
    } else if (rules != nullptr) {
        for (const std::int32_t size : rules->paperSizes) {
            sizes.push_back(LanFaxValue(size));
        }
    }
    // With no sizes from either source no paper rule is added, and a fax job keeps whatever paper
    // choice it had.
    if (!sizes.empty()) {
        ValSet sizeSet;
        for (const ValueId& size : sizes) {
            sizeSet.Add(size);
        }
        // The preferred value travels in the condition's options beside the set of allowed sizes:
        // A4 for a metric country, Letter otherwise.
        const ConditionOptions preferred(static_cast<tagValueEnum>(m_oOperatingSystem.IsMetricCountry() ? VAL_ISO_A4
                                                                                                         : VAL_NA_LETTER));
        // Effective and application paper get the same set and preference, one rule each.
        // Restricting only one would let the other hold a size that fax does not take.
        for (const tagFeatureEnum collection : {lfx::kEffectiveCol, lfx::kApplicationCol}) {
            AddLanFaxConstraint(constraints, {faxJob},
                                Condition(ConstrainableFeature(
                                              SettingIdentifier(collection, FEATURE_ENUM_MEDIA_COL, lfx::kMediaSizeOption)),
                                          EQUAL_TO, sizeSet, preferred));
        }
    }

    if (rules != nullptr) {
        // A family table may name features a given model lacks. Such rows are skipped, so one
        // table serves the whole family and no rule targets an unsupported feature.
        for (const ValueRow& row : rules->valueRows) {
            if (caps.IsFeatureSupported(SettingIdentifier(row.feature), true, true)) {
                AddLanFaxConstraint(constraints, {faxJob}, LanFaxOptionIs(SettingIdentifier(row.feature), EQUAL_TO, row.value),
                                    LanFaxRowOptions(row));
            }
        }
        // These rows hold a number rather than an enumerated value. The cast to int picks the
        // Condition for integers, where LanFaxOptionIs would turn the number into an enumeration
        // value.
        for (const IntegerRow& row : rules->integerRows) {
            if (caps.IsFeatureSupported(SettingIdentifier(row.feature), true, true)) {
                AddLanFaxConstraint(constraints, {faxJob},
                                    Condition(ConstrainableFeature(row.feature), EQUAL_TO, static_cast<int>(row.value),
                                              ConditionOptions()),
                                    LanFaxRowOptions(row));
            }
        }
    }
    AddWatermarkControlConstraints();
}

// Expects the integrator to be present and both fixed watermark members to be filled; the caller
// checks the first, and AddCapabilities running earlier sees to the second.
void LanFaxVerticalFeature::AddWatermarkControlConstraints()
{
    IConstraintsIntegratorMkII& constraints = m_pSourceDataIntegrator->GetConstraintsIntegrator();
    const SettingIdentifier watermark(lfx::kFaxOutCol, lfx::kCoverSheetCol, lfx::kCoverSheetWatermark);
    // Only the two fixed values set off these rules. A watermark from the user's file equals
    // neither, so it leaves edit, delete and draw mode enabled.
    const Condition none = LanFaxOptionIs(watermark, EQUAL_TO, m_veNoneCoversheetWatermark);
    const Condition other = LanFaxOptionIs(watermark, EQUAL_TO, m_veOtherCoversheetWatermark);
    const ConstraintMkIIOptions disabled(ConstraintMkIIOptions::DBE_DISABLE_CONTROLS);
    // Keeps the target and the options together: a disabled-control target is paired here with the
    // option that disables controls.
    const auto disable = [&](std::initializer_list<Condition> anyOf, const SettingIdentifier& control) {
        AddLanFaxConstraint(constraints, anyOf, LanFaxControlDisabled(control), disabled);
    };

    disable({none}, SettingIdentifier(lfx::kWatermarkEdit));
    disable({none}, SettingIdentifier(lfx::kWatermarkDelete));
    disable({none}, SettingIdentifier(lfx::kFaxOutCol, lfx::kCoverSheetCol, lfx::kCoverSheetDrawMode));
    // This rule depends on the job type, not on the watermark: a fax holds the mapping at the
    // single value "unspecified" and disables its control. Models without the feature get no rule.
    if (Capabilities().IsFeatureSupported(SettingIdentifier(lfx::kGraylineMapping), true, true)) {
        ValSet unspecified;
        unspecified.Add(LanFaxValue(VALUE_ENUM_UNSPECIFIED));
        AddLanFaxConstraint(constraints, {LanFaxJobIsFax()},
                            Condition(ConstrainableFeature(lfx::kGraylineMapping), EQUAL_TO, unspecified, ConditionOptions()),
                            disabled);
    }
    disable({none}, SettingIdentifier(lfx::kWatermarkNew));
    // Delete and edit now have two rules each, one for "none" and one for "other", so either fixed
    // value is enough to disable them. Draw mode is not among the controls that "other" disables.
    disable({other}, SettingIdentifier(lfx::kWatermarkDelete));
    disable({other}, SettingIdentifier(lfx::kWatermarkEdit));
    for (const tagFeatureEnum control : lfx::kNoWatermarkControls) {
        disable({none}, SettingIdentifier(control));
    }
    // Preview is off when there is no watermark or when previewing is switched off. With a
    // watermark from the file and the switch off, the first term fails but the second still
    // disables the control.
    disable({none, Condition(ConstrainableFeature(lfx::kWatermarkPreviewOn), EQUAL_TO, false, ConditionOptions())},
            SettingIdentifier(lfx::kWatermarkPreview));
    disable({none}, SettingIdentifier(lfx::kWatermarkPaperSizeOptions));
}
