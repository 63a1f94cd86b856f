#include "toolbelt/textresourceloader.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "toolbelt/cabinetfile.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/trace.h"
#include "win/statedatabase.h"

namespace {

struct TextResource {
    std::uint32_t id;
    const char16_t* text;
};

// One line per text.
constexpr TextResource kTexts[] = {
    {314, u"Delete %s (%s) from the phone book?"},
    {359, u"Netscape"},
    {536, u"Updating %s (%d of %d)"},  // a printer's device-configuration update: name, number, count
    {538, u"Delete the group %s from the phone book?"},
    {559, u"Other"},
    {582, u"Group "},  // a new group without a name: this and a number
    {624, u"Custom Color Mode 10"},
    {632, u"<Login Name>"},  // an accounting user id that stands for the logged-in user's name
    {713, u"Custom Size"},
    {935, u"Custom Color Mode 3"},
    {938, u"A phone book of the new format already exists. Replace it with the converted phone book?"},
    {1004, u"A read-only phone book of the new format already exists. The phone book was not converted."},
    {1015, u"No device compatibility pack for this printer was found."},
    {1027, u"%d x %d"},  // a resolution in other units: x, then y
    {1090, u"Exchange"},
    {1151, u"No further details are available."},
    {1177, u"Device Compatibility Pack Update"},
    {1337, u"Photo Proof"},  // a built-in saved setting
    {1514, u"Automatically Select"},  // the bin that lets the printer choose
    {1695, u"Custom Color Mode 5"},
    {1798, u"A group named %s already exists in the phone book."},
    {1838, u"%s x %s in"},
    {1859, u"%s x %s mm"},
    {1860, u"Printer Default"},  // no media type or colour asked for
    {1872, u"An entry named %s with the fax number %s already exists in the phone book."},
    {1930, u"Env "},  // a word that marks a form as an envelope ("Env Monarch")
    {1932, u"Select a Stored Job"},
    {2034, u"Delete Entries"},
    {2044, u"The device compatibility pack could not be installed."},
    {2155, u"Phone Book"},
    {2189, u"envelope"},  // the same word in the case a form name may write it
    {2157, u"Custom Color Mode 9"},
    {2158, u"Custom Color Mode 6"},
    {2366, u"Passcode "},  // a stored passcode without a name: this and its number
    {2462, u"The phone book %s cannot be opened. The file may be missing, damaged or of an unknown format."},
    {2704, u"User-Defined Size"},  // the paper whose size the application gives
    {2778, u"Domino"},
    {2901, u"A6 paper prints on one side only."},
    {2995, u"OK"},
    {3035, u"Delete Entry"},
    {3041, u"Custom Color Mode 7"},
    {3148, u"Duplicate Recipient"},
    {3219, u"Active Directory"},
    {3457, u"Duplicate Group"},
    {3467, u"no-stored-job-selected"},
    {3605, u"Phone Book Full"},
    {3614, u"Duplicate Entry"},
    {3646, u"Custom Color Mode 4"},
    {3715, u"%d x %d dpi"},  // a resolution in dots per inch: x, then y
    {3746, u"Custom Color Mode 1"},
    {3808, u"Convert Phone Book"},
    {3874, u"Custom Color Mode 8"},
    {4023, u"Delete the %d selected entries from the phone book?"},
    {4099, u"ENU"},  // the three-letter code of the interface language
    {4131, u"NetWare"},
    {4324, u"The phone book is full: it holds at most %d entries and groups."},
    {4342, u"Custom Color Mode 2"},
    {4355, u"The device compatibility pack could not be downloaded."},
    {4382, u"All Paper Sizes"},  // choices of the sizes that a 180-degree rotation turns
    {4389, u"Short-Edge-Feed Paper Only"},
    {4554, u"Not configured"},
    // The default watermarks and the decimal separator of the HP-GL/2 scale.
    {58, u"Confidential"},
    {3053, u"Draft"},
    {2304, u"Top Secret"},
    {3792, u"."},
    // The watermark choices that stand for no watermark and for the first
    // default watermark, and why watermarks are not offered.
    {1044, u"None"},
    {1910, u"Default Watermark"},
    // The box of a cover-sheet watermark that could not be removed: its
    // text, and the two lines of its caption.
    {2009, u"The watermark could not be deleted."},
    {1210, u"Fax Cover Sheet"},
    {4178, u"Delete Watermark"},
    {40975, u"Watermarks print only with the PostScript printer language, on the paper size of the document."},
    // The built-in saved settings (1337 "Photo Proof" above is one too) and
    // why a configured setting cannot be changed.
    {1817, u"Eco Print"},
    {4648, u"Two-Sided Stapled"},
    {4649, u"Two-Sided 2-Up"},
    {3632, u"Booklet"},
    {4650, u"Draft Watermark"},
    {4651, u"Fax"},
    {4652, u"Normal Print"},
    {4128, u"Your administrator has set this option."},
    // The printer languages, how a list of them is joined and what the
    // driver tells or asks when the device may not speak its language.
    {2079, u"PostScript"},
    {3042, u"PCL 5"},
    {2382, u"PCL 6"},
    {3207, u"Raster"},
    {2581, u"XPS"},
    {2386, u"%s, %s"},
    {2109, u"%s and %s"},
    {821, u"%s, and %s"},
    {1373, u"Printer Language"},
    {406, u"This driver prints with %s, which the device does not support. To print, install a driver that uses a "
          u"language the device supports in place of %s: %s."},
    {420, u"The device did not report support for %s. Print with %s anyway?"},
    {3786, u"The device did not report support for %s. The driver prints with %s."},
    // The administrator's defaults file could not be written.
    {1224, u"The defaults file could not be written."},
    // The device's special feature that allows LDAP printing.
    {4538, u"LDAP Printing"},
    // The print-time prompts: the buttons, the secure-print passcode dialog
    // and its warnings.
    {3705, u"OK"},
    {2433, u"Cancel"},
    {83, u"Passcode:"},
    {2373, u"Confirm Passcode:"},
    {4317, u"User Name:"},
    {113, u"Note: the device holds the job until you enter this passcode at the device."},
    {1169, u"Secure Print"},
    {2017, u"(%d-%d Characters)"},
    {197, u"(%d Characters)"},
    {1447, u"(%d Digits)"},
    {2412, u"Passcode Length"},
    {2983, u"The passcode must be %d characters long. Correct it in the %s dialog."},
    {2899, u"The passcode must be %d to %d characters long. Correct it in the %s dialog."},
    {1349, u"The job was cancelled: a secure print job needs a passcode."},
    {1802, u"Secure Print Passcode"},
    {1758, u"The job was cancelled: the secure print passcode was not confirmed."},
    // The rule a refused passcode breaks: its lengths, then (for a rule of
    // letters too) its characters; the two fields that differ.
    {4769, u"The passcode must be %d to %d digits."},
    {4770, u"The passcode must be %d digits."},
    {4771, u"The passcode must be %d to %d characters of %s."},
    {4772, u"The passcode must be %d characters of %s."},
    {4773, u"The passcode and its confirmation differ."},
    // The accounting prompt.
    {2715, u"Job Accounting"},
    {2252, u"User ID:"},
    {2944, u"Account Type:"},
    {2265, u"Account ID:"},
    {2350, u"?"},
    {1312, u"Help"},
    {3821, u"Billing ID:"},
    {548, u"Enter the IDs at the device"},
    {1747, u"Enter the IDs here"},
    {3812, u"The device asks for the IDs when the job reaches it."},
    {3553, u"Default Group Account"},
    {2640, u"General Account"},
    {1623, u"Group Account"},
    {1232, u"A passcode must have at least 4 characters."},
    {3540, u"Job Accounting"},
    {1319, u"The job was cancelled: it needs accounting IDs."},
    {1768, u"Help is on the internet, which cannot be reached."},
    // An id or passcode typed with what its field does not take: the field
    // (one of the five names below), then what it takes; a sentence a
    // field, then the last text once.
    {4761, u"The %s may hold only %s."},
    {4762, u"The %s takes at most %d characters."},
    {4768, u"Type it again."},
    {4763, u"user ID"},
    {4764, u"account ID"},
    {4765, u"billing ID"},
    {4766, u"user passcode"},
    {4767, u"billing passcode"},
    // LDAP authenticated printing.
    {1416, u"Email Address:"},
    {4537, u"Password:"},
    {4541, u"The job was cancelled: LDAP authenticated printing needs your e-mail address and password."},
    {4542, u"Checking your identity with the directory..."},
    {4556, u"Checking your identity with the domain..."},
    {4553, u"The directory did not accept the e-mail address and password."},
    // The printing-problems dialog and the smart-card warnings.
    {1689, u"Potential Printing Problems Detected"},
    {4568, u"Version %s of the PDF reader prints this document with settings that may spoil the output."},
    {4570, u"The driver can correct the settings of version %s for this job."},
    {4569, u"Choose whether version %s prints as it is."},
    {4567, u"Fix (Recommended)"},
    {4572, u"Do Not Fix"},
    {378, u"Do Not Fix, and Do Not Ask Again for This Job"},
    {3371, u"Do Not Show This Again"},
    {3280, u"Smart Card Service"},
    {3324, u"The smart-card service is not running. The job was cancelled."},
    {1545, u"Smart Card"},
    {3213, u"No smart-card reader was found. The job was cancelled."},
    // A fax job that names nobody to send it to.
    {3505, u"No Fax Recipients"},
    {3858, u"The fax has no recipients, so it was not sent. Add at least one recipient in the fax settings, then "
           u"print again."},
    // The LAN fax cover sheet: its title, the sender's numbers, the headings.
    {3470, u"Fax Cover Sheet"},
    {2632, u"Voice"},
    {1366, u"Fax"},
    {619, u"Recipients"},
    {3476, u"Note"},
    // The job monitor: its start-up, tray icon and tracker window.
    {481, u"Tavik Print Watch"},  // the tray icon's tip before a printer is known
    {1933, u"Give a printer name: printwatch PRINTER [/s | /t | /a | /c | /r]."},
    {2065, u"Tavik Print Watch"},
    {2711, u"Exit"},  // the tray menu's only item
    {3020, u"The printer or its device cannot be reached; the job monitor ends."},
    {3353, u"Tavik Print Watch"},
    {3248, u"%s - Tavik Print Watch (product information)"},  // the printer string
    {3276, u"%s - Tavik Print Watch"},  // the printer string
    {1263, u"Device Status"},
    {1253, u"Active Jobs"},
    {1505, u"Completed Jobs"},
    {4161, u"Permissions"},
    {1413, u"Printer"},
    {64, u"Tab Options"},
    {3072, u"Help"},
    {1883, u"Refresh"},
    {20, u"Close"},
    {2596, u"Help Topics"},
    {1887, u"About"},
    {2281, u"Device Web Page"},
    {1170, u"The device cannot be reached."},
    {3862, u"Waiting for the device's data."},
    {1535, u"Connecting to the device"},
    // The job monitor's device status page: headers, alerts, levels, colorants, media colours.
    {2868, u"Toner level"},
    {3633, u"Tray status"},
    {2054, u"Machine Status"},
    {4026, u"Ready"},  // also the description of an information alert without one
    {2126, u"The printer has a critical error."},
    {3965, u"The printer needs attention."},
    {3846, u"The printer reports a condition."},
    {3202, u"Not specified"},  // a tray's size or type the device does not tell
    {2519, u"OK"},
    {1605, u"Full"},
    {3717, u"Empty"},
    {3906, u"Not available"},  // a tray that is open or not ready
    {3316, u"Unknown"},
    {3260, u"Low"},
    {2015, u"Low (%d%%)"},  // a tray's level in percent
    {2407, u"Low (%d%%)"},  // a colorant's level in percent
    {2430, u"Cyan"},
    {1658, u"Magenta"},
    {2771, u"Yellow"},
    {3856, u"Black"},
    {1260, u"Unspecified"},
    {3282, u"System Default"},
    {3108, u"No Color"},
    {663, u"White"},
    {2066, u"Pink"},
    {752, u"Blue"},
    {3538, u"Green"},
    {814, u"Buff"},
    {2652, u"Goldenrod"},
    {2334, u"Red"},
    {3780, u"Gray"},
    {2262, u"Ivory"},
    {1148, u"Orange"},
    {3805, u"Other"},
    // The job monitor's pop-ups and about box.
    {1698, u"Your document has printed."},
    {1640, u"Your document printed with restrictions."},
    {86, u"Your document was not printed because of restrictions."},
    {1468, u"Your document was canceled."},
    {4790, u"Your document could not be sent to the printer."},
    {1901, u"See the permissions"},
    {1301, u"See the job's details"},
    {747, u"The printer needs your attention."},
    {3897, u"Your document is held at the printer."},
    {4747, u"Your document waits at the printer to be released."},
    {4748, u"Your document printed with errors."},
    {3694, u"Options"},
    {3475, u"Notify me when my documents print"},
    {2180, u"Notify me of problems with my documents"},
    {1809, u"Play a sound"},
    {4424, u"Open Print Watch"},
    {4349, u"Version %s"},
    {4618, u"Copyright %s Tavik. All rights reserved."},
    {4617, u"Print Watch follows your print jobs and the printer's status."},
    {1291, u"Print Watch follows your print jobs, the printer's status and its product information."},
    {2571, u"Smart Support"},
    {680, u"Remote Support"},
    // The job monitor's active and completed jobs pages.
    {10, u"Document"},
    {1469, u"Owner"},
    {2159, u"Status"},
    {3659, u"Copies"},
    {510, u"Submitted"},
    {2082, u"Completed"},
    {3303, u"Delete Job"},
    {831, u"Show Only My Jobs"},
    {2093, u"Show All Jobs"},
    {4749, u"Pending"},
    {4750, u"Waiting for a password"},
    {4124, u"Held"},
    {4751, u"Stopped"},
    {3025, u"Printing"},
    {1478, u"Processing"},
    {4752, u"Waiting for the printer"},
    {2218, u"Unknown"},
    {2156, u"Canceled"},
    {2740, u"Printed"},
    {4754, u"Printed with errors"},
    // The job shown is no longer the device's job at that place.
    {4753, u"The printer's job list changed, so the job was not deleted. Select it again to delete it."},
    // The status page's buttons to the web and the support link's progress.
    {4611, u"Support"},
    {4612, u"Device Web Page"},
    {4609, u"Support"},
    {4610, u"Finding the support page for this printer..."},
    {615, u"Troubleshooting"},
    {2397, u"Get Support"},
    // The restrictions page's list: the feature and what is restricted.
    {2375, u"Feature"},
};

// The user's interface language, when the host or a test gave one.
CXString& UserUILanguage()
{
    static CXString language;
    return language;
}

}  // namespace

bool TextResourceLoader::Initialize(const void*, bool)
{
    return true;
}

bool TextResourceLoader::InitializeFromDesignatedStartingPath(const CXString& folder, const CXString& library, bool)
{
    // The texts are built in; a caller that names no folder or library has
    // no language data to start from.
    return !folder.IsEmpty() && !library.IsEmpty();
}

CXString TextResourceLoader::LoadStringW(std::uint32_t id)
{
    const auto* found = std::find_if(std::begin(kTexts), std::end(kTexts),
                                     [id](const TextResource& entry) { return entry.id == id; });
    return found == std::end(kTexts) ? CXString() : CXString(found->text);
}

void TextResourceLoader::InitializeByUsingFirstAvailableThreadData() {}

bool TextResourceLoader::IsRightToLeftLanguage()
{
    // The texts are English, but what is laid out for the user's language
    // (page direction, message box reading order) follows the user's.
    // By the language's primary subtag ("ar-sa" reads as "ar"), in any case.
    CXString language = GetCurrentUserUILanguage();
    const int dash = language.Find(u'-');
    if (dash >= 0) {
        language = language.Left(dash);
    }
    for (const char* rightToLeft : {"ar", "he", "fa", "ur"}) {
        if (language.CompareNoCase(CXString(rightToLeft)) == 0) {
            return true;
        }
    }
    return false;
}

CXString TextResourceLoader::GetCurrentLanguage()
{
    // The texts are English; what follows the language (localised file
    // folders, the language a web page is asked for) follows the user's.
    return GetCurrentUserUILanguage();
}

CXString TextResourceLoader::GetHyperlinkLanguageCodes()
{
    return CXString("?lang=") + GetCurrentLanguage();
}

CXString TextResourceLoader::GetCurrentUserUILanguage()
{
    return UserUILanguage().IsEmpty() ? CXString("en-us") : UserUILanguage();
}

void TextResourceLoader::SetCurrentUserUILanguage(const CXString& language)
{
    UserUILanguage() = language;
}

std::vector<CXString> TextResourceLoader::DetermineInstalledLanguageList(HANDLE /*printer*/)
{
    return {GetCurrentLanguage()};
}

CXString TextResourceLoader::GetTelemetryStringForLanguage(const CXString& languageKeyword)
{
    if (languageKeyword == CXString("tkdv-language-use-system")) {
        return CXString("System");
    }
    return languageKeyword;
}

CXString TextResourceLoader::GetLanguagesFolderPath()
{
    return CXString::FromUtf8(StateDatabase::StateFolder() + "/Public/Tavik/Languages");
}

bool TextResourceLoader::UnpackLanguagesCabFile(const CXString& driverFolder)
{
    const CXString cabinet = driverFolder + CXString("/") + CXString(kLanguagesCabFile);
    std::string reason;
    if (CabinetFile::UnpackWhenPresent(cabinet.ToUtf8(), GetLanguagesFolderPath().ToUtf8(), reason)) {
        return true;
    }
    TavikTrace::Write(TavikUtilities::formatString("TextResourceLoader: the cabinet %s was not unpacked: %s", cabinet,
                                                   CXString::FromUtf8(reason)));
    return false;
}
