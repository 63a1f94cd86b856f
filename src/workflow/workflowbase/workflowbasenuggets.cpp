// Three services of the workflow base beside the model building: the
// data-model information (twelve facts of a printer's model saved after
// each build, read back at print time without a model), the corrections for
// documents of the office suite's word processor and presentation program,
// and the print-time fax interface at the start of a document.
#include <memory>
#include <vector>

#include "complugins/devmode/virtualizedpdevjobdatamgr.h"
#include "complugins/features/passcoderules.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/pagesize.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/dimensionfeatureref.h"
#include "datamodel/featureref/listoffeaturescapability.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/handlers/mediahandler.h"
#include "toolbelt/application.h"
#include "toolbelt/attributebytes.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebyteslistvalue.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/dimension.h"
#include "toolbelt/printdriver.h"
#include "viewkit/uimanager.h"
#include "workflow/workflowbase/workflowbase.h"
#include "workflow/workflowbase/workflowkeywords.h"

using namespace DataModelIds;
using namespace WorkflowKeywords;

namespace {

constexpr tagFeatureEnum WbnF(std::int32_t feature)
{
    return static_cast<tagFeatureEnum>(feature);
}

// The twelve keys of the data-model information.
constexpr std::int32_t kWbnFirstKey = 1;
constexpr std::int32_t kWbnLastKey = 12;
const char* const kWbnDefaultPasscodeCharacters = "0123456789";

// The word processor's page: lengths in millimetres; a letter length read a
// hair off is letter.
constexpr double kWbnLetterLengthLow = 279.2;
constexpr double kWbnLetterLengthHigh = 279.4;
constexpr double kWbnLetterLength = 279.0;
constexpr double kWbnWordOtherSide = 540.0;

void WbnAdd(AttributeBytesRawList& list, std::int32_t key, std::unique_ptr<AttributeBytesValue> value)
{
    list.AddAttributeBytes(AttributeBytes(std::make_unique<AttributeBytesFeatureId>(key), std::move(value)));
}

// The stored information of the printer as an indexed list; empty when none.
AttributeBytesIndexedList WbnStoredNuggets(DataSourceProvider* provider, HANDLE printer)
{
    AttributeBytesIndexedList list;
    if (provider == nullptr) {
        return list;
    }
    ByteBuffer bytes;
    provider->GetDataModelInfoNuggets(printer, bytes);
    if (bytes.GetSize() != 0) {
        try {
            list.ImportFromRawList(AttributeBytesRawList(bytes));
        } catch (const TavikException&) {
            // Bytes another process damaged count as none.
            list.DeleteAllAttributeBytes();
        }
    }
    return list;
}

void WbnNotFound(bool* found)
{
    if (found != nullptr) {
        *found = false;
    }
}
}  // namespace

// ---- The data-model information ----

void WorkflowBase::SaveDataModelInfoNuggets(HANDLE printer)
{
    DataSourceProvider* provider = GetDataSourceProviderForNuggets();
    if (provider == nullptr || m_pDataModelManager == nullptr) {
        return;
    }
    DataModelManager& model = *m_pDataModelManager;
    const ListOfFeaturesRef features = model.GetFeatures();
    AttributeBytesRawList list;

    const std::unique_ptr<const ListOfFeaturesCapability> capability = features.GetListOfFeaturesCapabilities();
    const bool covers = capability != nullptr && capability->IsPrintedInTkif(FeatureId(WbnF(kCoverFront))) &&
                        capability->IsPrintedInTkif(FeatureId(WbnF(kCoverBack)));
    WbnAdd(list, 1, std::make_unique<AttributeBytesBooleanValue>(covers, true));

    // The passcode rules over this model only; whether a rule was found is
    // not kept.
    const PasscodeRules rules(&model, nullptr, printer);
    bool applies = false;
    const auto jobPassword = WbnF(kJobPassword);
    const auto savePassword = WbnF(kSavePassword);
    WbnAdd(list, 2, std::make_unique<AttributeBytesIntegerValue>(rules.GetMinimumLength(jobPassword, applies), true));
    WbnAdd(list, 3, std::make_unique<AttributeBytesIntegerValue>(rules.GetMaximumLength(jobPassword, applies), true));
    const SettingIdentifier jobPasswordSetting(jobPassword);
    CXString characters(kWbnDefaultPasscodeCharacters);
    if (model.IsFeatureSupported(jobPasswordSetting, true)) {
        bool foundCharacters = false;
        characters = model.GetCapabilitiesIntegrator().GetSupportedCharacters(jobPasswordSetting, &foundCharacters);
    }
    WbnAdd(list, 4, std::make_unique<AttributeBytesStringValue>(characters, true));
    WbnAdd(list, 5, std::make_unique<AttributeBytesIntegerValue>(rules.GetMinimumLength(savePassword, applies), true));
    WbnAdd(list, 6, std::make_unique<AttributeBytesIntegerValue>(rules.GetMaximumLength(savePassword, applies), true));
    WbnAdd(list, 7, std::make_unique<AttributeBytesStringValue>(rules.GetAllowedCharacters(savePassword, applies), true));

    const ListOfFeaturesRef defaults = model.GetDefaultSettings();
    AddValueAttributeBytes(AttributeBytesFeatureId(8),
                           defaults.GetOptionFeatureFromContext(
                                       SettingIdentifier(WbnF(kEffectiveCol), WbnF(kMediaCol), WbnF(kMediaType)))
                               .GetValue(),
                           list);
    AddValueAttributeBytes(
        AttributeBytesFeatureId(9),
        defaults.GetOptionFeatureFromContext(SettingIdentifier(WbnF(kMediaCol), WbnF(kMediaColor))).GetValue(), list);
    AddValueAttributeBytes(
        AttributeBytesFeatureId(10),
        defaults.GetOptionFeatureFromContext(SettingIdentifier(WbnF(kMediaCol), WbnF(kInputTray))).GetValue(), list);
    AddValueAttributeBytes(AttributeBytesFeatureId(11),
                           features.GetOptionFeatureFromContext(SettingIdentifier(WbnF(926), WbnF(kAccountingSystemSelection)))
                               .GetValue(),
                           list);
    AddValueAttributeBytes(AttributeBytesFeatureId(12),
                           features.GetOptionFeatureFromContext(SettingIdentifier(WbnF(kAccountingPromptOption))).GetValue(),
                           list);
    provider->SaveDataModelInfoNuggets(printer, list.GetAttributeBytesRawListState());
}

std::int32_t WorkflowBase::AreDataModelInfoNuggetsCurrent(HANDLE printer)
{
    DataSourceProvider* provider = GetDataSourceProvider();
    if (provider == nullptr) {
        return 0;
    }
    const std::int32_t answer = provider->AreDataModelInfoNuggetsCurrent(printer);
    if (answer != 1) {
        return answer;
    }
    const AttributeBytesIndexedList stored = WbnStoredNuggets(provider, printer);
    if (stored.GetNumberOfAttributeBytes() == 0) {
        return answer;
    }
    for (std::int32_t key = kWbnFirstKey; key <= kWbnLastKey; ++key) {
        if (stored.GetAttributeBytesPtr(AttributeBytesFeatureId(key)) == nullptr) {
            return -1;
        }
    }
    return answer;
}

void WorkflowBase::DeleteDataModelInfoNuggets(HANDLE printer)
{
    if (DataSourceProvider* provider = GetDataSourceProviderForNuggets()) {
        provider->DeleteDataModelInfoNuggets(printer);
    }
}

bool WorkflowBase::GetDataModelInfoNuggetBoolean(HANDLE printer, std::int32_t key, bool* found)
{
    WbnNotFound(found);
    return WbnStoredNuggets(GetDataSourceProvider(), printer).GetBooleanValue(AttributeBytesFeatureId(key), found);
}

std::int32_t WorkflowBase::GetDataModelInfoNuggetInteger(HANDLE printer, std::int32_t key, bool* found)
{
    WbnNotFound(found);
    return WbnStoredNuggets(GetDataSourceProvider(), printer).GetIntegerValue(AttributeBytesFeatureId(key), found);
}

CXString WorkflowBase::GetDataModelInfoNuggetString(HANDLE printer, std::int32_t key, bool* found)
{
    WbnNotFound(found);
    return WbnStoredNuggets(GetDataSourceProvider(), printer).GetStringValue(AttributeBytesFeatureId(key), found);
}

void WorkflowBase::GetDataModelInfoNuggetRangeOfInteger(HANDLE printer, std::int32_t key, std::int32_t& lower,
                                                        std::int32_t& upper, bool* found)
{
    lower = 0;
    upper = 0;
    WbnNotFound(found);
    WbnStoredNuggets(GetDataSourceProvider(), printer).GetRangeValue(AttributeBytesFeatureId(key), lower, upper, found);
}

DataModelIds::tagValueEnum WorkflowBase::GetDataModelInfoNuggetOption(HANDLE printer, std::int32_t key,
                                                                      CXString& name, bool* found)
{
    name = CXString();
    WbnNotFound(found);
    const AttributeBytesIndexedList stored = WbnStoredNuggets(GetDataSourceProvider(), printer);
    if (stored.GetAttributeBytesPtr(AttributeBytesFeatureId(key)) == nullptr) {
        return VALUE_ENUM_UNSPECIFIED;
    }
    return static_cast<tagValueEnum>(stored.GetOptionValueOrNewId(AttributeBytesFeatureId(key), name, found));
}

std::vector<std::pair<DataModelIds::tagValueEnum, CXString>> WorkflowBase::GetDataModelInfoNuggetListOfValues(
    HANDLE printer, std::int32_t key, bool* found)
{
    WbnNotFound(found);
    std::vector<std::pair<tagValueEnum, CXString>> values;
    const std::unique_ptr<AttributeBytesIndexedList> items =
        WbnStoredNuggets(GetDataSourceProvider(), printer).GetCollection(AttributeBytesFeatureId(key));
    if (items == nullptr) {
        return values;
    }
    if (found != nullptr) {
        *found = true;
    }
    for (std::int32_t index = 0; index < static_cast<std::int32_t>(items->GetNumberOfAttributeBytes()); ++index) {
        CXString name;
        const std::int32_t value = items->GetOptionValueOrNewId(AttributeBytesListOfValuesItemId(index), name);
        values.emplace_back(static_cast<tagValueEnum>(value), name);
    }
    return values;
}

std::vector<DataModelIds::tagFeatureEnum> WorkflowBase::GetDataModelInfoNuggetListOfFeatures(HANDLE printer,
                                                                                             std::int32_t key,
                                                                                             bool* found)
{
    WbnNotFound(found);
    std::vector<tagFeatureEnum> features;
    const std::unique_ptr<AttributeBytesIndexedList> items =
        WbnStoredNuggets(GetDataSourceProvider(), printer).GetCollection(AttributeBytesFeatureId(key));
    if (items == nullptr) {
        return features;
    }
    if (found != nullptr) {
        *found = true;
    }
    for (std::size_t index = 0; index < items->GetNumberOfAttributeBytes(); ++index) {
        const AttributeBytes* item =
            items->GetAttributeBytesPtr(AttributeBytesListOfValuesItemId(static_cast<std::int32_t>(index)));
        if (item == nullptr) {
            continue;
        }
        if (const auto* option = dynamic_cast<const AttributeBytesOptionValue*>(&item->GetAttributeBytesValue())) {
            if (const auto* feature = dynamic_cast<const AttributeBytesFeatureId*>(&option->GetValue())) {
                features.push_back(static_cast<tagFeatureEnum>(feature->GetFeatureId()));
            }
        }
    }
    return features;
}

void WorkflowBase::AddValueAttributeBytes(const AttributeBytesId& id, const ValueId& value, AttributeBytesRawList& list)
{
    std::unique_ptr<AttributeBytesId> valueId;
    if (value.IsDynamicallyGeneratedAttributeId()) {
        valueId = std::make_unique<AttributeBytesNewValueId>(value.GetValueName());
    } else {
        valueId = std::make_unique<AttributeBytesValueId>(value.GetValueEnum());
    }
    list.AddAttributeBytes(
        AttributeBytes(id.Clone(), std::make_unique<AttributeBytesOptionValue>(std::move(valueId), true)));
}

void WorkflowBase::AddListOfValuesAttributeBytes(const AttributeBytesId& id, const std::vector<ValueId>& values,
                                                 AttributeBytesRawList& list)
{
    AttributeBytesRawList items;
    for (std::size_t index = 0; index < values.size(); ++index) {
        AddValueAttributeBytes(AttributeBytesListOfValuesItemId(static_cast<std::int32_t>(index)), values[index], items);
    }
    list.AddAttributeBytes(AttributeBytes(id.Clone(), std::make_unique<AttributeBytesListValue>(0, std::move(items))));
}

void WorkflowBase::AddListOfFeaturesAttributeBytes(const AttributeBytesId& id, const std::vector<FeatureId>& features,
                                                   AttributeBytesRawList& list)
{
    AttributeBytesRawList items;
    for (std::size_t index = 0; index < features.size(); ++index) {
        items.AddAttributeBytes(AttributeBytes(
            std::make_unique<AttributeBytesListOfValuesItemId>(static_cast<std::int32_t>(index)),
            std::make_unique<AttributeBytesOptionValue>(
                std::make_unique<AttributeBytesFeatureId>(features[index].GetFeatureEnum()), true)));
    }
    list.AddAttributeBytes(AttributeBytes(id.Clone(), std::make_unique<AttributeBytesListValue>(0, std::move(items))));
}

// ---- Documents of the office suite ----

void WorkflowBase::ApplyApplicationSettings(CXString applicationName, FeatureServices& services)
{
    bool patch = false;
    if (!services.GetBooleanFeature(SettingIdentifier(WbnF(kAdvancedOfficePatch))).GetValue(
            patch, UnsupportedFeatureAssertEnum(4)) ||
        !patch) {
        return;
    }
    OptionFeatureRef orientation = services.GetOptionFeature(SettingIdentifier(WbnF(kMsOrientation)));
    if (Application::IsApplicationMicrosoftWord(applicationName)) {
        double width = 0.0;
        double height = 0.0;
        bool portrait = true;
        if (!Application::GetWordPageSizeAndOrientation(width, height, portrait)) {
            return;
        }
        if (width > kWbnLetterLengthLow && width < kWbnLetterLengthHigh && height == kWbnWordOtherSide) {
            width = kWbnLetterLength;
        } else if (height > kWbnLetterLengthLow && height < kWbnLetterLengthHigh && width == kWbnWordOtherSide) {
            height = kWbnLetterLength;
        }
        const Dimension pageWidth(width, DU_MILLIMETRES);
        const Dimension pageHeight(height, DU_MILLIMETRES);
        const SettingIdentifier application(WbnF(kApplicationCol), WbnF(kMediaCol));
        services.BeginMassSet();
        services.BeginMassSet();
        try {
            const SettingIdentifier size(application, WbnF(kMediaSize));
            services.GetDimensionFeature(SettingIdentifier(size, WbnF(kXDimension))).SetValue(pageWidth);
            services.GetDimensionFeature(SettingIdentifier(size, WbnF(kYDimension))).SetValue(pageHeight);
            const PageSize page =
                services.GetMediaHandlerRef().GetBestMatchPageSize(pageWidth, pageHeight, ValueId(), true, nullptr);
            const auto setPage = [&services, &page](const SettingIdentifier& collection) {
                services.GetOptionFeature(SettingIdentifier(collection, WbnF(kMediaSizeOption)))
                    .SetValue(page.GetValueId(), true, false);
                const SettingIdentifier pageSize(collection, WbnF(kMediaSize));
                services.GetDimensionFeature(SettingIdentifier(pageSize, WbnF(kXDimension))).SetValue(page.GetWidth());
                services.GetDimensionFeature(SettingIdentifier(pageSize, WbnF(kYDimension))).SetValue(page.GetLength());
            };
            setPage(application);
            if (services.GetOptionFeature(SettingIdentifier(WbnF(kHonorOutputSize))).GetValue().GetValueEnum() ==
                kHonorLastOutputSizeFalse) {
                setPage(SettingIdentifier(WbnF(kEffectiveCol), WbnF(kMediaCol)));
            }
        } catch (...) {
            services.EndMassSet();
            services.EndMassSet();
            throw;
        }
        services.EndMassSet();
        const std::int32_t current = orientation.GetValue().GetValueEnum();
        if (portrait && current != kMsPortrait) {
            orientation.SetValue(ValueId(static_cast<tagValueEnum>(kMsPortrait)), true, false);
        } else if (!portrait && current == kMsPortrait) {
            orientation.SetValue(ValueId(static_cast<tagValueEnum>(kMsLandscape)), true, false);
        }
        services.EndMassSet();
        return;
    }
    bool portrait = true;
    if (applicationName.CompareNoCase(CXString("powerpnt.exe")) == 0 && Application::GetPowerPointOrientation(portrait)) {
        orientation.SetValue(ValueId(static_cast<tagValueEnum>(portrait ? kMsPortrait : kMsLandscape)), true, false);
    }
}

// ---- The print-time fax interface ----

HRESULT WorkflowBase::OnStartDocPost(HANDLE printer, HDC dc, ULONG, PVOID, ULONG, PVOID, ByteBuffer& devmode,
                                     std::int32_t dialogMode, bool run)
{
    const HRESULT result = dialogMode != 0 ? E_FAIL : S_OK;
    if (dialogMode == 0 || !run) {
        return result;
    }
    m_pFeatureServices = nullptr;
    m_pSourceDataIntegrator = nullptr;
    delete m_pDataModelManager;
    m_pDataModelManager = nullptr;
    ReservedHook4();
    GetCurrentXDevmode().AttachDevmode(reinterpret_cast<DEVMODEW*>(devmode.GetData()));
    {
        VirtualizedPDevJobDataMgr jobData(dc, printer);
        if (printer != nullptr) {
            jobData.OpenJobData(PrintDriver::GetDriverCapability(printer, 0x807C0));
        }
    }
    UIManager* made = MakeUIManager(dialogMode == 1 ? 3 : 4, 15, 0);
    delete m_pUIManager;
    m_pUIManager = made;
    InstantiateDatamodel(DM_MODE_DOCUMENT, WF_DM_FULLBLOWN);
    if (m_pDataModelManager == nullptr ||
        m_pDataModelManager->GetOptionFeature(SettingIdentifier(WbnF(kJobType))).GetValue().GetValueEnum() !=
            kFaxJobType) {
        return S_OK;
    }
    // The dialog shows the model through the product's texts: the loader is
    // made first when nothing made it yet.
    if (GetProductStringLoader() == nullptr) {
        auto loader = std::make_unique<ProductStringLoader>();
        loader->SetProductData(GetProductDataObj());
        m_pProductStringLoader = std::move(loader);
    }
    ProductStringLoader& strings = *GetProductStringLoader();
    const bool accepted = dialogMode == 1 ? m_pUIManager->runAsDialog(*m_pDataModelManager, strings)
                                          : m_pUIManager->runAsPropertySheet(*m_pDataModelManager, strings);
    if (!accepted) {
        return result;
    }
    StoreJobDevmode(printer, dc, devmode);
    return S_OK;
}
