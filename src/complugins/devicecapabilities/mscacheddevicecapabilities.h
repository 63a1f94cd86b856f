// The cached DeviceCapabilities answers as vectors for code that holds only
// a printer handle and a DEVMODE. The holder owns an MSDeviceCapabilities
// that is never given a data model, or views one it is handed (the print-
// ticket converters hand the workflow's): either only reads what the
// printer's data (or the DEVMODE) holds. An empty vector means nothing
// could be answered.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "win/devmode.h"
#include "win/windows.h"

class XDevmode;

class MsCachedDeviceCapabilities {
public:
    // devmodeBlobMode is given to the owned object; the modes 10500, 10501
    // and 3 start from deleted caches.
    explicit MsCachedDeviceCapabilities(XDevmode* devmode = nullptr, std::int32_t devmodeBlobMode = -1);
    // A view over the object (owned when asked, then deleted with the view)
    // answering for the raw DEVMODE, which may be null.
    MsCachedDeviceCapabilities(MSDeviceCapabilities* capabilities, DEVMODEW* devmode, bool owned = false);
    virtual ~MsCachedDeviceCapabilities();
    MsCachedDeviceCapabilities(const MsCachedDeviceCapabilities&) = delete;
    MsCachedDeviceCapabilities& operator=(const MsCachedDeviceCapabilities&) = delete;

    virtual void Reserved() {}

    std::vector<_tag_FormsInfoRec> GetPaperDatabase(HANDLE printer);
    std::vector<DevCapsResolutionRec> GetResolutionEnums(HANDLE printer);
    std::vector<_tag_InputBinCapsRec> GetInputBinData(HANDLE printer);
    // The same two, filled into the caller's vector (replacing what it held).
    void GetAnswersForDevmode(std::vector<_tag_FormsInfoRec>& papers, HANDLE printer);
    void GetResolutionAnswersForDevmode(std::vector<DevCapsResolutionRec>& resolutions, HANDLE printer);

    // A raw DEVMODE to answer for when no XDevmode was given; not owned.
    void SetDevmode(DEVMODEW* devmode) { m_pDevmode = devmode; }
    MSDeviceCapabilities& GetDeviceCapabilities() { return *m_pAnswering; }

private:
    // Runs the vector query with the XDevmode, or a temporary one over the
    // raw DEVMODE, or none.
    template <class Query>
    void RunForDevmode(Query&& query);

    MSDeviceCapabilities* m_pAnswering = nullptr;
    std::unique_ptr<MSDeviceCapabilities> m_pOwned;
    DEVMODEW* m_pDevmode = nullptr;
    XDevmode* m_pXDevmode = nullptr;
};
