// The automatic configuration of devices with the device web service: one
// get-printer-attributes request for the installable options and a few more
// printer attributes, whose cleaned answer the data model imports as a TKDF
// document. It is also a data source: it adds the driver's switch for
// required accounting and sets it from the same answer. The answer is
// cached per printer and address and never expires.
#pragma once

#include <cstdint>

#include "deviceinterface/threadedbidi.h"
#include "toolbelt/datasource.h"

class SourceDataIntegratorInterfaces;

class AutoConfigTKDS : public ThreadedBidi, public DataSource {
public:
    static constexpr std::uint32_t kDownloadContextId = 31623;
    static constexpr const char* kRequestedAttributes =
        "installable-options-actual-col,web-link-system,web-link-support,web-link-support-branding,"
        "job-accounting-required,finishing-template-supported";

    // The language sent in the request, the owner's user-interface language.
    explicit AutoConfigTKDS(const CXString& naturalLanguage);
    ~AutoConfigTKDS() override;

    bool ProceedWithBidi() override;
    std::unique_ptr<ThreadHandle> RunDownloadThread() override;
    bool UpdateDataModelWithBidiInfo() override;
    bool UpdateDataModelWithCachedBidiInfo() override;
    bool ProvideCacheDataBytes(ByteBuffer& bytes) override;
    bool UnpackCachedDataBytes(ByteBuffer& bytes) override;

    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
    void UpdateCurrentSettings(FeatureServices& services) override;

    // The answer's multi-word output delivery unit made one keyword (its
    // white space taken out).
    static CXString JoinOutputDeliveryUnit(const CXString& text);

protected:
    void Download();
    void Import(const ByteBuffer& document);

    ByteBuffer m_receivedDocument;
    ByteBuffer m_cachedDocument;
    CXString m_strNaturalLanguage;
    DataModelObserverInterfaces* m_pObserverInterfacesOfSource = nullptr;
    SourceDataIntegratorInterfaces* m_pIntegratorInterfaces = nullptr;

private:
    // The received document the data model has had; a hand-over of the
    // same download does not import it again.
    bool m_bReceivedImported = false;
};
