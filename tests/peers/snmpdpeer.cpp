#include "snmpdpeer.h"

#include <fstream>
#include <stdexcept>

namespace tavik::peers {

SnmpdPeer::SnmpdPeer(const std::vector<std::string>& extraConfigurationLines)
{
    const std::string program = FindProgram("snmpd");
    if (program.empty()) {
        throw std::runtime_error("snmpd is not installed (scripts/bootstrap installs it)");
    }
    // The port was free a moment ago; another process may take it first.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (Start(program, extraConfigurationLines)) {
            return;
        }
    }
    throw std::runtime_error("snmpd did not come up: " + (m_process ? m_process->ReadLog() : std::string()));
}

bool SnmpdPeer::Start(const std::string& program, const std::vector<std::string>& extraLines)
{
    m_process.reset();
    m_port = FreeLoopbackPort(true);
    const std::string folder = m_folder.Path();
    const std::string configuration = folder + "/snmpd.conf";
    {
        std::ofstream out(configuration, std::ios::trunc);
        out << "agentaddress udp:127.0.0.1:" << m_port << "\n"
            << "rocommunity public 127.0.0.1\n"
            << "rwcommunity private 127.0.0.1\n"
            << "dontLogTCPWrappersConnects yes\n"
            << "sysLocation " << kLocation << "\n"
            << "sysContact tests\n";
        for (const std::string& line : extraLines) {
            out << line << "\n";
        }
    }
    m_process = std::make_unique<PeerProcess>(
        std::vector<std::string>{program, "-f", "-r", "-Lo", "-C", "-c", configuration},
        std::vector<std::string>{"SNMP_PERSISTENT_DIR=" + folder + "/persist", "SNMPCONFPATH=" + folder,
                                 "MIBS=", "MIBDIRS=" + folder, "HOME=" + folder},
        folder + "/snmpd.log");
    // The agent logs its version once it listens.
    const PeerProcess& process = *m_process;
    return m_process->WaitUntil(
        [&process] { return process.ReadLog().find("NET-SNMP version") != std::string::npos; },
        std::chrono::seconds(10));
}

}  // namespace tavik::peers
