/*
 * Turns one product data item into a kind of ticket and adds the supported-feature lists for that
 * kind. IntegrateSourceData picks exactly one of the private methods, or none. The chosen method
 * first makes the ticket setting a feature of the job and then, except for the "all" kind, lists
 * the features the ticket may carry. The two kinds with a job order count add a further list for
 * media-col. The methods share no state beyond the capabilities integrator they write to.
 */
#include "datamodel/handlers/tkifcapabilitieshandler.h"

#include <vector>

#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "toolbelt/productdata.h"

using namespace DataModelIds;

namespace {

constexpr std::int32_t kPrintTkptAttributesInfoItem = 38;

constexpr tagFeatureEnum kTkifPrintTkif = FEATURE_ENUM_TKDV_PRINT_TKIF;
constexpr auto kTkifCoverFront = static_cast<tagFeatureEnum>(197);
constexpr auto kTkifCoverBack = static_cast<tagFeatureEnum>(198);
constexpr auto kTkifPageOverrides = static_cast<tagFeatureEnum>(199);
constexpr tagFeatureEnum kTkifInsertSheet = FEATURE_ENUM_INSERT_SHEET;
constexpr tagFeatureEnum kTkifMediaCol = FEATURE_ENUM_MEDIA_COL;
constexpr auto kTkifMediaOrderCount = static_cast<tagFeatureEnum>(176);
constexpr auto kTkifHoldForAuthentication = static_cast<tagFeatureEnum>(943);
constexpr auto kTkifJobOriginatingUserDomain = static_cast<tagFeatureEnum>(765);
constexpr auto kTkifJobOriginatingUserName = static_cast<tagFeatureEnum>(278);
constexpr auto kTkifRequestingUserName = static_cast<tagFeatureEnum>(82);

// Lets the callers list bare enumerators; the identifiers keep the order given, and duplicates are
// not removed.
std::vector<FeatureId> TkifFeatures(std::initializer_list<tagFeatureEnum> features)
{
    std::vector<FeatureId> ids;
    ids.reserve(features.size());
    for (const tagFeatureEnum feature : features) {
        ids.emplace_back(feature);
    }
    return ids;
}

// Every kind starts by making the ticket setting a job feature.
void AddPrintTkifToJob(ICapabilitiesIntegrator& capabilities)
{
    // The empty identifier addresses the job itself, so the ticket setting becomes one of the
    // job's own features.
    capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(), TkifFeatures({kTkifPrintTkif}), true);
}

// Writes under the ticket setting, not under the job: the features named here are those the ticket
// may carry.
void AddTicketFeatures(ICapabilitiesIntegrator& capabilities, std::initializer_list<tagFeatureEnum> features)
{
    capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(kTkifPrintTkif), TkifFeatures(features),
                                                      true);
}

// The two-part identifier ties the count to media-col in connection with the ticket, so it does
// not become a feature of the ticket itself. Both callers also put media-col in the ticket's list;
// keep the two additions together.
void AddMediaOrderCount(ICapabilitiesIntegrator& capabilities)
{
    capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(kTkifMediaCol, kTkifPrintTkif),
                                                      TkifFeatures({kTkifMediaOrderCount}), true);
}

}  // namespace

TkifCapabilitiesHandler::TkifCapabilitiesHandler(ProductData* productData) : m_pProductData(productData) {}

TkifCapabilitiesHandler::~TkifCapabilitiesHandler() = default;

void TkifCapabilitiesHandler::IntegrateSourceData(SourceDataIntegratorInterfaces& integrator)
{
    // The base class integrates first. The methods below then take the integrator from
    // GetCapabilitiesIntegrator() instead of this parameter and dereference it unchecked, so it
    // must be available by the time the switch runs.
    StandardDataSource::IntegrateSourceData(integrator);
    if (m_pProductData == nullptr) {
        return;
    }
    const CXString kind = m_pProductData->GetInfo(kPrintTkptAttributesInfoItem);
    // The item is text, which ProductData translates into the enumeration.
    switch (ProductData::GetPrintTkptAttributesType(kind)) {
    case ProductData::PRINT_TKPT_ATTRIBUTES_ALL:
        AddSupportForPrintTkifAllFeatures();
        break;
    case ProductData::PRINT_TKPT_ATTRIBUTES_INSERT_AND_EXCEPTION:
        AddSupportForPrintTkptInsertAndExceptionFeatures();
        break;
    case ProductData::PRINT_TKPT_ATTRIBUTES_SPECIAL_PAGES:
        AddSupportForPrintTkptSpecialPagesFeatures();
        break;
    case ProductData::PRINT_TKPT_ATTRIBUTES_SPECIAL_PAGES_AND_JOB_ORDER_COUNT:
        AddSupportForPrintTkptSpecialPagesAndJobOrderCountFeatures();
        break;
    case ProductData::PRINT_TKPT_ATTRIBUTES_INSERT_EXCEPTION_AND_JOB_ORDER_COUNT:
        AddSupportForPrintTkptInsertExceptionAndJobOrderCountFeatures();
        break;
    case ProductData::PRINT_TKPT_ATTRIBUTES_SPECIAL_PAGES_AND_ACCOUNT:
        AddSupportForPrintTkptSpecialPagesAndAccount();
        break;
    // A kind without a case adds nothing at all, not even the ticket setting on the job.
    default:
        break;
    }
}

// Adds the ticket setting to the job but writes no list of features under it, unlike the other
// kinds.
void TkifCapabilitiesHandler::AddSupportForPrintTkifAllFeatures()
{
    AddPrintTkifToJob(*GetCapabilitiesIntegrator());
}

void TkifCapabilitiesHandler::AddSupportForPrintTkptInsertAndExceptionFeatures()
{
    ICapabilitiesIntegrator& capabilities = *GetCapabilitiesIntegrator();
    AddPrintTkifToJob(capabilities);
    AddTicketFeatures(capabilities, {kTkifInsertSheet, kTkifPageOverrides});
}

// Extends the insert and exception kind by the front and back covers.
void TkifCapabilitiesHandler::AddSupportForPrintTkptSpecialPagesFeatures()
{
    ICapabilitiesIntegrator& capabilities = *GetCapabilitiesIntegrator();
    AddPrintTkifToJob(capabilities);
    AddTicketFeatures(capabilities, {kTkifCoverBack, kTkifCoverFront, kTkifInsertSheet, kTkifPageOverrides});
}

// Three additions result: the ticket setting on the job, five features on the ticket, and the
// media order count for media-col.
void TkifCapabilitiesHandler::AddSupportForPrintTkptSpecialPagesAndJobOrderCountFeatures()
{
    ICapabilitiesIntegrator& capabilities = *GetCapabilitiesIntegrator();
    AddPrintTkifToJob(capabilities);
    AddTicketFeatures(capabilities,
                      {kTkifCoverBack, kTkifCoverFront, kTkifInsertSheet, kTkifPageOverrides, kTkifMediaCol});
    AddMediaOrderCount(capabilities);
}

// Differs from the special pages kind with a count only in leaving out the two covers.
void TkifCapabilitiesHandler::AddSupportForPrintTkptInsertExceptionAndJobOrderCountFeatures()
{
    ICapabilitiesIntegrator& capabilities = *GetCapabilitiesIntegrator();
    AddPrintTkifToJob(capabilities);
    AddTicketFeatures(capabilities, {kTkifInsertSheet, kTkifPageOverrides, kTkifMediaCol});
    AddMediaOrderCount(capabilities);
}

// Takes the four features of the special pages kind and adds four for holding the job and
// identifying its user. Media-col is not listed, so no media order count is added either.
void TkifCapabilitiesHandler::AddSupportForPrintTkptSpecialPagesAndAccount()
{
    ICapabilitiesIntegrator& capabilities = *GetCapabilitiesIntegrator();
    AddPrintTkifToJob(capabilities);
    AddTicketFeatures(capabilities, {kTkifCoverBack, kTkifCoverFront, kTkifInsertSheet, kTkifPageOverrides,
                                     kTkifHoldForAuthentication, kTkifJobOriginatingUserDomain,
                                     kTkifJobOriginatingUserName, kTkifRequestingUserName});
}
