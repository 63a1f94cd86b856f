// A real snmpd for tests: run in the foreground as the current user, on
// 127.0.0.1 at a UDP port whose TCP twin was free too (for the device's web
// pages, which tests serve there), with a configuration written into a folder
// of its own (no default configuration files, no AgentX master, persistent
// state in that folder). It answers the community "public" for reading and
// "private" for writing, serves the system group (sysLocation is "Room 7")
// and whatever extra lines the test gives, typically fixed values under the
// maker's subtree:
//   override .1.3.6.1.4.1.57319.1.1.0 integer 42
//   override -rw .1.3.6.1.4.1.57319.1.3.0 integer 5      (settable)
// The constructor returns once the agent answers; the destructor stops it.
//
// A device of a fixture table (tests/peers/snmpfixture.py describes its
// lines) is served by a pass_persist handler for the Host Resources device
// tables (the agent's own are switched off), the Printer MIB and the
// enterprise subtrees (the maker's and the Job Monitoring MIB's); sets the
// handler accepted are kept in a journal.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "peerprocess.h"
#include "tavik/testsupport.h"

namespace tavik::peers {

class SnmpdPeer {
public:
    static constexpr const char* kLocation = "Room 7";

    // Throws std::runtime_error when snmpd is missing or does not come up.
    explicit SnmpdPeer(const std::vector<std::string>& extraConfigurationLines = {});
    // A device of the fixture table's text.
    SnmpdPeer(const std::vector<std::string>& extraConfigurationLines, const std::string& fixtureTable);

    unsigned short Port() const { return m_port; }
    // "127.0.0.1:<port>", as the SNMP transactions take a device address.
    std::string Address() const { return "127.0.0.1:" + std::to_string(m_port); }
    // While paused the agent answers nothing; requests sent meanwhile are
    // answered once it resumes.
    void Pause() { m_process->Pause(); }
    void Resume() { m_process->Resume(); }
    // Replaces the fixture table at once; the handler reads it at its next request.
    void ReplaceFixtureTable(const std::string& fixtureTable);
    // The sets the fixture device accepted, in order: "OID TYPE VALUE".
    std::vector<std::string> AcceptedSets() const;
    // Stop ends the agent (the device went away); Restart starts it again on
    // the same port with the same configuration and returns once it answers.
    void Stop() { m_process.reset(); }
    void Restart();

private:
    void StartWithRetries(const std::vector<std::string>& extraLines);
    bool Start(const std::string& program, const std::vector<std::string>& extraLines, unsigned short port);
    void WarmUpFixtureHandler() const;
    std::string TablePath() const { return m_folder.Path() + "/fixture.table"; }
    std::string JournalPath() const { return m_folder.Path() + "/sets.journal"; }

    tavik::test::TemporaryFolder m_folder{"tavik-snmpd"};
    unsigned short m_port = 0;
    bool m_withFixture = false;
    std::vector<std::string> m_extraLines;
    std::unique_ptr<PeerProcess> m_process;
};

}  // namespace tavik::peers
