// The booklet front end: tells whether a job is a booklet or a smart 2-up
// job (either spools the job to a temporary file first) and, when the job
// ends, gathers the booklet settings, runs the booklet maker over the spool
// file and puts the imposed document in its place.
#pragma once

#include <cstdint>

#include "complugins/renps/booklet/bookletmaker.h"
#include "toolbelt/cxstring.h"
#include "win/printoem.h"

class ProductData;
class XOemPdev;

class TavikPsBookletVerticalFeature {
public:
    static constexpr std::uint32_t kProcSetResourceId = 106;

    TavikPsBookletVerticalFeature() = default;
    virtual ~TavikPsBookletVerticalFeature() = default;

    // Job-data item 8: 0 none, 1 on the document's paper, 2 on the output paper.
    std::int32_t GetBookletMode(const XOemPdev& pdev) const;
    // Job-data item 32: 1 for a 2-up job with smart 2-up enabled.
    std::int32_t GetSmart2UpMode(const XOemPdev& pdev) const;
    // E_NOTIMPL without booklet or smart 2-up; S_OK when the spool file was
    // replaced by the imposed document; E_FAIL when the maker failed (the
    // spool file is then as it was, and no output file stays behind).
    HRESULT ImposeSpooledFile(ProductData* product, PDEVOBJ pdevobj, const CXString& spoolPath) const;
    // The maker's record from the job's settings (the paths excepted).
    void FillBookletMakerParams(ProductData* product, PDEVOBJ pdevobj, std::int32_t booklet, std::int32_t smart,
                                BookletMakerParams& params) const;
};
