// A printer whose device-capability answers a test stores as a process that
// built them would, for the application feature services and the tray
// handler to read: papers, bins and resolutions given record by record.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "complugins/devicecapabilities/devicecapabilitiesrecords.h"
#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "complugins/featureservices/applicationfeatureservices.h"
#include "tavik/devmodebuilder.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/printer.h"

namespace servicestesting {

// The header comes in by value, so the count is set on a local copy and the caller's header stays
// as it was. The records follow the header back to back: three records give a count of 3 and a
// blob of sizeof header plus 3 * sizeof record bytes. An empty list still yields a header, with a
// count of 0. Both types are copied as raw bytes, so neither may hold pointers or objects with
// their own storage.
template <class Header, class Record>
ByteBuffer AnswerBlob(Header header, const std::vector<Record>& records)
{
    header.count = static_cast<std::uint32_t>(records.size());
    ByteBuffer blob(&header, sizeof header);
    for (const Record& record : records) {
        blob.Append(&record, sizeof record);
    }
    return blob;
}

inline _tag_FormsInfoRec Paper(std::uint16_t paperId, std::uint16_t formId, std::int32_t widthTenths,
                               std::int32_t lengthTenths, std::int32_t mediaSize, std::int32_t type, const char* name)
{
    // The empty braces zero the members that no argument sets, so the stored record has no
    // indeterminate fields.
    _tag_FormsInfoRec record{};
    record.paperId = paperId;
    record.formId = formId;
    record.width = widthTenths;
    record.length = lengthTenths;
    record.mediaSize = mediaSize;
    record.units = 7491;
    record.type = type;
    SetDevCapsName(record.name, sizeof record.name, CXString(name));
    return record;
}

inline _tag_InputBinRec Bin(std::uint16_t binId, std::int32_t tray, const char* name)
{
    _tag_InputBinRec record{};
    record.binId = binId;
    record.trayValue = tray;
    SetDevCapsName(record.name, sizeof record.name, CXString(name));
    return record;
}

inline DevCapsResolutionRec ResolutionRecord(std::int32_t kind, std::int32_t x, std::int32_t y)
{
    DevCapsResolutionRec record{};
    record.kind = kind;
    record.x = x;
    record.y = y;
    return record;
}

// The printer is declared before its handle because the handle is obtained from it. The Store
// methods need no more than the handle, which is why they can be const.
struct ServicesPrinter {
    explicit ServicesPrinter(const char* name = "Services Printer") : printer(CXString(name))
    {
        // A port is set only where there is none, and before the handle is asked for.
        if (printer.GetPrinterPort().IsEmpty()) {
            printer.SetCurrentPrinterIPOrHost(CXString("192.0.2.68"));
        }
        handle = printer.GetPrinterHandle(false);
    }
    // The value name is looked up from the answer kind, so tests don't repeat it. The blob must
    // already have the header and record types of that kind; nothing here checks it.
    void StoreAnswer(MSDeviceCapabilities::AnswerKind answer, const ByteBuffer& blob) const
    {
        MSDeviceCapabilities writer;
        writer.Initialize(handle, nullptr, false, 1, 0, 0);
        writer.RefreshDataCache(true);
        writer.WriteCacheValue(CXString(MSDeviceCapabilities::GetAnswerLayout(answer).valueName), &blob);
    }
    void StorePapers(const std::vector<_tag_FormsInfoRec>& papers) const
    {
        StoreAnswer(MSDeviceCapabilities::kAnswerPapers, AnswerBlob(DevCapsPaperHeader{}, papers));
    }
    void StoreBins(const std::vector<_tag_InputBinRec>& bins) const
    {
        StoreAnswer(MSDeviceCapabilities::kAnswerBins, AnswerBlob(DevCapsListHeader{}, bins));
    }
    void StoreResolutions(const std::vector<DevCapsResolutionRec>& resolutions) const
    {
        StoreAnswer(MSDeviceCapabilities::kAnswerResolutions, AnswerBlob(DevCapsResolutionHeader{}, resolutions));
    }

    Printer printer;
    HANDLE handle = nullptr;
};

// Application feature services for a printer over a DEVMODE of their own
// (with an empty private block unless one is given).
struct PrinterServices {
    // Members are initialised in declaration order, so devmode must stay declared ahead of
    // services: Devmode() points into the vector's storage and is called while services is being
    // constructed.
    explicit PrinterServices(HANDLE printer, ProductStringLoader* productStrings = nullptr,
                             const tavik::test::DevmodeBuilder& builder = tavik::test::DevmodeBuilder())
        : devmode(builder.Build()), services(nullptr, productStrings, Devmode(), printer, nullptr)
    {
    }
    DEVMODEW* Devmode() { return reinterpret_cast<DEVMODEW*>(devmode.data()); }

    std::vector<std::uint8_t> devmode;
    ApplicationFeatureServices services;
};

}  // namespace servicestesting
