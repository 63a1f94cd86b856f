/*
 * Builds a data model of a printer with media, trays, resolutions and copies on top of the
 * device-like options. DevcapsModel creates the manager and populates it from its own device
 * source followed by the caller's further sources. During that population DevcapsDeviceSource
 * first runs a DeviceLikeSource on the same integrator, then files its own capabilities and the
 * default resolution. Features and values are given by table number, and the media settings are
 * filed under two collection paths with the same contents.
 */
#include "devcapsdevicemodel.h"

#include "datamodel/attributes/datamodelids.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/resolution.h"
#include "datamodel/featureref/resolutionfeatureref.h"
#include "devicelikemodel.h"
#include "toolbelt/dimension.h"

namespace devcapsdevicemodel {

namespace {

using namespace DataModelIds;

// The cast checks nothing, so a mistyped number still compiles and simply names another feature or
// none.
constexpr auto Feature(int feature) { return static_cast<tagFeatureEnum>(feature); }

const tagFeatureEnum kDcMediaCol = Feature(210);
const tagFeatureEnum kDcEffectiveCol = Feature(477);
const tagFeatureEnum kDcMediaSize = Feature(164);
const tagFeatureEnum kDcMediaSizeOption = Feature(168);
const tagFeatureEnum kDcMediaType = Feature(175);
const tagFeatureEnum kDcInputTray = Feature(193);
const tagFeatureEnum kDcXDimension = Feature(172);
const tagFeatureEnum kDcYDimension = Feature(173);
const tagFeatureEnum kDcPrinterResolution = Feature(94);
const tagFeatureEnum kDcCopies = Feature(43);
// The unit of both the offered resolutions and the default; they share this constant so that the
// default equals one of those offered.
constexpr std::int32_t kDcDotsPerInch = 3;

// Keeps the numbers in the order given, duplicates included, and casts them unchecked.
std::vector<ValueId> DcValues(std::initializer_list<int> numbers)
{
    std::vector<ValueId> values;
    for (const int number : numbers) {
        values.emplace_back(static_cast<tagValueEnum>(number));
    }
    return values;
}

}  // namespace

void DevcapsDeviceSource::IntegrateSourceData(SourceDataIntegratorInterfaces& integrator)
{
    // The job root's options of the device-like model first.
    devicelikemodel::DeviceLikeSource().IntegrateSourceData(integrator);

    ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
    // The empty identifier stands for the job root. DeviceLikeSource has already filed a feature
    // list for it, and the booklet feature follows in a further one.
    caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(),
                                              {FeatureId(kDcMediaCol), FeatureId(kDcEffectiveCol),
                                               FeatureId(kDcPrinterResolution), FeatureId(kDcCopies)},
                                              true);
    caps.AddIntegerRangeCapability(SettingIdentifier(kDcCopies), 1, kDevcapsMaxCopies);
    // Puts the media collection inside the effective one, which gives the loop below its second
    // path.
    caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(kDcEffectiveCol), {FeatureId(kDcMediaCol)}, true);
    // Booklets ("tkdv-booklet"), imposed by the rendering plug-in.
    caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {FeatureId(static_cast<tagFeatureEnum>(216))}, true);
    // Letter, Legal, A3, A4, A5, B5 (JIS), A6 and the #10 envelope.
    const std::vector<ValueId> sizes = DcValues({6430, 6432, 6435, 6436, 6437, 6439, 6452, 6441});
    // Automatic, top, middle and the bypass tray.
    const std::vector<ValueId> trays = DcValues({7165, 7147, 7149, 7151});
    const std::vector<ValueId> types = DcValues({6800, 6805, 6862});
    // The first pass describes the media collection at the job root, the second the one nested in
    // the effective collection. Appending to col extends the path: on the second pass the width is
    // kDcEffectiveCol, kDcMediaCol, kDcMediaSize, kDcXDimension. An entry added in the loop
    // therefore reaches both collections.
    for (const SettingIdentifier& col :
         {SettingIdentifier(kDcMediaCol), SettingIdentifier(kDcEffectiveCol, kDcMediaCol)}) {
        caps.AddListOfFeaturesSupportedCapability(col,
                                                  {FeatureId(kDcMediaType), FeatureId(kDcMediaSize),
                                                   FeatureId(kDcMediaSizeOption), FeatureId(kDcInputTray)},
                                                  true);
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(col, kDcMediaSize),
                                                  {FeatureId(kDcXDimension), FeatureId(kDcYDimension)}, true);
        caps.AddOptionsCapability(SettingIdentifier(col, kDcMediaSizeOption), sizes, true);
        caps.AddOptionsCapability(SettingIdentifier(col, kDcMediaType), types, true);
        caps.AddOptionsCapability(SettingIdentifier(col, kDcInputTray), trays, true);
        // The ranges span the named sizes above: A3, 297 by 420 mm, lies below the upper ends of
        // 312 and 470, and A6, 105 by 148 mm, above the lower ends of 76 and 127. A larger or
        // smaller named size would need them widened.
        caps.AddDimensionRangeCapability(SettingIdentifier(col, kDcMediaSize, kDcXDimension),
                                         Dimension(76, DU_MILLIMETRES), Dimension(312, DU_MILLIMETRES));
        caps.AddDimensionRangeCapability(SettingIdentifier(col, kDcMediaSize, kDcYDimension),
                                         Dimension(127, DU_MILLIMETRES), Dimension(470, DU_MILLIMETRES));
    }
    caps.AddResolutionsCapability(SettingIdentifier(kDcPrinterResolution),
                                  {Resolution(600, 600, kDcDotsPerInch), Resolution(1200, 1200, kDcDotsPerInch)},
                                  true);
    // The only default set here directly; those of the job root's options come from
    // DeviceLikeSource.
    integrator.GetDefaultSettings()
        .GetResolutionFeature(FeatureId(kDcPrinterResolution))
        .SetValue(Resolution(600, 600, kDcDotsPerInch));
}

DevcapsModel::DevcapsModel(const std::vector<DataSource*>& furtherSources, ApplicationFeatureServicesBase& services)
{
    model = std::make_unique<DataModelManager>(DM_MODE_DOC_AND_DEVICE, CXString(), devicelikemodel::NoProductStrings(),
                                               &services, false, false);
    // The source list holds plain pointers. The device is a member declared before the model, so
    // it is constructed first and destroyed after the model.
    std::vector<DataSource*> sources{&device};
    sources.insert(sources.end(), furtherSources.begin(), furtherSources.end());
    model->PopulateFromSourceData(sources, true);
}

// Defaulted here because the header only declares DataModelManager, and unique_ptr needs the
// complete type to delete it.
DevcapsModel::~DevcapsModel() = default;

}  // namespace devcapsdevicemodel
