// The small helpers the generators share: the feature-comment wrappers, the
// item maker, the job password's sources, the copy and collation answers
// that honour a PDEV that took the copies over, the separator page and the
// 180-degree rotation of the page.
#include <cmath>
#include <optional>

#include "complugins/devmode/msdevmodebase.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "complugins/renps/injection/pdlinsertionlist.h"
#include "toolbelt/attributebytes.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebyteslistvalue.h"
#include "toolbelt/attributebytesreader.h"
#include "toolbelt/printer.h"
#include "toolbelt/tavikexception.h"
#include "complugins/renps/xoempdevps.h"
#include "complugins/renps/injection/xpsinsertioncode.h"

namespace {

AttributeBytesFeatureId XpsHelperFeature(std::int32_t feature)
{
    return AttributeBytesFeatureId(feature);
}

}  // namespace

std::int32_t GetMsFeatureValueOr(MsFeatureManager& manager, std::int32_t feature, std::int32_t fallback)
{
    const MsDevmodeBase* layer = manager.GetAccessLayer();
    if (layer == nullptr || layer->FindFeatureListEntry(feature) == nullptr) {
        return fallback;
    }
    try {
        return manager.GetMsFeatureValue(feature);
    } catch (const TavikException&) {
        return fallback;
    }
}

bool StringToAnsiByteBuffer(PdlInsertion& item, std::int32_t key, const CXString& text, std::int32_t index,
                            std::int32_t mode, std::uint32_t codePage)
{
    if (text.IsEmpty()) {
        return false;
    }
    const std::string bytes = text.GetAsMultiByte(codePage);
    if (bytes.empty()) {
        return false;
    }
    item.m_key = key;
    item.m_data = ByteBuffer(bytes.data(), bytes.size());
    item.m_index = index;
    item.m_mode = mode;
    item.m_lastPage = 0;
    item.m_bEmitted = false;
    return true;
}

CXString XPSInsertionCode::WrapInBeginFeature(const CXString& feature, const CXString& option, const CXString& code)
{
    return CXString("\nfeaturebegin{\n%%BeginFeature: *") + feature + CXString(" ") + option + CXString("\n\t") +
           code + CXString("\n%%EndFeature\n}featurecleanup\n");
}

CXString XPSInsertionCode::WrapInBeginNonPPDFeature(const CXString& feature, const CXString& option,
                                                    const CXString& code)
{
    return CXString("\nfeaturebegin{\n%%BeginNonPPDFeature: *") + feature + CXString(" ") + option + CXString("\n") +
           option + CXString(" ") + code + CXString("\n%%EndNonPPDFeature\n}featurecleanup\n");
}

std::unique_ptr<AttributeBytesIndexedList> XPSInsertionCode::FirstSaveInfo(const AttributeBytesReader& settings)
{
    const auto disposition = settings.GetCollectionFromAttributeBytes(XpsHelperFeature(XpsIds::kJobSaveDisposition));
    if (disposition == nullptr) {
        return nullptr;
    }
    const AttributeBytes* entry = disposition->GetAttributeBytesPtr(XpsHelperFeature(XpsIds::kSaveInfo));
    if (entry == nullptr || entry->GetAttributeBytesValue().GetAttributeBytesValueType() != AttributeBytesValue::ABVT_LIST) {
        return nullptr;
    }
    const auto& list = static_cast<const AttributeBytesListValue&>(entry->GetAttributeBytesValue());
    if (list.GetKindOfList() == 1) {
        // A single entry kept as the collection itself.
        auto only = std::make_unique<AttributeBytesIndexedList>();
        only->ImportFromRawList(list.GetValue());
        return only;
    }
    if (list.GetValue().GetNumberOfAttributeBytes() == 0) {
        return nullptr;
    }
    const AttributeBytes& first = list.GetValue().GetEntries().front();
    if (first.GetAttributeBytesValue().GetAttributeBytesValueType() != AttributeBytesValue::ABVT_LIST) {
        return nullptr;
    }
    auto members = std::make_unique<AttributeBytesIndexedList>();
    members->ImportFromRawList(static_cast<const AttributeBytesListValue&>(first.GetAttributeBytesValue()).GetValue());
    return members;
}

bool XPSInsertionCode::GetJobPasswordOverride(XOemPdevPs& pdev, AttributeBytesReader& settings, CXString& out) const
{
    out = settings.GetStringValueFromAttributeBytes(XpsHelperFeature(XpsIds::kJobPasswordOverride));
    if (out.IsEmpty()) {
        pdev.GetString(30, out);
    }
    if (out.IsEmpty()) {
        if (m_jobType == XpsIds::kSecurePrint) {
            out = settings.GetStringValueFromAttributeBytes(XpsHelperFeature(XpsIds::kJobPasswordBackup));
        } else if (const auto saveInfo = FirstSaveInfo(settings)) {
            const ByteBuffer blob = saveInfo->GetDataBlobValue(XpsHelperFeature(XpsIds::kSavePassword));
            out = CXString::FromUtf8(std::string_view(reinterpret_cast<const char*>(blob.GetData()), blob.GetSize()));
        }
    }
    return !out.IsEmpty();
}

bool XPSInsertionCode::IsSeparatorPageSelected(HANDLE printer) const
{
    if (m_separatorPageOverride.has_value()) {
        return *m_separatorPageOverride;
    }
    if (printer == nullptr || printer == INVALID_HANDLE_VALUE) {
        return false;
    }
    const auto info = Printer(printer).GetPrinterInfo(2);
    return info.has_value() && !info->m_strSeparatorFile.IsEmpty();
}

std::int32_t XPSInsertionCode::GetDeviceCopyCount(XOemPdevPs& pdev, MsFeatureManager& manager) const
{
    return pdev.m_bDriverCollation ? 1 : GetMsFeatureValueOr(manager, XpsMsFeatures::kCopies, 1);
}

std::int32_t XPSInsertionCode::GetJobCopyCount(XOemPdevPs& pdev, MsFeatureManager& manager) const
{
    return pdev.m_bDriverCollation ? pdev.m_driverCollation.copies : GetMsFeatureValueOr(manager, XpsMsFeatures::kCopies, 1);
}

std::int32_t XPSInsertionCode::GetDeviceCollation(XOemPdevPs& pdev, MsFeatureManager& manager) const
{
    return pdev.m_bDriverCollation ? XpsIds::kUncollated : GetMsFeatureValueOr(manager, XpsMsFeatures::kCollation, XpsIds::kUnspecified);
}

void XPSInsertionCode::AddRotate180Commands(AttributeBytesReader& settings, PdlInsertion& item,
                                            PdlInsertionList& list, double widthPoints, double lengthPoints,
                                            bool rotate) const
{
    const std::int32_t layout = settings.GetOptionValueFromAttributeBytes(XpsHelperFeature(XpsIds::kPageLayout));
    if (layout >= 7241 && layout <= 7245) {
        if (rotate && StringToAnsiByteBuffer(item, 0,
                                             CXString("\n%TvkRotatedNup\n/definenup{6 -1 roll 180 add 6 +1 roll "
                                                      "/LH/nupshowpage ld nupv astore !/pgx_nup 0 store/pgy_nup 0 "
                                                      "store}def\n"),
                                             17, 3, 0)) {
            list.AddUniqueItem(item);
        }
        return;
    }
    CXString text;
    if (rotate) {
        const auto width = static_cast<std::int32_t>(widthPoints + 0.499999);
        const auto length = static_cast<std::int32_t>(lengthPoints + 0.499999);
        text.Format(CXString("\n%%TvkRotate180 (ON)\nuserdict begin /TvkRotate180 true def end\n%d %d translate -1 "
                             "-1 scale %d %d translate\n"),
                    width / 2, length / 2, -(width / 2), -(length / 2));
    } else {
        text = CXString("\n%%TvkRotate180 (OFF)\nuserdict begin /TvkRotate180 false def end\n");
    }
    if (StringToAnsiByteBuffer(item, 88, text, 101, 7, 0)) {
        list.AddUniqueItem(item);
    }
}

bool XPSInsertionCode::SendPageDiagnostics(HANDLE, XOemPdevPs*, AttributeBytesReader*, MsFeatureManager*,
                                           ApplicationFeatureServices*)
{
    return true;
}
