/*
 * Acts as a data source provider that stores nothing: saves and deletes are ignored, reads hand
 * back an empty buffer, and both currency checks answer -1. The data cache is the one thing it
 * holds.
 */
#include "complugins/datasourceprovider.h"

#include "toolbelt/datacache.h"

DataSourceProvider::DataSourceProvider() = default;

DataSourceProvider::~DataSourceProvider() = default;

void DataSourceProvider::SaveDataModelInfoNuggets(HANDLE /*printer*/, const ByteBuffer& /*nuggets*/) {}

std::int32_t DataSourceProvider::AreDataModelInfoNuggetsCurrent(HANDLE /*printer*/)
{
    return -1;
}

void DataSourceProvider::DeleteDataModelInfoNuggets(HANDLE /*printer*/) {}

// Whatever the caller had in the buffer is replaced by an empty one.
void DataSourceProvider::GetDataModelInfoNuggets(HANDLE /*printer*/, ByteBuffer& nuggets)
{
    nuggets = ByteBuffer();
}

void DataSourceProvider::SaveDataModelState(HANDLE /*printer*/, const ByteBuffer& /*state*/) {}

std::int32_t DataSourceProvider::IsDataModelStateCurrent(HANDLE /*printer*/)
{
    return -1;
}

void DataSourceProvider::DeleteDataModelState(HANDLE /*printer*/) {}

void DataSourceProvider::GetDataModelState(HANDLE /*printer*/, ByteBuffer& state)
{
    state = ByteBuffer();
}

void DataSourceProvider::ReleaseDataCache()
{
    m_pDataCache.reset();
}

// Creates nothing: the result is null while no cache is set, and also after ReleaseDataCache.
DataCache* DataSourceProvider::EnsureDataCache(HANDLE /*printer*/)
{
    return m_pDataCache.get();
}
