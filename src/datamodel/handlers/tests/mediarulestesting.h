// A data model with the media collection a device reports: the job's and
// the effective media attributes, media-size ranges of 100 to 300 by 150 to
// 450 mm, and application feature services over the page-size dictionaries.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "datamodel/featureref/dimensionfeatureref.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/handlers/mediahandler.h"
#include "datamodel/handlers/mediaruleids.h"
#include "dictionaryapplicationfeatureservices.h"
#include "toolbelt/datasource.h"

namespace mediarulestesting {

using namespace DataModelIds;
using namespace MediaRuleIds;

// Lets the capability lists below be written as plain enumerators; the vector's range constructor
// turns each one into a FeatureId.
inline std::vector<FeatureId> Fs(std::initializer_list<tagFeatureEnum> features)
{
    return std::vector<FeatureId>(features.begin(), features.end());
}

// The counterpart of Fs for option values, which are given as numbers. The order of the arguments
// is kept.
inline std::vector<ValueId> Vs(std::initializer_list<int> values)
{
    std::vector<ValueId> list;
    for (int v : values) {
        list.emplace_back(V(v));
    }
    return list;
}

// Media types the device offers, unless a test gives others.
inline std::vector<int> AllMediaTypes()
{
    // The list has to contain variants by weight, coating and holes, since the handler ties those
    // attributes to the type according to what the device offers. The types that the tables in
    // mediahandler_test.cpp expect are in it; a shorter list passed to MediaModel changes which
    // rules apply.
    return {6800, 6805, 6862, 6803, 6806, 6807, 6814, 6820, 6821, 6822, 6833, 6834, 6839, 6851, 6853, 6854,
            6855, 6856, 6857, 6859, 6860, 6861, 6863, 6864, 6865, 6878, 6879, 6881};
}

// Plays the part of a device while a model is populated. It reports what is supported but no
// settings, so a new model starts from defaults and each test specifies what it needs.
class MediaDeviceSource : public DataSource {
public:
    explicit MediaDeviceSource(std::vector<int> mediaTypes = AllMediaTypes()) : m_mediaTypes(std::move(mediaTypes)) {}

    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
        std::vector<ValueId> types;
        for (int v : m_mediaTypes) {
            types.emplace_back(V(v));
        }
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), Fs({kMediaCol, kEffectiveCol}), true);
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(kEffectiveCol), Fs({kMediaCol}), true);
        // The job's collection and the effective one get identical capabilities, because the rules
        // copy types, attributes and sizes from one to the other. A value added for one collection
        // alone could not be carried over.
        for (const SettingIdentifier& col : {SettingIdentifier(kMediaCol), SettingIdentifier(kEffectiveCol, kMediaCol)}) {
            caps.AddListOfFeaturesSupportedCapability(
                col,
                Fs({kMediaType, kMediaWeightMetric, kMediaFrontCoating, kMediaHoleCount, kMediaTooth, kMediaPrePrinted,
                    kMediaRecycled, kMediaOrderCount, kMediaSize, kMediaSizeOption}),
                true);
            caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(col, kMediaSize), Fs({kXDimension, kYDimension}),
                                                      true);
            caps.AddOptionsCapability(SettingIdentifier(col, kMediaType), types, true);
            caps.AddOptionsCapability(SettingIdentifier(col, kMediaFrontCoating), Vs({6930, 6931}), true);
            caps.AddOptionsCapability(SettingIdentifier(col, kMediaHoleCount), Vs({6921}), true);
            caps.AddOptionsCapability(SettingIdentifier(col, kMediaTooth), Vs({7032}), true);
            caps.AddOptionsCapability(SettingIdentifier(col, kMediaPrePrinted), Vs({6890, 6891, 6892}), true);
            caps.AddOptionsCapability(SettingIdentifier(col, kMediaRecycled), Vs({6910, 6911}), true);
            // The device names just Letter and A4. Other sizes that the tests use come from the
            // dictionaries or from stored custom sizes.
            caps.AddOptionsCapability(SettingIdentifier(col, kMediaSizeOption), Vs({6430, 6436}), true);
            // These bounds are what the custom-size and clamping tests count on: 100 to 300 mm
            // across and 150 to 450 mm along. Changing them changes the expected results there.
            caps.AddDimensionRangeCapability(SettingIdentifier(col, kMediaSize, kXDimension),
                                             Dimension(100, DU_MILLIMETRES), Dimension(300, DU_MILLIMETRES));
            caps.AddDimensionRangeCapability(SettingIdentifier(col, kMediaSize, kYDimension),
                                             Dimension(150, DU_MILLIMETRES), Dimension(450, DU_MILLIMETRES));
        }
    }
    // Left empty so that the device supplies no current values; the tests of defaults depend on
    // finding nothing specified.
    void UpdateCurrentSettings(FeatureServices&) override {}

private:
    std::vector<int> m_mediaTypes;
};

// A populated model over the device and the application services.
struct MediaModel {
    explicit MediaModel(std::vector<int> mediaTypes = AllMediaTypes(), bool withApplicationServices = true)
        : device(std::move(mediaTypes))
    {
        // The services member exists either way. Without application services the manager is given
        // null instead, which is how the tests reach the handler's fallback answers and
        // exceptions.
        model = std::make_unique<DataModelManager>(DM_MODE_DOC_AND_DEVICE, CXString(), TestProductStrings(),
                                                   withApplicationServices ? &services : nullptr, false, false);
        std::vector<DataSource*> sources{&device};
        // The model is populated before the constructor ends, so a test can set and read features
        // at once. Anything that population should see, such as environment variables or stored
        // custom sizes, has to be in place before a MediaModel is made.
        model->PopulateFromSourceData(sources, true);
    }

    MediaHandler& Media() { return model->GetMediaHandler(); }
    OptionFeatureRef Option(const SettingIdentifier& s) { return model->GetOptionFeature(s); }
    IntegerFeatureRef Integer(const SettingIdentifier& s) { return model->GetIntegerFeature(s); }
    DimensionFeatureRef Length(const SettingIdentifier& s) { return model->GetDimensionFeature(s); }
    // The stored value, "unspecified" when there is none.
    int OptionValue(const SettingIdentifier& s) { return Option(s).GetValue().GetValueEnum(); }
    // The value, else the default.
    int OptionOrDefault(const SettingIdentifier& s)
    {
        ValueId v;
        // This form of GetValue fills in the default when nothing is specified, whereas
        // OptionValue above reports such a setting as unspecified. Tests of clearing need the
        // other one.
        Option(s).GetValue(v, static_cast<UnsupportedFeatureAssertEnum>(0));
        return v.GetValueEnum();
    }
    std::int32_t Micrometres(const SettingIdentifier& s)
    {
        // Stays a default Dimension when GetValue finds nothing, since the result of the call is
        // not looked at.
        Dimension d;
        Length(s).GetValue(d, static_cast<UnsupportedFeatureAssertEnum>(0));
        return d.GetValue(DU_MICROMETRES).GetIntValue(0.499999);
    }
    void Set(const SettingIdentifier& s, int value) { Option(s).SetValue(ValueId(V(value)), true, false); }

    // The order of these members matters. The model is given pointers to the services and the
    // device, and members are destroyed in reverse order, so declaring the model last lets it go
    // first.
    DictionaryApplicationFeatureServices services{&TestProductStrings()};
    MediaDeviceSource device;
    std::unique_ptr<DataModelManager> model;
};

}  // namespace mediarulestesting
