// The raw TCP port of a network printer, as the print system's standard
// TCP/IP port monitor sends a job on it: one connection to the device (the
// common raw port 9100 unless the printer's port names another), the job's
// bytes, the connection closed. The connection must be made within 10 s and
// the device must take some of the job at least every 60 s; either limit
// passing, a refusal, a device that goes away on the way or a name that
// does not resolve fails the send with one line saying why, the system's
// reason in it.
//
// The job is sent once the device has acknowledged every byte of it (the
// connection's count of bytes not yet acknowledged, SIOCOUTQ, is 0): the
// port then closes its side and is done, without waiting for the device to
// close its own. Until then the same 60 s limit runs, again with every byte
// the device acknowledges. A send that fails once connected (a limit, a stop
// request, a device that went away) resets the connection (SO_LINGER 0)
// instead of closing it, so that what the port had queued never reaches the
// device: a device never gets a whole job the print system did not count as
// sent, and sees the reset where the job would have ended. The trace says
// what ended the wait after the last byte.
//
// The limits run on the process clock (win/processclock.h), which a test
// moves on, at the clock rate of the limits (RawTcpPortLimits: a test's
// whole-program run speeds it up with TAVIK_PORT_CLOCK_RATE). Every wait is
// a poll of at most a tenth of a second, so a stop request (a person's
// interrupt) ends the send at once. An address reserved for documentation,
// in any numeric spelling the resolvers read, is refused as the other
// transports refuse it, and so is an IPv4 address spelt otherwise than as
// its dotted decimal (CIPAddress): no name lookup, no packet.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "win/windows.h"

struct RawTcpPortLimits {
    std::uint32_t connectMilliseconds = 10000;
    std::uint32_t stallMilliseconds = 60000;
    // How many times as fast as the process clock the limits pass: 1 to 1000.
    std::uint32_t clockRate = 1;

    // The clock rate TAVIK_PORT_CLOCK_RATE gives: a whole number of 1 to
    // 1000; anything else (or nothing) is 1.
    static std::uint32_t ClockRateFromEnvironment();
};

class RawTcpPort {
public:
    static constexpr unsigned short kDefaultPortNumber = 9100;

    // host: a host name or an IP address (an IPv6 one bare or bracketed).
    RawTcpPort(std::string host, unsigned short portNumber, RawTcpPortLimits limits = {});

    // Sends the job; false with the reason when the device did not take it
    // whole. stop, when given, is asked between waits: true ends the send
    // with the reason "interrupted", unless the device has acknowledged the
    // whole job by then.
    bool Send(const std::string& bytes, std::string& reason, const std::function<bool()>& stop = {}) const;

    const std::string& Host() const { return m_host; }
    unsigned short PortNumber() const { return m_portNumber; }
    // "HOST port N", as the reasons name the device.
    std::string Where() const;

private:
    std::string m_host;
    unsigned short m_portNumber;
    RawTcpPortLimits m_limits;
};

// The raw port of the printer's port: the host of the device address it
// names (the address without the SNMP port it may carry, "[::1]:161" is
// "::1") and its port number (9100 when none is recorded), with the limits
// at the environment's clock rate. Null with the reason when the printer is
// not open or its port names no device.
std::unique_ptr<RawTcpPort> RawTcpPortOfPrinter(HANDLE printer, std::string& reason);
