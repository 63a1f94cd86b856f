// One SNMP conversation with devices: GET, GET-NEXT and SET of numeric object
// names over UDP, version 1 or 2c, on net-snmp's single-session interface
// with MIB loading and configuration files left out.
//
// An address is a host name, an IPv4 address or a bracketed IPv6 address,
// each optionally followed by ":port" (161 without); one reserved for
// documentation (CIPAddress::IsReservedForDocumentation, in any numeric
// spelling) is no answer at once, without a packet, and so is an IPv4
// address spelt otherwise than as its dotted decimal, its refusal the last
// error (CIPAddress::GetOtherSpellingRefusal). The transaction's settings come from the machine
// settings, key "Software\Tavik\netkit": "SnmpCommunity" (the community
// used until initialize names one, default "public"), "SnmpVersion" (1 or
// 2, default 2 for 2c), "SnmpTimeout" (milliseconds per try, default 1000)
// and "SnmpRetries" (default 2).
//
// A request waits for its answer at most the time-out for each of its tries,
// blocked on its socket and the stop event; a set stop event ends it at
// once, unanswered. Answers that cannot be parsed, that carry an error
// status or that do not match the request are treated as no answer.
// Communities are never traced.
#pragma once

#include <cstdint>
#include <string>

#include "netkit/simpleoid.h"
#include "toolbelt/cxstring.h"
#include "win/manualresetevent.h"

class CSNMPTransaction {
public:
    // The stop event is not owned and may be null.
    explicit CSNMPTransaction(const ManualResetEvent* stopEvent);
    CSNMPTransaction(const CSNMPTransaction&) = delete;
    CSNMPTransaction& operator=(const CSNMPTransaction&) = delete;

    // The communities for reading and for setting (8-bit text).
    void initialize(const std::string& readCommunity, const std::string& writeCommunity);

    // Each returns non-zero when the device answered; the records then hold
    // the values. Without an answer the records keep their names and hold
    // no value.
    // GET of one object. An object the device does not have is no answer.
    int ExecuteOneOID(const CXString& address, SimpleOID* record);
    // GET of every record in one request. With version 2c an object the
    // device does not have leaves its record without a value and with the
    // exception's tag as type; with version 1 it makes the request fail.
    int ExecuteMultOID(const CXString& address, CSimpleOIDList* records);
    // GET-NEXT from the record's name; the record takes the name of the
    // object that answered. The end of the device's objects is no answer.
    // The second argument is not used.
    int ExecuteGetNextOID(const CXString& address, const void* unused, SimpleOID* record);
    // SET of the record's value with the write community: an INTEGER (type
    // 2, from m_iValue) or an octet string (type 4, from the value text,
    // units up to 255). Zero when it failed.
    int ExecuteSetOneOID(const CXString& address, SimpleOID* record);

    // Why the last request of the transaction was not answered, in
    // net-snmp's own words where the library or the device gave a reason
    // (the error status of the device's answer, "Timeout"); empty after an
    // answered request.
    const std::string& GetLastError() const { return m_lastError; }

    std::int32_t GetTimeoutMilliseconds() const { return m_timeoutMilliseconds; }
    std::int32_t GetRetries() const { return m_retries; }

private:
    int Execute(const CXString& address, int pduType, SimpleOID* const* records, int count);

    const ManualResetEvent* m_pStopEvent;
    std::string m_readCommunity;
    std::string m_writeCommunity;
    long m_version;
    std::int32_t m_timeoutMilliseconds;
    std::int32_t m_retries;
    std::string m_lastError;
};
