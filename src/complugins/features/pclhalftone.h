// The choice of a PCL job's halftone threshold array and tone reproduction
// curve (TRC), which the watermark engine is given when it draws a
// watermark in PCL. A product with a halftone settings file (product file
// kind 24) is matched against that XML file, once per key and process
// (GlobalCaches keeps the answers); without one, a built-in array is taken
// by controller family, product, rated speed, fax quality, resolution and
// the core driver's halftone mode. Only monochrome jobs are matched. The
// printer's test overrides come next, and an empty halftone at the end is
// the built-in default (128 x 128 for PCL 5, 256 x 256 for PCL XL).
//
// The class keeps no state: callers make one on the stack around each
// selection. Bad or missing input (no file, a file that does not parse or
// matches nothing, sizes out of range, a missing override value) gives
// empty results, never an error; only a parsed file without a document
// element throws, which the callers catch.
//
// Sources (one class, several files):
//   pclhalftone.cpp               the selection, the cache keys, the built-in choice
//   pclhalftonesettings.cpp       the product's halftone settings file
//   pclhalftoneoverrides.cpp      the test overrides of the printer's data
//   pclhalftonedescriptors.cpp    the built-in arrays (halftones/*.inc)
#pragma once

#include <cstdint>

#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"
#include "win/geometrytypes.h"
#include "win/windows.h"

class MsFeatureManager;
class ProductData;
class XDevmode;

class PclHalftone {
public:
    PclHalftone() = default;
    virtual ~PclHalftone() = default;
    PclHalftone(const PclHalftone&) = delete;
    PclHalftone& operator=(const PclHalftone&) = delete;

    // The selection for the job of the DEVMODE that job is attached to;
    // settings is the reader of its private block's settings (the callers
    // pass the same object). The manager (may be null: every core-driver
    // feature is then "unspecified") gives the halftone mode and the
    // resolution. The three outputs are replaced at the end.
    void SelectHalftoneAndTrc(XDevmode& job, ByteBuffer& halftone, HANDLE printer, const ProductData& product,
                              XDevmode& settings, MsFeatureManager* manager, SIZE& size, ByteBuffer& trc);

    // The key of the process-wide cache for what the settings file gives
    // the job: product, PDL, halftone mode, job kind, print quality,
    // resolution, fax quality, rated speed, application; the TRC's key adds
    // "_TRC".
    CXString BuildHalftoneCacheKey(HANDLE printer, const ProductData& product, XDevmode& settings,
                                   MsFeatureManager* manager);
    CXString BuildTrcCacheKey(HANDLE printer, const ProductData& product, XDevmode& settings,
                              MsFeatureManager* manager);

    // Matches the job against the file; all results empty when nothing
    // matches or the file cannot be had (larger than kMaxSettingsFileBytes,
    // unreadable, not well-formed). A parsed file without a document element
    // throws ExceptionXmlParseFailure.
    void ReadHalftoneSettings(const CXString& path, ByteBuffer& halftone, HANDLE printer, const ProductData& product,
                              XDevmode& settings, MsFeatureManager* manager, SIZE& size, ByteBuffer& trc);

    // The built-in arrays. Each leaves the halftone (and size) as they are
    // when its descriptor does not serve the job, and empties the halftone
    // with size 0 by 0 when the descriptor has no array for the job's PDL
    // and halftone mode.
    ByteBuffer& GetTamarackHalftone(ByteBuffer& halftone, HANDLE printer, const ProductData& product,
                                    XDevmode& settings, MsFeatureManager* manager, SIZE& size);
    ByteBuffer& GetRatedSpeedHalftone(ByteBuffer& halftone, HANDLE printer, const ProductData& product,
                                      XDevmode& settings, MsFeatureManager* manager, SIZE& size);
    ByteBuffer& GetFaxHalftone(ByteBuffer& halftone, HANDLE printer, const ProductData& product,
                               XDevmode& settings, MsFeatureManager* manager, SIZE& size);
    ByteBuffer& GetQuillnHalftone(ByteBuffer& halftone, HANDLE printer, XDevmode& settings,
                                  MsFeatureManager* manager, SIZE& size);
    // Empty without wanted; otherwise the default array of the PDL.
    ByteBuffer& GetDefaultHalftone(ByteBuffer& halftone, HANDLE printer, const ProductData& product,
                                   XDevmode& settings, MsFeatureManager* manager, SIZE& size, bool wanted);

    // The printer data's test overrides (pclhalftoneoverrides.cpp): read
    // through the printer, reports written through a handle of all access.
    // True when an override was taken.
    bool ApplyTestOverrides(HANDLE printer, ByteBuffer& halftone, SIZE& size, ByteBuffer& trc);

    // The settings file of at most this size is read.
    static constexpr std::uint64_t kMaxSettingsFileBytes = 4u * 1024u * 1024u;
    // Sizes (input and output) beyond this side are not taken from a file.
    static constexpr std::int32_t kLargestSide = 256;
    // The product file that holds the halftone settings.
    static constexpr std::int32_t kSettingsFileKind = 24;

    // The printer data of the test overrides and their reports.
    static constexpr const char* kTestHalftoneEnable = "TestHalftone_Enable";
    static constexpr const char* kTestHalftoneSizeX = "TestHalftone_SizeX";
    static constexpr const char* kTestHalftoneSizeY = "TestHalftone_SizeY";
    static constexpr const char* kTestHalftoneData = "TestHalftone_Data";
    static constexpr const char* kTestHalftoneReport = "TestHalftoneOutput_Actual_Data_Used";
    static constexpr const char* kTestTrcEnable = "TestTRC_Enable";
    static constexpr const char* kTestTrcData = "TestTRC_Data";
    static constexpr const char* kTestTrcReport = "TestTRCOutput_Actual_Data_Used";

protected:
    // An operation without work of its own, kept for the slot order.
    virtual void Reserved() {}
};
