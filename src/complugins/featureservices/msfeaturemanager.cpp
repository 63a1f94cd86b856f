/*
 * Carries a DEVMODE's print settings into a data model in two phases. Population declares the rows
 * of the layer's feature list as supported, gives them options, ranges and defaults, and may add a
 * constraint between booklet and negative image. Loading later writes the DEVMODE's values into
 * the current settings inside one mass set. Both phases go through the same paper matching, which
 * works on the default settings in the first and on the current ones in the second. The integrator
 * and the feature services are kept as plain pointers, because notifications come later and work
 * through them.
 */
#include "complugins/featureservices/msfeaturemanager.h"

#include <cstring>
#include <vector>

#include "complugins/devmode/msdevmodebase.h"
#include "complugins/devmode/msdevmodeusingiprintcorehelper.h"
#include "complugins/devmode/msdevmodeusingreverseengineering.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/featureservices/applicationfeatureservices.h"
#include "complugins/featureservices/massset.h"
#include "constraintengine/condition.h"
#include "constraintengine/conditionoptions.h"
#include "constraintengine/constrainablefeature.h"
#include "constraintengine/constraintengineids.h"
#include "constraintengine/constraintmkiidefinition.h"
#include "constraintengine/constraintmkiioptions.h"
#include "constraintengine/iconstraintsintegratormkii.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/pagesize.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/dimensionfeatureref.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/handlers/mediahandler.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/notificationbundleiterator.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "spooler/devicecapabilities.h"
#include "toolbelt/executioncontext.h"
#include "toolbelt/tvksharedptr.h"

using namespace DataModelIds;

namespace {

const char* const kManagerSource = "msfeaturemanager";
constexpr std::uint32_t kManagerContextCode = 31557;

// The layer's rows carry plain integers while the model's calls take enum types; these two helpers
// are the bridge, so an MS feature number can be used in a FeatureId or SettingIdentifier like one
// of the model's own.
constexpr auto ManagerFeature(int feature) { return static_cast<tagFeatureEnum>(feature); }
constexpr auto ManagerValue(int value) { return static_cast<tagValueEnum>(value); }

// The numbers from here to the paper length stay integers because the layer's rows and its get and
// set calls work with integers. The features after them address the model and have its enum type
// from the start.
constexpr std::int32_t kManagerOrientation = 3;
constexpr std::int32_t kManagerScale = 4;
constexpr std::int32_t kManagerCopies = 5;
constexpr std::int32_t kManagerInputBin = 7;
constexpr std::int32_t kManagerResolution = 8;
constexpr std::int32_t kManagerColorMode = 9;
constexpr std::int32_t kManagerSidesImaged = 10;
constexpr std::int32_t kManagerPaperSize = 12;
constexpr std::int32_t kManagerPaperWidth = 13;
constexpr std::int32_t kManagerPaperLength = 14;
constexpr tagFeatureEnum kManagerNegativeImage = ManagerFeature(28);
constexpr tagFeatureEnum kManagerJobCopies = ManagerFeature(43);
constexpr tagFeatureEnum kManagerSides = ManagerFeature(46);
constexpr tagFeatureEnum kManagerMediaSize = ManagerFeature(164);
constexpr tagFeatureEnum kManagerMediaSizeOption = ManagerFeature(168);
constexpr tagFeatureEnum kManagerXDimension = ManagerFeature(172);
constexpr tagFeatureEnum kManagerYDimension = ManagerFeature(173);
constexpr tagFeatureEnum kManagerInputTray = ManagerFeature(193);
constexpr tagFeatureEnum kManagerMediaCol = ManagerFeature(210);
constexpr tagFeatureEnum kManagerBooklet = ManagerFeature(216);
constexpr tagFeatureEnum kManagerFitForceToPage = ManagerFeature(219);
constexpr tagFeatureEnum kManagerColorSupported = ManagerFeature(247);
constexpr tagFeatureEnum kManagerEffectiveCol = ManagerFeature(477);
constexpr tagFeatureEnum kManagerApplicationCol = ManagerFeature(478);

constexpr std::int32_t kManagerUnspecified = 5001;
constexpr tagValueEnum kManagerNegativeOff = ManagerValue(5200);
constexpr tagValueEnum kManagerColor = ManagerValue(5970);
constexpr tagValueEnum kManagerMonochrome = ManagerValue(5971);
constexpr std::int32_t kManagerMixedSizes = 6732;
constexpr std::int32_t kManagerNoScale = 7261;
// The same number as DMBIN_FORMSOURCE of the Windows headers: the bin is picked by the form rather
// than named.
constexpr std::int32_t kManagerFormSourceBin = 15;
// Paper numbers from 1 to this one are looked up by number first. A larger number, say 300, gives
// way to a form name or a pair of sides when the DEVMODE flags one as set.
constexpr std::int32_t kManagerLastPredefinedPaper = 118;
// The most copies a DEVMODE offers, whatever the device reports.
constexpr std::int32_t kManagerMaxCopies = 9999;

// Passed by reads whose answer is not looked at; the variables they fill start from a preset
// value, such as false or an empty Dimension.
constexpr auto kManagerNoAssert = static_cast<UnsupportedFeatureAssertEnum>(4);

// Both sides the same to the whole millimetre.
bool AreManagerSidesEqual(const Dimension& width, const Dimension& length, const Dimension& otherWidth,
                          const Dimension& otherLength)
{
    // Width is compared with width and length with length, so a turned page does not match: 210 x
    // 297 mm against 297 x 210 mm gives false.
    return width.IsEquivalent(otherWidth, DU_MILLIMETRES, 0, 0.499999) &&
           length.IsEquivalent(otherLength, DU_MILLIMETRES, 0, 0.499999);
}

// The "media-col" path under a collection of the job.
SettingIdentifier ManagerMediaPath(tagFeatureEnum collection, tagFeatureEnum member)
{
    return SettingIdentifier(collection, kManagerMediaCol, member);
}

// One level deeper than ManagerMediaPath: the two dimensions lie inside the media size collection,
// while the size option lies beside that collection, directly under "media-col".
SettingIdentifier ManagerMediaSizePath(tagFeatureEnum collection, tagFeatureEnum dimension)
{
    return SettingIdentifier(collection, kManagerMediaCol, kManagerMediaSize, dimension);
}

}  // namespace

// The base is initialised before the members, so layer.get() is read while the parameter still
// owns the layer. The move then hands the same object to m_pOwnedLayer, and the base's raw pointer
// stays valid for as long as that member holds it.
MsFeatureManager::MsFeatureManager(HANDLE printer, std::unique_ptr<MsDevmodeBase> layer, XDevmode* devmode,
                                   ApplicationFeatureServices* services)
    : MsDevmodeValueMapper(layer.get(), devmode, services), m_pOwnedLayer(std::move(layer))
{
    if (services == nullptr) {
        // A null XDevmode is accepted here and leads to services without a DEVMODE.
        // CreateMsFeatureManager, in contrast, needs one that is not null.
        DEVMODEW* const dm = devmode != nullptr ? devmode->GetDevmode() : nullptr;
        m_pOwnedServices = std::make_unique<ApplicationFeatureServices>(nullptr, nullptr, dm, printer, nullptr);
        m_pOwnedServices->ResetPageSizeDictionaries();
        m_pOwnedServices->ResetResolutionList();
        m_pOwnedServices->ResetTrayHandler(true);
        m_pOwnedServices->SetDataModelInterfaces(nullptr, nullptr, nullptr, nullptr);
        services = m_pOwnedServices.get();
        // The base was built with the null argument, so its pointer has to be set as well;
        // otherwise the inherited code would still see no services while m_pServicesInUse had
        // them.
        m_pServices = services;
    }
    m_pServicesInUse = services;
}

MsFeatureManager::~MsFeatureManager()
{
    // The services go before the layer. The base's destructor runs after this body, so code there
    // can rely neither on m_pLayer nor on services that were owned here.
    m_pOwnedServices.reset();
    m_pOwnedLayer.reset();
}

// Answers false and leaves both arguments as they are: this source has no settings of its own to
// export.
bool MsFeatureManager::ExportSettings(AttributeBytesNameSpacesId& /*nameSpace*/, AttributeBytesRawList& /*list*/)
{
    return false;
}

// ---- Population ----

void MsFeatureManager::RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces)
{
    // The range of the MS copies is derived from the range of the job's copies, which may still
    // change while the model is populated. ProcessNotification answers such a change by deriving
    // it again.
    observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CAPABILITIES),
                                        SettingIdentifier(kManagerJobCopies),
                                        FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), OBSERVER_PRIORITY_FEATURE_DEFAULT);
}

void MsFeatureManager::IntegrateSourceData(SourceDataIntegratorInterfaces& integrator)
{
    // Kept for ProcessNotification, which needs the capabilities integrator again when the job's
    // copies change.
    m_pIntegrator = &integrator;
    DEVMODEW& dm = *m_pLayer->GetDevmode();
    // A bin the printer does not know lets the printer choose.
    if (dm.dmDefaultSource != kManagerFormSourceBin && m_pServices != nullptr &&
        !m_pServices->IsMsBinIdMapped(static_cast<std::uint16_t>(dm.dmDefaultSource))) {
        // Reached for a bin other than 15 that the services do not map; without services the bin
        // stays as it is. dmDefaultSource is a signed short, and the cast in the test lets bin
        // numbers from 32768 up be looked up as the unsigned numbers they are.
        m_pLayer->SetMsFeatureValue(kManagerInputBin, kManagerFormSourceBin, 0);
    }
    // The paper is settled before SetMsFeatureDefaults runs, because that step reads the paper
    // fields back from the DEVMODE to choose the default media size.
    ResolveMsPaperSize();
    ICapabilitiesIntegrator& capabilities = integrator.GetCapabilitiesIntegrator();
    AddMsFeatureCapabilities(capabilities);
    AddMsOptionCapabilities(capabilities);
    // The ranges are the device's copies when it offers them (and again
    // whenever they change), else the largest the DEVMODE's copies take: a
    // model whose device offers no copies still gives its 16-bit fields
    // only numbers that they hold.
    AddMsCopiesAndScaleRanges(capabilities);
    // The defaults follow the options and ranges, so each value set here belongs to a feature
    // whose capability has already been declared.
    SetMsFeatureDefaults(integrator);
    AddBookletNegativeImageConstraint(integrator);
}

void MsFeatureManager::AddMsFeatureCapabilities(ICapabilitiesIntegrator& capabilities)
{
    std::vector<FeatureId> features;
    for (const MsDevmodeFeatureRow& row : m_pLayer->GetFeatureList()) {
        if (row.inDataModel == 1) {
            features.emplace_back(ManagerFeature(row.feature));
        }
    }
    // The empty identifier means the top level of the settings. The same list is declared
    // supported and then required, so a row that is in the data model is both; rows with another
    // inDataModel value are in neither list.
    capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(), features, true);
    capabilities.AddListOfFeaturesRequiredCapability(SettingIdentifier(), features, true);
}

// Worked results: a device range of 1 to 99 stays 1 to 99, 0 to 50 becomes 1 to 50, and 1 to 20000
// becomes 1 to 9999. A failed read, or 0 to 0, becomes 1 to kCoreDriverMaxCopies. The method runs
// once at population and again for a change of the job's copies.
void MsFeatureManager::AddMsCopiesAndScaleRanges(ICapabilitiesIntegrator& capabilities)
{
    std::int32_t lower = 0;
    std::int32_t upper = 0;
    const bool read = capabilities.GetIntegerRange(SettingIdentifier(kManagerJobCopies), lower, upper);
    // The read's answer is tested along with the number in both corrections, so what a failed read
    // left in lower and upper is not used.
    if (!read || lower < 1) {
        lower = 1;
    }
    // A device that reports no copies (or none above 0) leaves them to the
    // core driver: the DEVMODE offers what the printer's DC_COPIES answers
    // then, not more.
    if (!read || upper < 1) {
        upper = kCoreDriverMaxCopies;
    } else if (upper > kManagerMaxCopies) {
        upper = kManagerMaxCopies;
    }
    capabilities.AddIntegerRangeCapability(SettingIdentifier(ManagerFeature(kManagerCopies)), lower, upper);
    // The scale does not depend on the device; it is simply declared again with the same bounds
    // whenever the copies are.
    capabilities.AddIntegerRangeCapability(SettingIdentifier(ManagerFeature(kManagerScale)), 10, 400);
}

void MsFeatureManager::AddMsOptionCapabilities(ICapabilitiesIntegrator& capabilities)
{
    for (const MsDevmodeFeatureRow& row : m_pLayer->GetFeatureList()) {
        // A row without a value table is an integer feature. It gets no options here; copies and
        // scale have their ranges from AddMsCopiesAndScaleRanges.
        if (row.inDataModel != 1 || row.valueTable == nullptr) {
            continue;
        }
        std::vector<ValueId> values;
        // The table has no stored length: a row whose display is null ends it. A new table needs
        // that closing row, or the loop runs past its end.
        for (const MsDevmodeValueRow* value = row.valueTable; value->display != nullptr; ++value) {
            values.emplace_back(ManagerValue(value->valueEnum));
        }
        capabilities.AddOptionsCapability(SettingIdentifier(ManagerFeature(row.feature)), values, true);
    }
}

void MsFeatureManager::SetMsFeatureDefaults(SourceDataIntegratorInterfaces& integrator)
{
    const ListOfFeaturesRef defaults = integrator.GetDefaultSettings();
    for (const MsDevmodeFeatureRow& row : m_pLayer->GetFeatureList()) {
        if (row.inDataModel != 1) {
            continue;
        }
        const FeatureId feature(ManagerFeature(row.feature));
        if (row.valueTable != nullptr) {
            // The first row of the value table is the default, so changing the order of a table
            // changes the default of its feature.
            defaults.GetOptionFeature(feature).SetValue(ValueId(ManagerValue(row.valueTable->valueEnum)), true, false);
        } else {
            // An integer feature starts at 1, as one copy does; the scale is a percentage and
            // starts at 100.
            defaults.GetIntegerFeature(feature).SetValue(row.feature == kManagerScale ? 100 : 1);
        }
    }
    // Replaces the table's first row, set in the loop above, with colour or monochrome according
    // to the model's default for colour support. It has to follow the loop, which would otherwise
    // overwrite it. If the read leaves the flag alone, the result is monochrome.
    if (m_pLayer->FindFeatureListEntry(kManagerColorMode) != nullptr) {
        bool colour = false;
        defaults.GetBooleanFeature(FeatureId(kManagerColorSupported)).GetDefaultValue(colour, kManagerNoAssert);
        defaults.GetOptionFeature(FeatureId(ManagerFeature(kManagerColorMode)))
            .SetValue(ValueId(colour ? kManagerColor : kManagerMonochrome), true, false);
    }
    SetMediaSizeFromMsPaperFields(defaults, integrator.GetMediaHandler());
}

void MsFeatureManager::AddBookletNegativeImageConstraint(SourceDataIntegratorInterfaces& integrator)
{
    const BasicExecutionContext context(kManagerContextCode, kManagerSource,
                                        "MsFeatureManager::AddBookletNegativeImageConstraint", __LINE__);
    const ExecutionContextLifetime lifetime(context);
    // A device without the negative image feature gets no constraint, since there would be nothing
    // for the rule to hold at off.
    if (!integrator.GetCapabilitiesIntegrator().IsFeatureSupported(SettingIdentifier(kManagerNegativeImage), true,
                                                                    true)) {
        return;
    }
    // While a booklet is made, the image is not printed negative.
    const Condition booklet(ConstrainableFeature(kManagerBooklet), EQUAL_TO, true, ConditionOptions());
    const Condition positive(ConstrainableFeature(kManagerNegativeImage), EQUAL_TO, ValueId(kManagerNegativeOff),
                             ConditionOptions());
    // The first condition is the trigger and the second what must then hold: booklet on requires
    // negative image off. The new definition is owned by the shared pointer from the start, so
    // nothing here deletes it.
    integrator.GetConstraintsIntegrator().AddConstraint(TvkSharedPtr<ConstraintMkIIDefinition>(
        new ConstraintMkIIDefinition(booklet, positive, ConstraintMkIIOptions())));
}

void MsFeatureManager::RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces)
{
    // Population is over, so the copies are no longer watched. The arguments repeat those of the
    // registration one by one; a change to one call has to be made in the other too.
    observerInterfaces.UnregisterObserver(*this, SettingsInstanceId(SETTINGS_CAPABILITIES),
                                          SettingIdentifier(kManagerJobCopies),
                                          FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED),
                                          OBSERVER_PRIORITY_FEATURE_DEFAULT);
    // The path starts at "media-col" itself, so this is the job's own tray and not the one under
    // the application or effective collection.
    observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT),
                                        SettingIdentifier(kManagerMediaCol, kManagerInputTray),
                                        FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), OBSERVER_PRIORITY_DELAYED);
}

void MsFeatureManager::UpdateCurrentSettings(FeatureServices& services)
{
    // ProcessNotification ignores tray changes until this pointer is set.
    m_pFeatureServices = &services;
}

void MsFeatureManager::UnregisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces)
{
    // Ends the watch if no tray change has come. After a first one, ProcessNotification has
    // already removed the same registration.
    observerInterfaces.UnregisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT),
                                          SettingIdentifier(kManagerMediaCol, kManagerInputTray),
                                          FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), OBSERVER_PRIORITY_DELAYED);
}

// ---- Notifications ----

void MsFeatureManager::ProcessNotification(const INotification& notification, std::uint32_t /*deliveryNumber*/)
{
    const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification);
    if (bundle == nullptr) {
        return;
    }
    for (NotificationBundleIterator it = bundle->GetIterator(); it.MoreNotifications();) {
        // GetNext is called once per pass and moves the iterator on, so skipping a notification of
        // another kind with continue still makes progress.
        const auto* change = dynamic_cast<const FeatureChangeNotification*>(&it.GetNext());
        if (change == nullptr) {
            continue;
        }
        // The settings instance tells the two registrations apart. Under the current settings the
        // tray is the one feature this object registers for, so the feature is not tested again
        // there.
        const SettingsEnum instance = change->GetSettingsInstanceId().GetSettingsEnum();
        if (instance == SETTINGS_CAPABILITIES &&
            change->GetSettingIdWithContext().GetLeafFeatureEnum() == kManagerJobCopies && m_pIntegrator != nullptr) {
            AddMsCopiesAndScaleRanges(m_pIntegrator->GetCapabilitiesIntegrator());
        } else if (instance == SETTINGS_CURRENT && m_pFeatureServices != nullptr) {
            // The DEVMODE's tray wins once over the model's first tray change.
            m_pFeatureServices->UnregisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT),
                                                   SettingIdentifier(kManagerMediaCol, kManagerInputTray),
                                                   FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED),
                                                   OBSERVER_PRIORITY_DELAYED);
            // The observer is taken off before this write, because the write changes the very
            // feature being observed and could otherwise bring the next notification back here.
            SetInputTrayFromMsDefaultSource(*m_pFeatureServices);
            return;
        }
    }
}

// ---- The DEVMODE into the model ----

void MsFeatureManager::SetCurrentMsPublicAndPrivateDmSettingsInDataModel(FeatureServices& services, std::int32_t mode)
{
    const BasicExecutionContext context(kManagerContextCode, kManagerSource,
                                        "MsFeatureManager::SetCurrentMsPublicAndPrivateDmSettingsInDataModel",
                                        __LINE__);
    const ExecutionContextLifetime lifetime(context);
    const ListOfFeaturesRef settings = services.GetFeatures();
    // Opened before the first value is written and ended on both ways out, so the paper, the tray
    // and the other features reach the model's rules as one change.
    MassSet massSet(services);
    for (const MsDevmodeFeatureRow& row : m_pLayer->GetFeatureList()) {
        if (row.inDataModel != 1 ||
            (mode == kLoadBasics && row.feature != kManagerOrientation && row.feature != kManagerScale &&
             row.feature != kManagerResolution)) {
            continue;
        }
        const FeatureId feature(ManagerFeature(row.feature));
        const std::int32_t value = m_pLayer->GetMsFeatureValue(row.feature, 1);
        // For a row with a table the number read is already one of the model's value numbers;
        // without a table it is the plain quantity, such as a scale of 100.
        if (row.valueTable != nullptr) {
            settings.GetOptionFeature(feature).SetValue(ValueId(ManagerValue(value)));
        } else {
            settings.GetIntegerFeature(feature).SetValue(value);
        }
    }
    SetMediaSizeFromMsPaperFields(settings, services.GetMediaHandlerRef());
    // The paper has been written in either mode. The basic load stops here and leaves the model's
    // tray and sides untouched.
    if (mode == kLoadBasics) {
        massSet.End();
        return;
    }
    SetInputTrayFromMsDefaultSource(services);
    OptionFeatureRef sides = settings.GetOptionFeature(FeatureId(kManagerSides));
    // The model's own sides feature follows the DEVMODE when it is already specified and dmDuplex
    // is not -1. The MS value is written unchanged, so both features have to use the same value
    // numbers.
    if (sides.IsSpecified() && m_pLayer->GetDevmode()->dmDuplex != -1) {
        sides.SetValue(ValueId(ManagerValue(m_pLayer->GetMsFeatureValue(kManagerSidesImaged, 1))));
    }
    massSet.End();
}

void MsFeatureManager::SetInputTrayFromMsDefaultSource(FeatureServices& services)
{
    const std::int32_t bin = m_pLayer->GetMsFeatureValue(kManagerInputBin, 1);
    // The DEVMODE holds a bin number and the model a tray value; the media handler does the
    // translation, and its answer is written without a further check.
    const ValueId tray = services.GetMediaHandlerRef().GetTrayValueId(static_cast<std::uint32_t>(bin));
    services.GetFeatures()
        .GetOptionFeatureFromContext(SettingIdentifier(kManagerMediaCol, kManagerInputTray))
        .SetValue(tray);
}

void MsFeatureManager::SetMediaSizeFromMsPaperFields(const ListOfFeaturesRef& settings, MediaHandler& media)
{
    // SetMsFeatureDefaults passes the default settings and the loading method the current ones.
    // The two lambdas below hide that difference, so the rest reads the right kind of value
    // without asking again.
    const bool defaults = settings.GetSettingsInstanceId().GetSettingsEnum() == SETTINGS_DEFAULT;
    const auto optionOf = [&](const SettingIdentifier& setting) {
        const OptionFeatureRef option = settings.GetOptionFeatureFromContext(setting);
        return defaults ? option.GetDefaultValue() : option.GetValue();
    };
    const auto dimensionOf = [&](const SettingIdentifier& setting) {
        const DimensionFeatureRef dimension = settings.GetDimensionFeatureFromContext(setting);
        Dimension value;
        if (defaults) {
            dimension.GetDefaultValue(value, kManagerNoAssert);
        } else {
            dimension.GetValue(value, kManagerNoAssert);
        }
        return value;
    };

    const DEVMODEW& dm = *m_pLayer->GetDevmode();
    const std::int32_t paperSize = m_pLayer->GetMsFeatureValue(kManagerPaperSize, 1);
    // A DEVMODE gives paper sides in tenths of a millimetre: A4 is 2100 by 2970, read here as 210
    // by 297 mm.
    const Dimension width(m_pLayer->GetMsFeatureValue(kManagerPaperWidth, 1), DU_TENTHS_OF_MILLIMETRE);
    const Dimension length(m_pLayer->GetMsFeatureValue(kManagerPaperLength, 1), DU_TENTHS_OF_MILLIMETRE);
    const CXString formName = GetDevmodeFormName(dm);
    const DWORD fields = dm.dmFields;
    // One side alone does not describe a page, so both flags are needed before the dimensions are
    // used for the search.
    const bool bothSides = (fields & DM_PAPERLENGTH) != 0 && (fields & DM_PAPERWIDTH) != 0;

    std::vector<PageSize> candidates;
    bool matchNames = false;
    // The order decides which field wins. Paper 9 is looked up by number even if a form name is
    // set. Paper 300 gives way to a flagged form name, then to a flagged pair of sides, and is
    // looked up by number if neither is there. With no field flagged, the form name is tried
    // anyway.
    if ((fields & DM_PAPERSIZE) != 0 && paperSize >= 1 && paperSize <= kManagerLastPredefinedPaper) {
        candidates = media.GetPageSizes(paperSize, false);
    } else if ((fields & DM_FORMNAME) != 0) {
        candidates = media.GetPageSizes(formName);
        matchNames = true;
    } else if (bothSides) {
        candidates = media.GetPageSizes(width, length, true, true);
    } else if ((fields & DM_PAPERSIZE) != 0) {
        candidates = media.GetPageSizes(paperSize, false);
    } else {
        candidates = media.GetPageSizes(formName);
    }
    // With no page size to offer, the settings keep the paper they had.
    if (candidates.empty()) {
        return;
    }
    const PageSize* best = nullptr;
    int bestPoints = 0;
    // One point each for the paper number, the sides and, after a search by flagged form name, the
    // name. For paper 9 with sides 2100 x 2970, a candidate with number 9 and those sides gets 2
    // and beats one that shares just the sides. On a tie the earlier candidate stays, and with 0
    // points for all, best stays null.
    for (const PageSize& candidate : candidates) {
        const int points = (candidate.GetMsId() == paperSize ? 1 : 0) +
                           (AreManagerSidesEqual(candidate.GetWidth(), candidate.GetLength(), width, length) ? 1 : 0) +
                           (matchNames && candidate.GetMsFormName().Compare(formName) == 0 ? 1 : 0);
        if (points > bestPoints) {
            best = &candidate;
            bestPoints = points;
        }
    }
    const SettingIdentifier applicationOption = ManagerMediaPath(kManagerApplicationCol, kManagerMediaSizeOption);
    PageSize chosen;
    if (best != nullptr) {
        chosen = *best;
    } else {
        const Dimension listWidth = dimensionOf(ManagerMediaSizePath(kManagerApplicationCol, kManagerXDimension));
        const Dimension listLength = dimensionOf(ManagerMediaSizePath(kManagerApplicationCol, kManagerYDimension));
        // No candidate scored. If the application size already in the settings has the DEVMODE's
        // sides, its option is kept; otherwise the media handler picks the nearest match, with the
        // candidates to choose from.
        if (AreManagerSidesEqual(listWidth, listLength, width, length)) {
            chosen = media.GetPageSize(optionOf(applicationOption));
        } else {
            chosen = media.GetBestMatchPageSize(width, length, ValueId(ManagerValue(kManagerUnspecified)), true,
                                                &candidates);
        }
    }

    settings.GetDimensionFeatureFromContext(ManagerMediaSizePath(kManagerApplicationCol, kManagerXDimension))
        .SetValue(chosen.GetWidth());
    settings.GetDimensionFeatureFromContext(ManagerMediaSizePath(kManagerApplicationCol, kManagerYDimension))
        .SetValue(chosen.GetLength());
    ListOfFeaturesRef applicationSize =
        settings.GetListOfFeaturesFromContext(ManagerMediaPath(kManagerApplicationCol, kManagerMediaSize));
    // An option that says mixed sizes is left standing, and the single size beside it is marked as
    // not specified. The sides were written just before, so the mark has to come after them.
    if (optionOf(applicationOption).GetValueEnum() == kManagerMixedSizes) {
        applicationSize.SetIsSpecified(false, false);
    } else {
        settings.GetOptionFeatureFromContext(applicationOption).SetValue(chosen.GetValueId());
    }

    // Without scaling, the output size follows the application's: its
    // option takes the same page as its sides, in the same mass set, so
    // that no rule sees the application's paper new and the output's old
    // (the job size rule would hand the old one on to the job's paper).
    if (optionOf(SettingIdentifier(kManagerFitForceToPage)).GetValueEnum() == kManagerNoScale &&
        optionOf(SettingIdentifier(kManagerMediaCol, kManagerMediaSizeOption)).GetValueEnum() ==
            kManagerUnspecified) {
        const SettingIdentifier effectiveOption = ManagerMediaPath(kManagerEffectiveCol, kManagerMediaSizeOption);
        // With mixed sizes the effective option gets its own value back and so does not change;
        // otherwise it takes the chosen page like the application's option.
        settings.GetOptionFeatureFromContext(effectiveOption)
            .SetValue(optionOf(applicationOption).GetValueEnum() == kManagerMixedSizes ? optionOf(effectiveOption)
                                                                                        : chosen.GetValueId());
        settings.GetDimensionFeatureFromContext(ManagerMediaSizePath(kManagerEffectiveCol, kManagerXDimension))
            .SetValue(chosen.GetWidth());
        settings.GetDimensionFeatureFromContext(ManagerMediaSizePath(kManagerEffectiveCol, kManagerYDimension))
            .SetValue(chosen.GetLength());
        // Copies the mark set above, so with mixed sizes the effective size is unspecified as
        // well.
        settings.GetListOfFeaturesFromContext(ManagerMediaPath(kManagerEffectiveCol, kManagerMediaSize))
            .SetIsSpecified(applicationSize.IsSpecified(), false);
    }
}

// ---- Creation ----

void CreateMsFeatureManager(std::unique_ptr<MsFeatureManager>& holder, HANDLE printer, XDevmode* devmode,
                            std::int32_t usageCode, IPrintCoreHelper* coreHelper,
                            ApplicationFeatureServices* services)
{
    // The DEVMODE is taken from the XDevmode without a null test, so callers must pass one. The
    // layer works directly on that DEVMODE.
    DEVMODEW* const dm = devmode->GetDevmode();
    std::unique_ptr<MsDevmodeBase> layer;
    if (coreHelper != nullptr) {
        layer = std::make_unique<MsDevmodeUsingIPrintCoreHelper>(printer, coreHelper, dm, dm, usageCode);
    } else {
        layer = std::make_unique<MsDevmodeUsingReverseEngineering>(printer, dm, usageCode);
    }
    // The new manager is complete before the assignment destroys the one in the holder. If
    // building it throws, the holder keeps what it had.
    holder = std::make_unique<MsFeatureManager>(printer, std::move(layer), devmode, services);
}
