// The LAN fax feature at the start of a document: whether the job is a fax
// job with recipients, the fax job's start, and a job given up.
#include <cstring>

#include "complugins/devmode/virtualizedpdevjobdatamgr.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/features/lanfax/lanfaxfeatureids.h"
#include "complugins/features/lanfax/lanfaxverticalfeature.h"
#include "datamodel/tables/valueenums.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/driverloadedcontext.h"
#include "toolbelt/textresourceloader.h"

namespace lanfaxverticalfeatureprinttime_detail {

constexpr std::uint32_t kItemNotProcessed = 11;

// The job type of the DEVMODE's private settings; false when the DEVMODE
// carries no settings.
bool ReadJobType(DEVMODEW* devmode, std::int32_t& jobType)
{
    XDevmode settings;
    if (devmode == nullptr || !settings.AttachDevmode(devmode)) {
        return false;
    }
    bool found = false;
    jobType = settings.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(LanFaxFeatureIds::kJobType), &found);
    return found;
}

}  // namespace lanfaxverticalfeatureprinttime_detail

bool LanFaxVerticalFeature::IsFaxJobWithoutRecipients(HDC dc, DEVMODEW* devmode, bool& recipientsPresent)
{
    using namespace lanfaxverticalfeatureprinttime_detail;
    recipientsPresent = false;
    if (dc == nullptr || devmode == nullptr) {
        return false;
    }
    std::int32_t jobType = 0;
    if (!ReadJobType(devmode, jobType)) {
        return false;
    }
    VirtualizedPDevJobDataMgr jobData(dc, m_hPrinter);
    std::int32_t notProcessed = 0;
    if (jobData.GetLongValue(kItemNotProcessed, notProcessed) && notProcessed != 0) {
        return false;
    }
    m_veJobType = jobType;
    if (jobType != DataModelValues::VAL_TKDV_JOB_TYPE_FAX) {
        return false;
    }
    // The recipients the user chose live in the fax data file.
    if (ReadFaxDataFile(false, false) && m_pRecipients && m_pRecipients->GetSize() >= sizeof(std::uint32_t)) {
        std::uint32_t count = 0;
        std::memcpy(&count, m_pRecipients->GetData(), sizeof count);
        recipientsPresent = count > 0;
    }
    return true;
}

std::int32_t LanFaxVerticalFeature::OnStartDocPost(ApplicationFeatureServices* /*services*/, HANDLE /*printer*/,
                                                   HDC dc, IPrintCoreHelper* /*core*/, ULONG /*inputSize*/,
                                                   void* /*input*/, ULONG /*outputSize*/)
{
    using namespace lanfaxverticalfeatureprinttime_detail;
    if (DriverLoadedContext::IsSpoolerContext()) {
        return 0;
    }
    VirtualizedPDevJobDataMgr jobData(dc, m_hPrinter);
    ByteBuffer devmode;
    jobData.GetBytesValue(VirtualizedPDevJobDataMgr::kItemJobDevmode, devmode);
    TextResourceLoader::Initialize(m_hPrinter, false);
    std::int32_t jobType = 0;
    m_bFaxJob = devmode.GetSize() >= sizeof(DEVMODEW) &&
                ReadJobType(reinterpret_cast<DEVMODEW*>(devmode.GetData()), jobType) &&
                jobType == DataModelValues::VAL_TKDV_JOB_TYPE_FAX;
    m_bFaxJobExamined = true;
    return 0;
}

void LanFaxVerticalFeature::AbortJob(DEVMODEW* devmode, IPrintCoreHelper* /*core*/)
{
    using namespace lanfaxverticalfeatureprinttime_detail;
    if (!m_bFaxJobExamined) {
        std::int32_t jobType = 0;
        m_bFaxJob = ReadJobType(devmode, jobType) && jobType == DataModelValues::VAL_TKDV_JOB_TYPE_FAX;
        m_bFaxJobExamined = true;
    }
    if (m_bFaxJob) {
        PruneFaxDataFile();
    }
}
