// How a default read is to treat a setting the capabilities do not support.
// The readers pass the mode on unchanged and nothing acts on it yet, so the
// values carry no names here; callers pass 1 or 4.
#pragma once

#include <cstdint>

namespace DataModelIds {

enum UnsupportedFeatureAssertEnum : std::int32_t {};

}  // namespace DataModelIds
