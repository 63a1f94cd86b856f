// The SNMP conversation of one device query: a netkit transaction made with
// the source's stop event (or none) and, when one is given, the community as
// both read and write community, every request going to the device address.
// The transaction lives as long as the session.
#pragma once

#include <string>

#include "netkit/csnmptransaction.h"
#include "netkit/simpleoid.h"
#include "toolbelt/cxstring.h"
#include "win/manualresetevent.h"

class DeviceSnmpSession {
public:
    // Walks of a column end after this many steps: a device whose get-next
    // answers never leave the column cannot hold a reader forever.
    static constexpr int kMaxWalkSteps = 4096;

    // An empty community leaves the library's default in place.
    DeviceSnmpSession(const ManualResetEvent* stopEvent, const CXString& community, const CXString& address);

    // Non-zero when the device answered (see CSNMPTransaction).
    int Get(SimpleOID& record);
    int GetList(CSimpleOIDList& records);
    int GetNext(SimpleOID& record);
    int Set(SimpleOID& record);
    // Why the last request was not answered, in net-snmp's words; empty
    // after an answered one.
    const std::string& LastError() const { return m_transaction.GetLastError(); }

    // The number after the last dot of an object name (its last index), or
    // -1 when the name has no dot after its first character or no number there.
    static int LastIndex(const CXString& name);

private:
    CSNMPTransaction m_transaction;
    CXString m_strAddress;
};
