#include "toolbelt/productstringloader.h"

namespace {

template <class Map>
CXString Lookup(const Map& map, typename Map::key_type key)
{
    const auto found = map.find(key);
    return found == map.end() ? CXString() : found->second;
}

}  // namespace

CXString ProductStringLoader::GetStringForValue(std::int32_t valueEnum) const
{
    return Lookup(m_valueStrings, valueEnum);
}

CXString ProductStringLoader::GetStringForFeature(std::int32_t featureEnum) const
{
    return Lookup(m_featureStrings, featureEnum);
}

CXString ProductStringLoader::LoadStringW(std::uint32_t id) const { return Lookup(m_strings, id); }

void ProductStringLoader::SetStringForValue(std::int32_t valueEnum, const CXString& text)
{
    m_valueStrings[valueEnum] = text;
}

void ProductStringLoader::SetString(std::uint32_t id, const CXString& text) { m_strings[id] = text; }

void ProductStringLoader::SetStringForFeature(std::int32_t featureEnum, const CXString& text)
{
    m_featureStrings[featureEnum] = text;
}
