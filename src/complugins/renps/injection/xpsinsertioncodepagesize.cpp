// The page sizes of a job as the generators name them: the output size
// (the effective media), the document size (the public DEVMODE's paper),
// whether the device's cached paper list knows each, and their PostScript
// names.
#include <vector>

#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "complugins/devmode/msdevmodebase.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "datamodel/attributes/pagesizedictionary.h"
#include "datamodel/attributes/pagesizedictionaryentry.h"
#include "datamodel/attributes/valueid.h"
#include "filterpipeline/filterutilities/formsinforec.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/dimension.h"
#include "complugins/renps/injection/xpsinsertioncode.h"

namespace {

constexpr std::int32_t kPageSizeMediaSizeOption = 168;
constexpr std::int32_t kPageSizeHonorOutputSize = 751;
constexpr std::int32_t kPageSizeHonorLastOutputSize = 9685;

AttributeBytesFeatureId PageSizeFeature(std::int32_t feature)
{
    return AttributeBytesFeatureId(feature);
}

std::int32_t PageSizeTenthsOfMillimetre(const Dimension& length)
{
    return static_cast<std::int32_t>(length.GetDoubleValue(DU_TENTHS_OF_MILLIMETRE, 6, 0) + 0.499999);
}

// The PostScript name of a media-size value; empty when the dictionary
// has no entry for it.
CXString PageSizeAdobeName(const PageSizeDictionary& dictionary, std::int32_t mediaSize)
{
    const auto id = static_cast<DataModelIds::tagValueEnum>(mediaSize);
    if (mediaSize == XpsIds::kUnspecified || !ValueId::DoesValueIdExist(id)) {
        return CXString();
    }
    const auto entries = dictionary.GetPageSizeOptionEntryRefs(ValueId(id).GetValueName());
    return entries.empty() ? CXString() : entries.front()->GetAdobeNameString();
}

}  // namespace

XPSInsertionCode::PageSizes XPSInsertionCode::GetOutputAndDocumentPageSizes(HANDLE printer, XDevmode& settings) const
{
    PageSizes sizes;
    sizes.outputName = CXString("Unknown");
    sizes.documentName = CXString("Unknown");

    const DEVMODEW* devmode = settings.GetDevmode();
    std::int32_t paper = 0;
    std::int32_t width = 0;
    std::int32_t length = 0;
    std::uint32_t fields = 0;
    if (devmode != nullptr) {
        paper = devmode->dmPaperSize;
        width = devmode->dmPaperWidth;
        length = devmode->dmPaperLength;
        fields = devmode->dmFields;
    }

    std::int32_t mediaSize = XpsIds::kUnspecified;
    bool sizePresent = false;
    Dimension x;
    Dimension y;
    if (const auto effective = settings.GetCollectionFromAttributeBytes(PageSizeFeature(XpsIds::kEffectiveCol))) {
        if (const auto media = effective->GetCollection(PageSizeFeature(XpsIds::kMediaCol))) {
            CXString newName;
            mediaSize = media->GetOptionValueOrNewId(PageSizeFeature(kPageSizeMediaSizeOption), newName);
            sizePresent = media->GetPaperSizeValues(PageSizeFeature(XpsIds::kMediaSize), x, y);
        }
    }
    sizes.honourOutputSize =
        settings.GetOptionValueFromAttributeBytes(PageSizeFeature(kPageSizeHonorOutputSize)) == kPageSizeHonorLastOutputSize &&
        sizePresent;

    if (sizePresent) {
        sizes.output.width = PageSizeTenthsOfMillimetre(x);
        sizes.output.length = PageSizeTenthsOfMillimetre(y);
    }
    sizes.document.width = width;
    sizes.document.length = length;

    const PageSizeDictionary dictionary(nullptr, true);
    if ((width <= 0 || length <= 0) && paper > 0) {
        // A DEVMODE naming its paper by number alone: the paper's own size.
        const auto entries = dictionary.GetPageSizeEntryRefs(static_cast<int>(paper));
        if (!entries.empty()) {
            width = PageSizeTenthsOfMillimetre(entries.front()->GetWidth());
            length = PageSizeTenthsOfMillimetre(entries.front()->GetLength());
            sizes.document.width = width;
            sizes.document.length = length;
        }
    }

    std::vector<_tag_FormsInfoRec> papers;
    MSDeviceCapabilities capabilities;
    const HRESULT answer = capabilities.GetPaperDatabaseCachedDeviceCapabilitiesVector(printer, &settings, papers);
    if (answer == E_FAIL) {
        sizes.outputNotInList = false;
        sizes.documentNotInList = false;
    } else if (SUCCEEDED(answer)) {
        const bool userSize = paper == 256 && (fields & DM_PAPERLENGTH) != 0 && (fields & DM_PAPERWIDTH) != 0;
        const bool matchDocument = (fields & DM_PAPERSIZE) != 0 && !userSize;
        for (const _tag_FormsInfoRec& record : papers) {
            if (record.type != 25001 && record.type != 25002 && record.type != 25004) {
                continue;
            }
            const MediaSizeRecord found{record.paperId, record.formId, record.width, record.length, record.mediaSize,
                                        record.type};
            if (sizes.outputNotInList && record.mediaSize == mediaSize) {
                sizes.output = found;
                sizes.outputNotInList = false;
            }
            if (matchDocument && sizes.documentNotInList && record.paperId == paper) {
                sizes.document = found;
                sizes.documentNotInList = false;
            }
        }
    }

    const CXString outputName = PageSizeAdobeName(dictionary, mediaSize);
    if (!outputName.IsEmpty()) {
        sizes.outputName = outputName;
    }
    CXString documentName = PageSizeAdobeName(dictionary, sizes.document.mediaSize);
    if (documentName.IsEmpty()) {
        const auto matches = dictionary.GetPageSizeEntryRefs(Dimension(width, DU_TENTHS_OF_MILLIMETRE),
                                                             Dimension(length, DU_TENTHS_OF_MILLIMETRE));
        if (!matches.empty()) {
            documentName = matches.front()->GetAdobeNameString();
        }
    }
    if (!documentName.IsEmpty()) {
        sizes.documentName = documentName;
    }
    if (sizes.honourOutputSize) {
        sizes.note.Format(CXString("%% Note: The following size will be overridden by the output paper size (%s):"),
                          sizes.outputName);
    }
    return sizes;
}

XPSInsertionCode::EffectivePageSize XPSInsertionCode::GetEffectivePageSize(HANDLE printer, XDevmode& settings,
                                                                           MsFeatureManager& manager) const
{
    const PageSizes sizes = GetOutputAndDocumentPageSizes(printer, settings);
    EffectivePageSize effective;
    if (GetMsFeatureValueOr(manager, XpsMsFeatures::kNup, XpsIds::kOneUp) > XpsIds::kOneUp && sizes.honourOutputSize) {
        effective.record = sizes.output;
        effective.name = sizes.outputName;
        effective.notInDeviceList = sizes.outputNotInList;
    } else {
        effective.record = sizes.document;
        effective.notInDeviceList = sizes.documentNotInList;
        effective.name = sizes.honourOutputSize ? sizes.outputName : sizes.documentName;
        effective.note = sizes.note;
    }
    effective.envelope = effective.record.pageSizeType == 25002;
    return effective;
}
