#include "devicecommand.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/defaultsettings.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/listofvaluesref.h"
#include "deviceinterface/jobstatus.h"
#include "deviceinstall.h"
#include "devicesession.h"
#include "hostfailure.h"
#include "netkit/cipaddress.h"
#include "printabletext.h"
#include "toolbelt/tavikexception.h"

namespace {

using DataModelIds::tagFeatureEnum;

const char* const kDeviceUsage =
    "usage: tavik-host device ADDRESS[:PORT] [status|jobs [--format text|lines]|cancel JOB|install NAME [--raw-port PORT] "
    "[K=V ...]]";
const CXString kDevicePrinterName("tavik-host device");

// The installed options the device interface follows.
const char* const kDeviceInstallableOptions[] = {
    "installable-ascii-job-ticket-actual", "installable-booklet-module-actual",
    "installable-coil-punch-unit-actual", "installable-duplex-unit-actual",
    "installable-enhanced-image-quality-actual", "installable-envelope-tray-actual",
    "installable-finisher-dfa-actual", "installable-hard-drive-actual",
    "installable-high-capacity-feeder-actual", "installable-hole-punch-unit-actual",
    "installable-input-paper-trays-actual", "installable-inserter-unit-actual",
    "tkdv-dev-job-accounting-fdi-option-selection", "tkdv-dev-job-accounting-system-selection",
    "installable-job-storage-actual", "installable-document-encryption-actual",
    "installable-document-encryption-all-job-actual", "installable-fax-out-actual",
    "installable-fax-email-notification-actual", "tkdv-device-optional-memory",
    "installable-output-bin-side-actual", "installable-output-delivery-unit-actual",
    "installable-corvane-module-actual", "installable-product-family-actual",
    "installable-print-engine-actual", "installable-productivity-pack-actual",
    "installable-square-fold-trimmer-actual", "installable-tri-fold-actual",
    "installable-mailbox-unit-actual", "installable-high-capacity-stacker-actual",
    "installable-hold-for-authentication-actual", "installable-heavy-duty-media-kit-actual",
    "installable-perfect-binder-actual", "tkdv-ui-installable-fax-passcode",
    "installable-two-sided-trimmer-actual", "installable-output-bin-center-actual",
};

struct DeviceRequest {
    CXString address;
    enum class Action { kStatus, kJobs, kCancel, kInstall } action = Action::kStatus;
    std::int32_t job = 0;
    // status and jobs: a person's listing, or the lines scripts read.
    bool lines = false;
    std::string printerName;
    std::vector<std::string> settings;
};

bool IsHostCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '-';
}

// A non-negative decimal number of at most nine digits.
std::optional<std::int32_t> SmallNumber(const std::string& text)
{
    if (text.empty() || text.size() > 9) {
        return std::nullopt;
    }
    for (const char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c)) == 0) {
            return std::nullopt;
        }
    }
    return static_cast<std::int32_t>(std::stol(text));
}

// "host" or "host:port"; an IPv6 address in brackets, "[::1]:161".
bool IsDeviceAddress(const std::string& text)
{
    std::string host = text;
    std::string port;
    if (!text.empty() && text.front() == '[') {
        const std::size_t close = text.find(']');
        if (close == std::string::npos || close == 1) {
            return false;
        }
        for (std::size_t i = 1; i < close; ++i) {
            if (std::isxdigit(static_cast<unsigned char>(text[i])) == 0 && text[i] != ':' && text[i] != '.') {
                return false;
            }
        }
        if (close + 1 < text.size()) {
            if (text[close + 1] != ':') {
                return false;
            }
            port = text.substr(close + 2);
            if (port.empty()) {
                return false;
            }
        }
    } else {
        const std::size_t colon = text.find(':');
        if (colon != std::string::npos) {
            host = text.substr(0, colon);
            port = text.substr(colon + 1);
            if (port.empty()) {
                return false;
            }
        }
        if (host.empty() || host.size() > 253) {
            return false;
        }
        for (const char c : host) {
            if (!IsHostCharacter(c)) {
                return false;
            }
        }
    }
    if (!port.empty()) {
        const std::optional<std::int32_t> number = SmallNumber(port);
        return number && *number >= 1 && *number <= 65535;
    }
    return true;
}

// The request, or the reason it was refused.
std::optional<DeviceRequest> ReadRequest(std::vector<std::string> arguments, std::string& refusal)
{
    const bool install = arguments.size() > 1 && arguments[1] == "install";
    // "--format FORMAT" after the address goes with status and jobs.
    bool lines = false;
    bool formatted = false;
    if (!install) {
        for (std::size_t i = 1; i < arguments.size(); ++i) {
            if (arguments[i] != "--format") {
                continue;
            }
            const std::string format = i + 1 < arguments.size() ? arguments[i + 1] : std::string();
            if (format != "text" && format != "lines") {
                refusal = "--format takes text or lines, not \"" + QuotedInput(format) + "\"";
                return std::nullopt;
            }
            lines = format == "lines";
            formatted = true;
            arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(i),
                            arguments.begin() + static_cast<std::ptrdiff_t>(i) + 2);
            break;
        }
    }
    if (arguments.empty() || (arguments.size() > 3 && !install)) {
        refusal = kDeviceUsage;
        return std::nullopt;
    }
    if (!IsDeviceAddress(arguments[0])) {
        refusal = "not a device address: \"" + QuotedInput(arguments[0]) + "\" (" + kDeviceUsage + ")";
        return std::nullopt;
    }
    DeviceRequest request;
    request.address = CXString::FromUtf8(arguments[0]);
    request.lines = lines;
    const std::string action = arguments.size() > 1 ? arguments[1] : "status";
    if (formatted && action != "status" && action != "jobs") {
        refusal = "--format goes with status and jobs (" + std::string(kDeviceUsage) + ")";
        return std::nullopt;
    }
    if (action == "status" || action == "jobs") {
        request.action = action == "jobs" ? DeviceRequest::Action::kJobs : DeviceRequest::Action::kStatus;
        if (arguments.size() == 3) {
            refusal = kDeviceUsage;
            return std::nullopt;
        }
    } else if (action == "install") {
        if (arguments.size() < 3) {
            refusal = kDeviceUsage;
            return std::nullopt;
        }
        request.action = DeviceRequest::Action::kInstall;
        request.printerName = arguments[2];
        request.settings.assign(arguments.begin() + 3, arguments.end());
    } else if (action == "cancel") {
        const std::optional<std::int32_t> job = arguments.size() == 3 ? SmallNumber(arguments[2]) : std::nullopt;
        if (!job) {
            refusal = arguments.size() == 3 ? "not a job id: \"" + QuotedInput(arguments[2]) + "\"" : std::string(kDeviceUsage);
            return std::nullopt;
        }
        request.action = DeviceRequest::Action::kCancel;
        request.job = *job;
    } else {
        refusal = "unknown action \"" + QuotedInput(action) + "\" (" + kDeviceUsage + ")";
        return std::nullopt;
    }
    return request;
}

// What a cancel's result means, with net-snmp's reason where the request
// did not get through, the owner of another user's job (device text), and
// the state of a job the device lists as ended ("completed"; empty for
// none).
std::string CancelFailure(std::int32_t result, const std::string& snmpReason, const std::string& owner,
                          const std::string& endedState)
{
    const auto because = [&snmpReason](const char* what) {
        return snmpReason.empty() ? std::string(what) : std::string(what) + ": " + PrintableText(snmpReason);
    };
    switch (result) {
    case JobStatus::kTerminateJobNotFound:
        // The device lists jobs that ended too; only an active one can go.
        return endedState.empty() ? std::string("no such job")
                                  : "it has ended (" + endedState + ") and cannot be cancelled";
    case JobStatus::kTerminateNotOwner:
        return (owner.empty() ? std::string("it is another user's job") : "it is " + owner + "'s job") +
               ", and only its owner may cancel it";
    case JobStatus::kTerminateJobChanged:
        return "the device's job is another one than the one listed";
    case JobStatus::kTerminateNotDelivered:
        return because("the device did not take the request");
    case JobStatus::kTerminateRefused:
        return because("the device refused it");
    default:
        // A positive result: the verifying read found the job still there.
        return result > 0 ? std::string("the device still holds the job")
                          : "the device answered " + std::to_string(result);
    }
}

// A job's state as the device's job table gives it (the IPP job states), in
// the words lpstat uses; a number it has no word for as "state N".
struct DeviceJobStateWord {
    const char* number;
    const char* words;
    bool ended;
};
constexpr DeviceJobStateWord kDeviceJobStates[] = {
    {"3", "pending", false},    {"4", "held", false},      {"5", "processing", false}, {"6", "stopped", false},
    {"7", "cancelled", true}, {"8", "aborted", true}, {"9", "completed", true},
};

const DeviceJobStateWord* DeviceJobState(const std::string& number)
{
    for (const DeviceJobStateWord& state : kDeviceJobStates) {
        if (number == state.number) {
            return &state;
        }
    }
    return nullptr;
}

std::string DeviceJobStateWords(const std::string& number)
{
    const DeviceJobStateWord* state = DeviceJobState(number);
    return state != nullptr ? state->words : "state " + number;
}

// A level of a tray or a supply: the Printer MIB's words for the values
// that are no amount (-1 other, -2 unknown, -3 at least one remaining).
std::string DeviceLevelWords(std::int32_t level)
{
    switch (level) {
    case -1:
        return "other";
    case -2:
        return "unknown";
    case -3:
        return "some remaining";
    default:
        return std::to_string(level);
    }
}

// How many characters a printable UTF-8 text shows: its code points (the
// device's names beyond ASCII are one column a character).
std::size_t DeviceColumns(const std::string& text)
{
    std::size_t columns = 0;
    for (const char c : text) {
        columns += (static_cast<unsigned char>(c) & 0xC0u) != 0x80u ? 1 : 0;
    }
    return columns;
}

// A text of a person's listing that is not its line's last: in double
// quotes where it holds a blank, so the columns stay apart.
std::string DeviceWord(const std::string& shown)
{
    return shown.find(' ') == std::string::npos && !shown.empty() ? shown : "\"" + shown + "\"";
}

// Value names may come from the device too: printed like its texts. A
// value entered at run time shows its display string, which is the
// device's own words where it named something no keyword names (a tray it
// calls "Fach 1").
std::string DeviceValueName(const ValueId& value)
{
    if (value.GetValueEnum() == DataModelIds::VALUE_ENUM_UNSPECIFIED) {
        return "unspecified";
    }
    return PrintableText(value.IsDynamicallyGeneratedAttributeId() ? value.GetDisplayString()
                                                                   : value.GetAsCpssString());
}

// What the device's sources wrote into the model's current settings.
class DeviceReport {
public:
    // lines: the form scripts read (numbers, names as they are); else a
    // person's (words, names with a blank quoted, the jobs' columns named).
    DeviceReport(DataModelManager& model, std::FILE* out, bool lines)
        : m_settings(model.GetCurrentSettingsRef()), m_out(out), m_lines(lines)
    {
    }

    void Options()
    {
        const FeatureId collection("installable-options-actual-col");
        for (const char* keyword : kDeviceInstallableOptions) {
            ValueId value;
            if (m_settings.GetOptionValue(SettingIdentifier(collection, FeatureId(keyword)), value) ==
                SETTING_SPECIFIED) {
                std::fprintf(m_out, "option %s %s\n", keyword, DeviceValueName(value).c_str());
            }
        }
    }
    // The passcode handler asked the device for this default.
    void LanFaxPasscode(DataModelManager& model)
    {
        ValueId value;
        model.GetDefaultSettingsRef().GetSettings(DataModelIds::DEFAULT_SETTINGS_ACTIVE).GetOptionValue(
            SettingIdentifier(FeatureId("tkdv-ui-installable-fax-passcode")), value);
        std::fprintf(m_out, "lan-fax-passcode-default %s\n", DeviceValueName(value).c_str());
    }
    void Status()
    {
        std::fprintf(m_out, "connection %s\n", DeviceValueName(Option(SettingIdentifier(FeatureId("tkdv-device-connection")))).c_str());
        ForEachItem("alert-status-col", [this](const SettingIdentifier& item) {
            std::fprintf(m_out, "alert %s %s\n", DeviceValueName(Option(Member(item, "alert-severity-level"))).c_str(),
                         Text(Member(item, "alert-text-detailed")).c_str());
        });
        ForEachItem("colorant-housing-col", [this](const SettingIdentifier& item) {
            std::fprintf(m_out, "supply %s %s\n", Word(DeviceValueName(Option(Member(item, "colorant")))).c_str(),
                         Level(Integer(Member(item, "colorant-level"))).c_str());
        });
        ForEachItem("input-trays-col", [this](const SettingIdentifier& item) {
            const SettingIdentifier media(Member(Member(item, "tkdv-effective-col"), "media-col"));
            std::fprintf(m_out, "tray %s %s %s %s %s\n", Word(DeviceValueName(Option(Member(item, "tray-name")))).c_str(),
                         Word(DeviceValueName(Option(Member(item, "tray-status")))).c_str(),
                         Level(Integer(Member(item, "tray-level"))).c_str(),
                         Word(DeviceValueName(Option(Member(media, "tkdv-media-size-option")))).c_str(),
                         DeviceValueName(Option(Member(media, "media-type"))).c_str());
        });
    }
    // The owner the device lists for the job of that id; empty when none.
    std::string OwnerOfJob(std::int32_t id)
    {
        std::string owner;
        ForEachItem("job-object-attributes", [&](const SettingIdentifier& item) {
            if (owner.empty() && Integer(Member(item, "job-id")) == id) {
                owner = Text(Member(item, "job-originating-user-name"));
            }
        });
        return owner;
    }
    // The state of the job of that id the device lists as ended, in words
    // ("completed"); empty when it lists none of that id as ended.
    std::string EndedStateOfJob(std::int32_t id)
    {
        std::string ended;
        ForEachItem("job-object-attributes", [&](const SettingIdentifier& item) {
            const DeviceJobStateWord* state = DeviceJobState(DeviceValueName(Option(Member(item, "job-state"))));
            if (ended.empty() && Integer(Member(item, "job-id")) == id && state != nullptr && state->ended) {
                ended = state->words;
            }
        });
        return ended;
    }
    void Jobs()
    {
        struct Row {
            std::string id, state, owner, name;
        };
        std::vector<Row> rows;
        ForEachItem("job-object-attributes", [&](const SettingIdentifier& item) {
            const std::string state = DeviceValueName(Option(Member(item, "job-state")));
            rows.push_back({std::to_string(Integer(Member(item, "job-id"))),
                            m_lines ? state : DeviceJobStateWords(state), Text(Member(item, "job-originating-user-name")),
                            Text(Member(item, "job-name"))});
        });
        if (m_lines) {
            for (const Row& row : rows) {
                std::fprintf(m_out, "job %s %s %s %s\n", row.id.c_str(), row.state.c_str(), row.owner.c_str(),
                             row.name.c_str());
            }
            return;
        }
        // As lpstat -o lays them out: columns as wide as their longest
        // cell, two blanks apart, the name last as it is.
        Row widths{"JOB", "STATE", "OWNER", "NAME"};
        std::size_t idWidth = widths.id.size();
        std::size_t stateWidth = widths.state.size();
        std::size_t ownerWidth = widths.owner.size();
        for (Row& row : rows) {
            row.owner = DeviceWord(row.owner);
            idWidth = std::max(idWidth, DeviceColumns(row.id));
            stateWidth = std::max(stateWidth, DeviceColumns(row.state));
            ownerWidth = std::max(ownerWidth, DeviceColumns(row.owner));
        }
        const auto cell = [](const std::string& text, std::size_t width) {
            return text + std::string(width - DeviceColumns(text) + 2, ' ');
        };
        std::fprintf(m_out, "%s%s%s%s\n", cell(widths.id, idWidth).c_str(), cell(widths.state, stateWidth).c_str(),
                     cell(widths.owner, ownerWidth).c_str(), widths.name.c_str());
        for (const Row& row : rows) {
            std::fprintf(m_out, "%s%s%s%s\n", cell(row.id, idWidth).c_str(), cell(row.state, stateWidth).c_str(),
                         cell(row.owner, ownerWidth).c_str(), row.name.c_str());
        }
    }

private:
    std::string Word(const std::string& shown) const { return m_lines ? shown : DeviceWord(shown); }
    std::string Level(std::int32_t level) const { return m_lines ? std::to_string(level) : DeviceLevelWords(level); }
    static SettingIdentifier Member(const SettingIdentifier& item, const char* keyword)
    {
        return SettingIdentifier(item, FeatureId(keyword));
    }
    template <class Print>
    void ForEachItem(const char* list, Print&& print)
    {
        const FeatureId feature(list);
        const std::uint64_t count = m_settings.GetNumberOfListItems(SettingIdentifier(feature));
        for (std::uint64_t i = 0; i < count; ++i) {
            print(SettingIdentifier(feature.GetFeatureEnum(), static_cast<std::uint32_t>(i)));
        }
    }
    ValueId Option(const SettingIdentifier& setting)
    {
        ValueId value;
        m_settings.GetOptionValue(setting, value);
        return value;
    }
    std::int32_t Integer(const SettingIdentifier& setting)
    {
        std::int32_t value = -1;
        m_settings.GetIntegerValue(setting, value);
        return value;
    }
    std::string Text(const SettingIdentifier& setting)
    {
        CXString value;
        m_settings.GetStringValue(setting, value);
        return PrintableText(value);
    }

    const Settings& m_settings;
    std::FILE* m_out;
    bool m_lines;
};

}  // namespace

int RunDeviceCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err)
{
    std::string refusal;
    const std::optional<DeviceRequest> request = ReadRequest(arguments, refusal);
    if (!request) {
        std::fprintf(err, "tavik-host device: %s\n", TerminalSafeText(refusal).c_str());
        return 1;
    }
    // A numeric address the resolvers would read as another than it seems
    // to say goes nowhere, and no printer is installed for it.
    if (const CXString other = CIPAddress::GetOtherSpellingRefusal(request->address); !other.IsEmpty()) {
        std::fprintf(err, "tavik-host device: %s\n", PrintableText(other).c_str());
        return 1;
    }
    if (request->action == DeviceRequest::Action::kInstall) {
        return RunDeviceInstall(arguments[0], request->printerName, request->settings, out, err);
    }
    try {
        DeviceSession session(kDevicePrinterName, request->address);
        if (session.GetDeviceObjectIdentifier().IsEmpty()) {
            std::fprintf(err, "tavik-host device: no device answers at %s\n",
                         PrintableText(request->address).c_str());
            return 1;
        }
        if (!session.IsDeviceServed()) {
            std::fprintf(err, "tavik-host device: the installed model does not serve the device at %s (%s)\n",
                         PrintableText(request->address).c_str(),
                         PrintableText(session.GetDeviceObjectIdentifier()).c_str());
            return 1;
        }
        if (!session.WaitForDeviceData(kDeviceCommandTimeout)) {
            std::fprintf(err, "tavik-host device: the device at %s sent no status in time\n",
                         PrintableText(request->address).c_str());
            return 1;
        }
        DeviceReport report(session.Model(), out, request->lines);
        switch (request->action) {
        case DeviceRequest::Action::kStatus:
            std::fprintf(out, "model %s\n", PrintableText(session.GetModelName()).c_str());
            std::fprintf(out, "sys-obj-id %s\n", PrintableText(session.GetDeviceObjectIdentifier()).c_str());
            report.Options();
            report.LanFaxPasscode(session.Model());
            report.Status();
            return 0;
        case DeviceRequest::Action::kJobs:
            report.Jobs();
            return 0;
        case DeviceRequest::Action::kInstall:
            return 1;
        case DeviceRequest::Action::kCancel: {
            const std::int32_t result = session.DeleteActivePrintJob(request->job);
            if (result != 0) {
                std::fprintf(err, "tavik-host device: job %d was not cancelled: %s\n", request->job,
                             CancelFailure(result, session.GetDeleteActivePrintJobError(),
                                           report.OwnerOfJob(request->job), report.EndedStateOfJob(request->job))
                                 .c_str());
                return 1;
            }
            std::fprintf(out, "cancelled %d\n", request->job);
            return 0;
        }
        }
        return 1;
    } catch (const TavikException& e) {
        std::fprintf(err, "tavik-host device: %s\n", DescribeFailure(e).c_str());
        return 1;
    }
}
