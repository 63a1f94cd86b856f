// The installed model's capabilities document (a TKCAP file of the product
// data) and its path. It never talks to the device: Initialize loads the
// file, and the owner copies both and imports the document into the data
// model. Nothing is cached and no thread is started.
#pragma once

#include "deviceinterface/threadedbidi.h"

class DevCapInterface : public ThreadedBidi {
public:
    // The product data's file kind of the capabilities document.
    static constexpr std::int32_t kCapabilitiesFileKind = 10;

    DevCapInterface();
    ~DevCapInterface() override;

    // Loads the file; false, so that the engine does nothing more.
    bool ProceedWithBidi() override;
    std::unique_ptr<ThreadHandle> RunDownloadThread() override { return nullptr; }
    bool UpdateDataModelWithBidiInfo() override { return false; }
    bool UpdateDataModelWithCachedBidiInfo() override { return false; }
    bool ProvideCacheDataBytes(ByteBuffer& bytes) override;
    bool UnpackCachedDataBytes(ByteBuffer&) override { return false; }

    // Empty when the product data has no such file.
    const ByteBuffer& GetCapabilitiesDocument() const { return m_capabilitiesDocument; }
    const CXString& GetDocumentPath() const { return m_strDocumentPath; }

private:
    ByteBuffer m_capabilitiesDocument;
    ByteBuffer m_spare;
    CXString m_strDocumentPath;
};
