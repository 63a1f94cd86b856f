// A real slapd for tests: run in the foreground as the current user, with a
// configuration of its own in a temporary folder (core, cosine and
// inetorgperson schemas, an mdb database, a size limit) and the fax
// recipients of faxrecipients.ldif below dc=example,dc=test. It listens for
// LDAP and for LDAPS on free loopback ports; the LDAPS certificate names
// 127.0.0.1 and localhost and is signed by a test authority made for this
// peer alone (CaFile). Anonymous users read everything but passwords; a
// person binds with the entry's distinguished name and password. The root
// entry also names the search base as "defaultNamingContext".
// The constructor returns once the server answers; the destructor stops it.
#pragma once

#include <memory>
#include <string>

#include "peerprocess.h"
#include "tavik/testsupport.h"

namespace tavik::peers {

struct SlapdPeerOptions {
    // False: anonymous binds are refused ("disallow bind_anon").
    bool anonymousBind = true;
    // The most entries the server returns for one search.
    int sizeLimit = 500;
    // More entries, in LDIF, added after those of faxrecipients.ldif.
    std::string extraLdif;
};

class SlapdPeer {
public:
    static constexpr const char* kBaseDn = "dc=example,dc=test";

    // Throws std::runtime_error when slapd is missing or does not come up.
    explicit SlapdPeer(const SlapdPeerOptions& options = SlapdPeerOptions());

    unsigned short Port() const { return m_port; }
    unsigned short SecurePort() const { return m_securePort; }
    // The authority of the server's certificate.
    const std::string& CaFile() const { return m_caFile; }
    // An authority that signed nothing the server shows.
    const std::string& OtherCaFile() const { return m_otherCaFile; }
    // While paused the server accepts connections but answers nothing.
    void Pause() { m_process->Pause(); }
    void Resume() { m_process->Resume(); }

private:
    void MakeCertificates();
    void WriteDirectory(const SlapdPeerOptions& options);
    bool Start(const std::string& program);

    tavik::test::TemporaryFolder m_folder{"tavik-slapd"};
    std::string m_caFile;
    std::string m_otherCaFile;
    unsigned short m_port = 0;
    unsigned short m_securePort = 0;
    std::unique_ptr<PeerProcess> m_process;
};

}  // namespace tavik::peers
