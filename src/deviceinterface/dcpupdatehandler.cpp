#include "deviceinterface/dcpupdatehandler.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

#include "datamodel/datamodeldll/scopedexecutioncontext.h"
#include "deviceinterface/productidlists.h"
#include "netkit/xhttp.h"
#include "toolbelt/cabcompressedbuffer.h"
#include "toolbelt/diagnosticcounters.h"
#include "toolbelt/exceptionboundary.h"
#include "toolbelt/number.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/registrykeynames.h"
#include "toolbelt/tavikexception.h"
#include "toolbelt/textresourceloader.h"
#include "toolbelt/trace.h"
#include "toolbelt/user.h"
#include "win/headlessuser.h"
#include "win/wincrypt.h"
#include "xml/microsoftxmlparser.h"
#include "xml/xmldomnode.h"

namespace {

const char* const kDCPUpdateHandlerSource = "deviceinterface/dcpupdatehandler";
constexpr std::uint32_t kDCPCheckContextId = 31640;
constexpr std::int32_t kDCPRegistryRoot = 12;
constexpr std::uint32_t kDCPDiagnosticCounter = 5;
constexpr std::int64_t kDCPDiagnosticAmount = 1000;
constexpr std::size_t kDCPMappingFileMaxBytes = 4u * 1024u * 1024u;
constexpr int kDCPMaxSearchDepth = 16;

// Texts of the language library.
constexpr std::uint32_t kDCPTitleText = 1177;
constexpr std::uint32_t kDCPDownloadFailedText = 4355;
constexpr std::uint32_t kDCPNothingFoundText = 1015;
constexpr std::uint32_t kDCPInstallFailedText = 2044;

namespace fs = std::filesystem;

// Every element of that name below the node, in document order.
void CollectDcpElements(const XmlDomNode& node, const CXString& name, std::vector<XmlDomNode>& found)
{
    for (const XmlDomNode& child : node.GetChildNodes()) {
        if (!child.IsElement()) {
            continue;
        }
        if (child.GetNodeName() == name) {
            found.push_back(child);
        }
        CollectDcpElements(child, name, found);
    }
}

std::uint32_t CountDcpChildElements(const XmlDomNode& node)
{
    std::uint32_t count = 0;
    for (const XmlDomNode& child : node.GetChildNodes()) {
        count += child.IsElement() ? 1 : 0;
    }
    return count;
}

// The text after the last slash.
CXString LastDcpPathPart(const CXString& text)
{
    return text.Mid(text.ReverseFind('/') + 1);
}

bool EndsWithDcpCabinet(const CXString& name)
{
    return name.GetLength() > 4 && name.Right(4).CompareNoCase(".cab") == 0;
}

// The underscore-separated field of a pack file name; empty when missing.
CXString DcpFileNameField(const CXString& fileName, int index)
{
    int start = 0;
    for (int i = 0; i < index; ++i) {
        const int underscore = fileName.Find('_', start);
        if (underscore < 0) {
            return CXString();
        }
        start = underscore + 1;
    }
    const int end = fileName.Find('_', start);
    return end < 0 ? fileName.Mid(start) : fileName.Mid(start, end - start);
}

// 1 to 4 dot-separated decimal numbers; false for anything else.
bool ParseDcpVersion(const CXString& text, std::uint64_t (&fields)[4])
{
    for (std::uint64_t& field : fields) {
        field = 0;
    }
    const std::string version = text.ToUtf8();
    if (version.empty()) {
        return false;
    }
    int index = 0;
    int digits = 0;
    for (const char c : version) {
        if (c == '.') {
            if (digits == 0 || ++index > 3) {
                return false;
            }
            digits = 0;
        } else if (c >= '0' && c <= '9') {
            if (++digits > 18) {
                return false;
            }
            fields[index] = fields[index] * 10 + static_cast<std::uint64_t>(c - '0');
        } else {
            return false;
        }
    }
    return digits > 0;
}

void AppendDcpDword(ByteBuffer& buffer, std::uint32_t value)
{
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                                   static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    buffer.Append(bytes, sizeof bytes);
}

bool ReadDcpDword(const ByteBuffer& buffer, std::size_t& cursor, std::uint32_t& value)
{
    if (buffer.GetSize() < 4 || cursor > buffer.GetSize() - 4) {
        return false;
    }
    value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value |= static_cast<std::uint32_t>(buffer[cursor + i]) << (8 * i);
    }
    cursor += 4;
    return true;
}

// The version map of a stored "XDCPVersionData"; false for a value that is
// damaged or has another tag.
bool ReadDcpVersionMap(const ByteBuffer& stored, std::map<CXString, CXString>& map)
{
    map.clear();
    ByteBuffer raw;
    if (!CabCompressedBuffer::UncompressBuffer(stored, raw)) {
        return false;
    }
    std::size_t cursor = 0;
    std::uint32_t tag = 0;
    std::uint32_t count = 0;
    if (!ReadDcpDword(raw, cursor, tag) || !ReadDcpDword(raw, cursor, count) ||
        tag != static_cast<std::uint32_t>(DCPUpdateHandler::kVersionMapTag)) {
        return false;
    }
    try {
        for (std::uint32_t i = 0; i < count; ++i) {
            ByteBuffer key;
            ByteBuffer version;
            key.initializeFromByteStream(raw, cursor);
            version.initializeFromByteStream(raw, cursor);
            map[key.getAsStringValue()] = version.getAsStringValue();
        }
    } catch (const TavikException&) {
        map.clear();
        return false;
    }
    return true;
}

ByteBuffer WriteDcpVersionMap(const std::map<CXString, CXString>& map)
{
    ByteBuffer raw;
    AppendDcpDword(raw, static_cast<std::uint32_t>(DCPUpdateHandler::kVersionMapTag));
    AppendDcpDword(raw, static_cast<std::uint32_t>(map.size()));
    for (const auto& [productId, version] : map) {
        ByteBuffer(productId).persistToByteStream(raw);
        ByteBuffer(version).persistToByteStream(raw);
    }
    return raw;
}

bool IsDcpFolder(const CXString& path)
{
    std::error_code error;
    return !path.IsEmpty() && fs::is_directory(path.ToUtf8(), error);
}

}  // namespace

DCPUpdateHandler::DCPUpdateHandler(const CXString& deviceObjectIdentifier, ProductData& productData,
                                   LPCWSTR repositoryPath)
    : m_strDeviceObjectIdentifier(deviceObjectIdentifier), m_pProductData(&productData)
{
    try {
        m_pRegistryKey =
            std::make_unique<RegistryKey>(kDCPRegistryRoot, GenerateRegKeyPath("DeviceCompatibilityPack"), KEY_READ);
        m_bKeyOpen = m_pRegistryKey->IsOpen();
    } catch (const TavikException&) {
        m_pRegistryKey = std::make_unique<RegistryKey>();
        m_bKeyOpen = false;
    }
    SetPlatform();
    SetManifestPath();
    m_bRepositoryAvailable = GetCFSDirectory(repositoryPath);
}

DCPUpdateHandler::~DCPUpdateHandler()
{
    if (m_checkThread) {
        m_cancelEvent.Set();
        m_checkThread->Wait(INFINITE);
    }
}

CXString DCPUpdateHandler::GenerateRegKeyPath(const CXString& name)
{
    return TavikUtilities::formatString("Software\\Tavik\\PrinterDriver\\%s\\%s", "V5.0", name);
}

void DCPUpdateHandler::SetPlatform()
{
    m_strPlatform = Number(4.3).GetStringValue(1, 0.499999, false, false, true);
}

#ifndef TAVIK_DCP_DOWNLOAD_SERVER
#define TAVIK_DCP_DOWNLOAD_SERVER "https://downloads.tavik.invalid"
#endif

const char* DCPUpdateHandler::GetDefaultDownloadServer()
{
    return TAVIK_DCP_DOWNLOAD_SERVER;
}

void DCPUpdateHandler::SetManifestPath()
{
    CXString server = GetDefaultDownloadServer();
    if (m_bKeyOpen) {
        try {
            server = m_pRegistryKey->GetStringValue(kDownloadServerValue, server);
        } catch (const TavikException&) {
        }
    }
    server.Trim();
    while (server.GetLength() > 0 && server[server.GetLength() - 1] == '/') {
        server = server.Left(server.GetLength() - 1);
    }
    if (server.Find("://") < 0) {
        server = "https://" + server;
    }
    const CXString base = server + "/pub/drivers/KESTRELKIT/dcp/win7/en/";
    m_strManifestURL = TavikUtilities::formatString("%s%s_manifest.xml", base, m_strPlatform);
}

bool DCPUpdateHandler::GetCFSDirectory(LPCWSTR repositoryPath)
{
    if (repositoryPath != nullptr && repositoryPath[0] != 0) {
        m_strRepositoryPath = repositoryPath;
        return true;
    }
    if (!m_bKeyOpen) {
        return false;
    }
    try {
        m_strRepositoryPath = m_pRegistryKey->GetStringValue(kRepositoryPathValue, "NO_DATA");
    } catch (const TavikException&) {
        m_strRepositoryPath.Empty();
        return false;
    }
    return m_strRepositoryPath != "NO_DATA" && !m_strRepositoryPath.IsEmpty();
}

CXString DCPUpdateHandler::GetProductMappingKey(const CXString& productId)
{
    return TavikUtilities::formatString("%s%s%s", "Q7", productId, "3H");
}

CXString DCPUpdateHandler::RemoveWhiteSpaces(const CXString& text)
{
    CXString trimmed = text;
    trimmed.Trim();
    return trimmed;
}

CXString DCPUpdateHandler::GetProdIdFromFileName(const CXString& fileName)
{
    return DcpFileNameField(fileName, 0);
}

CXString DCPUpdateHandler::GetPlatformFromFileName(const CXString& fileName)
{
    return DcpFileNameField(fileName, 1);
}

CXString DCPUpdateHandler::GetDCPVersionFromFileName(const CXString& fileName)
{
    CXString version = DcpFileNameField(fileName, 2);
    if (EndsWithDcpCabinet(version)) {
        version = version.Left(version.GetLength() - 4);
    }
    return version;
}

bool DCPUpdateHandler::IsVersionNewer(const CXString& installed, const CXString& candidate)
{
    std::uint64_t was[4];
    std::uint64_t now[4];
    if (!ParseDcpVersion(installed, was) || !ParseDcpVersion(candidate, now)) {
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        if (now[i] != was[i]) {
            return now[i] > was[i];
        }
    }
    return false;
}

// ---- The check ----

bool DCPUpdateHandler::CheckForAndInstallDCPUpdates(bool force, HWND window)
{
    m_cancelEvent.Reset();
    bool result = false;
    RunReportingExceptions(kDCPUpdateHandlerSource, __LINE__, "DCPUpdateHandler::CheckForAndInstallDCPUpdates",
                           [&] { result = RunCheck(force, window); });
    return result;
}

bool DCPUpdateHandler::StartCheckForAndInstallDCPUpdates(bool force)
{
    if (m_checkThread && m_checkThread->IsRunning()) {
        return false;
    }
    m_checkThread.reset();
    m_cancelEvent.Reset();
    m_bCheckResult = false;
    try {
        m_checkThread = std::make_unique<ThreadHandle>([this, force] {
            const ScopedExecutionContext context(kDCPCheckContextId, kDCPUpdateHandlerSource,
                                                 "DCPUpdateHandler::StartCheckForAndInstallDCPUpdates", __LINE__);
            m_threadTokenManager.SetThreadToken();
            RunReportingExceptions(kDCPUpdateHandlerSource, __LINE__, "DCPUpdateHandler::StartCheckForAndInstallDCPUpdates",
                                   [&] { m_bCheckResult = RunCheck(force, nullptr); });
        });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

bool DCPUpdateHandler::WaitForCheckForAndInstallDCPUpdates()
{
    if (!m_checkThread) {
        return false;
    }
    m_checkThread->Wait(INFINITE);
    m_checkThread.reset();
    return m_bCheckResult;
}

CXString DCPUpdateHandler::UnforcedCheckKey(HANDLE printer)
{
    return TavikUtilities::formatString(
        "%s\\DCPUpdateCheck%s",
        TavikUtilities::ConvertPrinterNameToRegistryKey(Printer(printer).GetPrinterName(), printer), "3H");
}

bool DCPUpdateHandler::HasUnforcedCheckRun(HANDLE printer, const CXString& deviceObjectIdentifier)
{
    return User("PrinterDriver").GetUserDataBooleanFromRegistry(UnforcedCheckKey(printer), deviceObjectIdentifier,
                                                                false);
}

bool DCPUpdateHandler::RunCheck(bool force, HWND window)
{
    const UINT reading = TextResourceLoader::IsRightToLeftLanguage() ? MB_RTLREADING : 0;
    if (!force) {
        // An unforced check runs once per user, printer and device.
        User user("PrinterDriver");
        const CXString key = UnforcedCheckKey(m_pProductData->GetAssociatedPrinterHandle());
        if (user.GetUserDataBooleanFromRegistry(key, m_strDeviceObjectIdentifier, false)) {
            return false;
        }
        user.StoreUserDataBooleanInRegistry(key, m_strDeviceObjectIdentifier, true);
    }
    if (HasActivityWindowStopped() || (!force && IsDCPContentCurrent())) {
        return false;
    }
    CXString message;
    const bool result = RunLocalCheck(window, message);
    if (window != nullptr && !HasActivityWindowStopped() && !result && !RemoveWhiteSpaces(message).IsEmpty()) {
        const CXString title = TextResourceLoader::LoadStringW(kDCPTitleText);
        MessageBoxW(window, message.c_str(), title.c_str(), MB_ICONWARNING | reading);
    }
    if (result) {
        m_pProductData->UpdateRegistryMappings(CXString(), false);
        TavikUtilities::IncrementProcmonDiagnosticCounter(m_pProductData->GetAssociatedPrinterHandle(), kDCPDiagnosticCounter,
                                          kDCPDiagnosticAmount);
    }
    return result;
}

bool DCPUpdateHandler::RunLocalCheck(HWND window, CXString& message)
{
    bool mappingsRefreshed = false;
    if (m_bRepositoryAvailable) {
        const bool searched =
            !HasActivityWindowStopped() && RecursiveDCPSearch(mappingsRefreshed, m_strDeviceObjectIdentifier.IsEmpty());
        if (!searched) {
            message = TextResourceLoader::LoadStringW(kDCPNothingFoundText);
        }
        if (!HasDCPsToInstall() || HasActivityWindowStopped()) {
            return mappingsRefreshed;
        }
        if (InstallDCPs(window != nullptr, window)) {
            return true;
        }
        message = TextResourceLoader::LoadStringW(kDCPInstallFailedText);
        return false;
    }
    if (HasActivityWindowStopped() || !DownloadDCPManifest()) {
        message = TextResourceLoader::LoadStringW(kDCPDownloadFailedText);
        return false;
    }
    if (HasActivityWindowStopped() || !ParseDCPManifest(mappingsRefreshed, m_strDeviceObjectIdentifier)) {
        message = TextResourceLoader::LoadStringW(kDCPNothingFoundText);
    }
    if (!HasDCPsToInstall() || HasActivityWindowStopped()) {
        return mappingsRefreshed;
    }
    // Nothing that did not arrive whole (and checked) is unpacked.
    if (!DownloadDCP()) {
        message = TextResourceLoader::LoadStringW(kDCPDownloadFailedText);
        return false;
    }
    if (InstallDCPs(window != nullptr, window)) {
        return true;
    }
    message = TextResourceLoader::LoadStringW(kDCPInstallFailedText);
    return false;
}

bool DCPUpdateHandler::IsDCPContentCurrent() const
{
    const CXString productId = m_pProductData->GetPrinterProductUniqueId();
    const CXString wanted = m_pProductData->GetInfo("DCPVERSION");
    if (!m_pProductData->IsValidated() || productId.IsEmpty() || wanted.IsEmpty()) {
        return false;
    }
    const CXString installed = m_pProductData->GetDCPContentVersion(productId);
    return !installed.IsEmpty() && !IsVersionNewer(installed, wanted);
}

bool DCPUpdateHandler::IsDCPNew(const CXString& productId, const CXString& version) const
{
    if (m_pProductData->GetDCPContentVersion(productId).IsEmpty()) {
        return true;
    }
    const Printer printer(m_pProductData->GetAssociatedPrinterHandle());
    ByteBuffer stored;
    std::map<CXString, CXString> recorded;
    if (!printer.GetPrinterDataBytes(kVersionDataValue, stored) || !ReadDcpVersionMap(stored, recorded)) {
        return true;
    }
    CXString wanted = productId;
    wanted.MakeLower();
    for (const auto& [key, recordedVersion] : recorded) {
        CXString lower = key;
        if (lower.MakeLower() == wanted) {
            return IsVersionNewer(recordedVersion, version);
        }
    }
    return true;
}

// ---- Transfers ----

DCPUpdateHandler::TransferSettings DCPUpdateHandler::ReadTransferSettings() const
{
    TransferSettings settings;
    std::int32_t seconds = kDefaultDownloadTimeoutSeconds;
    std::int32_t maxBytes = static_cast<std::int32_t>(XHttp::kMaxAnswerBytes);
    if (m_bKeyOpen) {
        try {
            settings.allowPlainHttp = m_pRegistryKey->GetLongValue(kAllowPlainHttpValue, 0) != 0;
            seconds = m_pRegistryKey->GetLongValue(kDownloadTimeoutValue, seconds);
            maxBytes = m_pRegistryKey->GetLongValue(kMaxPackBytesValue, maxBytes);
        } catch (const TavikException&) {
            settings.allowPlainHttp = false;
        }
    }
    if (seconds <= 0 || seconds > 3600) {
        seconds = kDefaultDownloadTimeoutSeconds;
    }
    settings.timeoutMilliseconds = static_cast<DWORD>(seconds) * 1000u;
    settings.maxPackBytes = maxBytes > 0 ? static_cast<std::size_t>(maxBytes) : XHttp::kMaxAnswerBytes;
    return settings;
}

bool DCPUpdateHandler::IsTransferAllowed(const CXString& url, const TransferSettings& settings) const
{
    if (url.Left(8).CompareNoCase("https://") == 0) {
        return true;
    }
    return settings.allowPlainHttp && url.Left(7).CompareNoCase("http://") == 0;
}

void DCPUpdateHandler::Refuse(const CXString& what, const CXString& reason) const
{
    TavikTrace::Write(TavikUtilities::formatString("DCPUpdateHandler: %s was refused: %s", what, reason));
}

bool DCPUpdateHandler::DownloadDCPManifest()
{
    const TransferSettings settings = ReadTransferSettings();
    if (!IsTransferAllowed(m_strManifestURL, settings)) {
        Refuse("the manifest " + m_strManifestURL, "only HTTPS is allowed");
        return false;
    }
    XHttp http(&m_cancelEvent, settings.timeoutMilliseconds, nullptr);
    ByteBuffer buffer;
    const int result = http.DownloadHttpContentToByteBufferUsingFullURL(m_strManifestURL, buffer, false, nullptr,
                                                                        nullptr, 0);
    if (result != XHttp::kSucceeded || buffer.GetSize() == 0) {
        if (result != XHttp::kCancelled) {
            Refuse("the manifest " + m_strManifestURL,
                   result == XHttp::kSucceeded ? CXString("it is empty") : CXString::FromUtf8(http.GetLastFailure()));
        }
        return false;
    }
    m_manifest = buffer;
    return true;
}

CXString DCPUpdateHandler::DownloadedPackagePath(const CXString& package)
{
    const CXString name = LastDcpPathPart(package);
    if (name.GetLength() > 200 || !EndsWithDcpCabinet(name) || name[0] == '.') {
        return CXString();
    }
    for (const char16_t c : name.Str()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '_' || c == '-';
        if (!plain) {
            return CXString();
        }
    }
    const CXString temp = OperatingSystem::GetTempPathW();
    return temp.IsEmpty() ? CXString() : temp + "/" + name;
}

bool DCPUpdateHandler::IsDigestMatching(const CXString& filePath, const CXString& expectedDigest) const
{
    std::ifstream in(filePath.ToUtf8(), std::ios::binary);
    if (!in) {
        return false;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    HCRYPTPROV provider = 0;
    if (!CryptAcquireContextW(&provider, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT)) {
        return false;
    }
    HCRYPTHASH hash = 0;
    BYTE digest[32] = {};
    DWORD length = sizeof digest;
    const bool hashed = CryptCreateHash(provider, CALG_SHA_256, 0, 0, &hash) &&
                        CryptHashData(hash, reinterpret_cast<const BYTE*>(bytes.data()),
                                      static_cast<DWORD>(bytes.size()), 0) &&
                        CryptGetHashParam(hash, HP_HASHVAL, digest, &length, 0) && length == sizeof digest;
    if (hash != 0) {
        CryptDestroyHash(hash);
    }
    CryptReleaseContext(provider, 0);
    return hashed && ByteBuffer(digest, sizeof digest).ConvertByteBufferToHexBinaryString().CompareNoCase(
                         RemoveWhiteSpaces(expectedDigest)) == 0;
}

bool DCPUpdateHandler::DownloadDCP()
{
    const TransferSettings settings = ReadTransferSettings();
    XHttp http(&m_cancelEvent, settings.timeoutMilliseconds, nullptr);
    http.SetMaxAnswerBytes(settings.maxPackBytes);
    std::vector<CXString> downloaded;
    bool ok = true;
    for (std::size_t i = 0; ok && i < m_packages.size() && !HasActivityWindowStopped(); ++i) {
        const CXString& package = m_packages[i];
        const CXString path = DownloadedPackagePath(package);
        if (!IsTransferAllowed(package, settings)) {
            Refuse("the pack " + package, "only HTTPS is allowed");
            ok = false;
        } else if (path.IsEmpty()) {
            Refuse("the pack " + package, "its address does not end in a plain cabinet file name");
            ok = false;
        } else if (http.DownloadHttpContentToFileUsingFullURL(package, path, false, nullptr, nullptr, 0) !=
                   XHttp::kSucceeded) {
            if (!HasActivityWindowStopped()) {
                Refuse("the pack " + package, CXString::FromUtf8(http.GetLastFailure()));
            }
            ok = false;
        } else {
            downloaded.push_back(path);
            const CXString& digest = m_packageDigests[i];
            if (!digest.IsEmpty() && !IsDigestMatching(path, digest)) {
                Refuse("the pack " + package, "its SHA-256 digest is not the one the manifest gives");
                ok = false;
            }
        }
    }
    ok = ok && !HasActivityWindowStopped();
    if (!ok) {
        for (const CXString& path : downloaded) {
            OperatingSystem::DeleteFileW(path);
        }
    }
    return ok;
}

// ---- Finding packs ----

bool DCPUpdateHandler::ParseDCPManifest(bool& mappingsRefreshed, const CXString& deviceObjectIdentifier)
{
    m_packages.clear();
    m_packageDigests.clear();
    m_packageFolders.clear();
    if (HasActivityWindowStopped() || m_manifest.GetSize() == 0) {
        return false;
    }
    XmlDomNode root;
    MicrosoftXmlParser parser("Don't Know", false);
    try {
        parser.parse(m_manifest.GetData(), m_manifest.GetSize());
        root = parser.getDocument().GetDocumentElement();
    } catch (const TavikException&) {
        Refuse("the manifest " + m_strManifestURL, "it is not a well-formed document");
        return false;
    }
    std::vector<XmlDomNode> products;
    CollectDcpElements(root, "Product", products);
    const std::size_t bound = std::min<std::size_t>(CountDcpChildElements(root), products.size());
    const auto take = [&](const XmlDomNode& content, const CXString& url) {
        m_packages.push_back(url);
        m_packageDigests.push_back(content.GetAttribute("sha256"));
        m_packageFolders.emplace_back();
    };
    if (!deviceObjectIdentifier.IsEmpty()) {
        for (std::size_t i = 0; i < bound; ++i) {
            std::vector<XmlDomNode> ids;
            CollectDcpElements(products[i], "SystemObjectId", ids);
            bool matches = false;
            for (const XmlDomNode& id : ids) {
                // An empty text names no device.
                const CXString text = RemoveWhiteSpaces(id.GetTextValue());
                matches = matches || (!text.IsEmpty() && deviceObjectIdentifier.Find(text) >= 0);
            }
            if (!matches) {
                continue;
            }
            const XmlDomNode content = products[i].FindNamedChildElementNodeRecursive("Content");
            if (content.IsValid() && IsDCPNew(RemoveWhiteSpaces(products[i].GetAttribute("productId")),
                                               RemoveWhiteSpaces(content.GetAttribute("version")))) {
                const XmlDomNode url = content.FindNamedChildElementNodeRecursive("FileURL");
                if (url.IsValid()) {
                    take(content, RemoveWhiteSpaces(url.GetTextValue()));
                }
            }
            break;  // the matching product decides
        }
    } else {
        for (std::size_t i = 0; i < bound && !HasActivityWindowStopped(); ++i) {
            const XmlDomNode content = products[i].FindNamedChildElementNodeRecursive("Content");
            if (content.IsValid() && IsDCPNew(products[i].GetAttribute("productId"), content.GetAttribute("version"))) {
                const XmlDomNode url = content.FindNamedChildElementNodeRecursive("FileURL");
                if (url.IsValid()) {
                    take(content, url.GetTextValue());
                }
            }
        }
    }
    if (HasActivityWindowStopped()) {
        m_packages.clear();
        m_packageDigests.clear();
        m_packageFolders.clear();
        mappingsRefreshed = false;
    }
    return HasDCPsToInstall();
}

CXString DCPUpdateHandler::GetProdIdFromMapFile() const
{
    std::ifstream in((m_strRepositoryPath + "/" + kProductMappingFile).ToUtf8(), std::ios::binary);
    std::vector<std::uint8_t> bytes;
    char chunk[4096];
    while (in && bytes.size() <= kDCPMappingFileMaxBytes) {
        in.read(chunk, sizeof chunk);
        bytes.insert(bytes.end(), chunk, chunk + in.gcount());
    }
    if (bytes.empty() || bytes.size() > kDCPMappingFileMaxBytes) {
        return CXString();
    }
    try {
        MicrosoftXmlParser parser("Don't Know", false);
        parser.parse(bytes.data(), bytes.size());
        std::vector<XmlDomNode> products;
        CollectDcpElements(parser.getDocument().GetDocumentElement(), "Product", products);
        for (const XmlDomNode& product : products) {
            std::vector<XmlDomNode> ids;
            CollectDcpElements(product, "SystemObjectId", ids);
            for (const XmlDomNode& id : ids) {
                const CXString text = id.GetTextValue();
                if (!text.IsEmpty() && m_strDeviceObjectIdentifier.Find(text) >= 0) {
                    return product.GetAttribute("productId");
                }
            }
        }
    } catch (const TavikException&) {
        Refuse(m_strRepositoryPath + "/" + kProductMappingFile, "it is not a well-formed document");
    }
    return CXString();
}

bool DCPUpdateHandler::RecursiveDCPSearch(bool& mappingsRefreshed, bool allProducts)
{
    m_packages.clear();
    m_packageDigests.clear();
    m_packageFolders.clear();
    m_searchDepth = 0;
    return RecursiveDCPSearch(mappingsRefreshed, m_strRepositoryPath, allProducts);
}

bool DCPUpdateHandler::RecursiveDCPSearch(bool& mappingsRefreshed, const CXString& folder, bool allProducts)
{
    if (HasActivityWindowStopped()) {
        return false;
    }
    const CXString mappedId = allProducts ? CXString() : GetProdIdFromMapFile();
    if (!allProducts && RemoveWhiteSpaces(mappedId).IsEmpty()) {
        return false;
    }
    bool found = false;
    std::error_code error;
    std::vector<fs::directory_entry> entries;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.ToUtf8(), error)) {
        entries.push_back(entry);
    }
    for (const fs::directory_entry& entry : entries) {
        if (HasActivityWindowStopped()) {
            break;
        }
        const CXString name = CXString::FromUtf8(entry.path().filename().string());
        const fs::file_status status = entry.symlink_status(error);
        if (fs::is_directory(status)) {
            // Linked folders are not followed, and the depth is bounded.
            if (m_searchDepth < kDCPMaxSearchDepth) {
                ++m_searchDepth;
                RecursiveDCPSearch(mappingsRefreshed, CXString::FromUtf8(entry.path().string()), false);
                --m_searchDepth;
            }
            continue;
        }
        if (!fs::is_regular_file(status) || !EndsWithDcpCabinet(name)) {
            continue;
        }
        const CXString productId = GetProdIdFromFileName(name);
        const CXString version = GetDCPVersionFromFileName(name);
        const bool wanted = allProducts || (GetPlatformFromFileName(name) == m_strPlatform && productId == mappedId);
        if (!wanted || HasActivityWindowStopped()) {
            continue;
        }
        if (IsDCPNew(productId, version)) {
            found = true;
            bool listed = false;
            for (std::size_t i = 0; i < m_packages.size(); ++i) {
                if (GetProdIdFromFileName(m_packages[i]) == productId) {
                    listed = true;
                    if (IsVersionNewer(GetDCPVersionFromFileName(m_packages[i]), version)) {
                        m_packages[i] = name;
                        m_packageFolders[i] = folder;
                    }
                }
            }
            if (!listed) {
                m_packages.push_back(name);
                m_packageDigests.emplace_back();
                m_packageFolders.push_back(folder);
            }
        } else if (m_pProductData->GetPrinterProductUniqueId().CompareNoCase(productId) == 0 &&
                   m_pProductData->GetInfo("DCPVERSION") != version) {
            // Installed already, but not what the product data describe: the
            // mappings are stale.
            m_pProductData->UpdateRegistryMappings(ProductData::GetPublicDCPFolderPath(true), true);
            mappingsRefreshed = true;
        }
    }
    return !HasActivityWindowStopped() && found;
}

// ---- Installing ----

bool DCPUpdateHandler::CreateLowPermissionsDCPFolder()
{
    const CXString folder = ProductData::GetPublicDCPFolderPath(true);
    if (IsDcpFolder(folder)) {
        return true;
    }
    // Every user reads it, as the printing path reads product data from
    // it; only its owner may write it.
    std::error_code error;
    fs::create_directories(folder.ToUtf8(), error);
    fs::permissions(folder.ToUtf8(),
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                        fs::perms::others_exec,
                    fs::perm_options::replace, error);
    return true;
}

bool DCPUpdateHandler::InstallDCPs(bool, HWND window)
{
    const CXString publicFolder = ProductData::GetPublicDCPFolderPath(false);
    if (!IsDcpFolder(publicFolder)) {
        CreateLowPermissionsDCPFolder();
    }
    if (HasActivityWindowStopped() || !IsDcpFolder(publicFolder)) {
        return false;
    }
    const Printer printer(m_pProductData->GetAssociatedPrinterHandle());
    bool allUnpacked = true;
    for (std::size_t i = 0; i < m_packages.size() && !HasActivityWindowStopped(); ++i) {
        const CXString fileName = LastDcpPathPart(m_packages[i]);
        const CXString cabinet =
            m_bRepositoryAvailable ? m_packageFolders[i] + "/" + fileName : DownloadedPackagePath(m_packages[i]);
        if (cabinet.IsEmpty() || !m_pProductData->UnpackProductCabFile(0, cabinet, publicFolder, true)) {
            Refuse("the pack " + fileName, "it could not be unpacked, so nothing of it was installed");
            allUnpacked = false;
        }
        if (!m_bRepositoryAvailable && !cabinet.IsEmpty()) {
            OperatingSystem::DeleteFileW(cabinet);
        }
    }
    UpdateVersionMapping(printer, *m_pProductData, &m_cancelEvent);
    if (HasActivityWindowStopped()) {
        return false;
    }
    if (!ProductIdLists::Contains(ProductIdLists::kSecondUniversalDriver, m_pProductData->GetPrinterProductUniqueId())) {
        printer.SetPrinterDataDword(kUpdatesPresentValue, window == nullptr ? 3u : 1u);
    }
    return allUnpacked;
}

bool DCPUpdateHandler::UpdateVersionMapping(const Printer& printer, const ProductData& productData,
                                            const ManualResetEvent* cancelEvent)
{
    if (cancelEvent != nullptr && cancelEvent->IsSet()) {
        return false;
    }
    std::map<CXString, CXString> map;
    ByteBuffer stored;
    if (printer.GetPrinterDataBytes(kVersionDataValue, stored)) {
        // A value of another tag, or a damaged one, gives way to a fresh map.
        ReadDcpVersionMap(stored, map);
    }
    for (const auto& [productId, version] : productData.GetDCPMap()) {
        map[productId] = version;
    }
    ByteBuffer compressed;
    return CabCompressedBuffer::CompressBuffer(WriteDcpVersionMap(map), compressed, -1) &&
           printer.SetPrinterDataBytes(kVersionDataValue, compressed);
}
