/*
 * Answers paper, resolution and bin queries as vectors by passing them to one MSDeviceCapabilities
 * object, either owned or only viewed through m_pAnswering. Each query goes through RunForDevmode,
 * which picks the XDevmode to hand on. The status code of the query is dropped, so a caller can
 * judge the outcome only by the vector it gets back.
 */
#include "complugins/devicecapabilities/mscacheddevicecapabilities.h"

#include "complugins/devmode/xdevmode.h"

MsCachedDeviceCapabilities::MsCachedDeviceCapabilities(XDevmode* devmode, std::int32_t devmodeBlobMode)
    : m_pOwned(std::make_unique<MSDeviceCapabilities>()), m_pXDevmode(devmode)
{
    // Set in the body because m_pAnswering is declared before m_pOwned and so is initialised
    // first; in the initialiser list it would read a pointer that does not exist yet.
    m_pAnswering = m_pOwned.get();
    m_pOwned->SetDevmodeBlobMode(devmodeBlobMode);
    if (devmodeBlobMode == 10500 || devmodeBlobMode == 10501 || devmodeBlobMode == 3) {
        m_pOwned->DeleteCaches();
    }
}

MsCachedDeviceCapabilities::MsCachedDeviceCapabilities(MSDeviceCapabilities* capabilities, DEVMODEW* devmode,
                                                       bool owned)
    : m_pAnswering(capabilities), m_pDevmode(devmode)
{
    // When owned is set the caller gives up the object and must not delete it; otherwise the
    // caller has to keep it alive as long as this view is used.
    if (owned) {
        m_pOwned.reset(capabilities);
    }
}

MsCachedDeviceCapabilities::~MsCachedDeviceCapabilities() = default;

// The XDevmode given at construction wins over the raw DEVMODE, so SetDevmode changes nothing
// while one is present.
template <class Query>
void MsCachedDeviceCapabilities::RunForDevmode(Query&& query)
{
    if (m_pXDevmode != nullptr) {
        query(m_pXDevmode);
        return;
    }
    // Lives only until this method returns, so a query must not keep the pointer it is given.
    XDevmode temporary;
    if (m_pDevmode != nullptr) {
        temporary.AttachDevmode(m_pDevmode);
        query(&temporary);
    } else {
        query(nullptr);
    }
}

std::vector<_tag_FormsInfoRec> MsCachedDeviceCapabilities::GetPaperDatabase(HANDLE printer)
{
    std::vector<_tag_FormsInfoRec> papers;
    RunForDevmode([&](XDevmode* devmode) {
        m_pAnswering->GetPaperDatabaseCachedDeviceCapabilitiesVector(printer, devmode, papers);
    });
    return papers;
}

std::vector<DevCapsResolutionRec> MsCachedDeviceCapabilities::GetResolutionEnums(HANDLE printer)
{
    std::vector<DevCapsResolutionRec> resolutions;
    RunForDevmode([&](XDevmode* devmode) {
        m_pAnswering->GetResolutionEnumsCachedDeviceCapabilitiesVector(printer, devmode, resolutions);
    });
    return resolutions;
}

std::vector<_tag_InputBinCapsRec> MsCachedDeviceCapabilities::GetInputBinData(HANDLE printer)
{
    std::vector<_tag_InputBinCapsRec> bins;
    RunForDevmode([&](XDevmode* devmode) {
        m_pAnswering->GetInputBinDataCachedDeviceCapabilitiesVector(printer, devmode, bins);
    });
    return bins;
}

void MsCachedDeviceCapabilities::GetAnswersForDevmode(std::vector<_tag_FormsInfoRec>& papers, HANDLE printer)
{
    papers = GetPaperDatabase(printer);
}

void MsCachedDeviceCapabilities::GetResolutionAnswersForDevmode(std::vector<DevCapsResolutionRec>& resolutions,
                                                                HANDLE printer)
{
    resolutions = GetResolutionEnums(printer);
}
