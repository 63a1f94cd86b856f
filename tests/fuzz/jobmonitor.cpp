// What reaches the job monitor from other programs: its command line, and
// the requests another start hands over on the instance's socket. The first
// byte picks the form of the rest:
//   0  the bytes a peer sends on the socket of the instance's class (the
//      socket reader takes one request record of them), answered as the
//      running monitor answers them: a hand-over (copy data) goes to the
//      main window's procedure, a state request is described;
//   1  one command line, split at its quotes;
//   2  the program's arguments, separated by NUL bytes.
// The monitor here has no printer: its tracker, which needs a device, is not
// reached. Nothing may crash; the socket reader hands on only whole records.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzzsupport.h"
#include "jobmonitor/shell/trackerapp.h"
#include "jobmonitor/shell/trackercommandline.h"
#include "win/instancewindow.h"
#include "win/messagewindow.h"

namespace {

constexpr const char16_t* kClass = u"Tavik Print WatchFuzz Printer";
// The socket takes no more of an input than two records' worth.
constexpr std::size_t kMostSent = 2 * sizeof(InstanceRequest);

InstanceWindowClass& Instance()
{
    static InstanceWindowClass* const instance = [] {
        std::unique_ptr<InstanceWindowClass> claimed = InstanceWindowClass::Claim(kClass);
        if (claimed == nullptr) {
            std::abort();
        }
        return claimed.release();
    }();
    return *instance;
}

TrackerApp& App()
{
    static TrackerApp* const app = new TrackerApp;
    return *app;
}

int ConnectToInstance()
{
    const std::string path = InstanceWindowFolder() + "/" + InstanceWindowDigest(kClass) + ".sock";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        std::abort();
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int peer = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (peer < 0 || connect(peer, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        std::abort();
    }
    return peer;
}

void Answer(const InstanceRequest& request, InstanceAnswer& answer)
{
    if (request.dataSize > kInstanceDataBytes) {
        std::abort();
    }
    switch (request.kind) {
    case InstanceRequest::kCopyData: {
        COPYDATASTRUCT block{0, request.dataSize, const_cast<std::uint8_t*>(request.data)};
        answer.result = App().WindowProc(nullptr, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block));
        return;
    }
    case InstanceRequest::kState:
        answer.SetText(App().DescribeState());
        return;
    default:
        return;
    }
}

void SendOnSocket(const std::uint8_t* data, std::size_t size)
{
    InstanceWindowClass& instance = Instance();
    const int peer = ConnectToInstance();
    const std::size_t sent = size < kMostSent ? size : kMostSent;
    if (sent > 0 && write(peer, data, sent) != static_cast<ssize_t>(sent)) {
        std::abort();
    }
    // All of the request is there: the reader meets the end, never its deadline.
    shutdown(peer, SHUT_WR);
    instance.ServeConnection(Answer);
    std::vector<char> answer(sizeof(InstanceAnswer));
    while (read(peer, answer.data(), answer.size()) > 0) {
    }
    close(peer);
}

void ReadCommandLine(const TrackerCommandLine& line)
{
    (void)line.IsBlank();
    (void)line.IsTabMode();
    (void)line.TabKey();
    (void)line.DocumentName();
    (void)line.ClientJobId();
    (void)line.ClassName(CXString("Tavik Print Watch"));
    (void)line.CurrentPrinterString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) {
        return 0;
    }
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 3) {
    case 0:
        SendOnSocket(data + 1, size - 1);
        break;
    case 1:
        ReadCommandLine(TrackerCommandLine::Split(CXString::FromUtf8(text)));
        break;
    default: {
        std::vector<std::string> arguments;
        std::string::size_type start = 0;
        for (;;) {
            const std::string::size_type end = text.find('\0', start);
            arguments.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos) {
                break;
            }
            start = end + 1;
        }
        ReadCommandLine(TrackerCommandLine::FromArguments(arguments));
        break;
    }
    }
    return 0;
}
