// The features the LAN fax feature declares, reads, writes and constrains.
#pragma once

#include "datamodel/attributes/datamodelids.h"

namespace LanFaxFeatureIds {

using DataModelIds::tagFeatureEnum;

constexpr auto F(int feature)
{
    return static_cast<tagFeatureEnum>(feature);
}

// ---- The job and the fax collection ----
constexpr tagFeatureEnum kJobType = F(36);
constexpr tagFeatureEnum kFaxOutCol = F(332);
constexpr tagFeatureEnum kFirstTime = F(333);
constexpr tagFeatureEnum kCoverSheet = F(334);
constexpr tagFeatureEnum kRecipientInfo = F(335);
constexpr tagFeatureEnum kSenderInfo = F(336);
constexpr tagFeatureEnum kDialPrefix = F(345);
constexpr tagFeatureEnum kMaxRecipients = F(350);
constexpr tagFeatureEnum kJobPassword = F(1019);
constexpr tagFeatureEnum kJobPasswordEncryption = F(1020);
constexpr tagFeatureEnum kConfirmationEmail = F(1052);
constexpr tagFeatureEnum kNotificationEmail = F(1061);

// ---- The prompts and the keep switches ----
constexpr tagFeatureEnum kAddDuplicatePrompt = F(351);
constexpr tagFeatureEnum kRemoveRecipientPrompt = F(352);
constexpr tagFeatureEnum kPersistRecipients = F(353);
constexpr tagFeatureEnum kPersistNotes = F(354);
constexpr tagFeatureEnum kPersistEmail = F(1053);

// ---- The cover sheet ----
constexpr tagFeatureEnum kCoverSheetCol = F(363);
constexpr tagFeatureEnum kCoverSheetText = F(364);
constexpr tagFeatureEnum kCoverSheetWatermark = F(365);
constexpr tagFeatureEnum kCoverSheetName = F(366);
constexpr tagFeatureEnum kCoverSheetOrganization = F(367);
constexpr tagFeatureEnum kCoverSheetVoiceNumber = F(368);
constexpr tagFeatureEnum kCoverSheetFaxNumber = F(369);
constexpr tagFeatureEnum kCoverSheetEmail = F(370);
constexpr tagFeatureEnum kCoverSheetNotes = F(371);
constexpr tagFeatureEnum kCoverSheetDrawMode = F(372);
constexpr tagFeatureEnum kCoverSheetWatermarkType = F(373);
constexpr tagFeatureEnum kCoverSheetMediaSize = F(374);
constexpr tagFeatureEnum kCoverSheetMediaSizeX = F(375);
constexpr tagFeatureEnum kCoverSheetMediaSizeY = F(376);

// ---- One recipient ----
constexpr tagFeatureEnum kRecipientsCol = F(377);
constexpr tagFeatureEnum kRecipientName = F(379);
constexpr tagFeatureEnum kDestination = F(380);
constexpr tagFeatureEnum kRecipientOrganization = F(381);
constexpr tagFeatureEnum kRecipientVoicePhone = F(382);
constexpr tagFeatureEnum kRecipientEmail = F(383);
constexpr tagFeatureEnum kRecipientMailbox = F(384);
constexpr tagFeatureEnum kRecipientId = F(2316);
constexpr tagFeatureEnum kRecipientType = F(2317);

// ---- The directory ----
constexpr tagFeatureEnum kLdapCol = F(386);
constexpr tagFeatureEnum kLdapPrimaryHost = F(388);
constexpr tagFeatureEnum kLdapPrimaryPort = F(389);
constexpr tagFeatureEnum kLdapBackupHost = F(390);
constexpr tagFeatureEnum kLdapBackupPort = F(391);
constexpr tagFeatureEnum kLdapServerType = F(392);
constexpr tagFeatureEnum kLdapSearchRoot = F(394);
constexpr tagFeatureEnum kLdapLoginName = F(395);
constexpr tagFeatureEnum kLdapLookupName = F(396);
constexpr tagFeatureEnum kLdapEmailAddress = F(397);
constexpr tagFeatureEnum kLdapLookupPhone = F(398);
constexpr tagFeatureEnum kLdapHome = F(399);
constexpr tagFeatureEnum kLdapBusinessOffice = F(400);
constexpr tagFeatureEnum kLdapCity = F(401);
constexpr tagFeatureEnum kLdapState = F(402);
constexpr tagFeatureEnum kLdapZip = F(403);
constexpr tagFeatureEnum kLdapCountry = F(404);
constexpr tagFeatureEnum kLdapFaxNumber = F(405);
constexpr tagFeatureEnum kDeviceConnection = F(421);

// ---- The fax dialogs' own ----
constexpr tagFeatureEnum kLdapStatus = F(2298);
constexpr tagFeatureEnum kPersonalPhonebook = F(2301);
constexpr tagFeatureEnum kSharedPhonebook = F(2302);
constexpr tagFeatureEnum kPhonebookOptions = F(2303);
constexpr tagFeatureEnum kDefaultPhonebookOptions = F(2304);
constexpr tagFeatureEnum kDisableFaxOutputQuality = F(2368);
constexpr tagFeatureEnum kPhonebookToEdit = F(2378);
constexpr tagFeatureEnum kPasscode = F(2407);

// ---- The cover-sheet watermark controls ----
constexpr tagFeatureEnum kWatermarkNew = F(2397);
constexpr tagFeatureEnum kWatermarkEdit = F(2150);
constexpr tagFeatureEnum kWatermarkDelete = F(2151);
constexpr tagFeatureEnum kWatermarkPreview = F(2246);
constexpr tagFeatureEnum kWatermarkPreviewOn = F(2280);
constexpr tagFeatureEnum kWatermarkPaperSizeOptions = F(2250);
// Disabled while no watermark is chosen, besides the above: angle, scale,
// the two offsets, font, button colour, the image file, text and type.
constexpr tagFeatureEnum kNoWatermarkControls[] = {F(2314), F(2312), F(2398), F(2399), F(2313),
                                                   F(2406), F(2281), F(2248), F(2247)};

// ---- What a fax job depends on ----
constexpr tagFeatureEnum kMsScale = F(4);
constexpr tagFeatureEnum kMsCopies = F(5);
constexpr tagFeatureEnum kMsCollation = F(6);
constexpr tagFeatureEnum kMsColorMode = F(9);
constexpr tagFeatureEnum kSides = F(46);
constexpr tagFeatureEnum kGraylineMapping = F(57);
constexpr tagFeatureEnum kPrinterResolution = F(94);
constexpr tagFeatureEnum kColorEffectsType = F(115);
constexpr tagFeatureEnum kColorOutputCorrection = F(143);
constexpr tagFeatureEnum kTonerSaver = F(150);
constexpr tagFeatureEnum kBwDarkness = F(152);
constexpr tagFeatureEnum kWatermarkDrawMode = F(156);
constexpr tagFeatureEnum kWatermarkType = F(158);
constexpr tagFeatureEnum kMediaSizeOption = F(168);
constexpr tagFeatureEnum kInputTray = F(193);
constexpr tagFeatureEnum kCoverFront = F(197);
constexpr tagFeatureEnum kCoverBack = F(198);
constexpr tagFeatureEnum kPageOverrides = F(199);
constexpr tagFeatureEnum kInsertSheet = F(200);
constexpr tagFeatureEnum kSeparatorSheets = F(208);
constexpr tagFeatureEnum kPageLayout = F(215);
constexpr tagFeatureEnum kBooklet = F(216);
constexpr tagFeatureEnum kPageLayoutOutlines = F(217);
constexpr tagFeatureEnum kDriverPdl = F(231);
constexpr tagFeatureEnum kCoverOptions = F(272);
constexpr tagFeatureEnum kCorvaneSeparator = F(418);
constexpr tagFeatureEnum kTransparencySeparator = F(419);
constexpr tagFeatureEnum kUiOffset = F(459);
constexpr tagFeatureEnum kEffectiveCol = F(477);
constexpr tagFeatureEnum kApplicationCol = F(478);
constexpr tagFeatureEnum kColorAdjustmentSet = F(673);
constexpr tagFeatureEnum kHelpPath = F(696);
constexpr tagFeatureEnum kTrayFeed = F(711);

}  // namespace LanFaxFeatureIds
