// The printer's forms and the model's page sizes kept in step: the model's
// named sizes the forms database lacks become printer forms, the model's
// sizes take the paper numbers and form names of the matching forms, and
// the user's own forms become custom sizes of the model.
#include "complugins/devicecapabilities/msdevicecapabilities.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>

#include "complugins/devicecapabilities/devicecapabilitiesguard.h"
#include "complugins/devicecapabilities/msdevicecapabilitiesids.h"
#include "datamodel/attributes/pagesize.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/handlers/mediahandler.h"
#include "toolbelt/cforms.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/textresourceloader.h"

using namespace DevCapsIds;
using namespace DataModelIds;

namespace {

const char* const kFormsSyncSource = "msdevicecapabilitiesforms";

constexpr tagValueEnum kFormsSyncSystemUnits = V(7490);
constexpr std::uint32_t kFormsSyncEnvelopeText = 2189;
constexpr std::uint32_t kFormsSyncShortEnvelopeText = 1930;
constexpr int kFormsSyncTabloid = 3;
constexpr int kFormsSyncLastPredefined = 118;
// Media-size values above this number were made at run time.
constexpr std::int32_t kFormsSyncLastBuiltInValue = 11293;
// The forms from this index on may carry a keyword of the driver's own.
constexpr std::size_t kFormsSyncFirstKeywordForm = 117;

// Forms that never name a page size of the model, whatever their size.
bool IsFormsSyncSkippedNumber(int number)
{
    return number == kFormsSyncTabloid || number == 48 || number == 49 || number == 52;
}

template <std::size_t N>
CXString FormsSyncText(const char16_t (&field)[N])
{
    return CXString(field, static_cast<std::size_t>(std::find(field, field + N, u'\0') - field));
}

Dimension FormsSyncMicrometres(std::int32_t value)
{
    return Dimension(value, DU_MICROMETRES);
}

std::int32_t FormsSyncToMicrometres(const Dimension& value)
{
    return value.GetValue(DU_MICROMETRES).GetIntValue(0.499999);
}

const SettingIdentifier& FormsSyncSizeOptionSetting()
{
    static const SettingIdentifier setting(kMediaCol, kMediaSizeOption);
    return setting;
}

}  // namespace

void MSDeviceCapabilities::AddMissingFormsToSpooler()
{
    if (m_hPrinter != nullptr && m_hPrinter != INVALID_HANDLE_VALUE && m_pIntegrator != nullptr) {
        RunDevCapsReportingExceptions(kFormsSyncSource, __LINE__, "MSDeviceCapabilities::AddMissingFormsToSpooler", [&] {
            try {
                m_pForms = std::make_unique<CForms>(m_hPrinter, true);
                MediaHandler& media = Media();
                ApplicationFeatureServicesBase* services = media.GetApplicationFeatureServicesBase();
                if (m_pForms->GetCount() != 0 && services != nullptr) {
                    services->GetDevicePageSizeDictionary(true);
                    for (const PageSize& size : media.GetPageSizes(PAGE_SIZE_TYPE_ANY_TAVIK_NAMED)) {
                        const CXString name = size.GetDisplayString();
                        if (m_pForms->GetFormW(name) == nullptr) {
                            m_pForms->AddFormW(name, FormsSyncToMicrometres(size.GetWidth()),
                                               FormsSyncToMicrometres(size.GetLength()), CForms::kPrinterForm);
                        }
                    }
                }
            } catch (const ExceptionPrinterFailure&) {
                // The print system refused a form: the forms stay as they are.
            }
            // The next look-up reads the forms as they are now.
            m_pForms.reset();
        });
    }
    m_uiStateFlags |= kStateFormsSettled;
}

bool MSDeviceCapabilities::IsEnvelopeFormName(const CXString& name)
{
    const CXString words[] = {TextResourceLoader::LoadStringW(kFormsSyncEnvelopeText), CXString("Envelope"),
                              TextResourceLoader::LoadStringW(kFormsSyncShortEnvelopeText), CXString("Env.")};
    return std::any_of(std::begin(words), std::end(words),
                       [&name](const CXString& word) { return !word.IsEmpty() && name.Find(word) >= 0; });
}

CXString MSDeviceCapabilities::GetDriverManufacturer() const
{
    const std::optional<PrintDriver::DriverInfo6> info = PrintDriver::GetDriverInfo(m_hPrinter, 6);
    if (info && !info->m_strMfgName.IsEmpty()) {
        return info->m_strMfgName;
    }
    const std::u16string setting = PrintDriver::GetDeviceFeatureValueString(m_hPrinter, "xManufacturer").Str();
    std::u16string name;
    std::copy_if(setting.begin(), setting.end(), std::back_inserter(name), [](char16_t c) { return c != u'"'; });
    return CXString(name);
}

void MSDeviceCapabilities::MatchSpoolerFormsToPageSizes(ICapabilitiesIntegrator& capabilities)
{
    const CXString manufacturer = GetDriverManufacturer();
    if (!m_pForms) {
        m_uiFormsDatabaseCrc = GetFormsCRC();
    }
    const std::vector<CFormRecord>& forms = m_pForms->GetForms();
    if (forms.empty()) {
        return;
    }
    MediaHandler& media = capabilities.GetMediaHandler();
    std::vector<ValueId> added;
    for (std::size_t index = 0; index < forms.size(); ++index) {
        const CFormRecord& form = forms[index];
        const int number = static_cast<int>(index + 1);
        if (IsFormsSyncSkippedNumber(number) || form.width > form.length) {
            continue;
        }
        const Dimension width = FormsSyncMicrometres(form.width);
        const Dimension length = FormsSyncMicrometres(form.length);
        const CXString name = FormsSyncText(form.name);
        if (form.dwFlags == CForms::kUserForm) {
            added.push_back(
                media.AddNewMsForm(width, length, ValueId(kFormsSyncSystemUnits), true, number, name).GetValueId());
        } else if (number > kFormsSyncLastPredefined) {
            for (PageSize size : media.GetPageSizes(width, length, false, false)) {
                if (size.GetMsId() == 0) {
                    size.SetMsId(number);
                }
                if (!OperatingSystem::IsOsVersionVistaOrLater()) {
                    continue;
                }
                // A form the driver made for this size carries the size's
                // option name and the manufacturer as its keyword.
                const CXString keyword = size.GetMsPageMediaSizeOptionName() + ":" + manufacturer;
                for (std::size_t other = kFormsSyncFirstKeywordForm; other < forms.size(); ++other) {
                    if (other != index && FormsSyncText(forms[other].secondName).Compare(keyword) == 0) {
                        size.SetMsId(static_cast<int>(other + 1));
                        break;
                    }
                }
            }
        } else if (media.AnyExist(width, length)) {
            std::vector<PageSize> sizes = media.GetPageSizes(width, length, true, false);
            std::erase_if(sizes, [](const PageSize& size) {
                return size.GetType() != PAGE_SIZE_TYPE_TAVIK_STANDARD && size.GetType() != PAGE_SIZE_TYPE_TAVIK_ENVELOPE;
            });
            const PageSizeTypeEnum wanted =
                IsEnvelopeFormName(name) ? PAGE_SIZE_TYPE_TAVIK_ENVELOPE : PAGE_SIZE_TYPE_TAVIK_STANDARD;
            for (PageSize size : sizes) {
                if (sizes.size() != 1 && size.GetType() != wanted) {
                    continue;
                }
                if (size.GetMsId() == 0) {
                    size.SetMsFormName(name);
                    size.SetMsId(number);
                } else if (size.GetMsFormName().IsEmpty()) {
                    size.SetMsFormName(name);
                }
            }
        } else {
            media.AddNewMsForm(width, length, ValueId(kFormsSyncSystemUnits), false, number, name);
        }
    }
    if (!added.empty()) {
        capabilities.AddOptionsCapability(FormsSyncSizeOptionSetting(), added, true);
    }
}

bool MSDeviceCapabilities::ApplyCachedPaperNamesAndIds(ICapabilitiesIntegrator& capabilities)
{
    std::unique_ptr<ByteBuffer> stored;
    const ByteBuffer* papers = GetAnswer(kAnswerPapers);
    if (papers == nullptr) {
        stored = GetCachedBytes("XPaperCaps", false);
        papers = stored.get();
    }
    // A stored answer may come from any process: only whole records count.
    if (papers == nullptr || !IsAnswerBlobValid(kAnswerPapers, *papers) ||
        GetAnswerRecordCount(kAnswerPapers, *papers) == 0) {
        return false;
    }
    MediaHandler& media = capabilities.GetMediaHandler();
    std::vector<ValueId> added;
    const std::uint32_t count = GetAnswerRecordCount(kAnswerPapers, *papers);
    for (std::uint32_t i = 0; i < count; ++i) {
        _tag_FormsInfoRec record;
        std::memcpy(&record, papers->GetData() + sizeof(DevCapsPaperHeader) + i * sizeof record, sizeof record);
        const CXString name = GetDevCapsName(record.name, sizeof record.name);
        const auto type = static_cast<PageSizeTypeEnum>(record.type);
        if (record.mediaSize <= kFormsSyncLastBuiltInValue) {
            // A number the model does not hold would name its Letter entry.
            const ValueId value(static_cast<tagValueEnum>(record.mediaSize));
            if ((type == PAGE_SIZE_TYPE_TAVIK_STANDARD || type == PAGE_SIZE_TYPE_TAVIK_ENVELOPE ||
                 type == PAGE_SIZE_TYPE_MS_STANDARD) &&
                record.paperId != kFormsSyncTabloid && media.Exists(value)) {
                PageSize size = media.GetPageSize(value);
                size.SetMsFormName(name);
                size.SetMsId(record.paperId);
            }
        } else if (type == PAGE_SIZE_TYPE_MS_CUSTOM && record.width > 0 && record.length > 0) {
            added.push_back(media.AddNewMsForm(Dimension(record.width, DU_TENTHS_OF_MILLIMETRE),
                                               Dimension(record.length, DU_TENTHS_OF_MILLIMETRE),
                                               ValueId(kFormsSyncSystemUnits), true, record.paperId, name)
                                .GetValueId());
        }
    }
    if (!added.empty()) {
        capabilities.AddOptionsCapability(FormsSyncSizeOptionSetting(), added, true);
    }
    return true;
}
