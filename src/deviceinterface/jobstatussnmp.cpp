// The job lists of devices that keep them in the maker's SNMP job tables,
// and the cancelling of a job there.
//
// A row of the job table is named by the column, the first index U, the
// second index V and the job's text key: the dotted character codes of a
// text part, the component 58 (':') and the job key proper. The text part
// of the first row serves every row.
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <ctime>
#include <thread>

#include "deviceinterface/controllerfamilies.h"
#include "deviceinterface/devicesnmpsession.h"
#include "deviceinterface/jobstatus.h"
#include "toolbelt/xdatetime.h"

namespace {

using DataModelIds::tagValueEnum;

constexpr tagValueEnum kTableJobUnspecified = DataModelIds::VALUE_ENUM_UNSPECIFIED;

const char* const kHrDeviceTypeColumn = "1.3.6.1.2.1.25.3.2.1.2";
const char* const kJobDeviceType = "1.3.6.1.4.1.57319.8.52.2.55";
const char* const kJobTableColumn = "1.3.6.1.4.1.57319.8.59.6.1.1.5";
const char* const kJobOwnerColumn = "1.3.6.1.4.1.57319.8.59.6.1.1.6";
const char* const kJobStateColumn = "1.3.6.1.4.1.57319.8.59.6.1.1.9";
const char* const kJobCompletionFlagsColumn = "1.3.6.1.4.1.57319.8.59.6.1.1.10";
const char* const kJobCopiesColumn = "1.3.6.1.4.1.57319.8.59.10.1.1.4";
const char* const kJobSubmissionDateColumn = "1.3.6.1.4.1.57319.8.59.10.1.1.10";
const char* const kJobCompletionDateColumn = "1.3.6.1.4.1.57319.8.59.16.1.1.7";
const char* const kJobStringTable = "1.3.6.1.4.1.57319.8.51.5.1.1.4";
const char* const kCancelRequestColumn = "1.3.6.1.4.1.57319.8.76.3.2.1.1";
const char* const kCancelOperationColumn = "1.3.6.1.4.1.57319.8.76.3.2.1.2";
// The first index of completed jobs in the tables of Basalt devices.
constexpr int kBasaltCompletedIndex = 151;
// Completion flags of a job that was cancelled or aborted.
constexpr std::int32_t kCancelledCompletionFlags = 0x380;
constexpr std::int32_t kCancelOperation = 1414;

// One row of the job table, split out of the name that answered.
struct JobTableRow {
    int first = -1;
    int second = -1;
    // What follows the two indexes, without its leading dot.
    CXString rest;
};

// False for a name that is not of a row of the column.
bool SplitJobTableRow(const CXString& name, JobTableRow& row)
{
    const CXString prefix = CXString(kJobTableColumn) + CXString(".");
    if (name.Left(prefix.GetLength()) != prefix) {
        return false;
    }
    const CXString indexes = name.Mid(prefix.GetLength());
    const auto number = [](const CXString& text, int& value) {
        if (text.IsEmpty() || text.GetLength() > 9) {
            return false;
        }
        value = 0;
        for (const char16_t c : text.Str()) {
            if (c < u'0' || c > u'9') {
                return false;
            }
            value = value * 10 + (c - u'0');
        }
        return true;
    };
    const int firstDot = indexes.Find(u'.');
    const int secondDot = firstDot < 0 ? -1 : indexes.Find(u'.', firstDot + 1);
    if (secondDot < 0 || !number(indexes.Left(firstDot), row.first) ||
        !number(indexes.Mid(firstDot + 1, secondDot - firstDot - 1), row.second)) {
        return false;
    }
    row.rest = indexes.Mid(secondDot + 1);
    return !row.rest.IsEmpty();
}

// The text part and the job key of what follows a row's two indexes: the
// components before the first component 58, and those after it.
bool SplitTextKey(const CXString& rest, CXString& textPart, CXString& jobKey)
{
    const CXString dotted = CXString(".") + rest;
    const int colon = dotted.Find(".58.");
    if (colon < 0) {
        return false;
    }
    textPart = colon == 0 ? CXString() : dotted.Mid(1, colon - 1);
    jobKey = dotted.Mid(colon + 4);
    return true;
}

int CountComponents(const CXString& dotted)
{
    if (dotted.IsEmpty()) {
        return 0;
    }
    return 1 + static_cast<int>(std::count(dotted.Str().begin(), dotted.Str().end(), u'.'));
}

tagValueEnum JobTableState(std::int32_t code)
{
    switch (code) {
    case 3:
    case 7:
        return JobStatus::kJobState5;
    case 6:
        return JobStatus::kJobState3;
    case 8:
    case 11:
    case 12:
        return JobStatus::kJobState4;
    case 13:
        return JobStatus::kJobState6;
    case 17:
        return JobStatus::kJobState9;
    case 99:
        return JobStatus::kJobState7;
    default:
        return kTableJobUnspecified;
    }
}

// An SNMP DateAndTime, one octet a unit, as "%Y-%m-%dT%H:%M:%S", the fields
// as they stand; empty when the value is shorter than its seven date octets.
CXString JobTableDate(const CXString& octets)
{
    if (octets.GetLength() < 7) {
        return CXString();
    }
    const auto octet = [&octets](int i) { return static_cast<int>(octets[i] & 0xFF); };
    std::tm fields{};
    fields.tm_year = octet(0) * 256 + octet(1) - 1900;
    fields.tm_mon = octet(2) - 1;
    fields.tm_mday = octet(3);
    fields.tm_hour = octet(4);
    fields.tm_min = octet(5);
    fields.tm_sec = octet(6);
    return XDateTime(fields).FormatTime("%Y-%m-%dT%H:%M:%S");
}

CXString StringTableName(int first, std::int32_t index)
{
    return TavikUtilities::formatString("%s.%d.%d.3", kJobStringTable, first, index);
}

}  // namespace

bool JobStatus::GetHalcyonJobStatus(std::vector<_ActiveJob>& active, std::vector<_CompletedJob>& completed)
{
    DeviceSnmpSession session = OpenReadSession();
    SimpleOID device(kHrDeviceTypeColumn);
    for (int step = 0;; ++step) {
        if (step == DeviceSnmpSession::kMaxWalkSteps || session.GetNext(device) == 0 ||
            device.m_strName.Find(kHrDeviceTypeColumn) < 0) {
            return false;
        }
        if (device.m_strValue == CXString(kJobDeviceType)) {
            break;
        }
    }
    const int deviceIndex = DeviceSnmpSession::LastIndex(device.m_strName);
    if (deviceIndex == -1) {
        return false;
    }
    return ReadJobTable(active, completed, deviceIndex);
}

bool JobStatus::GetBasaltJobStatus(std::vector<_ActiveJob>& active, std::vector<_CompletedJob>& completed)
{
    ReadJobTable(active, completed, -1);
    return true;
}

bool JobStatus::ReadJobTable(std::vector<_ActiveJob>& active, std::vector<_CompletedJob>& completed, int deviceIndex)
{
    const bool basalt = deviceIndex == -1;
    DeviceSnmpSession session = OpenReadSession();
    SimpleOID cursor(kJobTableColumn);
    CXString textPart;
    bool firstRow = true;
    for (int step = 0; step < DeviceSnmpSession::kMaxWalkSteps && session.GetNext(cursor) != 0; ++step) {
        JobTableRow row;
        if (!SplitJobTableRow(cursor.m_strName, row)) {
            break;  // the walk has left the column
        }
        // The row's name after the column, and the job's key.
        CXString rowName;
        CXString jobKey;
        if (basalt) {
            rowName = TavikUtilities::formatString("%d.%d.%s", row.first, row.second, row.rest);
            jobKey = row.rest;
        } else {
            CXString rowTextPart;
            if (!SplitTextKey(row.rest, rowTextPart, jobKey)) {
                continue;  // no text key: no job of ours
            }
            if (firstRow) {
                textPart = rowTextPart;
            }
            rowName = TavikUtilities::formatString("%d.%d.%s.58.%s", row.first, row.second, textPart, jobKey);
        }
        firstRow = false;
        const auto columnRow = [&rowName](const char* column) {
            return TavikUtilities::formatString("%s.%s", column, rowName);
        };

        CSimpleOIDList names(1);
        const SimpleOID* name = names.AddOID(StringTableName(row.first, cursor.m_iValueOrLength));
        const SimpleOID* ownerIndex = names.AddOID(columnRow(kJobOwnerColumn));
        session.GetList(names);

        const bool isCompleted = basalt ? row.first == kBasaltCompletedIndex : row.first == deviceIndex;
        CSimpleOIDList details(1);
        const SimpleOID* owner = details.AddOID(StringTableName(row.first, ownerIndex->m_iValueOrLength));
        const SimpleOID* state = details.AddOID(columnRow(kJobStateColumn));
        const SimpleOID* date = details.AddOID(
            columnRow(isCompleted ? kJobCompletionDateColumn : kJobSubmissionDateColumn));
        const SimpleOID* flagsOrCopies =
            details.AddOID(columnRow(isCompleted ? kJobCompletionFlagsColumn : kJobCopiesColumn));
        session.GetList(details);

        tagValueEnum jobState = JobTableState(state->m_iValue);
        if (isCompleted && (flagsOrCopies->m_iValue & kCancelledCompletionFlags) != 0) {
            jobState = JobStatus::kJobState7;
        }
        const CXString jobName = name->GetText();
        const CXString jobOwner = owner->GetText();
        const bool worthListing =
            basalt || !jobName.IsEmpty() || !jobOwner.IsEmpty() || jobState != kTableJobUnspecified;
        if (worthListing && isCompleted) {
            // The copies of a job that ended, where the device still tells
            // them: asked on their own, since a device without them would
            // refuse the whole request.
            SimpleOID copies(columnRow(kJobCopiesColumn));
            const bool copiesTold = session.Get(copies) != 0 && copies.m_iType == SimpleOID::kInteger;
            _CompletedJob job;
            job.m_iCopies = copiesTold && copies.m_iValue > 0 ? copies.m_iValue : 0;
            job.m_strJobName = jobName;
            job.m_strJobOwner = jobOwner;
            job.m_veState = jobState;
            job.m_strCompletionTime = JobTableDate(date->m_strValue);
            job.m_iJobId = DeviceJobId(jobKey, !basalt);
            completed.push_back(std::move(job));
        } else if (worthListing) {
            _ActiveJob job;
            job.m_strJobName = jobName;
            job.m_strJobOwner = jobOwner;
            job.m_veState = jobState;
            job.m_iCopies = flagsOrCopies->m_iValue;
            job.m_strSubmissionTime = JobTableDate(date->m_strValue);
            job.m_strJobKey = jobKey;
            job.m_iJobId = DeviceJobId(jobKey, !basalt);
            active.push_back(std::move(job));
        }
    }
    return true;
}

std::int32_t JobStatus::DeviceJobId(const CXString& jobKey, bool textKey)
{
    std::vector<std::int64_t> components;
    std::int64_t component = -1;
    for (const char16_t c : jobKey.Str()) {
        if (c == u'.') {
            if (component < 0) {
                return kNoJobId;
            }
            components.push_back(component);
            component = -1;
        } else if (c >= u'0' && c <= u'9') {
            component = std::min<std::int64_t>((component < 0 ? 0 : component) * 10 + (c - u'0'), INT64_C(1) << 40);
        } else {
            return kNoJobId;
        }
    }
    if (component < 0) {
        return kNoJobId;
    }
    components.push_back(component);
    // A text key of digits ("2", "418") is the job's number.
    const bool digits = std::all_of(components.begin(), components.end(),
                                    [](std::int64_t code) { return code >= '0' && code <= '9'; });
    if (textKey && digits && components.size() <= 9) {
        std::int32_t number = 0;
        for (const std::int64_t code : components) {
            number = number * 10 + static_cast<std::int32_t>(code - '0');
        }
        return number;
    }
    return components.back() <= INT32_MAX ? static_cast<std::int32_t>(components.back()) : kNoJobId;
}

std::int32_t JobStatus::TerminateJob_SNMP(const CXString& jobKey)
{
    DeviceSnmpSession reading(nullptr, m_strReadCommunity, m_strAddress);
    DeviceSnmpSession writing(nullptr, m_strWriteCommunity, m_strAddress);
    CXString rowName;
    if (ControllerFamily() == ControllerFamilies::kBasalt) {
        rowName = CXString(".101.8.") + jobKey;
    } else {
        SimpleOID first(kJobTableColumn);
        JobTableRow row;
        if (reading.GetNext(first) == 0 || !SplitJobTableRow(first.m_strName, row)) {
            NoteTerminateError(reading.LastError().empty() ? "the device's job table holds no job"
                                                           : reading.LastError());
            return kTerminateRefused;
        }
        CXString textPart;
        CXString firstKey;
        if (!SplitTextKey(row.rest, textPart, firstKey)) {
            NoteTerminateError("the device's job table holds no job key");
            return kTerminateRefused;
        }
        // The text key as an octet-string index: its length, then the text
        // part, 58 and the job key.
        const int length = CountComponents(textPart) + 1 + CountComponents(jobKey);
        rowName = TavikUtilities::formatString(".1.%d%s%s.58.%s", length, textPart.IsEmpty() ? "" : ".", textPart,
                                               jobKey);
    }
    SimpleOID cancel(CXString(kCancelRequestColumn) + rowName);
    cancel.m_iType = SimpleOID::kInteger;
    cancel.m_iValue = kCancelOperation;
    cancel.m_iValueOrLength = 4;
    if (writing.Set(cancel) == 0) {
        NoteTerminateError(writing.LastError());
        return kTerminateNotDelivered;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(kCancelVerifyMilliseconds));
    SimpleOID operation(CXString(kCancelOperationColumn) + rowName);
    const int stillThere = reading.Get(operation);
    if (stillThere != 0) {
        NoteTerminateError("the device still holds the job");
    }
    return stillThere;
}

void JobStatus::NoteTerminateError(const std::string& reason)
{
    OwnedCriticalResource lock(m_dataLock);
    m_strLastTerminateError = reason;
}
