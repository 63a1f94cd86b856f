// The paper answer ("XPaperCaps"): one record per portrait page size the
// model supports, a second record under the Windows form name where that
// differs, and the user-defined paper 256 when no size has that number.
#include <algorithm>
#include <cstring>
#include <vector>

#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "complugins/devicecapabilities/msdevicecapabilitiesids.h"
#include "datamodel/attributes/pagesize.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/handlers/mediahandler.h"
#include "toolbelt/cforms.h"
#include "toolbelt/dimension.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/textresourceloader.h"

using namespace DevCapsIds;
using namespace DataModelIds;

namespace {

// Turns the model's supported page sizes into the stored paper answer, a header followed by raw
// _tag_FormsInfoRec records. BuildPaperCaps gathers the records, adds the user-defined one, sorts
// them with PaperRecordLess and copies them into the buffer that StartAnswer hands out. The two
// form checksums are taken before the records are gathered and travel in the header. The sort
// looks at paper type, then display units, then paper number, and the two rank helpers hold the
// fixed parts of that order.
constexpr std::size_t kLargestPaperCount = 374;

// Both sides of a paper pass through this one conversion, so the portrait test in BuildPaperCaps
// compares integers rounded alike.
std::int32_t TenthsOfMillimetreNearest(const Dimension& length)
{
    return length.GetValue(DU_TENTHS_OF_MILLIMETRE).GetIntValue(0.499999);
}

// The place of a page-size type in the paper order; types outside the
// order come after it, by number.
int PaperTypeRank(std::int32_t type)
{
    // -1 marks a type outside the order. Compared as a rank it would sort first, so
    // PaperRecordLess tests for it. The order is not numeric: 25007 has rank 3 and 25004 rank 4.
    static const std::int32_t kOrder[] = {25001, 25002, 25003, 25007, 25004, 25005, 25008};
    const auto found = std::find(std::begin(kOrder), std::end(kOrder), type);
    return found != std::end(kOrder) ? static_cast<int>(found - std::begin(kOrder)) : -1;
}

// Letter, Legal, A4 and A3 lead, then the others by number.
int PaperNumberRank(std::uint16_t paper)
{
    switch (paper) {
    case 1:
        return 0;
    case 5:
        return 1;
    case 9:
        return 2;
    case 8:
        return 3;
    default:
        return 4;
    }
}

}  // namespace

bool MSDeviceCapabilities::PaperRecordLess(const _tag_FormsInfoRec& a, const _tag_FormsInfoRec& b, bool englishOrder)
{
    if (a.type != b.type) {
        const int rankA = PaperTypeRank(a.type);
        const int rankB = PaperTypeRank(b.type);
        if (rankA >= 0 && rankB >= 0) {
            return rankA < rankB;
        }
        // A ranked type goes before an unranked one, so 25008 precedes 25006.
        if (rankA >= 0 || rankB >= 0) {
            return rankA >= 0;
        }
        return a.type < b.type;
    }
    if (a.units != b.units) {
        const std::int32_t preferred = englishOrder ? kUnitsInches : kUnitsMillimetres;
        if (a.units == preferred || b.units == preferred) {
            return a.units == preferred;
        }
        return false;
    }
    const int rankA = PaperNumberRank(a.paperId);
    const int rankB = PaperNumberRank(b.paperId);
    if (rankA != rankB) {
        return rankA < rankB;
    }
    // Equal ranks below 4 mean the same paper number, so neither record is less and the stable
    // sort leaves them in place.
    return rankA == 4 && a.paperId < b.paperId;
}

void MSDeviceCapabilities::BuildPaperCaps()
{
    ICapabilitiesIntegrator& caps = Capabilities();
    MediaHandler& media = Media();
    // Without this feature the model gets no paper answer, and the page size data goes with it.
    const auto fail = [&] {
        media.ClearPageSizeData();
        DropAnswer(kAnswerPapers);
    };
    if (!caps.IsFeatureSupported(SettingIdentifier(kEffectiveCol), true, true)) {
        fail();
        return;
    }
    std::vector<ValueId> values;
    values.reserve(256);
    caps.GetSupportedValues(SettingIdentifier(kEffectiveCol, kMediaCol, kMediaSizeOption), values);
    // Room for two records per size plus the user-defined paper, never above 374: 10 sizes give
    // 21, 200 sizes give 374 instead of 401.
    const std::size_t cap = std::min(2 * std::min(values.size(), kLargestPaperCount) + 1, kLargestPaperCount);
    if (!m_pForms) {
        m_uiFormsDatabaseCrc = GetFormsCRC();
    }

    std::vector<_tag_FormsInfoRec> records;
    records.reserve(cap);
    m_uiCustomFormsCrc = GetCustomFormsCRC();
    m_bPapersStale = false;
    bool userPaperListed = false;
    for (const ValueId& value : values) {
        if (records.size() >= cap) {
            break;
        }
        if (value.GetValueEnum() == kMixedSizes) {
            continue;
        }
        const PageSize size = media.GetPageSize(value);
        const PageSizeTypeEnum type = size.GetType();
        // The last of these types is the one this method gives its own user-defined record further
        // down.
        if (type == PAGE_SIZE_TYPE_PRIVATE || type == PAGE_SIZE_TYPE_TRANSIENT ||
            type == PAGE_SIZE_TYPE_MS_DEVICE_CAPABILITIES) {
            continue;
        }
        const std::int32_t width = TenthsOfMillimetreNearest(size.GetWidth());
        const std::int32_t length = TenthsOfMillimetreNearest(size.GetLength());
        // Keeps portrait and square papers: 2159 x 2794 stays, 2794 x 2159 is skipped.
        if (width > length) {
            continue;
        }
        const CXString formName = size.GetMsFormName();
        const CXString displayName = size.GetDisplayString();
        const CXString name = (type == PAGE_SIZE_TYPE_MS_CUSTOM && !formName.IsEmpty()) ? formName : displayName;
        // The lookup uses at most 63 characters, which with a terminator fill a 64-character name
        // slot. Without a matching form the record's formId is 0.
        const CFormRecord* form = m_pForms ? m_pForms->GetFormW(name.Left(63)) : nullptr;

        _tag_FormsInfoRec record{};
        record.paperId = static_cast<std::uint16_t>(size.GetMsId());
        record.formId = form != nullptr ? form->wNumber : 0;
        record.width = width;
        record.length = length;
        record.mediaSize = size.GetValueId().GetValueEnum();
        record.units = size.GetDisplayUnits().GetValueEnum();
        record.type = type;
        SetDevCapsName(record.name, sizeof record.name, name);
        records.push_back(record);
        userPaperListed = userPaperListed || record.paperId == kPaperUser;

        // The same paper under its Windows form name, numbered as itself.
        if (type != PAGE_SIZE_TYPE_MS_CUSTOM && !formName.IsEmpty() && formName != displayName &&
            records.size() < cap) {
            // Everything but type, form number and name is copied. The new type also gives the
            // second record its own place in the sort.
            _tag_FormsInfoRec second = record;
            second.type = PAGE_SIZE_TYPE_MS_STANDARD;
            second.formId = record.paperId;
            SetDevCapsName(second.name, sizeof second.name, formName);
            records.push_back(second);
        }
    }

    const bool english = OperatingSystem::UseEnglishPaperSizes();
    // A full list leaves the user-defined paper out. With no supported sizes the cap is 1, and
    // this record alone makes up the answer.
    if (!userPaperListed && records.size() < cap) {
        const PageSize base = media.GetPageSize(ValueId(english ? kLetter : kA4));
        _tag_FormsInfoRec user{};
        user.paperId = kPaperUser;
        user.formId = kPaperUser;
        user.width = TenthsOfMillimetreNearest(base.GetWidth());
        user.length = TenthsOfMillimetreNearest(base.GetLength());
        user.mediaSize = base.GetValueId().GetValueEnum();
        user.units = base.GetDisplayUnits().GetValueEnum();
        user.type = PAGE_SIZE_TYPE_MS_DEVICE_CAPABILITIES;
        SetDevCapsName(user.name, sizeof user.name, TextResourceLoader::LoadStringW(kTextCustomPaper));
        records.push_back(user);
    }
    // Stable, so that papers the order does not tell apart keep the
    // model's order.
    std::stable_sort(records.begin(), records.end(), [english](const _tag_FormsInfoRec& a, const _tag_FormsInfoRec& b) {
        return PaperRecordLess(a, b, english);
    });

    // Records are stored as raw struct bytes straight after the header. CopyPaperCapabilities
    // reads them back by struct size and field offset, so a change to either struct changes the
    // stored form.
    ByteBuffer& blob = StartAnswer(kAnswerPapers, sizeof(DevCapsPaperHeader) + records.size() * sizeof(_tag_FormsInfoRec));
    DevCapsPaperHeader header{};
    header.formsCrc = m_uiFormsDatabaseCrc;
    header.customFormsCrc = m_uiCustomFormsCrc;
    header.count = static_cast<std::uint32_t>(records.size());
    std::memcpy(blob.GetData(), &header, sizeof header);
    if (!records.empty()) {
        std::memcpy(blob.GetData() + sizeof header, records.data(), records.size() * sizeof(_tag_FormsInfoRec));
    }
    FinishAnswer(kAnswerPapers);
}
