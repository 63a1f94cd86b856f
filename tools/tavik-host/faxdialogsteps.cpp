/*
 * Plays the steps of the fax dialog against the settings model. Options are gathered into a
 * FaxDialogSteps, and RunFaxDialogSteps then does passcode, watermark removal and preview in that
 * fixed order, whatever order the arguments came in. Changes reach the model as feature values or
 * events, and observers are notified after each event. The OK and the closing description are
 * separate calls, so a caller can do its own work between the steps and the OK.
 */
#include "faxdialogsteps.h"

#include <cerrno>
#include <cstdint>

#include "complugins/features/lanfax/lanfaxverticalfeature.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/featureref/bytesfeatureref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/notifications/eventwithfeaturenotification.h"
#include "gdi/pngwriter.h"
#include "gdi/wingdi.h"
#include "hostfailure.h"
#include "printabletext.h"
#include "toolbelt/secretbytes.h"
#include "win/promptservice.h"

namespace {

constexpr int kFaxPreviewWidth = 300;
constexpr int kFaxPreviewHeight = 400;
const char16_t* const kFaxPasscodeCaption = u"Fax passcode";

FeatureId FaxDialogFeature(const char* keyword)
{
    return FeatureId(CXString(keyword));
}

SettingIdentifier CoverSheetWatermarkSetting()
{
    return SettingIdentifier(FaxDialogFeature("fax-out-col"), FaxDialogFeature("tkdv-lanfax-coversheet-col"),
                             FaxDialogFeature("tkdv-lanfax-coversheet-watermark"));
}

// The parameter travels as an untyped pointer, so it must point to the type that the event's
// handler expects.
void RaiseFaxDialogEvent(DataModelManager& model, DataModelIds::EventEnum event, void* parameter = nullptr)
{
    model.ProcessEvent(EventNotification(EventId(event), parameter));
    model.NotifyObservers();
}

// Wipes the typed texts of an answer.
void WipeDialogAnswer(DialogAnswer& answer)
{
    for (DialogAction& action : answer.actions) {
        // The length is a byte count: a text of 6 characters wipes 12 bytes.
        TavikUtilities::WipeSecret(action.text.data(), action.text.size() * sizeof(char16_t));
        for (std::u16string& text : action.texts) {
            TavikUtilities::WipeSecret(text.data(), text.size() * sizeof(char16_t));
        }
    }
    // Clearing comes after the wipe, because the texts can no longer be reached once their actions
    // are gone.
    answer.actions.clear();
}

// The passcode as the person answers the prompt: the first text of the
// answer, empty for "ok"; false for "cancel" or no answer at all.
bool AskFaxPasscode(CXString& passcode, bool& answered)
{
    DialogAnswer answer;
    // An answer already waiting is used first; the answer source is asked, with the caption, only
    // when there is none.
    answered = PromptService::TakeDialogAnswer(answer) ||
               PromptService::AskDialogAnswerSource(kFaxPasscodeCaption, answer);
    if (!answered) {
        return false;
    }
    bool confirmed = false;
    // Later actions override earlier ones. A fill with "1234" and then a press of IDOK gives
    // "1234" and true; the same fill without a press leaves confirmed false.
    for (const DialogAction& action : answer.actions) {
        if (action.kind == DialogAction::Kind::kFill && !action.texts.empty()) {
            passcode = CXString(action.texts.front());
        } else if (action.kind == DialogAction::Kind::kPress) {
            confirmed = action.control == IDOK;
        }
    }
    WipeDialogAnswer(answer);
    // The caller uses the passcode only on true, so a text typed before a cancel is wiped here.
    if (!confirmed) {
        TavikUtilities::WipeSecret(passcode);
    }
    return confirmed;
}

bool DrawFaxPreview(DataModelManager& model, const std::string& path, std::string& reason)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, kFaxPreviewWidth, kFaxPreviewHeight);
    HGDIOBJ old = SelectObject(dc, bitmap);
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    const RECT page{0, 0, kFaxPreviewWidth, kFaxPreviewHeight};
    // The page is painted before the event is raised, so whatever the handler leaves undrawn comes
    // out white.
    FillRect(dc, &page, white);
    DeleteObject(white);
    // The target is a local holding this DC, so the drawing has to happen within the event call;
    // the pixels are read straight after it.
    LanFaxVerticalFeature::CoversheetPreviewTarget target{dc, page};
    RaiseFaxDialogEvent(model, DataModelIds::EVENT_DRIVER_UI_REQUEST_DRAW_COVERSHEET_WATERMARK, &target);
    // errno is cleared so that an older error is not reported, and saved at once because the GDI
    // cleanup below could change it.
    errno = 0;
    const bool written = WriteDcPixelsAsPng(dc, path);
    const int writeError = errno;
    // A bitmap must not be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    if (!written) {
        reason = WithSystemReason("--preview: " + PrintableText(path) + ": cannot be written", writeError);
    }
    return written;
}

}  // namespace

bool TakeFaxDialogOption(const std::vector<std::string>& arguments, std::size_t& i, FaxDialogSteps& steps,
                         std::string& error)
{
    const std::string& argument = arguments[i];
    if (argument == "--passcode") {
        steps.passcode = true;
    } else if (argument == "--remove-watermark") {
        steps.removeWatermark = true;
    } else if (argument == "--preview") {
        // An empty value counts as missing. Callers must look at error as well as at the result.
        if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
            error = "--preview needs a value";
            return true;
        }
        // With "--preview a.png" at 0 and 1, i ends at 1, and the caller's own loop step moves
        // past the value.
        steps.previewPath = arguments[++i];
    } else {
        return false;
    }
    return true;
}

bool RunFaxDialogSteps(DataModelManager& model, const FaxDialogSteps& steps, std::string& reason)
{
    if (steps.passcode) {
        CXString passcode;
        bool answered = false;
        // There are three outcomes: a confirmed passcode is stored, a cancelled prompt changes
        // nothing and the later steps still run, and an unanswered prompt ends the run.
        if (AskFaxPasscode(passcode, answered)) {
            // The value is stored before the event that announces it, and the local copy is wiped
            // once it has been handed over.
            model.GetStringFeature(SettingIdentifier(FaxDialogFeature("tkdv-priv-ui-lanfax-passcode")))
                .SetValue(passcode);
            TavikUtilities::WipeSecret(passcode);
            RaiseFaxDialogEvent(model, DataModelIds::EVENT_UI_FAX_PASSCODE_UPDATED);
        } else if (!answered) {
            reason = "--passcode: nobody answered its prompt (TAVIK_PROMPT_ANSWERS names a file of answers)";
            return false;
        }
    }
    if (steps.removeWatermark) {
        model.ProcessEvent(EventWithFeatureNotification(EventId(DataModelIds::EVENT_DRIVER_UI_WM_REMOVE),
                                                        CoverSheetWatermarkSetting(), nullptr));
        model.NotifyObservers();
    }
    // No path means no preview and still success. Drawing comes last, so it happens after any
    // watermark removal.
    return steps.previewPath.empty() || DrawFaxPreview(model, steps.previewPath, reason);
}

void ConfirmFaxDialog(DataModelManager& model)
{
    RaiseFaxDialogEvent(model, DataModelIds::EVENT_DRIVER_UI_FAX_OK);
}

std::vector<std::string> DescribeFaxDialog(DataModelManager& model, LanFaxVerticalFeature& fax)
{
    std::vector<std::string> lines;
    lines.push_back("cover-watermark " + PrintableText(fax.GetCoversheetWatermark().GetValueName()));
    std::vector<ValueId> offered;
    model.GetCapabilitiesIntegrator().GetSupportedValues(CoverSheetWatermarkSetting(), offered);
    std::string watermarks = "cover-watermarks";
    for (const ValueId& value : offered) {
        watermarks += " " + PrintableText(value.GetValueName());
    }
    lines.push_back(watermarks);
    const SettingIdentifier password(FaxDialogFeature("fax-out-col"), FaxDialogFeature("job-originating-user-password"));
    const SettingIdentifier encryption(FaxDialogFeature("fax-out-col"),
                                       FaxDialogFeature("job-originating-user-password-encryption"));
    // The support check comes first, so the password is read only where the model supports it.
    const bool sealed = model.IsFeatureSupported(password, true) && model.GetBytesFeature(password).IsSpecified();
    // The line names the encryption and leaves the password's bytes out.
    lines.push_back("fax-passcode " +
                    (sealed ? PrintableText(model.GetOptionFeature(encryption).GetValue().GetValueName())
                            : std::string("none")));
    for (const MessageBoxShown& box : PromptService::TakeMessageBoxes()) {
        lines.push_back("box " + PrintableText(CXString(box.text)));
    }
    return lines;
}
