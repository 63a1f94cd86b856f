#include "deviceinterface/devcapinterface.h"

DevCapInterface::DevCapInterface()
    : ThreadedBidi(DataModelIds::EVENT_ANY, _DataModelMode(0), "VOraCapInterface", 1, 600)
{
}

DevCapInterface::~DevCapInterface()
{
    ShutDownThreads();
}

bool DevCapInterface::ProceedWithBidi()
{
    m_productData.GetPath(kCapabilitiesFileKind, m_strDocumentPath);
    m_capabilitiesDocument.Clear();
    m_productData.LoadFile(kCapabilitiesFileKind, m_capabilitiesDocument);
    return false;
}

bool DevCapInterface::ProvideCacheDataBytes(ByteBuffer& bytes)
{
    bytes = m_capabilitiesDocument;
    return true;
}
