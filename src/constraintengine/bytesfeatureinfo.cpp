#include "constraintengine/bytesfeatureinfo.h"

BytesFeatureInfo::~BytesFeatureInfo() = default;

TvkSharedPtr<AttributeValue> BytesFeatureTraits::EmptyCandidate()
{
    TvkSharedPtr<AttributeValue> empty(new BytesValue(ByteBuffer()));
    empty->SetIsSpecified(false);
    return empty;
}
