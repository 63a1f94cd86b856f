#include "deviceinterface/devicesnmpsession.h"

#include <climits>

#include "toolbelt/ansitext.h"

DeviceSnmpSession::DeviceSnmpSession(const ManualResetEvent* stopEvent, const CXString& community,
                                     const CXString& address)
    : m_transaction(stopEvent), m_strAddress(address)
{
    if (!community.IsEmpty()) {
        const std::string ansi = TavikUtilities::ConvertToAnsi(community);
        m_transaction.initialize(ansi, ansi);
    }
}

int DeviceSnmpSession::Get(SimpleOID& record)
{
    return m_transaction.ExecuteOneOID(m_strAddress, &record);
}

int DeviceSnmpSession::GetList(CSimpleOIDList& records)
{
    return m_transaction.ExecuteMultOID(m_strAddress, &records);
}

int DeviceSnmpSession::GetNext(SimpleOID& record)
{
    return m_transaction.ExecuteGetNextOID(m_strAddress, nullptr, &record);
}

int DeviceSnmpSession::Set(SimpleOID& record)
{
    return m_transaction.ExecuteSetOneOID(m_strAddress, &record);
}

int DeviceSnmpSession::LastIndex(const CXString& name)
{
    const std::string text = TavikUtilities::ConvertToAnsi(name);
    const std::size_t dot = text.rfind('.');
    if (text.empty() || dot == std::string::npos || dot == 0 || dot + 1 >= text.size()) {
        return -1;
    }
    long long value = 0;
    for (std::size_t i = dot + 1; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return -1;
        }
        value = value * 10 + (text[i] - '0');
        if (value > INT_MAX) {
            return -1;
        }
    }
    return static_cast<int>(value);
}
