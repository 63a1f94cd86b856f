#include "complugins/renbase/renbase.h"

#include "workflow/workflowbase/softcollationrequest.h"

#include <cstring>
#include <string_view>

#include "complugins/devmode/xdevmode.h"
#include "complugins/features/jobaccountingverticalfeature.h"
#include "complugins/featureservices/applicationfeatureservices.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "complugins/renbase/renbasefeatures.h"
#include "complugins/renbase/renbaseticketjob.h"
#include "complugins/workflow/workflowobjectwithreusabledatamodel.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/attributefilterenums.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/scopedexecutioncontext.h"
#include "datamodel/specialpages/specialpagesservices.h"
#include "datamodel/translators/tkiftranslator.h"
#include "deviceinterface/productidlists.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/diagnosticcounters.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/throwexception.h"
#include "toolbelt/trace.h"
#include "win/fileapi.h"
#include "win/moduleapi.h"

using namespace RenBaseIds;

namespace {

const char* const kRenBaseSource = "complugins/renbase/renbase";

constexpr std::uint32_t kRenBaseTkifContext = 31558;
constexpr std::uint32_t kRenBaseAsciiContext = 31560;
constexpr std::uint32_t kRenBaseExportContext = 31561;
constexpr std::uint32_t kRenBaseCallCounter = 62;
constexpr std::uint32_t kRenBaseWrittenCounter = 63;
constexpr std::int64_t kRenBaseCounterAmount = 1000;

// The text that the media-type name-syntax products read in its other form.
constexpr std::string_view kRenBaseKeywordSyntax = "media-type syntax=\"keyword\"";
constexpr std::string_view kRenBaseNameSyntax = "media-type syntax=\"name\"";

ByteBuffer RenBaseReplaceMediaTypeSyntax(const ByteBuffer& ticket)
{
    const std::string_view text(reinterpret_cast<const char*>(ticket.GetData()), ticket.GetSize());
    ByteBuffer replaced;
    std::size_t from = 0;
    for (std::size_t at = text.find(kRenBaseKeywordSyntax); at != std::string_view::npos;
         at = text.find(kRenBaseKeywordSyntax, from)) {
        replaced.Append(text.data() + from, at - from);
        replaced.Append(kRenBaseNameSyntax.data(), kRenBaseNameSyntax.size());
        from = at + kRenBaseKeywordSyntax.size();
    }
    replaced.Append(text.data() + from, text.size() - from);
    return replaced;
}

}  // namespace

const char* const RenBase::kBuildVersionStamp = "5.645.5.0N 2018.11.07";

RenBase::RenBase() : m_pSoftCollation(std::make_unique<SoftCollationRequest>()) {}

RenBase::~RenBase()
{
    if (m_hSpoolFile != INVALID_HANDLE_VALUE) {
        CloseHandle(m_hSpoolFile);
        m_hSpoolFile = INVALID_HANDLE_VALUE;
    }
    if (m_hRenderHandle != nullptr && m_hRenderHandle != INVALID_HANDLE_VALUE) {
        CloseHandle(m_hRenderHandle);
    }
    m_hRenderHandle = nullptr;
    if (m_hJobWrapperModule != nullptr) {
        // The wrapper's code lives in the module: it goes first.
        delete m_pJobWrapper;
        m_pJobWrapper = nullptr;
        FreeLibrary(m_hJobWrapperModule);
        m_hJobWrapperModule = nullptr;
    }
    m_renderBuffer.Clear();
    delete m_pJobWrapper;
    m_pJobWrapper = nullptr;
    m_renderText.Empty();
}

ApplicationFeatureServices* RenBase::GetApplicationFeatureServices(HANDLE, DEVMODEW*, std::uint32_t)
{
    return nullptr;
}

void RenBase::SetJobWrapper(WorkflowObjectWithReusableDataModel* wrapper, HMODULE module)
{
    if (m_pJobWrapper != wrapper) {
        delete m_pJobWrapper;
    }
    if (m_hJobWrapperModule != nullptr && m_hJobWrapperModule != module) {
        FreeLibrary(m_hJobWrapperModule);
    }
    m_pJobWrapper = wrapper;
    m_hJobWrapperModule = module;
}

ProductData* RenBase::GetOwnProductData()
{
    return m_workflowObject.IsLoaded() ? m_workflowObject.GetProductDataObj() : nullptr;
}

bool RenBase::GenerateTkif(HANDLE printer, DEVMODEW* publicDevmode, XOemPdev* pdev, XDevmode* privateDevmode,
                           ByteBuffer& output, std::uint32_t driverKind, std::uint32_t pcl5Variant,
                           ProductData* product, ApplicationFeatureServices* services, LanFaxVerticalFeature* lanFax)
{
    // 1.
    const ScopedExecutionContext context(kRenBaseTkifContext, kRenBaseSource, "RenBase::GenerateTkif", __LINE__);
    // 2.
    if (m_pJobWrapper == nullptr) {
        return false;
    }
    // 3.
    TavikUtilities::IncrementProcmonDiagnosticCounter(printer, kRenBaseCallCounter, kRenBaseCounterAmount);
    TicketJob job;
    job.printer = printer;
    job.publicDevmode = publicDevmode;
    job.pdev = pdev != nullptr ? pdev : &job.ownPdev;
    job.privateDevmode = privateDevmode;
    job.driverKind = driverKind;
    job.pcl5Variant = pcl5Variant;
    job.product = product != nullptr ? product : &job.ownProductData;
    job.ownProduct = GetOwnProductData();
    if (job.ownProduct == nullptr) {
        job.ownProduct = job.product;
    }
    job.lanFax = lanFax;
    // 4.
    job.controllerFamily = job.product->GetControllerFamily(false);
    job.productId = job.product->GetPrinterProductUniqueId();
    job.msFeatures = m_pJobWrapper->GetMsFeatureManager();
    // 5.
    if (privateDevmode == nullptr ||
        !privateDevmode->GetBooleanValueFromAttributeBytes(AttributeBytesFeatureId(kPrintTkif))) {
        return false;
    }
    // 6.
    job.device = std::make_unique<Printer>(printer);
    job.deviceSettings = std::make_unique<DeviceSettingsManager>(*job.device);
    if (const std::unique_ptr<AttributeBytesIndexedList> options =
            job.deviceSettings->GetCollectionFromAttributeBytes(AttributeBytesFeatureId(kInstalledOptions))) {
        job.installedOptions = *options;
    }
    job.model = m_pJobWrapper->GetWorkflowDataModel();
    if (job.model == nullptr) {
        ThrowTavikException<ExceptionApplicationFailure>(kRenBaseSource, __LINE__, "RenBase::GenerateTkif",
                                                         "the job's workflow wrapper holds no data model");
    }
    job.services = &job.model->GetFeatureServices();
    // 7. to 13.
    job.pdev->GetString(7, job.documentName);
    JobAccountingVerticalFeature::GetJobAccountingIds(printer, *job.pdev, *privateDevmode, job.accountingSystem,
                                                      job.userId, job.accountId, job.accountType, job.billingId,
                                                      job.userPasscode, job.billingPasscode);
    GetJobUserName(job.userName, printer, *job.pdev, *privateDevmode);
    job.privateJobName = privateDevmode->GetStringValueFromAttributeBytes(AttributeBytesFeatureId(kJobName));
    job.jobNameOverride = privateDevmode->GetStringValueFromAttributeBytes(AttributeBytesFeatureId(kJobNameOverride),
                                                                          &job.jobNameOverridePresent);
    job.privateSender =
        privateDevmode->GetStringValueFromAttributeBytes(AttributeBytesFeatureId(kRequestingUserName));
    job.privateRecipient = privateDevmode->GetStringValueFromAttributeBytes(AttributeBytesFeatureId(kJobRecipientName));
    job.userNameOverride = privateDevmode->GetStringValueFromAttributeBytes(
        AttributeBytesFeatureId(kUserNameOverride), &job.userNameOverridePresent);
    job.docNameAsJobName = privateDevmode->GetBooleanValueFromAttributeBytes(AttributeBytesFeatureId(kDocNameAsJobName));
    job.loginNameAsSenderName =
        privateDevmode->GetBooleanValueFromAttributeBytes(AttributeBytesFeatureId(kLoginNameAsSenderName));
    job.loginNameAsRecipientName =
        privateDevmode->GetBooleanValueFromAttributeBytes(AttributeBytesFeatureId(kLoginNameAsRecipientName));
    ApplyAccountingIds(job);
    ApplyJobIdentity(job);
    ApplySecurity(job);
    ApplyFormsClientIdAndColour(job);
    ApplyTrayColorantsAndImageShift(job);
    ApplySavedJobs(job);
    ApplyDocumentFormatCopiesAndCollation(job);
    ApplyMediaAndCreator(job);
    ApplyOrientationAndFinishing(job);
    // 14.
    job.model->GetSpecialPagesServices().MakePrintInstructionAdjustments();
    // 15.
    TavikUtilities::IncrementProcmonDiagnosticCounter(printer, kRenBaseWrittenCounter, kRenBaseCounterAmount);
    // 16.
    bool asciiFound = false;
    const std::int32_t ascii =
        job.installedOptions.GetOptionValue(AttributeBytesFeatureId(kInstallableAsciiJobTicket), &asciiFound);
    if (asciiFound && ascii == kAsciiJobTicketRequired) {
        const ScopedExecutionContext asciiContext(kRenBaseAsciiContext, kRenBaseSource, "RenBase::GenerateTkif",
                                                  __LINE__);
        return GenerateAsciiJobTicket(*job.model, output);
    }
    // 17.
    const ScopedExecutionContext exportContext(kRenBaseExportContext, kRenBaseSource, "RenBase::GenerateTkif",
                                               __LINE__);
    const std::unique_ptr<TkifTranslator> translator = job.model->GetTkifTranslator(
        job.jobTypeForFilter == kFaxJob ? DataModelIds::FPE_FAX_PRINT_FEATURES : DataModelIds::FPE_TKIF_PRINT_FEATURES);
    // 18.
    AttributeTranslatorForXml::XmlEncodingEnum encoding = AttributeTranslatorForXml::E_RAW_XML_OUTPUT;
    if ((driverKind & kDriverPdf) != 0) {
        encoding = AttributeTranslatorForXml::E_EACH_LINE_STARTS_WITH_TKPT_PJL_COMMENT;
    } else if ((driverKind & kDriverXps) != 0) {
        encoding = AttributeTranslatorForXml::E_RAW_XML_OUTPUT;
    } else if (job.product->GetTKPTLevel() >= 1.0) {
        encoding = AttributeTranslatorForXml::E_EACH_LINE_STARTS_WITH_TKPT_PJL_COMMENT;
    }
    translator->ExportToBuffer(output, encoding, true);
    // 19.
    if (ProductIdLists::Contains(ProductIdLists::kMediaTypeNameSyntax, job.productId)) {
        output = RenBaseReplaceMediaTypeSyntax(output);
    }
    // 20.
    if (services != nullptr) {
        services->ResetAndReloadDeviceCapabilities();
    }
    return true;
}
