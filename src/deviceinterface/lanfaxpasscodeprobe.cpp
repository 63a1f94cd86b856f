#include "deviceinterface/lanfaxpasscodeprobe.h"

#include <memory>
#include <string>
#include <utility>

#include "deviceinterface/autoconfig.h"
#include "netkit/csnmptransaction.h"
#include "netkit/simpleoid.h"
#include "toolbelt/ansitext.h"
#include "win/manualresetevent.h"

namespace {

const char* const kPasscodeProbeSystemObjectId = "1.3.6.1.2.1.1.2.0";

// The automatic configuration narrowed to the passcode mapping: it runs on
// the caller's thread, without the engine's threads, and writes nothing.
class PasscodeAutoConfig : public AutoConfig {
public:
    PasscodeAutoConfig(const CXString& address, const ProductData& productData, const CXString& readCommunity)
        : AutoConfig(readCommunity)
    {
        m_strAddress = address;
        m_productData = productData;
    }

    // The mapping's result once the device was asked; empty when the file
    // has no passcode mapping or the device did not answer.
    CXString AskPasscodeMapping()
    {
        if (!GetAutoFile()) {
            return CXString();
        }
        ParseAutoConfigMappings();
        const CXString feature(LanFaxPasscodeProbe::kPasscodeFeature);
        const CXString variableMark("*VAR");
        // Only the variables before the passcode mapping can take part in its name.
        std::list<AutoConfigInfo> kept;
        bool found = false;
        for (AutoConfigInfo& mapping : m_mappings) {
            if (mapping.m_strTarget == feature) {
                kept.push_back(std::move(mapping));
                found = true;
                break;
            }
            if (mapping.m_strTarget.Find(variableMark) >= 0) {
                kept.push_back(std::move(mapping));
            }
        }
        if (!found) {
            return CXString();
        }
        m_mappings = std::move(kept);
        ExecuteQueries();
        return m_bSuccess ? m_mappings.back().m_strResult : CXString();
    }
};

}  // namespace

LanFaxPasscodeProbe::LanFaxPasscodeProbe(const CXString& address, const ProductData& productData,
                                         const CXString& readCommunity)
    : m_strAddress(address), m_productData(productData), m_strReadCommunity(readCommunity)
{
}

bool LanFaxPasscodeProbe::IsReady()
{
    if (m_strAddress.IsEmpty()) {
        return false;
    }
    const ManualResetEvent never;
    CSNMPTransaction transaction(&never);
    if (!m_strReadCommunity.IsEmpty()) {
        const std::string community = TavikUtilities::ConvertToAnsi(m_strReadCommunity);
        transaction.initialize(community, community);
    }
    SimpleOID probe(kPasscodeProbeSystemObjectId);
    return transaction.ExecuteOneOID(m_strAddress, &probe) != 0;
}

bool LanFaxPasscodeProbe::IsPasswordRequired()
{
    if (m_strAddress.IsEmpty()) {
        return false;
    }
    PasscodeAutoConfig query(m_strAddress, m_productData, m_strReadCommunity);
    return query.AskPasscodeMapping() == CXString(kPasscodeEnabled);
}

LanFaxPasscodeProbe::Installation::Installation(const ProductData& productData, const CXString& readCommunity,
                                                std::chrono::milliseconds timeout)
{
    XFerrygate::ProbeSetup setup;
    setup.timeout = timeout;
    setup.factory = [productData, readCommunity](const CXString& address) -> std::shared_ptr<IFerrygateProbe> {
        return std::make_shared<LanFaxPasscodeProbe>(address, productData, readCommunity);
    };
    m_previous = XFerrygate::InstallProbe(std::move(setup));
}

LanFaxPasscodeProbe::Installation::~Installation()
{
    XFerrygate::InstallProbe(std::move(m_previous));
}
