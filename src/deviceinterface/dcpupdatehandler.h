// Keeps the device compatibility packs of one printer current: decides
// whether the installed pack content is current, finds newer packs in an
// administrator's repository folder or through the maker's manifest,
// downloads and unpacks them into the product data's public
// compatibility-pack folder, records the installed versions in the
// printer's data and leaves the mark the user-interface plug-in reads.
//
// Everything here brings files from outside onto the machine, so:
// transfers speak HTTPS with certificate verification (plain HTTP only
// where the administrator setting "AllowPlainHttp" allows it), every
// transfer has a time-out ("DownloadTimeoutSeconds") and a size limit
// ("MaxPackBytes") and ends at once on the cancel event, a pack whose
// manifest entry gives a SHA-256 digest ("sha256" on its "Content") is
// checked before it is unpacked, and unpacking refuses names that leave the
// folder (CabinetFile). The settings are values of the compatibility-pack
// key; the certificates trusted are netkit's ("HttpsCaFile").
//
// An updater lives for one call on its caller's stack. A caller that owns a
// user interface runs the check off its own thread
// (StartCheckForAndInstallDCPUpdates), so a slow server never holds it up.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/threadtokenmanager.h"
#include "win/manualresetevent.h"
#include "win/threadhandle.h"
#include "win/windows.h"

class Printer;
class ProductData;

class DCPUpdateHandler {
public:
    // Values of the compatibility-pack key.
    static constexpr const char* kRepositoryPathValue = "RepositoryUNCPath";
    static constexpr const char* kDownloadServerValue = "DownloadServer";
    static constexpr const char* kAllowPlainHttpValue = "AllowPlainHttp";
    static constexpr const char* kDownloadTimeoutValue = "DownloadTimeoutSeconds";
    static constexpr const char* kMaxPackBytesValue = "MaxPackBytes";
    // The server asked when the setting names none, with its scheme: the
    // maker's, unless the build names another (the test, fuzz and demo
    // builds name one on the loopback, so they never reach outside).
    static const char* GetDefaultDownloadServer();
    static constexpr std::int32_t kDefaultDownloadTimeoutSeconds = 300;

    // Printer data.
    static constexpr const char* kVersionDataValue = "XDCPVersionData";
    static constexpr const char* kUpdatesPresentValue = "DCP_Updates_Present";
    static constexpr std::int32_t kVersionMapTag = 100;

    static constexpr const char* kProductMappingFile = "Tavik_Product_Mapping.xml";

    // The repository path may be null: then the setting "RepositoryUNCPath"
    // names it. The product data stay the caller's.
    DCPUpdateHandler(const CXString& deviceObjectIdentifier, ProductData& productData, LPCWSTR repositoryPath);
    // Stops and waits for a check still running off the caller's thread.
    ~DCPUpdateHandler();
    DCPUpdateHandler(const DCPUpdateHandler&) = delete;
    DCPUpdateHandler& operator=(const DCPUpdateHandler&) = delete;

    // The whole procedure; true when packs were installed or installed
    // mappings were refreshed. Never throws.
    bool CheckForAndInstallDCPUpdates(bool force, HWND window);
    // Whether the unforced check already ran for this user, printer and
    // device: then it returns at once, looking for no packs.
    static bool HasUnforcedCheckRun(HANDLE printer, const CXString& deviceObjectIdentifier);
    // The same procedure (without a window) on a thread of its own; false
    // when one is already running or no thread could be started.
    bool StartCheckForAndInstallDCPUpdates(bool force);
    // Waits for the check started last and gives its result (false when
    // none was started).
    bool WaitForCheckForAndInstallDCPUpdates();
    // Ends a running check at its next step; a transfer in flight ends at once.
    void StopCheck() { m_cancelEvent.Set(); }

    // Creates the public folder, writable by its owner only and readable by
    // every user; always true.
    bool CreateLowPermissionsDCPFolder();
    // Merges the installed versions of the product data into the printer's
    // "XDCPVersionData"; false when cancelled or it could not be stored.
    static bool UpdateVersionMapping(const Printer& printer, const ProductData& productData,
                                     const ManualResetEvent* cancelEvent);

    bool InstallDCPs(bool showQuestions, HWND window);
    bool DownloadDCP();
    bool DownloadDCPManifest();
    bool ParseDCPManifest(bool& mappingsRefreshed, const CXString& deviceObjectIdentifier);
    bool RecursiveDCPSearch(bool& mappingsRefreshed, const CXString& folder, bool allProducts);
    bool RecursiveDCPSearch(bool& mappingsRefreshed, bool allProducts);
    bool IsDCPContentCurrent() const;
    bool HasDCPsToInstall() const { return !m_packages.empty(); }
    static CXString GenerateRegKeyPath(const CXString& name);

    // Four dot-separated numbers compared as numbers, field by field from
    // the left. Fewer fields read the missing ones as 0; an empty text or
    // one that is not such numbers is never newer.
    static bool IsVersionNewer(const CXString& installed, const CXString& candidate);
    // The fields of a pack file name "<product id>_<platform>_<version>.cab";
    // a missing field is empty.
    static CXString GetProdIdFromFileName(const CXString& fileName);
    static CXString GetPlatformFromFileName(const CXString& fileName);
    static CXString GetDCPVersionFromFileName(const CXString& fileName);

    const std::vector<CXString>& GetPackages() const { return m_packages; }
    const CXString& GetManifestURL() const { return m_strManifestURL; }
    bool IsRepositoryAvailable() const { return m_bRepositoryAvailable; }

private:
    struct TransferSettings {
        bool allowPlainHttp = false;
        DWORD timeoutMilliseconds = 0;
        std::size_t maxPackBytes = 0;
    };

    bool RunCheck(bool force, HWND window);
    // The per-user key that records the unforced check per printer.
    static CXString UnforcedCheckKey(HANDLE printer);
    bool RunLocalCheck(HWND window, CXString& message);
    bool HasActivityWindowStopped() const { return m_cancelEvent.IsSet(); }
    bool IsDCPNew(const CXString& productId, const CXString& version) const;
    bool GetCFSDirectory(LPCWSTR repositoryPath);
    CXString GetProdIdFromMapFile() const;
    static CXString GetProductMappingKey(const CXString& productId);
    void SetManifestPath();
    void SetPlatform();
    static CXString RemoveWhiteSpaces(const CXString& text);

    TransferSettings ReadTransferSettings() const;
    // Whether the address may be fetched: https, or http where allowed.
    bool IsTransferAllowed(const CXString& url, const TransferSettings& settings) const;
    // The downloaded file of a package, in the temporary folder; empty for
    // an address whose last part is not a plain cabinet file name.
    static CXString DownloadedPackagePath(const CXString& package);
    bool IsDigestMatching(const CXString& filePath, const CXString& expectedDigest) const;
    void Refuse(const CXString& what, const CXString& reason) const;

    ByteBuffer m_manifest;
    bool m_bRepositoryAvailable = false;
    CXString m_strRepositoryPath;
    CXString m_strManifestURL;
    CXString m_strPlatform;
    CXString m_strDeviceObjectIdentifier;
    ProductData* m_pProductData;
    std::vector<CXString> m_packages;
    // Per package: the SHA-256 digest the manifest gave (empty: none) and,
    // for a repository cabinet, the folder it was found in.
    std::vector<CXString> m_packageDigests;
    std::vector<CXString> m_packageFolders;
    ManualResetEvent m_cancelEvent;
    std::unique_ptr<RegistryKey> m_pRegistryKey;
    bool m_bKeyOpen = false;

    int m_searchDepth = 0;

    ThreadTokenManager m_threadTokenManager;
    std::unique_ptr<ThreadHandle> m_checkThread;
    std::atomic<bool> m_bCheckResult{false};
};
