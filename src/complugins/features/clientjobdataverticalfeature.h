// The client job data of one print job (the parameter list the printing
// application or the user-interface plug-in attached to the job), and its
// copy, item by item, into the job data of the rendering-time device.
//
// As a writer (the user-interface plug-in at the start of a document), each
// parameter set also goes into the per-job data of the job's device context
// under the same id, for the rendering side of the same process; the caller
// stores the list with the job by CommitAdditions after its last item.
//
// The list is stored with the job in the state database, so the items that
// hold a job's secrets (the accounting passcodes 26 and 27, the secure-print
// passcode 30) are kept in it sealed under the user's key (DataEncrypter,
// the sealed bytes as Base64 text) and opened only when they are copied to
// the rendering-time device. An empty one stays empty: it holds no secret.
#pragma once

#include <cstdint>

#include "complugins/devmode/virtualizedpdevjobdatamgr.h"
#include "toolbelt/clientjobdatareaderwriter.h"
#include "win/windows.h"

class XOemPdev;

class ClientJobDataVerticalFeature : public ClientJobDataReaderWriter {
public:
    // The job's client job data; per-job data in escape mode, without a DC.
    ClientJobDataVerticalFeature(HANDLE printer, DWORD jobId);
    // The writer of a job printed on a device context.
    ClientJobDataVerticalFeature(HANDLE printer, DWORD jobId, HDC dc);
    ~ClientJobDataVerticalFeature() override;
    virtual void Reserved() {}

    // Walks the list's index and stores each 32-bit item ("L<id>") and
    // each text item ("S<id>") that the list can produce in the device's
    // job data under its id, in the index's order; returns how many were
    // stored. Names of other letters, ids that are no whole number from 1 to
    // 0xFFFFFFFF, and items without a value of their type are passed over.
    // The index is the job's: nothing is taken from it beyond what it holds.
    // A sealed item is copied opened; one that does not open (damaged, or
    // sealed under another user's key) is passed over like an unreadable one.
    static std::int32_t CopyJobDataToPdev(const ClientJobDataReaderWriter& data, XOemPdev& device);

    // The text as per-job data item id and as the list's only parameter id.
    // A secret that cannot be sealed (no user key) is left out of the list,
    // and the trace says so without showing it.
    void SetParameter(std::uint32_t id, const CXString& text);
    // The bytes Base64-encoded, set as SetParameter does; the bytes are
    // consumed (wiped and emptied).
    void SetBase64Parameter(std::uint32_t id, ByteBuffer& bytes);
    // The number as per-job data item id (32 bits) and as the list's only
    // parameter id ("L<id>").
    void SetLongParameter(std::uint32_t id, std::int32_t value);

    // Whether the list keeps the item sealed.
    static bool IsSealedParameter(std::uint32_t id);

private:
    // A value the feature carries for its callers; nothing here reads it.
    [[maybe_unused]] std::uint64_t m_reserved = 0;
    VirtualizedPDevJobDataMgr m_jobData;
};
