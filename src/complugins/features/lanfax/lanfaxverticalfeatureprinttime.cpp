// The LAN fax feature while a job prints: whether the job is a fax job with
// recipients, the fax job's flow once its document started (the job
// examined, its fax data file read, the recipients, the fax settings, the
// confirmation e-mail and the cover sheet handed to the rendering plug-in,
// the job held while the cover sheet is made), and a job given up.
//
// Every escape's answer is looked at: a refused one refuses the job, which
// the document events then cancel; the fax data file is kept for the next
// try. A job held here is always released again, whatever ends the flow.
#include <algorithm>
#include <cstring>
#include <ctime>
#include <new>

#include "complugins/devmode/virtualizedpdevjobdatamgr.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/features/lanfax/lanfaxfeatureids.h"
#include "complugins/features/lanfax/lanfaxjobrecords.h"
#include "complugins/features/lanfax/lanfaxverticalfeature.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/tables/valueenums.h"
#include "spooler/printjobs.h"
#include "toolbelt/attributebytes.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/driverloadedcontext.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/number.h"
#include "toolbelt/printjob.h"
#include "toolbelt/tavikexception.h"
#include "toolbelt/textresourceloader.h"
#include "toolbelt/user.h"
#include "toolbelt/utctime.h"
#include "win/extescape.h"

namespace lanfaxverticalfeatureprinttime_detail {

// Numbers of entries in the per-job data that VirtualizedPDevJobDataMgr reads through the device
// context. A non-zero value under kItemNotProcessed makes both IsFaxJobWithoutRecipients and
// FaxJob leave the job alone.
constexpr std::uint32_t kItemNotProcessed = 11;
constexpr std::uint32_t kItemJobId = 16;
constexpr std::uint32_t kItemLanFaxMarker = 19;
// FaxJob goes on only if the job's data holds exactly this value under kItemLanFaxMarker; a
// missing entry counts the same as a different value.
constexpr std::int32_t kLanFaxStartMarker = 0x474B5321;
// The page description languages a fax job can go in: PostScript, PCL,
// PCL XL.
constexpr std::uint64_t kFaxPdls = 0x200 | 0x80 | 0x40;
// One bit of the mask above, tested on its own in PrepareFaxJobData because only PCL needs the
// graphics mode looked up.
constexpr std::uint64_t kPdlPcl = 0x80;
// The core driver's graphics mode among the public DEVMODE's features.
constexpr std::int32_t kMsGraphicsMode = 31;

// The feature number of a keyword of the dictionary.
std::int32_t PrintTimeFeature(const char* keyword)
{
    return FeatureId(CXString(keyword)).GetFeatureEnum();
}

// Wraps the number found for a keyword in the id type the attribute collections are searched by.
// It serves the entries named by keyword here, while the others use the constants of
// LanFaxFeatureIds.
AttributeBytesFeatureId PrintTimeId(const char* keyword)
{
    return AttributeBytesFeatureId(PrintTimeFeature(keyword));
}

// Copies at most width - 1 units of the text and its terminator.
template <std::size_t N>
void PrintTimeCopy(WCHAR (&field)[N], const std::u16string& text)
{
    // Longer text is cut without any error: in a field of 4 units, "12345" becomes "123" and a
    // zero.
    const std::size_t count = std::min(text.size(), N - 1);
    // The whole field is zeroed before the copy, so the terminator is in place and nothing left
    // from earlier use stays behind a shorter text.
    std::fill(std::begin(field), std::end(field), u'\0');
    std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(count), field);
}

// The job type of the DEVMODE's private settings; false when the DEVMODE
// carries no settings.
bool ReadJobType(DEVMODEW* devmode, std::int32_t& jobType)
{
    // The settings are attached and counted before anything is read, so a DEVMODE without private
    // settings gives false and leaves jobType as the caller set it. With settings but no job type
    // among them, found stays false; jobType has then been written and must not be used.
    XDevmode settings;
    if (devmode == nullptr || !settings.AttachDevmode(devmode) ||
        settings.GetAttributeBytesIndexedListRef().GetNumberOfAttributeBytes() == 0) {
        return false;
    }
    bool found = false;
    jobType = settings.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(LanFaxFeatureIds::kJobType), &found);
    return found;
}

// The send time of the collection's "job-hold-until-time" (now when it has
// none), brought within a day from now, in local time.
CXString SendTime(const AttributeBytesIndexedList& fax, bool basalt, bool& present)
{
    UtcTime when;
    const AttributeBytes* entry = fax.GetAttributeBytesPtr(PrintTimeId("job-hold-until-time"));
    // This tells whether the entry exists, not whether its value was usable: an entry that is not
    // a date and time still counts as present, while the time sent is the current one.
    present = entry != nullptr;
    if (entry != nullptr &&
        entry->GetAttributeBytesValue().GetAttributeBytesValueType() == AttributeBytesValue::ABVT_DATE_TIME) {
        when = static_cast<const AttributeBytesDateTimeValue&>(entry->GetAttributeBytesValue()).GetValue();
    }
    // The limit is applied to the UTC time before it is turned into local time, so both output
    // forms below show the adjusted moment.
    when.EnsureTimeIsWithinOneDayAfterCurrentTime();
    std::tm local{};
    when.GetTimeInCurrentTimeZone(local);
    // The controller family decides the form. For five past nine in the morning on 7 March 2024,
    // the basalt form is "09:05" and the other is "20240307090500". The seconds are always 00;
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions.
    if (basalt) {
        return TavikUtilities::formatString("%2.2d:%2.2d", local.tm_hour, local.tm_min);
    }
    return TavikUtilities::formatString("%4.4d%2.2d%2.2d%2.2d%2.2d%2.2d", local.tm_year + 1900, local.tm_mon + 1,
                                        local.tm_mday, local.tm_hour, local.tm_min, 0);
}

// The job held while the cover sheet is made, released on every way out.
class PrintTimeJobHold {
public:
    // Pauses the job only if its information can be had and it is not paused already. A job
    // someone else paused is therefore not taken over, and the destructor will not start it again.
    PrintTimeJobHold(HANDLE printer, DWORD jobId) : m_job(printer, jobId, 1)
    {
        const JOB_INFO_1W* info = m_job.GetJobInfoPtr();
        if (info != nullptr && (info->Status & JOB_STATUS_PAUSED) == 0) {
            // Keeps the result of the pause itself, so a pause that failed is not followed by a
            // resume.
            m_paused = m_job.Pause();
        }
    }
    ~PrintTimeJobHold()
    {
        if (m_paused) {
            m_job.Resume();
        }
    }
    // A copy would resume the same job a second time when it is destroyed, so copying is ruled
    // out.
    PrintTimeJobHold(const PrintTimeJobHold&) = delete;
    PrintTimeJobHold& operator=(const PrintTimeJobHold&) = delete;

private:
    PrintJob m_job;
    bool m_paused = false;
};

}  // namespace lanfaxverticalfeatureprinttime_detail

// The result says only whether this is a fax job still to be processed; it is true with recipients
// as well as without. The caller has to look at recipientsPresent too, which is meaningful only
// when the result is true and is false on every other way out.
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
    // The member is set for any job type that was found, before the fax test, so it also records
    // that a job is not a fax.
    m_veJobType = jobType;
    if (jobType != DataModelValues::VAL_TKDV_JOB_TYPE_FAX) {
        return false;
    }
    recipientsPresent = CheckForRecipients();
    return true;
}

// Starts the fax flow once the document has started. In the spooler's context it does nothing and
// returns 0. Otherwise it fetches the job's DEVMODE from the per-job data and returns what FaxJob
// returns: 0 to go on, -1 when the job is refused.
std::int32_t LanFaxVerticalFeature::OnStartDocPost(ApplicationFeatureServices* services, HANDLE /*printer*/,
                                                   HDC dc, IPrintCoreHelper* core, ULONG /*inputSize*/,
                                                   void* /*input*/, ULONG /*outputSize*/)
{
    if (DriverLoadedContext::IsSpoolerContext()) {
        return 0;
    }
    VirtualizedPDevJobDataMgr jobData(dc, m_hPrinter);
    ByteBuffer devmode;
    // The answer is not needed here: if no DEVMODE is delivered the buffer is too short, and
    // FaxJob returns 0 at its size check.
    jobData.GetBytesValue(VirtualizedPDevJobDataMgr::kItemJobDevmode, devmode);
    TextResourceLoader::Initialize(m_hPrinter, false);
    return FaxJob(dc, devmode, services, core);
}

// Runs the steps in a fixed order: check the marker, prepare the job data, read the fax data file,
// send recipients, settings and confirmation e-mail, then make and send the cover sheet, and last
// prune the data file. A job that is not a fax, or lacks what a step needs, returns 0 and prints
// on untouched; only a refused escape gives -1.
std::int32_t LanFaxVerticalFeature::FaxJob(HDC dc, ByteBuffer& devmode, ApplicationFeatureServices* services,
                                           IPrintCoreHelper* core)
{
    using namespace lanfaxverticalfeatureprinttime_detail;
    // The size is tested first, so the DEVMODE's own header is looked at only when the buffer is
    // long enough to hold one. The cast below relies on both tests.
    if (dc == nullptr || devmode.GetSize() < sizeof(DEVMODEW) ||
        !IsDevmodeWithinBytes(devmode.GetData(), devmode.GetSize())) {
        return 0;
    }
    auto* jobDevmode = reinterpret_cast<DEVMODEW*>(devmode.GetData());
    std::int32_t refused = 0;
    try {
        VirtualizedPDevJobDataMgr jobData(dc, m_hPrinter);
        std::int32_t marker = 0;
        std::int32_t notProcessed = 0;
        if (!jobData.GetLongValue(kItemLanFaxMarker, marker) || marker != kLanFaxStartMarker ||
            (jobData.GetLongValue(kItemNotProcessed, notProcessed) && notProcessed != 0)) {
            return 0;
        }
        // The preparation must come before the file is read and anything is sent, because it fills
        // the settings and the cover sheet data used later. The mask is 0x2C0 in all: a capability
        // of 0x80 passes, one of 0x100 alone gives 0 and ends the flow.
        if (!PrepareFaxJobData(jobDevmode, true, core) || (m_driverCapability & kFaxPdls) == 0) {
            return 0;
        }
        if (!ReadFaxDataFile(true, false, false, true)) {
            return 0;
        }
        if (m_pRecipients != nullptr && m_pFaxSettings != nullptr) {
            char answer = 0;
            // The three sends run from left to right and stop at the first failure, so a refused
            // recipient list means neither settings nor e-mail are sent. ExtEscape reports an
            // error with a negative number and an unsupported escape with 0, so only the former
            // refuses the job. Of the settings record just the section starting at
            // kLanFaxSettingsSentOffset goes out.
            if (!SendRecipients(dc) ||
                ExtEscape(dc, static_cast<int>(kEscapeFaxSettings), static_cast<int>(kLanFaxSettingsSentBytes),
                          reinterpret_cast<LPCSTR>(m_pFaxSettings->GetData() + kLanFaxSettingsSentOffset), 1,
                          &answer) < 0 ||
                !SendConfirmationEmail(dc)) {
                refused = -1;
            }
            if (refused == 0) {
                std::int32_t jobId = 0;
                jobData.GetLongValue(kItemJobId, jobId);
                // The hold lasts to the end of this block. Its destructor resumes the job before
                // the data file is pruned, and also when making the cover sheet throws.
                const PrintTimeJobHold hold(m_hPrinter, static_cast<DWORD>(jobId));
                const CoverSheetPdl* coverSheet = nullptr;
                // A cover sheet that could not be made leaves the pointer null and is not a
                // refusal: the fax goes on without one. Only the escape that hands over a finished
                // sheet can still refuse the job here.
                if (CreateCoverSheet(dc, jobDevmode, services, core) >= 0) {
                    coverSheet = GetCoverSheetPdl();
                }
                if (coverSheet != nullptr && coverSheet->GetSize() != 0 &&
                    ExtEscape(dc, static_cast<int>(kEscapeCoverSheet), static_cast<int>(coverSheet->GetSize()),
                              reinterpret_cast<LPCSTR>(coverSheet->GetData()), 1, &answer) < 0) {
                    refused = -1;
                }
            }
        }
        // A refused job keeps what the user chose for the next try.
        if (refused == 0) {
            // Also reached when there were no recipients or settings to send, since nothing was
            // refused then.
            PruneFaxDataFile();
        }
    } catch (const TavikException& e) {
        TavikException::DisplayExceptionMessage(false, true, &e, kSourceFile, __LINE__,
                                                CXString("LanFaxVerticalFeature::FaxJob"));
    } catch (const std::bad_alloc& e) {
        TavikException::DisplayExceptionMessage(false, true, &e, kSourceFile, __LINE__,
                                                CXString("LanFaxVerticalFeature::FaxJob"));
    } catch (...) {
        TavikException::DisplayExceptionMessage(false, true, nullptr, kSourceFile, __LINE__,
                                                CXString("LanFaxVerticalFeature::FaxJob"));
    }
    return refused;
}

// Examines the job's DEVMODE and fills the members the rest of the flow works from; returns true
// only for a fax job. With full set, as FaxJob calls it, the fax collection, the settings record
// and the cover sheet data are built. Without it, as AbortJob calls it, those are left out and a
// collection already held is used.
bool LanFaxVerticalFeature::PrepareFaxJobData(DEVMODEW* devmode, bool full, IPrintCoreHelper* core)
{
    using namespace lanfaxverticalfeatureprinttime_detail;
    m_bFaxJobExamined = true;
    // Stays false until the very last step, so an early return or an exception leaves the job
    // marked as not prepared, and AbortJob will then examine it again.
    m_bFaxJob = false;
    XDevmode job;
    if (devmode == nullptr || !job.AttachDevmode(devmode) ||
        job.GetAttributeBytesIndexedListRef().GetNumberOfAttributeBytes() == 0) {
        return false;
    }
    bool found = false;
    m_veJobType = job.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(LanFaxFeatureIds::kJobType), &found);
    if (!found || m_veJobType != DataModelValues::VAL_TKDV_JOB_TYPE_FAX) {
        return false;
    }
    if ((m_driverCapability & kPdlPcl) != 0) {
        // The core driver's graphics mode decides how a PCL cover sheet is
        // drawn.
        std::unique_ptr<MsFeatureManager> manager;
        CreateMsFeatureManager(manager, m_hPrinter, &job, 5, core, nullptr);
        // Set before the query, so the mode is unspecified rather than left from an earlier job
        // when no manager could be made; the handler below does the same when the query throws.
        m_veGraphicsMode = DataModelIds::VALUE_ENUM_UNSPECIFIED;
        if (manager != nullptr) {
            try {
                m_veGraphicsMode = manager->GetMsOptionFeatureValue(kMsGraphicsMode);
            } catch (const TavikException&) {
                m_veGraphicsMode = DataModelIds::VALUE_ENUM_UNSPECIFIED;
            }
        }
    }
    // A new buffer replaces the settings of any earlier job. It has the exact size of the record,
    // which GetFaxSettings insists on.
    m_pFaxSettings = std::make_unique<ByteBuffer>(sizeof(LanFaxSettingsRecord));
    if (full) {
        m_pFaxCollection = job.GetCollectionFromAttributeBytes(AttributeBytesFeatureId(LanFaxFeatureIds::kFaxOutCol));
    }
    if (m_pFaxCollection != nullptr) {
        const AttributeBytesIndexedList& fax = *m_pFaxCollection;
        if (full) {
            LanFaxSettingsRecord record{};
            const bool basalt = m_veControllerFamily == DataModelValues::VAL_TKDV_BASALT;
            record.coverSheet = fax.GetOptionValue(AttributeBytesFeatureId(LanFaxFeatureIds::kCoverSheet));
            record.recipientInformation = fax.GetOptionValue(AttributeBytesFeatureId(LanFaxFeatureIds::kRecipientInfo));
            record.senderInformation = fax.GetOptionValue(AttributeBytesFeatureId(LanFaxFeatureIds::kSenderInfo));
            record.confirmationSheet = fax.GetOptionValue(PrintTimeId("confirmation-sheet"));
            record.outputQuality = fax.GetOptionValue(PrintTimeId("output-quality"));
            record.sendSpeed = fax.GetOptionValue(PrintTimeId("send-speed"));
            // The dialling prefix is the job's, not the collection's.
            std::u16string prefix =
                job.GetStringValueFromAttributeBytes(AttributeBytesFeatureId(LanFaxFeatureIds::kDialPrefix)).Str();
            // For this controller family each comma in the prefix is sent as a hyphen: "9,,1"
            // becomes "9--1".
            if (basalt) {
                std::replace(prefix.begin(), prefix.end(), u',', u'-');
            }
            PrintTimeCopy(record.prefix, prefix);
            if (const std::unique_ptr<AttributeBytesIndexedList> sender = fax.GetCollection(PrintTimeId("sender-col"))) {
                const ByteBuffer charge = sender->GetDataBlobValue(PrintTimeId("charge-number"));
                std::u16string widened;
                // The charge number is stored as single bytes. Each is widened to one UTF-16 unit,
                // stopping at the first zero byte or at the end of the blob, so a blob without a
                // terminator is not read past its end.
                for (std::size_t i = 0; i < charge.GetSize() && charge.GetData()[i] != 0; ++i) {
                    widened.push_back(static_cast<char16_t>(charge.GetData()[i]));
                }
                PrintTimeCopy(record.chargeNumber, widened);
            }
            bool present = false;
            PrintTimeCopy(record.sendTime, SendTime(fax, basalt, present).Str());
            record.holdTimePresent = present ? 1 : 0;
            std::memcpy(m_pFaxSettings->GetData(), &record, sizeof record);
        }
        // The key has to be set before the lookups below, which give false for every preference
        // when it is empty. This part lies outside the full branch, so the preferences are read
        // again in a short examination too, provided a collection is held.
        m_strPreferencesKey = GetPreferencesKey();
        const User user("PrinterDriver");
        const auto kept = [&](const CXString& name) {
            return !m_strPreferencesKey.IsEmpty() && user.GetUserDataBooleanFromRegistry(m_strPreferencesKey, name, false);
        };
        m_bPersistRecipients = kept(m_strPersistRecipientsName);
        m_bPersistCoversheetNotes = kept(m_strPersistCoversheetNotesName);
        m_bPersistConfirmationEmail = kept(m_strPersistConfirmationEmailName);
        if (full) {
            // Must follow the copy of the record into m_pFaxSettings, because the cover sheet
            // choice is read back from there.
            MakeCoverSheetData();
        }
    }
    m_bFaxJob = true;
    return true;
}

// Builds the record the cover sheet is drawn from. The old data is dropped first, so a null
// m_pCoverSheetData afterwards means that no cover sheet was asked for. When one was asked for but
// its collection is missing, a record is still made, with empty texts, zero page sizes and the
// blended draw mode.
void LanFaxVerticalFeature::MakeCoverSheetData()
{
    using namespace lanfaxverticalfeatureprinttime_detail;
    m_pCoverSheetData.reset();
    m_bWatermarkPresent = false;
    const LanFaxSettingsRecord* settings = GetFaxSettings();
    if (m_pFaxCollection == nullptr || settings == nullptr ||
        settings->coverSheet != DataModelValues::VAL_LANFAX_COVERSHEET_ON) {
        return;
    }
    const std::unique_ptr<AttributeBytesIndexedList> cover =
        m_pFaxCollection->GetCollection(AttributeBytesFeatureId(LanFaxFeatureIds::kCoverSheetCol));
    LanFaxCoverSheetRecord record{};
    record.watermarkDrawMode = DataModelValues::VAL_BLENDED;
    if (cover != nullptr) {
        const auto text = [&](DataModelIds::tagFeatureEnum feature) {
            return cover->GetStringValue(AttributeBytesFeatureId(feature)).Str();
        };
        record.pageWidth = cover->GetIntegerValue(AttributeBytesFeatureId(LanFaxFeatureIds::kCoverSheetMediaSizeX));
        record.pageHeight = cover->GetIntegerValue(AttributeBytesFeatureId(LanFaxFeatureIds::kCoverSheetMediaSizeY));
        bool found = false;
        CXString name;
        const std::int32_t watermark = cover->GetOptionValueOrNewId(
            AttributeBytesFeatureId(LanFaxFeatureIds::kCoverSheetWatermark), name, &found);
        if (found) {
            // The watermark comes back either as a name or as a value number. Without a name, the
            // value's own name is looked up, so the text field and the number below are taken from
            // the same string.
            if (name.IsEmpty()) {
                name = ValueId(static_cast<DataModelIds::tagValueEnum>(watermark)).GetValueName();
            }
            PrintTimeCopy(record.watermarkIdText, name.Str());
            record.watermarkId = Number(name, false).GetIntValue(0.499999);
            // The none watermark (0) the collection always carries is no
            // watermark on the page.
            m_bWatermarkPresent = record.watermarkId > 0;
        }
        // The flag is shared with the watermark lookup and is cleared so that the result of that
        // one cannot pass for a draw mode; without one, blended stays.
        found = false;
        const std::int32_t drawMode =
            cover->GetOptionValue(AttributeBytesFeatureId(LanFaxFeatureIds::kCoverSheetDrawMode), &found);
        if (found) {
            record.watermarkDrawMode = drawMode;
        }
        PrintTimeCopy(record.senderName, text(LanFaxFeatureIds::kCoverSheetName));
        PrintTimeCopy(record.senderOrganization, text(LanFaxFeatureIds::kCoverSheetOrganization));
        PrintTimeCopy(record.senderVoiceNumber, text(LanFaxFeatureIds::kCoverSheetVoiceNumber));
        PrintTimeCopy(record.senderFaxNumber, text(LanFaxFeatureIds::kCoverSheetFaxNumber));
        PrintTimeCopy(record.senderEmail, text(LanFaxFeatureIds::kCoverSheetEmail));
        PrintTimeCopy(record.customRecipientText, text(LanFaxFeatureIds::kCoverSheetText));
    }
    m_pCoverSheetData = std::make_unique<ByteBuffer>(&record, sizeof record);
}

// Gives a view into the buffer, not a copy: the pointer is valid until PrepareFaxJobData replaces
// m_pFaxSettings. A missing buffer or one of another size gives null, so callers have to test for
// it.
const LanFaxSettingsRecord* LanFaxVerticalFeature::GetFaxSettings() const
{
    if (m_pFaxSettings == nullptr || m_pFaxSettings->GetSize() != sizeof(LanFaxSettingsRecord)) {
        return nullptr;
    }
    return reinterpret_cast<const LanFaxSettingsRecord*>(m_pFaxSettings->GetData());
}

// Prunes the fax data file for a job that is given up. If the flow already recognised a fax job,
// its members are used as they are; otherwise the DEVMODE is examined in the short form first. A
// job that is not a fax leaves the file alone. Exceptions from these steps are reported here and
// not passed to the caller.
void LanFaxVerticalFeature::AbortJob(DEVMODEW* devmode, IPrintCoreHelper* core)
{
    try {
        if (!m_bFaxJob) {
            PrepareFaxJobData(devmode, false, core);
        }
        if (m_bFaxJob) {
            PruneFaxDataFile();
        }
    } catch (const TavikException& e) {
        TavikException::DisplayExceptionMessage(false, true, &e, kSourceFile, __LINE__,
                                                CXString("LanFaxVerticalFeature::AbortJob"));
    } catch (const std::bad_alloc& e) {
        TavikException::DisplayExceptionMessage(false, true, &e, kSourceFile, __LINE__,
                                                CXString("LanFaxVerticalFeature::AbortJob"));
    } catch (...) {
        TavikException::DisplayExceptionMessage(false, true, nullptr, kSourceFile, __LINE__,
                                                CXString("LanFaxVerticalFeature::AbortJob"));
    }
}
