/*
 * Builds a complete LDAP server in a temporary folder and runs it as a PeerProcess. The steps
 * depend on each other: the certificates come first because slapd.conf names them, slapadd then
 * fills the database by that configuration, and slapd is started last on the finished files.
 * Failures surface as exceptions that carry the log of the tool concerned. m_process is declared
 * after m_folder, so slapd is ended before the folder object is destroyed.
 */
#include "slapdpeer.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace tavik::peers {

namespace {

// Runs a program to its end; its output goes to the log.
void RunToEnd(const std::vector<std::string>& arguments, const std::string& log)
{
    // The program gets this PATH and no other environment. Its exit status is not looked at;
    // callers check for the file it should have made. On a time-out the throw destroys the
    // PeerProcess, which ends the program.
    PeerProcess process(arguments, {"PATH=/usr/bin:/bin"}, log);
    if (!process.WaitForEnd(std::chrono::seconds(30))) {
        throw std::runtime_error(arguments[0] + " did not end: " + process.ReadLog());
    }
}

void RequireFile(const std::string& path, const std::string& log)
{
    std::error_code error;
    // For a missing file file_size returns a huge value, not 0, and sets error, so both tests are
    // needed to refuse missing and empty files alike.
    if (std::filesystem::file_size(path, error) == 0 || error) {
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        throw std::runtime_error("the slapd peer could not make " + path + ": " + text.str());
    }
}

const char* const kOpensslConfiguration =
    "[req]\n"
    "distinguished_name = dn\n"
    "prompt = no\n"
    "[dn]\n"
    "CN = unused\n"
    "[authority]\n"
    "basicConstraints = critical,CA:TRUE\n"
    "keyUsage = critical,keyCertSign,cRLSign\n"
    "subjectKeyIdentifier = hash\n"
    "[server]\n"
    "basicConstraints = CA:FALSE\n"
    "keyUsage = critical,digitalSignature,keyEncipherment\n"
    "extendedKeyUsage = serverAuth\n"
    "subjectAltName = IP:127.0.0.1,DNS:localhost\n";

}  // namespace

SlapdPeer::SlapdPeer(const SlapdPeerOptions& options)
{
    const std::string program = FindProgram("slapd");
    if (program.empty() || FindProgram("slapadd").empty() || FindProgram("openssl").empty()) {
        throw std::runtime_error("slapd, slapadd or openssl is not installed (scripts/bootstrap installs them)");
    }
    MakeCertificates();
    WriteDirectory(options);
    // The ports were free a moment ago; another process may take them first.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Another attempt picks new ports but reuses the certificates and the database.
        if (Start(program)) {
            return;
        }
    }
    // m_process is null when the last attempt drew the same port twice and started nothing.
    throw std::runtime_error("slapd did not come up: " + (m_process ? m_process->ReadLog() : std::string()));
}

void SlapdPeer::MakeCertificates()
{
    const std::string folder = m_folder.Path();
    const std::string openssl = FindProgram("openssl");
    const std::string configuration = folder + "/openssl.cnf";
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // openssl reads it.
    std::ofstream(configuration, std::ios::trunc) << kOpensslConfiguration;
    const std::string log = folder + "/openssl.log";
    // Makes a key and a self-signed certificate named after the authority and returns the
    // certificate's path. -nodes leaves the key unencrypted, so no run stops to ask for a
    // passphrase.
    const auto makeAuthority = [&](const std::string& name, const std::string& subject) {
        RunToEnd({openssl, "req", "-x509", "-config", configuration, "-extensions", "authority", "-newkey", "ec",
                  "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", folder + "/" + name + ".key",
                  "-out", folder + "/" + name + ".pem", "-days", "2", "-subj", subject},
                 log);
        RequireFile(folder + "/" + name + ".pem", log);
        return folder + "/" + name + ".pem";
    };
    m_caFile = makeAuthority("ca", "/CN=Tavik Test Authority");
    m_otherCaFile = makeAuthority("otherca", "/CN=Tavik Other Authority");
    RunToEnd({openssl, "req", "-new", "-config", configuration, "-newkey", "ec", "-pkeyopt",
              "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", folder + "/server.key", "-out",
              folder + "/server.csr", "-subj", "/CN=127.0.0.1"},
             log);
    // The extensions are given here, at signing, since the request made above does not carry them.
    // ca.key is the file makeAuthority wrote for "ca".
    RunToEnd({openssl, "x509", "-req", "-in", folder + "/server.csr", "-CA", m_caFile, "-CAkey", folder + "/ca.key",
              "-CAcreateserial", "-out", folder + "/server.pem", "-days", "2", "-extfile", configuration,
              "-extensions", "server"},
             log);
    RequireFile(folder + "/server.pem", log);
}

void SlapdPeer::WriteDirectory(const SlapdPeerOptions& options)
{
    const std::string folder = m_folder.Path();
    // The mdb backend does not create its directory, so it must exist before slapadd runs.
    std::filesystem::create_directories(folder + "/db");
    {
        std::ofstream out(folder + "/rootdse.ldif", std::ios::trunc);
        out << "dn:\n"
            << "defaultNamingContext: " << kBaseDn << "\n";
    }
    {
        // Order matters in this file. The schemas and the attribute type come before the rootDSE
        // line whose file uses them, and settings after "database" belong to that database. The
        // first matching access rule wins, so the one for userPassword must precede the rule that
        // lets everyone read.
        std::ofstream out(folder + "/slapd.conf", std::ios::trunc);
        out << "include /etc/ldap/schema/core.schema\n"
            << "include /etc/ldap/schema/cosine.schema\n"
            << "include /etc/ldap/schema/inetorgperson.schema\n"
            // The root entry names the search base as directory servers of
            // another kind do; an attribute of the experimental arc.
            << "attributetype ( 1.3.6.1.4.1.4203.666.11.1 NAME 'defaultNamingContext'"
               " EQUALITY distinguishedNameMatch SYNTAX 1.3.6.1.4.1.1466.115.121.1.12 SINGLE-VALUE )\n"
            << "pidfile " << folder << "/slapd.pid\n"
            << "argsfile " << folder << "/slapd.args\n"
            << "modulepath /usr/lib/ldap\n"
            << "moduleload back_mdb\n"
            << "TLSCACertificateFile " << m_caFile << "\n"
            << "TLSCertificateFile " << folder << "/server.pem\n"
            << "TLSCertificateKeyFile " << folder << "/server.key\n"
            << "rootDSE " << folder << "/rootdse.ldif\n"
            << "sizelimit " << options.sizeLimit << "\n"
            << (options.anonymousBind ? "" : "disallow bind_anon\n")
            << "database mdb\n"
            << "suffix \"" << kBaseDn << "\"\n"
            << "directory " << folder << "/db\n"
            << "maxsize 67108864\n"
            << "access to attrs=userPassword by anonymous auth by * none\n"
            << "access to * by * read\n";
    }
    const std::string ldif = folder + "/directory.ldif";
    {
        std::ifstream recipients(std::string(TAVIK_PEERS_DIR) + "/faxrecipients.ldif");
        if (!recipients) {
            throw std::runtime_error("faxrecipients.ldif is missing");
        }
        // The line break between the two parts helps keep the last recipient and the first extra
        // entry apart, as LDIF separates entries by an empty line.
        std::ofstream out(ldif, std::ios::trunc);
        out << recipients.rdbuf() << "\n" << options.extraLdif;
    }
    const std::string log = folder + "/slapadd.log";
    RunToEnd({FindProgram("slapadd"), "-f", folder + "/slapd.conf", "-l", ldif}, log);
    RequireFile(folder + "/db/data.mdb", log);
}

bool SlapdPeer::Start(const std::string& program)
{
    // Ends the slapd of an earlier attempt first, so that two never work on the same database and
    // log.
    m_process.reset();
    m_port = FreeLoopbackPort(false);
    m_securePort = FreeLoopbackPort(false);
    // The first port is released before the second is drawn, so the kernel may give the same one
    // again; that counts as a failed attempt.
    if (m_port == m_securePort) {
        return false;
    }
    const std::string folder = m_folder.Path();
    const std::string listeners =
        "ldap://127.0.0.1:" + std::to_string(m_port) + "/ ldaps://127.0.0.1:" + std::to_string(m_securePort) + "/";
    // With -d slapd stays in the foreground, so the process started here is the server itself and
    // the signals of PeerProcess reach it.
    m_process = std::make_unique<PeerProcess>(
        std::vector<std::string>{program, "-d", "0", "-f", folder + "/slapd.conf", "-h", listeners},
        std::vector<std::string>{"HOME=" + folder}, folder + "/slapd.log");
    const unsigned short port = m_port;
    const unsigned short securePort = m_securePort;
    // Both listeners must accept. If slapd ends early, for example because a port was taken,
    // WaitUntil returns false without using up the ten seconds.
    return m_process->WaitUntil([port, securePort] { return LoopbackPortAccepts(port) && LoopbackPortAccepts(securePort); },
                                std::chrono::seconds(10));
}

}  // namespace tavik::peers
