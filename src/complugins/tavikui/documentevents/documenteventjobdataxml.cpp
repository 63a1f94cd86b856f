// The job data gathered at the start of a document: the LAN-fax cover sheet
// and the watermark definitions of the user's watermark files, as XML
// fragments for the device, and the fax data file of a fax job.
#include <cmath>
#include <memory>
#include <string>

#include "complugins/devmode/xdevmode.h"
#include "complugins/features/clientjobdataverticalfeature.h"
#include "complugins/features/lanfax/lanfaxverticalfeature.h"
#include "complugins/features/watermarkverticalfeature.h"
#include "complugins/tavikui/documentevents/documenteventjobdata.h"
#include "complugins/tavikui/tavikui.h"
#include "datamodel/attributes/featureid.h"
#include "renderingutilities/watermark/watermarkstore.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/dimension.h"
#include "toolbelt/formatstring.h"
#include "xml/xmlstreamwriter.h"

namespace {

// The longest sender and recipient texts the cover sheet takes.
constexpr std::size_t kCoverMostName = 31;
constexpr std::size_t kCoverMostFaxNumber = 46;
constexpr std::size_t kCoverMostOrganization = 59;
constexpr std::size_t kCoverMostVoiceNumber = 46;
constexpr std::size_t kCoverMostEmail = 59;
constexpr std::size_t kCoverMostCustomText = 31;

constexpr std::int32_t kJobDataWatermarkDefaultDensity = 25;

AttributeBytesFeatureId CoverFeature(const char* keyword)
{
    return AttributeBytesFeatureId(static_cast<std::int32_t>(FeatureId(CXString(keyword)).GetFeatureEnum()));
}

bool CoverOptionIs(const AttributeBytesIndexedList& list, const char* feature, const char* value)
{
    bool found = false;
    const std::int32_t current = list.GetOptionValue(CoverFeature(feature), &found);
    return found && current == jobdata::ValueNumber(feature, value);
}

// A setting of the cover sheet's collection, else of the fax collection
// around it.
std::int32_t CoverOption(const AttributeBytesIndexedList* cover, const AttributeBytesIndexedList& fax,
                         const char* feature)
{
    bool found = false;
    if (cover != nullptr) {
        const std::int32_t value = cover->GetOptionValue(CoverFeature(feature), &found);
        if (found) {
            return value;
        }
    }
    return fax.GetOptionValue(CoverFeature(feature));
}

// A length in 1/96 inch.
std::int32_t CoverPixels(const AttributeBytesIndexedList& cover, const char* feature)
{
    bool found = false;
    const Dimension length = cover.GetDimensionValue(CoverFeature(feature), &found);
    return found ? static_cast<std::int32_t>(std::lround(length.GetDoubleValue(DU_INCHES, 6, 0) * 96.0)) : 0;
}

CXString CoverText(const AttributeBytesIndexedList& cover, const char* feature)
{
    return cover.GetStringValue(CoverFeature(feature));
}

}  // namespace

namespace jobdata {

CXString XmlText(const CXString& text)
{
    std::string escaped;
    XmlStreamWriter::AppendEscaped(escaped, text.ToUtf8().c_str(), false);
    return CXString::FromUtf8(escaped);
}

CXString CutText(const CXString& text, std::size_t most)
{
    const std::u16string& units = text.Str();
    if (units.size() <= most) {
        return text;
    }
    std::size_t length = most;
    // A surrogate pair is never cut in half.
    if (units[length - 1] >= 0xD800 && units[length - 1] <= 0xDBFF) {
        --length;
    }
    return CXString(units.substr(0, length).c_str());
}

CXString CoverSheetXml(const CoverSheetFacts& facts)
{
    using TavikUtilities::formatString;
    CXString xml;
    xml = formatString("%s<PaperSizeX>%d</PaperSizeX>", xml, facts.paperWidth);
    xml = formatString("%s<PaperSizeY>%d</PaperSizeY>", xml, facts.paperLength);
    xml = formatString("%s<SenderInfo>%d</SenderInfo>", xml, facts.senderInfo);
    if (!facts.senderHidden) {
        xml = formatString("%s<Name>%s</Name>", xml, XmlText(CutText(facts.name, kCoverMostName)));
        xml = formatString("%s<Email>%s</Email>", xml, XmlText(CutText(facts.email, kCoverMostEmail)));
        xml = formatString("%s<Organization>%s</Organization>", xml,
                           XmlText(CutText(facts.organization, kCoverMostOrganization)));
        xml = formatString("%s<FaxNumber>%s</FaxNumber>", xml, XmlText(CutText(facts.faxNumber, kCoverMostFaxNumber)));
        xml = formatString("%s<VoiceNumber>%s</VoiceNumber>", xml,
                           XmlText(CutText(facts.voiceNumber, kCoverMostVoiceNumber)));
    }
    xml = formatString("%s<RecipientInfo>%d</RecipientInfo>", xml, facts.recipientInfo);
    if (facts.customRecipient) {
        xml = formatString("%s<CustomRecipientText>%s</CustomRecipientText>", xml,
                           XmlText(CutText(facts.customText, kCoverMostCustomText)));
    }
    return xml;
}

CXString WatermarkXml(const WatermarkPass& pass)
{
    using TavikUtilities::formatString;
    const auto number = [&pass](const char16_t* key) { return xWmGetIntFromIni(key, pass.id, pass.iniPath); };
    const auto text = [&pass](const char16_t* key) { return XmlText(xWmGetStrFromIni(key, pass.id, pass.iniPath)); };

    CXString xml = formatString("<IniDataType>%d</IniDataType>", pass.iniDataType);
    if (pass.withDrawMode) {
        xml = xml + formatString("<DrawMode>%d</DrawMode>", pass.drawMode);
    }
    std::int32_t type = number(u"Watermark Type");
    if (type == -1) {
        type = 0;
    }
    std::int32_t density = number(u"Density");
    if (density < 1 || density > 100) {
        density = kJobDataWatermarkDefaultDensity;
    }
    xml = formatString("%s<Type>%d</Type>", xml, type);
    xml = formatString("%s<Density>%d</Density>", xml, density);
    xml = formatString("%s<XOffset>%d</XOffset>", xml, number(u"XOffset"));
    xml = formatString("%s<YOffset>%d</YOffset>", xml, number(u"YOffset"));
    xml = formatString("%s<Version>%d</Version>", xml, number(u"Version"));
    if (type == 0 || type == 1) {
        // A time stamp's text is the number of its format.
        if (type == 1) {
            xml = formatString("%s<TvkWmText>%d</TvkWmText>", xml, number(u"TimeStampFormat"));
        } else {
            xml = formatString("%s<TvkWmText>%s</TvkWmText>", xml, text(u"Text"));
        }
        xml = formatString("%s<Red>%d</Red>", xml, number(u"Red"));
        xml = formatString("%s<Blue>%d</Blue>", xml, number(u"Blue"));
        xml = formatString("%s<Green>%d</Green>", xml, number(u"Green"));
        xml = formatString("%s<FontHeight>%d</FontHeight>", xml, number(u"FontHeight"));
        xml = formatString("%s<FontEsc>%d</FontEsc>", xml, number(u"FontEscapement"));
        xml = formatString("%s<FontWeight>%d</FontWeight>", xml, number(u"FontWeight"));
        xml = formatString("%s<FontItalic>%d</FontItalic>", xml, number(u"FontItalic"));
        xml = formatString("%s<FontUnderline>%d</FontUnderline>", xml, number(u"FontUnderline"));
        xml = formatString("%s<FontStrikeOut>%d</FontStrikeOut>", xml, number(u"FontStrikeOut"));
        xml = formatString("%s<FontCharSet>%d</FontCharSet>", xml, number(u"FontCharSet"));
        xml = formatString("%s<Portrait>%d</Portrait>", xml, number(u"Portrait"));
        xml = formatString("%s<FontFace>%s</FontFace>", xml, text(u"FontFaceName"));
    } else if (type == 2) {
        xml = formatString("%s<Scale>%d</Scale>", xml, number(u"Scale"));
        xml = formatString("%s<ImageFile>%s</ImageFile>", xml, text(u"BmpFile"));
    }
    return xml;
}

}  // namespace jobdata

void TavikUI::AddJobDataDocuments(ClientJobDataVerticalFeature& writer, WorkflowObjectWithReusableDataModel& holder,
                                  XDevmode& job, const CXString& printerName)
{
    const AttributeBytesIndexedList& settings = job.GetAttributeBytesIndexedListRef();
    bool found = false;
    const std::int32_t jobWatermark = jobdata::ReadNumberSetting(settings, "tkdv-watermark", found);
    const bool hasJobWatermark = found && jobWatermark >= 1;
    std::int32_t coverWatermark = 0;
    bool hasCoverWatermark = false;
    std::int32_t drawMode = jobdata::ValueNumber("tkdv-lanfax-coversheet-watermark-drawmode", "blended");

    if (CoverOptionIs(settings, "tkdv-job-type", "fax")) {
        const std::unique_ptr<AttributeBytesIndexedList> fax = settings.GetCollection(CoverFeature("fax-out-col"));
        if (fax != nullptr && CoverOptionIs(*fax, "tkdv-lanfax-coversheet", "lanfax-coversheet-on")) {
            const std::unique_ptr<AttributeBytesIndexedList> cover =
                fax->GetCollection(CoverFeature("tkdv-lanfax-coversheet-col"));
            const AttributeBytesIndexedList empty;
            const AttributeBytesIndexedList& sheet = cover != nullptr ? *cover : empty;
            jobdata::CoverSheetFacts facts;
            facts.paperWidth = CoverPixels(sheet, "tkdv-lanfax-coversheet-media-size-x");
            facts.paperLength = CoverPixels(sheet, "tkdv-lanfax-coversheet-media-size-y");
            facts.senderInfo = CoverOption(cover.get(), *fax, "tkdv-lanfax-senderinfo");
            facts.senderHidden =
                facts.senderInfo == jobdata::ValueNumber("tkdv-lanfax-senderinfo", "lanfax-senderinfo-hide");
            facts.name = CoverText(sheet, "tkdv-lanfax-coversheet-name");
            facts.email = CoverText(sheet, "tkdv-lanfax-coversheet-email");
            facts.organization = CoverText(sheet, "tkdv-lanfax-coversheet-organization");
            facts.faxNumber = CoverText(sheet, "tkdv-lanfax-coversheet-faxnumber");
            facts.voiceNumber = CoverText(sheet, "tkdv-lanfax-coversheet-voicenumber");
            facts.recipientInfo = CoverOption(cover.get(), *fax, "tkdv-lanfax-recipientinfo");
            facts.customRecipient =
                facts.recipientInfo == jobdata::ValueNumber("tkdv-lanfax-recipientinfo", "lanfax-recipientinfo-custom");
            facts.customText = CoverText(sheet, "tkdv-lanfax-coversheet-text");
            coverWatermark = jobdata::ReadNumberSetting(sheet, "tkdv-lanfax-coversheet-watermark", found);
            hasCoverWatermark = found && coverWatermark >= 1;
            bool drawModeFound = false;
            const std::int32_t chosen =
                sheet.GetOptionValue(CoverFeature("tkdv-lanfax-coversheet-watermark-drawmode"), &drawModeFound);
            if (drawModeFound) {
                drawMode = chosen;
            }
            writer.SetParameter(jobdata::kParameterCoverSheet, jobdata::CoverSheetXml(facts));
        }
        AddLanFaxDataFile(writer, holder, printerName);
        // The file keeps only what the user asked to keep for the next job.
        if (LanFaxVerticalFeature* lanFax = holder.GetLanFaxVerticalFeature()) {
            lanFax->PruneFaxDataFile();
        }
    }

    if (hasJobWatermark) {
        // The holder's feature, made here when the job is the first to ask.
        WatermarkVerticalFeature* watermark = holder.MakeWatermarkVerticalFeature();
        jobdata::WatermarkPass pass;
        pass.iniDataType = static_cast<std::int32_t>(jobdata::kParameterJobWatermark);
        pass.id = jobWatermark;
        pass.iniPath = watermark->GetWatermarkIniPath();
        writer.SetParameter(jobdata::kParameterJobWatermark, jobdata::WatermarkXml(pass));
    }
    if (hasCoverWatermark) {
        LanFaxVerticalFeature* lanFax = holder.MakeLanFaxVerticalFeature();
        jobdata::WatermarkPass pass;
        pass.iniDataType = static_cast<std::int32_t>(jobdata::kParameterCoverSheetWatermark);
        pass.withDrawMode = true;
        pass.drawMode = drawMode;
        pass.id = coverWatermark;
        pass.iniPath = lanFax->GetFaxWatermarkIniPath();
        writer.SetParameter(jobdata::kParameterCoverSheetWatermark, jobdata::WatermarkXml(pass));
    }
}
