// The built-in halftone arrays: each one is the data file of its name in
// halftones/ (made by halftones/makehalftones.py), included inside its
// array's braces.
#include "complugins/features/pclhalftonedescriptors.h"

#include <cstddef>

#include "datamodel/tables/valueenums.h"

namespace {

const std::uint8_t kPclHalftoneDefaultPcl5128x128[] = {
#include "complugins/features/halftones/default-pcl5-128x128.inc"
};
static_assert(sizeof kPclHalftoneDefaultPcl5128x128 == 16384);

const std::uint8_t kPclHalftoneDefaultPcl6256x256[] = {
#include "complugins/features/halftones/default-pcl6-256x256.inc"
};
static_assert(sizeof kPclHalftoneDefaultPcl6256x256 == 65536);

const std::uint8_t kPclHalftoneFaxfine16x16Bright[] = {
#include "complugins/features/halftones/faxfine-16x16-bright.inc"
};
static_assert(sizeof kPclHalftoneFaxfine16x16Bright == 256);

const std::uint8_t kPclHalftoneFaxfine16x16Contrast[] = {
#include "complugins/features/halftones/faxfine-16x16-contrast.inc"
};
static_assert(sizeof kPclHalftoneFaxfine16x16Contrast == 256);

const std::uint8_t kPclHalftoneFaxfine16x16Normal[] = {
#include "complugins/features/halftones/faxfine-16x16-normal.inc"
};
static_assert(sizeof kPclHalftoneFaxfine16x16Normal == 256);

const std::uint8_t kPclHalftoneFaxstandard16x16Bright[] = {
#include "complugins/features/halftones/faxstandard-16x16-bright.inc"
};
static_assert(sizeof kPclHalftoneFaxstandard16x16Bright == 256);

const std::uint8_t kPclHalftoneFaxstandard16x16Contrast[] = {
#include "complugins/features/halftones/faxstandard-16x16-contrast.inc"
};
static_assert(sizeof kPclHalftoneFaxstandard16x16Contrast == 256);

const std::uint8_t kPclHalftoneFaxstandard16x16Normal[] = {
#include "complugins/features/halftones/faxstandard-16x16-normal.inc"
};
static_assert(sizeof kPclHalftoneFaxstandard16x16Normal == 256);

const std::uint8_t kPclHalftoneFaxsuperfine16x16Bright[] = {
#include "complugins/features/halftones/faxsuperfine-16x16-bright.inc"
};
static_assert(sizeof kPclHalftoneFaxsuperfine16x16Bright == 256);

const std::uint8_t kPclHalftoneFaxsuperfine16x16Contrast[] = {
#include "complugins/features/halftones/faxsuperfine-16x16-contrast.inc"
};
static_assert(sizeof kPclHalftoneFaxsuperfine16x16Contrast == 256);

const std::uint8_t kPclHalftoneFaxsuperfine16x16Normal[] = {
#include "complugins/features/halftones/faxsuperfine-16x16-normal.inc"
};
static_assert(sizeof kPclHalftoneFaxsuperfine16x16Normal == 256);

const std::uint8_t kPclHalftoneQuilln12x8Bright[] = {
#include "complugins/features/halftones/quilln-12x8-bright.inc"
};
static_assert(sizeof kPclHalftoneQuilln12x8Bright == 96);

const std::uint8_t kPclHalftoneQuilln12x8Contrast[] = {
#include "complugins/features/halftones/quilln-12x8-contrast.inc"
};
static_assert(sizeof kPclHalftoneQuilln12x8Contrast == 96);

const std::uint8_t kPclHalftoneQuilln12x8Normal[] = {
#include "complugins/features/halftones/quilln-12x8-normal.inc"
};
static_assert(sizeof kPclHalftoneQuilln12x8Normal == 96);

const std::uint8_t kPclHalftoneSpeed116x16Bright[] = {
#include "complugins/features/halftones/speed1-16x16-bright.inc"
};
static_assert(sizeof kPclHalftoneSpeed116x16Bright == 256);

const std::uint8_t kPclHalftoneSpeed116x16Contrast[] = {
#include "complugins/features/halftones/speed1-16x16-contrast.inc"
};
static_assert(sizeof kPclHalftoneSpeed116x16Contrast == 256);

const std::uint8_t kPclHalftoneSpeed116x16Normal[] = {
#include "complugins/features/halftones/speed1-16x16-normal.inc"
};
static_assert(sizeof kPclHalftoneSpeed116x16Normal == 256);

const std::uint8_t kPclHalftoneSpeed124x16Bright[] = {
#include "complugins/features/halftones/speed1-24x16-bright.inc"
};
static_assert(sizeof kPclHalftoneSpeed124x16Bright == 384);

const std::uint8_t kPclHalftoneSpeed124x16Contrast[] = {
#include "complugins/features/halftones/speed1-24x16-contrast.inc"
};
static_assert(sizeof kPclHalftoneSpeed124x16Contrast == 384);

const std::uint8_t kPclHalftoneSpeed124x16Normal[] = {
#include "complugins/features/halftones/speed1-24x16-normal.inc"
};
static_assert(sizeof kPclHalftoneSpeed124x16Normal == 384);

const std::uint8_t kPclHalftoneSpeed224x16Bright[] = {
#include "complugins/features/halftones/speed2-24x16-bright.inc"
};
static_assert(sizeof kPclHalftoneSpeed224x16Bright == 384);

const std::uint8_t kPclHalftoneSpeed224x16Contrast[] = {
#include "complugins/features/halftones/speed2-24x16-contrast.inc"
};
static_assert(sizeof kPclHalftoneSpeed224x16Contrast == 384);

const std::uint8_t kPclHalftoneSpeed224x16Normal[] = {
#include "complugins/features/halftones/speed2-24x16-normal.inc"
};
static_assert(sizeof kPclHalftoneSpeed224x16Normal == 384);

const std::uint8_t kPclHalftoneSpeed316x16Bright[] = {
#include "complugins/features/halftones/speed3-16x16-bright.inc"
};
static_assert(sizeof kPclHalftoneSpeed316x16Bright == 256);

const std::uint8_t kPclHalftoneSpeed316x16Contrast[] = {
#include "complugins/features/halftones/speed3-16x16-contrast.inc"
};
static_assert(sizeof kPclHalftoneSpeed316x16Contrast == 256);

const std::uint8_t kPclHalftoneSpeed316x16Normal[] = {
#include "complugins/features/halftones/speed3-16x16-normal.inc"
};
static_assert(sizeof kPclHalftoneSpeed316x16Normal == 256);

const std::uint8_t kPclHalftoneSpeed324x16Bright[] = {
#include "complugins/features/halftones/speed3-24x16-bright.inc"
};
static_assert(sizeof kPclHalftoneSpeed324x16Bright == 384);

const std::uint8_t kPclHalftoneSpeed324x16Contrast[] = {
#include "complugins/features/halftones/speed3-24x16-contrast.inc"
};
static_assert(sizeof kPclHalftoneSpeed324x16Contrast == 384);

const std::uint8_t kPclHalftoneSpeed324x16Normal[] = {
#include "complugins/features/halftones/speed3-24x16-normal.inc"
};
static_assert(sizeof kPclHalftoneSpeed324x16Normal == 384);

const std::uint8_t kPclHalftoneTamarack96x96[] = {
#include "complugins/features/halftones/tamarack-96x96.inc"
};
static_assert(sizeof kPclHalftoneTamarack96x96 == 9216);

// The slots of one descriptor's arrays: PCL 5 then PCL XL, each for the
// other modes, 5242 and 5241.
#define PCL_HALFTONE_MODES(name) name##Normal, name##Bright, name##Contrast

const PclHalftoneDescriptor kPclHalftoneTamarack = {
    96, 96, {kPclHalftoneTamarack96x96, kPclHalftoneTamarack96x96, kPclHalftoneTamarack96x96, nullptr, nullptr,
             nullptr}};
// The first group's arrays serve the second group at the other resolutions.
const PclHalftoneDescriptor kPclHalftoneSpeed1 = {
    16, 16, {PCL_HALFTONE_MODES(kPclHalftoneSpeed116x16), PCL_HALFTONE_MODES(kPclHalftoneSpeed116x16)}};
const PclHalftoneDescriptor kPclHalftoneSpeed3 = {
    16, 16, {PCL_HALFTONE_MODES(kPclHalftoneSpeed316x16), PCL_HALFTONE_MODES(kPclHalftoneSpeed316x16)}};
const PclHalftoneDescriptor kPclHalftoneSpeed1At1200x3 = {
    24, 16, {nullptr, nullptr, nullptr, PCL_HALFTONE_MODES(kPclHalftoneSpeed124x16)}};
const PclHalftoneDescriptor kPclHalftoneSpeed2At1200x3 = {
    24, 16, {nullptr, nullptr, nullptr, PCL_HALFTONE_MODES(kPclHalftoneSpeed224x16)}};
const PclHalftoneDescriptor kPclHalftoneSpeed3At1200x3 = {
    24, 16, {nullptr, nullptr, nullptr, PCL_HALFTONE_MODES(kPclHalftoneSpeed324x16)}};
const PclHalftoneDescriptor kPclHalftoneFaxStandard = {
    16, 16, {PCL_HALFTONE_MODES(kPclHalftoneFaxstandard16x16), PCL_HALFTONE_MODES(kPclHalftoneFaxstandard16x16)}};
const PclHalftoneDescriptor kPclHalftoneFaxFine = {
    16, 16, {PCL_HALFTONE_MODES(kPclHalftoneFaxfine16x16), PCL_HALFTONE_MODES(kPclHalftoneFaxfine16x16)}};
const PclHalftoneDescriptor kPclHalftoneFaxSuperFine = {
    16, 16, {PCL_HALFTONE_MODES(kPclHalftoneFaxsuperfine16x16), PCL_HALFTONE_MODES(kPclHalftoneFaxsuperfine16x16)}};
const PclHalftoneDescriptor kPclHalftoneQuilln = {
    12, 8, {PCL_HALFTONE_MODES(kPclHalftoneQuilln12x8), nullptr, nullptr, nullptr}};
const PclHalftoneDescriptor kPclHalftoneDefaultPcl5 = {
    128, 128, {kPclHalftoneDefaultPcl5128x128, kPclHalftoneDefaultPcl5128x128, kPclHalftoneDefaultPcl5128x128,
               nullptr, nullptr, nullptr}};
const PclHalftoneDescriptor kPclHalftoneDefaultPcl6 = {
    256, 256, {nullptr, nullptr, nullptr, kPclHalftoneDefaultPcl6256x256, kPclHalftoneDefaultPcl6256x256,
               kPclHalftoneDefaultPcl6256x256}};

#undef PCL_HALFTONE_MODES

}  // namespace

const std::uint8_t* PclHalftoneDescriptor::Array(bool pcl5, std::int32_t halftoneMode) const
{
    std::size_t slot = pcl5 ? 0 : 3;
    if (halftoneMode == DataModelValues::VAL_MS_HI_BRIGHTNESS) {
        slot += 1;
    } else if (halftoneMode == DataModelValues::VAL_MS_HI_CONTRAST) {
        slot += 2;
    }
    return arrays[slot];
}

namespace PclHalftoneDescriptors {

const PclHalftoneDescriptor& Tamarack()
{
    return kPclHalftoneTamarack;
}

const PclHalftoneDescriptor& SpeedGroup(int group, bool resolution1200x3)
{
    if (resolution1200x3) {
        return group == 1 ? kPclHalftoneSpeed1At1200x3
                          : group == 2 ? kPclHalftoneSpeed2At1200x3 : kPclHalftoneSpeed3At1200x3;
    }
    return group == 3 ? kPclHalftoneSpeed3 : kPclHalftoneSpeed1;
}

const PclHalftoneDescriptor& Fax(std::int32_t faxQuality)
{
    if (faxQuality == DataModelValues::VAL_OUTPUT_QUALITY_FINE) {
        return kPclHalftoneFaxFine;
    }
    if (faxQuality == DataModelValues::VAL_SUPER_FINE) {
        return kPclHalftoneFaxSuperFine;
    }
    return kPclHalftoneFaxStandard;
}

const PclHalftoneDescriptor& Quilln()
{
    return kPclHalftoneQuilln;
}

const PclHalftoneDescriptor& Default(bool pcl5)
{
    return pcl5 ? kPclHalftoneDefaultPcl5 : kPclHalftoneDefaultPcl6;
}

}  // namespace PclHalftoneDescriptors
