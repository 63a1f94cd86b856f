// A populated data model over a device that reports media by name and by
// attributes: "media" and "media-col" for the job and the front cover, with
// media keys, media types, colours and front and back coating; the coating
// pair "tkdv-media-sides-coated" / "tkdv-media-coating" comes from the rule
// handlers. The effective collection carries the whole coating quartet of
// its own.
#pragma once

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/handlers/mediaruleids.h"
#include "dictionaryapplicationfeatureservices.h"
#include "toolbelt/datasource.h"

namespace mediacoltesting {

using namespace DataModelIds;
using namespace MediaRuleIds;

constexpr tagFeatureEnum kCoverFront = F(197);
constexpr tagFeatureEnum kCoverBack = F(198);
constexpr tagValueEnum kNone = V(6930);
constexpr tagValueEnum kGlossy = V(6931);
constexpr tagValueEnum kTreated = V(6936);
constexpr tagValueEnum kTop = V(7147);
constexpr tagValueEnum kMiddle = V(7149);
constexpr tagValueEnum kWhite = V(6751);
constexpr tagValueEnum kPink = V(6752);
constexpr tagValueEnum kEnvelope = V(6806);
constexpr tagValueEnum kCardstockGlossy = V(6820);
constexpr tagValueEnum kNumber10Envelope = V(6441);

inline std::vector<ValueId> Values(const std::vector<int>& values)
{
    std::vector<ValueId> ids;
    for (int v : values) {
        ids.emplace_back(V(v));
    }
    return ids;
}

// What the device reports; a test changes what it needs.
struct DeviceMedia {
    // No front coating at all when empty.
    std::vector<int> frontCoatings{kNone, kGlossy};
    bool backCoating = true;
    std::vector<int> mediaTypes{kStationery, kEnvelope, kCardstockGlossy};
    // Supported values of the front cover's coating, before the handlers add theirs.
    std::vector<int> coverCoatings;
    // Whether the job offers media by name.
    bool jobMedia = true;
};

class MediaColDevice : public DataSource {
public:
    explicit MediaColDevice(DeviceMedia media) : m_media(std::move(media)) {}

    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
        const SettingIdentifier job;
        const SettingIdentifier cover(kCoverFront);
        const SettingIdentifier effective(kEffectiveCol);
        caps.AddListOfFeaturesSupportedCapability(
            job, {FeatureId(kMediaCol), FeatureId(kEffectiveCol), FeatureId(kCoverFront)},
            true);
        if (m_media.jobMedia) {
            caps.AddFeatureSupportedCapability(job, FeatureId(kMedia), true);
        }
        caps.AddListOfFeaturesSupportedCapability(cover, {FeatureId(kMedia), FeatureId(kMediaCol)}, true);
        caps.AddListOfFeaturesSupportedCapability(effective, {FeatureId(kMedia), FeatureId(kMediaCol)}, true);
        // A context that names "media" without being supported itself.
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(kCoverBack), {FeatureId(kMedia)}, true);
        for (const SettingIdentifier& context : {job, cover, effective}) {
            const SettingIdentifier col(context, kMediaCol);
            std::vector<FeatureId> members{FeatureId(kMediaKey), FeatureId(kMediaType), FeatureId(kMediaColor),
                                           FeatureId(kMediaSizeOption)};
            if (!m_media.frontCoatings.empty()) {
                members.emplace_back(kMediaFrontCoating);
            }
            if (m_media.backCoating) {
                members.emplace_back(kMediaBackCoating);
            }
            caps.AddListOfFeaturesSupportedCapability(col, members, true);
            caps.AddOptionsCapability(SettingIdentifier(context, kMedia), Values({kTop, kMiddle}), true);
            caps.AddOptionsCapability(SettingIdentifier(col, kMediaKey), Values({kTop, kMiddle}), true);
            caps.AddOptionsCapability(SettingIdentifier(col, kMediaType), Values(m_media.mediaTypes), true);
            caps.AddOptionsCapability(SettingIdentifier(col, kMediaColor), Values({kWhite, kPink}), true);
            caps.AddOptionsCapability(SettingIdentifier(col, kMediaSizeOption),
                                      Values({kLetter, kA4, kNumber10Envelope}), true);
            if (!m_media.frontCoatings.empty()) {
                caps.AddOptionsCapability(SettingIdentifier(col, kMediaFrontCoating), Values(m_media.frontCoatings),
                                          true);
            }
            if (m_media.backCoating) {
                caps.AddOptionsCapability(SettingIdentifier(col, kMediaBackCoating), Values(m_media.frontCoatings),
                                          true);
            }
        }
        if (m_media.frontCoatings.empty()) {
            return;
        }
        // The handlers leave the effective collection alone: it brings its own pair.
        const SettingIdentifier effectiveCol(effective, kMediaCol);
        caps.AddListOfFeaturesSupportedCapability(effectiveCol, {FeatureId(kSidesCoated), FeatureId(kMediaCoating)},
                                                  true);
        caps.AddOptionsCapability(SettingIdentifier(effectiveCol, kSidesCoated),
                                  Values({kUncoated, kOneSided, kTwoSided}), true);
        caps.AddOptionsCapability(SettingIdentifier(effectiveCol, kMediaCoating), Values(m_media.frontCoatings), true);
        if (!m_media.coverCoatings.empty()) {
            const SettingIdentifier coverCol(cover, kMediaCol);
            caps.AddListOfFeaturesSupportedCapability(coverCol, {FeatureId(kMediaCoating)}, true);
            caps.AddOptionsCapability(SettingIdentifier(coverCol, kMediaCoating), Values(m_media.coverCoatings), true);
        }
    }
    void UpdateCurrentSettings(FeatureServices&) override {}

private:
    DeviceMedia m_media;
};

// The model populated with its own sources (and so its rule handlers) and
// the device.
struct MediaColModel {
    explicit MediaColModel(DeviceMedia media = DeviceMedia(), bool withApplicationServices = true)
        : device(std::move(media))
    {
        model = std::make_unique<DataModelManager>(DM_MODE_DOC_AND_DEVICE, CXString(), TestProductStrings(),
                                                   withApplicationServices ? &services : nullptr, false, false);
        std::vector<DataSource*> sources{&device};
        model->PopulateFromSourceData(sources, true);
    }

    // The user turns a context other than the job on (a front cover, say)
    // before choosing its medium.
    void UseContext(const SettingIdentifier& context)
    {
        if (!context.IsFeatJob()) {
            model->GetListOfFeatures(context).SetIsSpecified(true, false);
        }
    }
    OptionFeatureRef Option(const SettingIdentifier& s) { return model->GetOptionFeature(s); }
    // The specified value, "unspecified" when there is none.
    int Specified(const SettingIdentifier& s) { return Option(s).GetValue().GetValueEnum(); }
    // The value, else the default.
    int ValueOrDefault(const SettingIdentifier& s)
    {
        ValueId v;
        Option(s).GetValue(v, static_cast<UnsupportedFeatureAssertEnum>(0));
        return v.GetValueEnum();
    }
    void Set(const SettingIdentifier& s, int value) { Option(s).SetValue(ValueId(V(value)), true, false); }
    void Unspecify(const SettingIdentifier& s) { Option(s).SetIsSpecified(false, false); }
    bool Supported(const SettingIdentifier& s) { return model->IsFeatureSupported(s, true); }
    std::vector<int> SupportedValues(const SettingIdentifier& s)
    {
        std::vector<ValueId> values;
        model->GetCapabilitiesRef().GetSupportedValues(s, values);
        std::vector<int> numbers;
        for (const ValueId& v : values) {
            numbers.push_back(v.GetValueEnum());
        }
        return numbers;
    }

    DictionaryApplicationFeatureServices services{&TestProductStrings()};
    MediaColDevice device;
    std::unique_ptr<DataModelManager> model;
};

}  // namespace mediacoltesting
