// Asks the device's web service for its sixteen colour-related printer
// attributes with one get-printer-attributes request, keeps the cleaned
// answers and imports them into the data model as TKDF attribute documents.
// It is also a data source of the data model, which hands it the
// integration interfaces. Its answers are cached per printer and address
// and never expire.
//
// Every answer of a download is imported once into the data model: a later
// hand-over imports only the answers that arrived since.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "deviceinterface/threadedbidi.h"
#include "toolbelt/datasource.h"
#include "toolbelt/tvksharedptr.h"

class SourceDataIntegratorInterfaces;

class DeviceCapabilitiesTKDS : public ThreadedBidi, public DataSource {
public:
    static constexpr std::uint32_t kDownloadContextId = 31624;
    static constexpr const char* kRequestedAttributes =
        "color-adjustment-set-supported,undefined-source-gray-text-supported,"
        "undefined-source-gray-graphics-supported,undefined-source-gray-images-supported,"
        "undefined-source-rgb-text-supported,undefined-source-rgb-graphics-supported,"
        "undefined-source-rgb-images-supported,undefined-source-cmyk-text-supported,"
        "undefined-source-cmyk-graphics-supported,undefined-source-cmyk-images-supported,"
        "undefined-spot-color-text-supported,undefined-spot-color-graphics-supported,"
        "undefined-spot-color-images-supported,rendering-intent-text-supported,"
        "rendering-intent-graphics-supported,rendering-intent-images-supported";

    // The language sent in the request, the owner's user-interface language.
    explicit DeviceCapabilitiesTKDS(const CXString& naturalLanguage);
    ~DeviceCapabilitiesTKDS() override;

    bool ProceedWithBidi() override;
    std::unique_ptr<ThreadHandle> RunDownloadThread() override;
    bool UpdateDataModelWithBidiInfo() override;
    bool UpdateDataModelWithCachedBidiInfo() override;
    bool ProvideCacheDataBytes(ByteBuffer& bytes) override;
    bool UnpackCachedDataBytes(ByteBuffer& bytes) override;

    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
    void UpdateCurrentSettings(FeatureServices& services) override;

    // For each non-empty answer a 32-bit little-endian length and its
    // bytes, then a 32-bit zero.
    static ByteBuffer BuildCacheRecord(const std::vector<TvkSharedPtr<ByteBuffer>>& answers);

protected:
    void Download();
    void Import(const ByteBuffer& answer);

    std::vector<TvkSharedPtr<ByteBuffer>> m_freshAnswers;
    std::vector<TvkSharedPtr<ByteBuffer>> m_cachedAnswers;
    CXString m_strNaturalLanguage;
    DataModelObserverInterfaces* m_pObserverInterfacesOfSource = nullptr;
    SourceDataIntegratorInterfaces* m_pIntegratorInterfaces = nullptr;

private:
    // How many fresh answers the data model has had.
    std::size_t m_uiImportedAnswers = 0;
};
