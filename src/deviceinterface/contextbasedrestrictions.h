// Downloads the device's context-based restrictions (asked for the current
// user and, on the web service, the calling application) from the device's
// web server, keeps the newest accepted download and the cached one, and
// caches the download per printer and address for two minutes. It serves
// its owner directly (data-model mode 0); the owner imports the document
// into the data model through the restriction import.
//
// An answer is accepted only when the transfer succeeded, it is not empty
// or oversized, it names the restrictions keyword and it is well-formed XML.
#pragma once

#include <cstdint>

#include "deviceinterface/threadedbidi.h"

class SourceDataIntegratorInterfaces;

class ContextBasedRestrictions : public ThreadedBidi {
public:
    static constexpr std::uint32_t kDownloadContextId = 31620;
    static constexpr DWORD kTimeoutMilliseconds = 3000;

    ContextBasedRestrictions();
    ~ContextBasedRestrictions() override;

    bool ProceedWithBidi() override;
    std::unique_ptr<ThreadHandle> RunDownloadThread() override;
    bool UpdateDataModelWithBidiInfo() override { return false; }
    bool UpdateDataModelWithCachedBidiInfo() override { return false; }
    bool ProvideCacheDataBytes(ByteBuffer& bytes) override;
    bool UnpackCachedDataBytes(ByteBuffer& bytes) override;

    // What the owner reads, under the data lock: the fresh document when the
    // last download stored one, otherwise the cached one (either may be empty).
    ByteBuffer GetDocumentToImport();
    // Imports that document into the model being built (the owner does so
    // once per model); false when there was nothing to import.
    bool ImportRestrictions(SourceDataIntegratorInterfaces& integrator);

protected:
    // The request path of one download attempt.
    CXString BuildRequest() const;
    void DownloadAttempt();

    bool m_bHaveFresh = false;
    ByteBuffer m_freshDocument;
    ByteBuffer m_cachedDocument;

private:
    void RunDownload();
};
