// A data model with the watermark feature, populated as a device-like
// printer of PostScript: the device source declares what the printing
// preferences would (the watermark controls, booklet, the preview switch,
// copies and scaling) with settings under which every watermark is allowed,
// then the feature integrates. The user's watermark file is the real one
// of the test's state folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "complugins/features/watermarkfeatureids.h"
#include "complugins/features/watermarkverticalfeature.h"
#include "constraintengine/interpretedstate.h"
#include "constraintengine/istateinfomanager.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/optioncapability.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/optionwithstate.h"
#include "datamodel/tables/valueenums.h"
#include "devicelikemodel.h"
#include "renderingutilities/watermark/bmpwatermark.h"
#include "renderingutilities/watermark/txtwatermark.h"
#include "renderingutilities/watermark/watermarkstore.h"
#include "toolbelt/driverloadedcontext.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/user.h"
#include "win/statedatabase.h"

namespace watermarktesting {

using namespace DataModelIds;
using namespace DataModelValues;
using namespace WatermarkFeatureIds;

inline ValueId V(std::int32_t value)
{
    return ValueId(static_cast<tagValueEnum>(value));
}

// The user's watermark file, as the feature names it.
inline CXString WatermarkIni()
{
    return User("PrinterDriver").GetUserApplicationDirectory() + CXString("/Tavik/TvkWmV5.ini");
}

inline int AddTextWatermark(const CXString& name)
{
    CTxtWaterMark watermark(-1, WatermarkIni(), nullptr);
    watermark.SetText(name);
    watermark.SetName(name);
    EXPECT_TRUE(watermark.Save());
    return watermark.GetId();
}

inline int AddBitmapWatermark(const CXString& name)
{
    CBmpWaterMark watermark(WatermarkIni(), nullptr);
    watermark.Init(-1, true);
    watermark.m_bmpFile = CXString("logo.png");
    watermark.SetScale(100);
    watermark.SetName(name);
    EXPECT_TRUE(watermark.Save());
    return watermark.GetId();
}

// The controls of the printing preferences the constraints disable.
inline const std::vector<tagFeatureEnum>& WatermarkControls()
{
    static const std::vector<tagFeatureEnum> controls = [] {
        std::vector<tagFeatureEnum> all(std::begin(kNoneDisabledControls), std::end(kNoneDisabledControls));
        all.push_back(kPreview);
        all.push_back(kPaperSizeOptions);
        return all;
    }();
    return controls;
}

struct ModelOptions {
    std::int32_t pdl = VAL_PDL_PS;
    // Given to the feature's Initialize before population when not null.
    HANDLE printer = nullptr;
    bool pdlConstraints = true;
    // The collation facts of the owner's product.
    bool collationRequired = false;
    bool collationSupported = false;
    // Runs after the device declared its features, before the feature
    // integrates (the model is given).
    std::function<void(SourceDataIntegratorInterfaces&)> extra;
};

inline void DeclarePreferences(SourceDataIntegratorInterfaces& integrator, std::int32_t pdl)
{
    ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
    std::vector<FeatureId> declared{FeatureId(kBooklet), FeatureId(kPreviewOn), FeatureId(kMsCopies),
                                    FeatureId(kScalingFitTo)};
    for (const tagFeatureEnum control : WatermarkControls()) {
        declared.emplace_back(control);
    }
    caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), declared, true);
    // The printed paper size, beside the document's.
    caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {FeatureId(F(477))}, true);
    caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(F(477)), {FeatureId(FEATURE_ENUM_MEDIA_COL)}, true);
    caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(F(477), FEATURE_ENUM_MEDIA_COL), {FeatureId(F(168))},
                                              true);
    caps.AddOptionsCapability(SettingIdentifier(F(477), FEATURE_ENUM_MEDIA_COL, F(168)),
                              {V(VAL_NA_LETTER), V(VAL_ISO_A4)}, false);
    caps.AddIntegerRangeCapability(SettingIdentifier(kMsCopies), 1, 999);
    caps.AddIntegerRangeCapability(SettingIdentifier(kScalingFitTo), 25, 400);
    const ListOfFeaturesRef defaults = integrator.GetDefaultSettings();
    defaults.GetOptionFeature(FeatureId(kDriverPdl)).SetValue(V(pdl));
    defaults.GetOptionFeature(FeatureId(kPageLayout)).SetValue(V(VAL_1_UP));
    defaults.GetOptionFeature(FeatureId(F(219))).SetValue(V(VAL_NO_SCALE));
    defaults.GetOptionFeature(FeatureId(F(751))).SetValue(V(VAL_HONOR_LAST_OUTPUT_SIZE_FALSE));
    defaults.GetOptionFeature(FeatureId(kMsCollation)).SetValue(V(VAL_UNCOLLATED));
    defaults.GetOptionFeature(FeatureId(kSavedWatermarkSetting)).SetValue(V(VAL_DRAFT_OFF));
    // The device gives the draft watermark's mark its one value, "on": the
    // feature is to set it.
    defaults.GetOptionFeature(FeatureId(F(2437))).SetIsSpecified(false);
    defaults.GetBooleanFeature(FeatureId(kBooklet)).SetValue(false);
    defaults.GetBooleanFeature(FeatureId(kPreviewOn)).SetValue(false);
    defaults.GetIntegerFeature(FeatureId(kMsCopies)).SetValue(1);
    defaults.GetIntegerFeature(FeatureId(kScalingFitTo)).SetValue(100);
}

// A model populated with the feature; the feature may be given, to be
// populated a second time.
class WatermarkModel {
public:
    explicit WatermarkModel(const ModelOptions& options = ModelOptions(), WatermarkVerticalFeature* feature = nullptr)
        : m_device([options](SourceDataIntegratorInterfaces& integrator) {
              DeclarePreferences(integrator, options.pdl);
              if (options.extra) {
                  options.extra(integrator);
              }
          })
    {
        m_product.SetModelRequireDriverCollation(options.collationRequired);
        m_product.SetDriverCollationSupported(options.collationSupported);
        if (feature == nullptr) {
            m_pOwnFeature = std::make_unique<WatermarkVerticalFeature>(&m_product);
            feature = m_pOwnFeature.get();
        }
        m_pFeature = feature;
        if (options.printer != nullptr) {
            m_pFeature->Initialize(options.printer, options.pdlConstraints);
        }
        m_pModel = devicelikemodel::PopulateModel({&m_device, m_pFeature});
    }

    DataModelManager& Model() { return *m_pModel; }
    WatermarkVerticalFeature& Feature() { return *m_pFeature; }

    // 5001 while unspecified.
    std::int32_t Get(tagFeatureEnum feature) const
    {
        ValueId value;
        if (m_pModel->GetCurrentSettingsRef().GetOptionValue(SettingIdentifier(feature), value) != SETTING_SPECIFIED) {
            return VALUE_ENUM_UNSPECIFIED;
        }
        return value.GetValueEnum();
    }
    bool GetBoolean(tagFeatureEnum feature) const
    {
        bool value = false;
        m_pModel->GetCurrentSettingsRef().GetBooleanValue(SettingIdentifier(feature), value);
        return value;
    }
    // The id of the selected watermark, -1 while none is specified.
    std::int32_t SelectedId() const
    {
        ValueId value;
        if (m_pModel->GetCurrentSettingsRef().GetOptionValue(SettingIdentifier(kWatermark), value) !=
            SETTING_SPECIFIED) {
            return -1;
        }
        return WatermarkVerticalFeature::GetWatermarkIdOfValue(value);
    }
    void Set(tagFeatureEnum feature, const ValueId& value)
    {
        m_pModel->GetOptionFeature(SettingIdentifier(feature)).SetValue(value);
        m_pModel->NotifyObservers();
    }
    void Set(tagFeatureEnum feature, std::int32_t value) { Set(feature, V(value)); }
    void SetBoolean(tagFeatureEnum feature, bool value)
    {
        m_pModel->GetBooleanFeature(SettingIdentifier(feature)).SetValue(value);
        m_pModel->NotifyObservers();
    }
    void SetInteger(tagFeatureEnum feature, std::int32_t value)
    {
        m_pModel->GetIntegerFeature(SettingIdentifier(feature)).SetValue(value);
        m_pModel->NotifyObservers();
    }
    // Selects the watermark of the id.
    void Select(std::int32_t id)
    {
        Set(kWatermark, ValueId(FeatureId(kWatermark), WatermarkVerticalFeature::GetWatermarkValueName(id)));
    }

    // The value names of "tkdv-watermark", in their order.
    std::vector<std::string> OfferedIds()
    {
        std::vector<ValueId> values;
        m_pModel->GetCapabilitiesRef().GetSupportedValues(SettingIdentifier(kWatermark), values);
        std::vector<std::string> names;
        for (const ValueId& value : values) {
            names.push_back(value.GetValueName().ToUtf8());
        }
        return names;
    }
    // The ids whose watermark values the constraints disable.
    std::set<std::int32_t> DisabledIds()
    {
        std::set<std::int32_t> ids;
        const std::unique_ptr<const OptionCapability> capability =
            m_pModel->GetOptionFeature(SettingIdentifier(kWatermark)).GetOptionCapabilities();
        for (int i = 0; capability && i < capability->GetNumberOfValues(); ++i) {
            const OptionWithState& option = capability->GetOptionWithState(static_cast<unsigned int>(i));
            if (option.GetInterpretedState().IsDisabled()) {
                ids.insert(WatermarkVerticalFeature::GetWatermarkIdOfValue(option.GetValueId()));
            }
        }
        return ids;
    }
    // Whether the constraints disable the control of the setting.
    bool IsControlDisabled(tagFeatureEnum feature) const
    {
        const TvkSharedPtr<InterpretedState> state =
            m_pModel->GetStateInfoManagerPtr()->GetInterpretedState(SettingIdentifier(feature));
        return state && state->IsDisabled();
    }

private:
    ProductData m_product;
    devicelikemodel::DeviceLikeSource m_device;
    std::unique_ptr<WatermarkVerticalFeature> m_pOwnFeature;
    WatermarkVerticalFeature* m_pFeature = nullptr;
    std::unique_ptr<DataModelManager> m_pModel;
};

// Printers of the print system whose driver names a workflow plug-in of the
// test folder (one that gives no product data) and has the capability word.
class WorkflowPrinters {
public:
    HANDLE Make(const std::string& name, std::uint32_t driverCapability)
    {
        m_printers.push_back(std::make_unique<Printer>(CXString::FromUtf8(name)));
        StateValue files;
        files.type = StateValueType::kMultiSz;
        for (const char16_t unit : std::u16string(u"libpivotplugC.so") + u'\0' + u'\0') {
            files.data.push_back(static_cast<std::uint8_t>(unit));
            files.data.push_back(static_cast<std::uint8_t>(unit >> 8));
        }
        StateDatabase().WriteValue("printer:" + name, "PrinterDriverData", PrintDriver::kDependentFilesValue, files);
        m_printers.back()->SetPrinterDataDword(CXString(PrintDriver::kDriverCapabilityValue), driverCapability);
        return m_printers.back()->GetPrinterHandle(false);
    }

private:
    std::vector<std::unique_ptr<Printer>> m_printers;
};

// A model of an XPS driver (the PostScript-only rules left out), printing XPS.
inline ModelOptions XpsModel(WorkflowPrinters& printers, const char* name = "Watermark XPS")
{
    ModelOptions options;
    options.printer = printers.Make(name, 0x400);
    options.pdl = VAL_PDL_XPS;
    return options;
}

// The spooler's process for the life of the object.
class SpoolerContext {
public:
    SpoolerContext() { DriverLoadedContext::SetSpoolerContext(true); }
    ~SpoolerContext() { DriverLoadedContext::SetSpoolerContext(false); }
    SpoolerContext(const SpoolerContext&) = delete;
    SpoolerContext& operator=(const SpoolerContext&) = delete;
};

}  // namespace watermarktesting
