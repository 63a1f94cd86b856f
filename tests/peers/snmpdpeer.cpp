#include "snmpdpeer.h"

#include <unistd.h>

#include <fstream>
#include <stdexcept>

namespace tavik::peers {

namespace {

// The subtrees the fixture handler serves.
const char* const kFixtureSubtrees[] = {".1.3.6.1.2.1.25.3", ".1.3.6.1.2.1.43", ".1.3.6.1.4.1"};
// The agent's own modules of the Host Resources device group.
const char* const kHostDeviceModules = "-hr_device,hr_print,hr_proc,hr_network,hr_disk,hr_partition,hr_filesys";

std::string SystemPython()
{
    const std::string python = "/usr/bin/python3";
    return ::access(python.c_str(), X_OK) == 0 ? python : FindProgram("python3");
}

}  // namespace

SnmpdPeer::SnmpdPeer(const std::vector<std::string>& extraConfigurationLines)
{
    StartWithRetries(extraConfigurationLines);
}

SnmpdPeer::SnmpdPeer(const std::vector<std::string>& extraConfigurationLines, const std::string& fixtureTable)
    : m_withFixture(true)
{
    const std::string python = SystemPython();
    if (python.empty()) {
        throw std::runtime_error("python3 is not installed (scripts/bootstrap installs it)");
    }
    ReplaceFixtureTable(fixtureTable);
    std::vector<std::string> lines = extraConfigurationLines;
    for (const char* subtree : kFixtureSubtrees) {
        lines.push_back(std::string("pass_persist ") + subtree + " " + python + " -I " + TAVIK_PEERS_DIR +
                        "/snmpfixture.py " + TablePath() + " " + JournalPath());
    }
    StartWithRetries(lines);
}

void SnmpdPeer::StartWithRetries(const std::vector<std::string>& extraLines)
{
    const std::string program = FindProgram("snmpd");
    if (program.empty()) {
        throw std::runtime_error("snmpd is not installed (scripts/bootstrap installs it)");
    }
    m_extraLines = extraLines;
    // The port was free a moment ago; another process may take it first.
    // Free on TCP too, where a test serves the device's web pages.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (Start(program, extraLines, FreeLoopbackPortOfBothKinds())) {
            return;
        }
    }
    throw std::runtime_error("snmpd did not come up: " + (m_process ? m_process->ReadLog() : std::string()));
}

void SnmpdPeer::Restart()
{
    if (!Start(FindProgram("snmpd"), m_extraLines, m_port)) {
        throw std::runtime_error("snmpd did not come back: " + (m_process ? m_process->ReadLog() : std::string()));
    }
}

bool SnmpdPeer::Start(const std::string& program, const std::vector<std::string>& extraLines, unsigned short port)
{
    m_process.reset();
    m_port = port;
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
    std::vector<std::string> arguments{program, "-f", "-r", "-Lo", "-C", "-c", configuration};
    if (m_withFixture) {
        arguments.insert(arguments.end(), {"-I", kHostDeviceModules});
    }
    m_process = std::make_unique<PeerProcess>(
        arguments,
        std::vector<std::string>{"SNMP_PERSISTENT_DIR=" + folder + "/persist", "SNMPCONFPATH=" + folder,
                                 "MIBS=", "MIBDIRS=" + folder, "HOME=" + folder},
        folder + "/snmpd.log");
    // The agent logs its version once it listens.
    const PeerProcess& process = *m_process;
    if (!m_process->WaitUntil(
            [&process] { return process.ReadLog().find("NET-SNMP version") != std::string::npos; },
            std::chrono::seconds(10))) {
        return false;
    }
    if (m_withFixture) {
        WarmUpFixtureHandler();
    }
    return true;
}

void SnmpdPeer::WarmUpFixtureHandler() const
{
    // The fixture's handler is started by the agent on the first request of
    // its subtrees. One request here, with time to spare, keeps that start
    // out of the short SNMP time-outs of the code under test on a busy
    // machine. Whatever the answer, the handler is running afterwards.
    const std::string snmpget = FindProgram("snmpget");
    if (snmpget.empty()) {
        return;
    }
    PeerProcess query({snmpget, "-v2c", "-c", "public", "-t", "5", "-r", "2", "-On",
                       "127.0.0.1:" + std::to_string(m_port), ".1.3.6.1.2.1.25.3.2.1.3.1"},
                      {"MIBS=", "HOME=" + m_folder.Path()}, m_folder.Path() + "/warmup.log");
    query.WaitForEnd(std::chrono::seconds(20));
}

void SnmpdPeer::ReplaceFixtureTable(const std::string& fixtureTable)
{
    ReplaceFileAtomically(TablePath(), fixtureTable);
}

std::vector<std::string> SnmpdPeer::AcceptedSets() const
{
    return ReadNonEmptyLines(JournalPath());
}

}  // namespace tavik::peers
