/*
 * Builds a data model with a small fixed set of device capabilities, and can fill in a sample job.
 * MakeTicketModel populates a new manager from a TicketDeviceSource, whose IntegrateSourceData
 * states the features, their ranges and options, and two defaults. SetUpTicketJob is a separate
 * step that writes current settings into a model the caller already has. The small helpers turn
 * plain feature numbers into the ids, paths and values the data model's calls take, so both steps
 * name features the same way.
 */
#include "ticketdevicemodel.h"

#include <vector>

#include "datamodel/attributes/datetimevalue.h"
#include "datamodel/attributes/integervalue.h"
#include "datamodel/attributes/listofvalues.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "devicelikemodel.h"
#include "toolbelt/dimension.h"
#include "toolbelt/utctime.h"

namespace ticketdevicemodel {

using namespace DataModelIds;

// The cast checks nothing, so the number must be one that tagFeatureEnum knows.
FeatureId TicketFeature(int feature)
{
    return FeatureId(static_cast<tagFeatureEnum>(feature));
}

SettingIdentifier TicketPath(int feature)
{
    return SettingIdentifier(static_cast<tagFeatureEnum>(feature));
}

// The path of a member inside a collection, such as kMediaSize in kMediaCol. For a third level,
// SetUpTicketJob extends such a path with SettingIdentifier(parent, feature).
SettingIdentifier TicketPath(int first, int second)
{
    return SettingIdentifier(static_cast<tagFeatureEnum>(first), static_cast<tagFeatureEnum>(second));
}

// The feature is the one that owns the value, not the collection around it: the media type set
// under kMediaCol still takes its value from kMediaType.
ValueId TicketValue(int feature, const char* name)
{
    return ValueId(TicketFeature(feature), CXString(name));
}

void TicketDeviceSource::IntegrateSourceData(SourceDataIntegratorInterfaces& integrator)
{
    ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
    // The features the job itself supports. Members of collections do not belong here; they are
    // listed under their collection's path below.
    std::vector<FeatureId> root;
    for (const int feature : {kCopies, kSheetCollate, kSides, kJobName, kRequestingUserName, kPrinterResolution,
                              kAdjustContrast, kPagesPerSubset, kMediaCol, kJobPassword, kJobPasswordEncryption,
                              kBookletTrimWidth, kJobHoldUntilTime}) {
        root.push_back(TicketFeature(feature));
    }
    if (m_bClientDefaults) {
        root.push_back(TicketFeature(kClientDefaults));
    }
    // The empty identifier stands for the job root. The lists nest from there: the root names
    // kMediaCol, that names kMediaSize, and that names the two dimensions. A new level needs both
    // its name in the parent's list and a list of its own.
    caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), root, true);
    caps.AddListOfFeaturesSupportedCapability(TicketPath(kMediaCol),
                                              {TicketFeature(kMediaType), TicketFeature(kMediaSize)}, true);
    caps.AddListOfFeaturesSupportedCapability(TicketPath(kMediaCol, kMediaSize),
                                              {TicketFeature(kXDimension), TicketFeature(kYDimension)}, true);
    // Tests the same flag as the root list above, so the collection's name and its members are
    // stated together or not at all.
    if (m_bClientDefaults) {
        caps.AddListOfFeaturesSupportedCapability(TicketPath(kClientDefaults),
                                                  {TicketFeature(kCopies), TicketFeature(kSides)}, true);
    }
    // The sample job has to stay within these ranges: its 3 copies lie in 1 to 999 and its
    // contrast of -20 in -100 to 100.
    caps.AddIntegerRangeCapability(TicketPath(kCopies), 1, 999);
    caps.AddIntegerRangeCapability(TicketPath(kAdjustContrast), -100, 100);
    caps.AddOptionsCapability(TicketPath(kSides),
                              {TicketValue(kSides, "one-sided"), TicketValue(kSides, "two-sided-long-edge")},
                              false);
    caps.AddOptionsCapability(TicketPath(kSheetCollate),
                              {TicketValue(kSheetCollate, "collated"), TicketValue(kSheetCollate, "uncollated")},
                              false);
    // Stated once, at the job root, for the media collection's member.
    caps.AddOptionsCapability(TicketPath(kMediaType),
                              {TicketValue(kMediaType, "stationery"), TicketValue(kMediaType, "labels")}, false);
    // The sample job sets 1200, 1200, 3, which matches the second entry in all three numbers;
    // change the two together.
    caps.AddResolutionsCapability(TicketPath(kPrinterResolution),
                                  {Resolution(600, 600, 3), Resolution(1200, 1200, 3)}, false);
    // Both defaults are values stated as supported above: 1 lies in the range of copies, and
    // "one-sided" is among the options of sides.
    const ListOfFeaturesRef defaults = integrator.GetDefaultSettings();
    defaults.GetIntegerFeature(TicketFeature(kCopies)).SetValue(1);
    defaults.GetOptionFeature(TicketFeature(kSides)).SetValue(TicketValue(kSides, "one-sided"));
}

std::unique_ptr<DataModelManager> MakeTicketModel(bool clientDefaults)
{
    auto model = std::make_unique<DataModelManager>(DM_MODE_DOC_AND_DEVICE, CXString(), devicelikemodel::NoProductStrings(), nullptr,
                                                    false, false);
    // The source is a local that ends with this function, so the model is populated here, before
    // it is handed to the caller.
    TicketDeviceSource device(clientDefaults);
    std::vector<DataSource*> sources{&device};
    model->PopulateFromSourceData(sources, true);
    return model;
}

// Writes one value for each feature it covers, picked from the options and ranges
// IntegrateSourceData states where it states them. It leaves the client defaults alone, so it sets
// the same job whether or not the model was made with them.
void SetUpTicketJob(DataModelManager& model)
{
    Settings& job = model.GetCurrentSettingsRef();
    job.SetIntegerValue(TicketPath(kCopies), 3);
    job.SetOptionValue(TicketPath(kSides), TicketValue(kSides, "two-sided-long-edge"));
    job.SetOptionValue(TicketPath(kSheetCollate), TicketValue(kSheetCollate, "collated"));
    // The name holds <, > and &, which XML text cannot carry as they stand, so a ticket written as
    // XML has to escape them.
    job.SetStringValue(TicketPath(kJobName), CXString("Quarterly report <draft> & notes"));
    job.SetStringValue(TicketPath(kRequestingUserName), CXString("ada"));
    job.SetResolutionValue(TicketPath(kPrinterResolution), 1200, 1200, 3);
    job.SetIntegerValue(TicketPath(kAdjustContrast), -20);
    job.SetDimensionValue(TicketPath(kBookletTrimWidth), Dimension(12.5, DU_MILLIMETRES));
    ListOfValues subsets;
    subsets.AppendItem(IntegerValue(10));
    subsets.AppendItem(IntegerValue(9));
    // SetAttributeValue is given a value of its own, so the local list is cloned; the hold time
    // below is made as a new object for the same call.
    job.SetAttributeValue(subsets.Clone(), TicketPath(kPagesPerSubset));
    job.SetOptionValue(TicketPath(kMediaCol, kMediaType), TicketValue(kMediaType, "stationery"));
    // The dimensions sit three levels down, under the media size in the media collection. 210000
    // by 297000 micrometres is 210 by 297 mm, an A4 sheet; the unit differs from the booklet trim
    // above, which is given in millimetres.
    job.SetDimensionValue(SettingIdentifier(TicketPath(kMediaCol, kMediaSize), static_cast<tagFeatureEnum>(kXDimension)),
                          Dimension(210000, DU_MICROMETRES));
    job.SetDimensionValue(SettingIdentifier(TicketPath(kMediaCol, kMediaSize), static_cast<tagFeatureEnum>(kYDimension)),
                          Dimension(297000, DU_MICROMETRES));
    job.SetAttributeValue(std::make_unique<DateTimeValue>(UtcTime(2026, 12, 15, 9, 30, 0, 0)),
                          TicketPath(kJobHoldUntilTime));
}

}  // namespace ticketdevicemodel
