// The LAN fax feature while the property sheets or the fax dialog are open:
// the events the sheets raise through the data model, the dialog's buttons,
// the cover-sheet watermark preview and the fax passcode the user typed.
#include <cstdint>
#include <exception>
#include <new>
#include <stdexcept>

#include "complugins/features/lanfax/lanfaxfeatureids.h"
#include "complugins/features/lanfax/lanfaxverticalfeature.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/featureref/bytesfeatureref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/notifications/eventwithfeaturenotification.h"
#include "datamodel/tables/valueenums.h"
#include "renderingutilities/watermark/watermarkdraw.h"
#include "renderingutilities/watermark/watermarkstore.h"
#include "toolbelt/datacache.h"
#include "toolbelt/dataencrypter.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/registrykeynames.h"
#include "toolbelt/secretbytes.h"
#include "toolbelt/tavikexception.h"
#include "toolbelt/textresourceloader.h"
#include "toolbelt/trace.h"
#include "win/promptservice.h"

using namespace DataModelIds;
using namespace DataModelValues;
namespace lfx = LanFaxFeatureIds;

namespace {

constexpr auto kLanFaxUiNoAssert = static_cast<UnsupportedFeatureAssertEnum>(4);

// The box of a watermark that could not be removed: its text, and the two
// texts of its caption.
constexpr std::uint32_t kLanFaxRemoveFailedText = 2009;
// The two caption texts are joined by a carriage return into one caption, 1210 first and 4178
// after it.
constexpr std::uint32_t kLanFaxRemoveFailedCaption = 1210;
constexpr std::uint32_t kLanFaxRemoveFailedCaptionSecond = 4178;

// The preview's paper in tenths of a millimetre: letter, else A4.
constexpr SIZE kLanFaxLetterPaper{2159, 2794};
// Any size other than letter is previewed on this paper, and so is a preview made without feature
// services. 2100 by 2970 is 210.0 mm by 297.0 mm.
constexpr SIZE kLanFaxA4Paper{2100, 2970};
// The preview's draw flags by the cover sheet's draw mode, and the bit of
// the tkdv-tamarack family.
constexpr unsigned long kLanFaxBackgroundPreview = 0x4831;
// The three mode values differ only in low bits: 0x4831 and 0x4823 are 0x4821 with 0x10 or 0x02
// added. The family bit 0x8000 is clear in all three, so it can be combined with each of them by a
// bitwise or.
constexpr unsigned long kLanFaxBlendedPreview = 0x4823;
constexpr unsigned long kLanFaxOtherPreview = 0x4821;
constexpr unsigned long kLanFaxTamarackPreview = 0x8000;

// Gives the path of one of two cover-sheet settings. Any leaf but the media size yields the draw
// mode, so a third setting needs its own branch here. The identifiers are function statics, built
// on the first call, which keeps the returned reference valid afterwards.
const SettingIdentifier& LanFaxCoverSheetSetting(tagFeatureEnum leaf)
{
    static const SettingIdentifier size(lfx::kFaxOutCol, lfx::kCoverSheetCol, lfx::kCoverSheetMediaSize);
    static const SettingIdentifier drawMode(lfx::kFaxOutCol, lfx::kCoverSheetCol, lfx::kCoverSheetDrawMode);
    return leaf == lfx::kCoverSheetMediaSize ? size : drawMode;
}

// The number an event carries: its parameter read as an integer (the
// pointer's value, as the sender passes it).
std::int32_t LanFaxEventNumber(const EventNotification& event)
{
    // On a 64-bit build the cast keeps the low 32 bits of the pointer value. An event without a
    // parameter gives 0, which the callers reject with their test for a number above 0.
    return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(event.GetParam()));
}

// The option's value, its default while it has none.
std::int32_t LanFaxOptionOrDefault(const OptionFeatureRef& option)
{
    const std::int32_t value = option.GetValue().GetValueEnum();
    return value != VALUE_ENUM_UNSPECIFIED ? value : option.GetDefaultValue().GetValueEnum();
}

// Wipes the text when it goes, however the scope is left.
class LanFaxWipedText {
public:
    // The text is filled in place through Text(), so that the destructor wipes the very object
    // that received it. Copying is deleted because a copy would be a second holder of the secret.
    LanFaxWipedText() = default;
    ~LanFaxWipedText() { TavikUtilities::WipeSecret(m_text); }
    LanFaxWipedText(const LanFaxWipedText&) = delete;
    LanFaxWipedText& operator=(const LanFaxWipedText&) = delete;
    CXString& Text() { return m_text; }

private:
    CXString m_text;
};

}  // namespace

// Translates events into calls of the feature's own methods. The parameter's meaning depends on
// the event kind: a window handle, a pointer to a preview target or a plain number, so each case
// must cast it only to what its sender passes.
void LanFaxVerticalFeature::ProcessEvent(const EventNotification& event)
{
    const EventEnum kind = event.GetEventId().GetEventEnum();
    // An event about a feature counts only as the removal of the cover
    // sheet's watermark.
    if (const auto* withFeature = dynamic_cast<const EventWithFeatureNotification*>(&event)) {
        if (kind == EVENT_DRIVER_UI_WM_REMOVE && withFeature->GetFeatureEnum() == lfx::kCoverSheetWatermark) {
            OnUiButton(kRemoveCoversheetWatermarkButton);
        }
        // Returns for every event that carries a feature, even when its kind has a case in the
        // switch below.
        return;
    }
    switch (kind) {
    case EVENT_DRIVER_UI_TAB_ACTIVATED:
        // The window is kept because OnUiButton uses it later as the owner of its message boxes.
        m_hOwnerWindow = static_cast<HWND>(event.GetParam());
        break;
    case EVENT_ENABLE_LANFAX_LDAP_COLLECTION:
        UpdateLDAPSettings(VAL_TKDV_PRIV_UI_LANFAX_LDAP_STATUS_ENABLED);
        break;
    case EVENT_DISABLE_LANFAX_LDAP_COLLECTION:
        UpdateLDAPSettings(VAL_TKDV_PRIV_UI_LANFAX_LDAP_STATUS_DISABLED);
        break;
    case EVENT_DRIVER_UI_REQUEST_DRAW_COVERSHEET_WATERMARK:
        // An event without a target is ignored, since there is no device context to draw on.
        if (const auto* target = static_cast<const CoversheetPreviewTarget*>(event.GetParam())) {
            DrawCoversheetWatermarkPreview(*target);
        }
        break;
    // Both OK events take the same path, and OnUiButton decides by the job type whether there is
    // anything to save.
    case EVENT_DRIVER_UI_RUN_AS_DIALOG_OK:
    case EVENT_DRIVER_UI_FAX_OK:
        OnUiButton(kFaxDialogOkButton);
        break;
    case EVENT_UPDATE_LANFAX_WATERMARK_LIST_NEW: {
        const std::int32_t number = LanFaxEventNumber(event);
        if (number > 0 && m_pFeatureServices != nullptr) {
            // The argument is evaluated first, so the list already holds the new watermark when
            // the value returned for it is applied. The add event follows last, when list and
            // selection agree.
            ApplyCoversheetWatermark(AddCoversheetWatermarkOptions(true, true, number));
            m_pFeatureServices->ProcessEvent(EventNotification(EventId(EVENT_DRIVER_UI_ADD)));
        }
        break;
    }
    case EVENT_UPDATE_LANFAX_WATERMARK_LIST_UPDATE:
        // Here the number only decides whether the event counts. The list is rebuilt without a new
        // entry, and the current selection is applied again so that it follows the changed
        // watermark.
        if (LanFaxEventNumber(event) > 0 && m_pFeatureServices != nullptr) {
            AddCoversheetWatermarkOptions(false, true, 0);
            ApplyCoversheetWatermark(GetCoversheetWatermark());
            m_pFeatureServices->ProcessEvent(EventNotification(EventId(EVENT_DRIVER_UI_MODIFY)));
        }
        break;
    case EVENT_UI_FAX_PASSCODE_UPDATED:
        StoreFaxPasscode();
        break;
    default:
        break;
    }
}

// Handles the two buttons it knows and ignores other numbers. Exceptions end here in a message box
// instead of reaching the sheet that raised the event. Removing a watermark deletes it from the
// store first and touches list and selection only after that succeeded.
void LanFaxVerticalFeature::OnUiButton(std::int32_t button)
{
    const CXString context("LanFaxVerticalFeature::OnUiButton");
    // A generic lambda, so that each handler passes its exception under its own static type. The
    // line number is a parameter because __LINE__ inside the lambda would name this place for
    // every failure.
    const auto report = [&](const auto* exception, int line) {
        TavikException::DisplayExceptionMessage(true, true, exception, kSourceFile, line, context, m_hOwnerWindow);
    };
    try {
        const bool rightToLeft = TextResourceLoader::IsRightToLeftLanguage();
        // This button is handled before the test for feature services, so saving the fax data does
        // not depend on them.
        if (button == kFaxDialogOkButton) {
            // Only a fax job has fax data to hand over.
            if (m_veJobType == VAL_TKDV_JOB_TYPE_FAX) {
                SaveFaxDataFile();
            }
            return;
        }
        if (button != kRemoveCoversheetWatermarkButton || m_pFeatureServices == nullptr) {
            return;
        }
        // Two tests guard the deletion: a watermark must be selected, and its value must map to a
        // number above 0. Otherwise the button does nothing and shows no box.
        const ValueId selected = GetCoversheetWatermark();
        if (selected.GetValueEnum() == VALUE_ENUM_UNSPECIFIED) {
            return;
        }
        const std::int32_t number = GetCoversheetWatermarkNumber(selected);
        if (number <= 0) {
            return;
        }
        // The path stays in a named variable because the pointer handed to the store points into
        // it. An empty path is passed as null.
        const CXString iniPath = GetFaxWatermarkIniPath();
        // A result other than 0 means that the watermark was deleted.
        if (xWmDelete(iniPath.IsEmpty() ? nullptr : iniPath.c_str(), number) != 0) {
            // The list is rebuilt before the selection is set to the "none" entry, because the
            // deleted watermark can no longer be the selected one.
            AddCoversheetWatermarkOptions(false, true, 0);
            SetCoversheetWatermark(m_pFeatureServices->GetFeatures(), GetNoneCoversheetWatermark());
            return;
        }
        // The selection and the list stay as they were.
        const CXString caption =
            TavikUtilities::formatString("%s\r%s", TextResourceLoader::LoadStringW(kLanFaxRemoveFailedCaption),
                                         TextResourceLoader::LoadStringW(kLanFaxRemoveFailedCaptionSecond));
        UINT style = MB_ICONERROR;
        // Right-to-left languages need the reading-order flag in addition to the error icon.
        if (rightToLeft) {
            style |= MB_RTLREADING;
        }
        PromptService::Ask(m_hOwnerWindow, TextResourceLoader::LoadStringW(kLanFaxRemoveFailedText).Str(),
                           caption.Str(), style);
    } catch (const TavikException& e) {
        report(&e, __LINE__);
    } catch (const std::bad_alloc&) {
        // A runtime_error stands in for the caught object, so the box shows this fixed text. The
        // handler must precede the one for std::exception, from which bad_alloc derives.
        const std::runtime_error badAllocation("bad allocation");
        report(static_cast<const std::exception*>(&badAllocation), __LINE__);
    } catch (const std::exception& e) {
        report(&e, __LINE__);
    } catch (...) {
        // Nothing is known about the exception here. The null pointer is cast because the lambda's
        // pointer parameter cannot be deduced from a bare nullptr.
        report(static_cast<const TavikException*>(nullptr), __LINE__);
    }
}

// Collects what the drawing needs from the current settings: paper, watermark number and flags.
// Blended mode on the tamarack family, for example, gives 0x4823 | 0x8000 = 0xC823.
LanFaxVerticalFeature::CoversheetPreview LanFaxVerticalFeature::GetCoversheetPreview() const
{
    // These starting values are also the answer without feature services: A4, number -1 and the
    // plain flags without the family bit.
    CoversheetPreview preview{kLanFaxA4Paper, -1, kLanFaxOtherPreview};
    if (m_pFeatureServices == nullptr) {
        return preview;
    }
    FeatureServices& services = *m_pFeatureServices;
    if (LanFaxOptionOrDefault(services.GetOptionFeature(LanFaxCoverSheetSetting(lfx::kCoverSheetMediaSize))) ==
        VAL_NA_LETTER) {
        preview.paper = kLanFaxLetterPaper;
    }
    preview.number = GetCoversheetWatermarkNumber(GetCoversheetWatermark());
    // Unlike the media size, the draw mode is read without falling back to its default, so an
    // unspecified mode takes the default branch of the switch.
    const std::int32_t drawMode =
        services.GetOptionFeature(LanFaxCoverSheetSetting(lfx::kCoverSheetDrawMode)).GetValue().GetValueEnum();
    switch (drawMode) {
    case VAL_BACKGROUND:
        preview.flags = kLanFaxBackgroundPreview;
        break;
    case VAL_BLENDED:
        preview.flags = kLanFaxBlendedPreview;
        break;
    default:
        preview.flags = kLanFaxOtherPreview;
        break;
    }
    if (m_veControllerFamily == VAL_TKDV_TAMARACK) {
        preview.flags |= kLanFaxTamarackPreview;
    }
    return preview;
}

// The settings are read afresh on each request, so a changed size, mode or selection shows in the
// next drawing without any cached state to refresh.
void LanFaxVerticalFeature::DrawCoversheetWatermarkPreview(const CoversheetPreviewTarget& target)
{
    const CoversheetPreview preview = GetCoversheetPreview();
    const CXString iniPath = GetFaxWatermarkIniPath();
    // What the drawing answers is not examined: a preview that cannot be
    // drawn shows the page as it was.
    xWmDrawPreview(target.dc, m_hPrinter, target.page, preview.paper, nullptr, preview.number, preview.flags,
                   iniPath.IsEmpty() ? nullptr : iniPath.c_str());
}

// Takes the typed passcode two ways: into the job, sealed for the device, and into the printer's
// data cache, sealed for the user. The two are independent, so a failure to seal for the device
// does not stop the user's copy from being stored.
void LanFaxVerticalFeature::StoreFaxPasscode()
{
    if (m_pFeatureServices == nullptr) {
        return;
    }
    FeatureServices& services = *m_pFeatureServices;
    const SettingIdentifier password(lfx::kFaxOutCol, lfx::kJobPassword);
    // Without support for a job password neither the job nor the cache is touched.
    if (!services.IsFeatureSupported(password, true)) {
        return;
    }
    LanFaxWipedText passcode;
    services.GetStringFeature(SettingIdentifier(lfx::kPasscode)).GetValue(passcode.Text(), kLanFaxUiNoAssert);

    // The job carries it only sealed for the device.
    ByteBuffer forDevice;
    // An empty passcode and a failed encryption both leave the buffer empty, and its size alone
    // decides below whether the job carries a passcode.
    if (!passcode.Text().IsEmpty()) {
        try {
            forDevice = ByteBuffer(DataEncrypter::EncryptStringWithTavikSimple1(passcode.Text()));
        } catch (const ExceptionDataEncrypterFailure&) {
            TavikTrace::Write(CXString("LanFaxVerticalFeature::StoreFaxPasscode: the fax passcode is left out of the "
                                       "job: the device key of \"tavik-simple-1\" cannot be had"));
        }
    }
    BytesFeatureRef job = services.GetBytesFeature(password);
    OptionFeatureRef encryption =
        services.GetOptionFeature(SettingIdentifier(lfx::kFaxOutCol, lfx::kJobPasswordEncryption));
    // The value is written even when it is empty, so a passcode sealed earlier does not remain in
    // the job.
    job.SetValue(forDevice);
    // The password and its encryption method are marked specified or unspecified together, so the
    // job never names a method without a passcode or the reverse.
    if (forDevice.GetSize() != 0) {
        job.SetIsSpecified(true);
        encryption.SetValue(ValueId(static_cast<tagValueEnum>(VAL_TAVIK_SIMPLE_1)), true, false);
        encryption.SetIsSpecified(true);
    } else {
        job.SetIsSpecified(false);
        encryption.SetIsSpecified(false);
    }

    // The user's copy, sealed under the user's key; an empty passcode
    // overwrites what was kept.
    ByteBuffer sealed;
    try {
        sealed = DataEncrypter::EncryptString(passcode.Text());
    } catch (const ExceptionDataEncrypterFailure&) {
        // After a failure the empty buffer is still stored below, so an older passcode is not kept
        // in place of the one just typed.
        sealed = ByteBuffer();
    }
    try {
        // The job's settings are complete by now, so a cache failure costs only the stored copy
        // and is merely traced.
        DataCache(m_hPrinter, kPasscodeCacheRoot, TavikUtilities::GetLanFaxPreferencesKey(), true, kPasscodeCacheTag,
                  true)
            .SetCachedValue(CXString(kPasscodeCacheValue), sealed, false);
    } catch (const ExceptionDataCacheFailure&) {
        TavikTrace::Write(CXString("LanFaxVerticalFeature::StoreFaxPasscode: the printer's data cache cannot be had"));
    }
}
