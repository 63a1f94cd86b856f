#include "netkit/printingdevice.h"

#include "netkit/csnmptransaction.h"
#include "netkit/simpleoid.h"

#include <string>

namespace {

const char* const kSystemDescription = "1.3.6.1.2.1.1.1.0";
const char* const kSystemObjectId = "1.3.6.1.2.1.1.2.0";
const char* const kSystemContact = "1.3.6.1.2.1.1.4.0";
const char* const kSystemLocation = "1.3.6.1.2.1.1.6.0";
const char* const kFirstDeviceDescription = "1.3.6.1.2.1.25.3.2.1.3.1";

}  // namespace

bool PrintingDevice::GetIdentification(const CXString& address, bool, bool, bool mayUseWebService,
                                       const CXString& readCommunity)
{
    m_bMayUseWebService = mayUseWebService;
    m_bResponded = false;
    if (address.IsEmpty()) {
        return false;
    }
    CXString community = readCommunity;
    if (community.IsEmpty()) {
        community = "public";
    }
    CSNMPTransaction transaction(nullptr);
    transaction.initialize(community.ToUtf8(), community.ToUtf8());
    CSimpleOIDList records(1);
    for (const char* name : {kSystemObjectId, kSystemDescription, kSystemContact, kSystemLocation}) {
        records.AddOID(name);
    }
    if (transaction.ExecuteMultOID(address, &records) == 0 || records[0]->m_strValue.IsEmpty()) {
        return false;
    }
    m_bResponded = true;
    CXString objectId = records[0]->m_strValue;
    if (objectId.GetLength() > 0 && objectId[0] == u'.') {
        objectId = objectId.Mid(1);
    }
    SimpleOID model(kFirstDeviceDescription);
    CXString modelName;
    if (transaction.ExecuteOneOID(address, &model) != 0 && model.m_iType == SimpleOID::kOctetString) {
        modelName = model.GetText();
    }
    if (modelName.IsEmpty()) {
        return false;
    }
    m_strIPAddress = address;
    m_strObjectIdentifier = objectId;
    m_strSystemDescription = records[1]->GetText();
    m_strContact = records[2]->GetText();
    m_strLocation = records[3]->GetText();
    m_strModelName = modelName;
    return true;
}

bool PrintingDevice::IsTavikDevice(const CXString& objectIdentifier)
{
    const std::string text = objectIdentifier.ToUtf8();
    const std::string enterprise = "1.3.6.1.4.1.57319";
    return text == enterprise || text.rfind(enterprise + ".", 0) == 0;
}
