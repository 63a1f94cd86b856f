#include "constraintscheck.h"

#include <sys/stat.h>

#include <fstream>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "hostinputfile.h"
#include "printabletext.h"
#include "xml/xmlstreamreader.h"

namespace {

bool ConstraintsCheckIsBlank(const CXString& text)
{
    for (const char16_t c : text.Str()) {
        if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n') {
            return false;
        }
    }
    return true;
}

CXString ConstraintsCheckTrimmed(const CXString& text)
{
    CXString trimmed(text);
    trimmed.Trim();
    return trimmed;
}

std::string ConstraintsCheckWhere(const std::string& path, int line)
{
    return PrintableText(path) + ":" + std::to_string(line) + ": ";
}

}  // namespace

std::string ConstraintsFileRefusal(const std::string& path)
{
    if (std::string refusal = InputFileRefusal(path); !refusal.empty()) {
        return refusal;
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::string();
    }
    std::ifstream file(path, std::ios::binary);
    char c = 0;
    while (file.get(c)) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
            return std::string();
        }
    }
    return PrintableText(path) + ": is empty, not a constraint file";
}

std::vector<std::string> CheckConstraintNames(const std::string& path)
{
    std::vector<std::string> warnings;
    XmlStreamReader reader;
    if (!reader.Open(CXString::FromUtf8(path))) {
        return warnings;
    }
    // The feature of the <attribute> read last names the values after it;
    // none while that feature is unknown (it was warned about already).
    FeatureId feature;
    bool featureKnown = false;
    bool inKeywordValue = false;
    int valueLine = 0;
    CXString valueText;
    XmlStreamReader::XmlNodeType type;
    while (reader.Read(type) == 0) {
        if (type == XmlStreamReader::XmlNodeType_Element && reader.IsLocalName("attribute")) {
            const int line = reader.GetLineNumber();
            featureKnown = false;
            for (int moved = reader.MoveToFirstAttribute(); moved == 0; moved = reader.MoveToNextAttribute()) {
                if (!reader.IsLocalName("attribute-name")) {
                    continue;
                }
                const CXString name = ConstraintsCheckTrimmed(reader.GetValue());
                if (FeatureId::DoesFeatureIdExist(name)) {
                    feature = FeatureId(name);
                    featureKnown = true;
                } else {
                    warnings.push_back(ConstraintsCheckWhere(path, line) + "unknown feature \"" +
                                       PrintableText(name) + "\": the rule never applies");
                }
            }
        } else if (type == XmlStreamReader::XmlNodeType_Element && reader.IsLocalName("value")) {
            const bool empty = reader.IsEmptyElement();
            valueLine = reader.GetLineNumber();
            bool keyword = false;
            for (int moved = reader.MoveToFirstAttribute(); moved == 0; moved = reader.MoveToNextAttribute()) {
                keyword = keyword || (reader.IsLocalName("syntax") &&
                                      ConstraintsCheckTrimmed(reader.GetValue()) == CXString("keyword"));
            }
            inKeywordValue = keyword && featureKnown && !empty;
            valueText = CXString();
        } else if (inKeywordValue && (type == XmlStreamReader::XmlNodeType_Text ||
                                      type == XmlStreamReader::XmlNodeType_CDATA)) {
            valueText += reader.GetValue();
        } else if (type == XmlStreamReader::XmlNodeType_EndElement && inKeywordValue) {
            inKeywordValue = false;
            const CXString name = ConstraintsCheckTrimmed(valueText);
            if (!ConstraintsCheckIsBlank(name) && name != CXString("unspecified") &&
                !ValueId::DoesValueIdExist(feature, name)) {
                warnings.push_back(ConstraintsCheckWhere(path, valueLine) + "unknown value \"" +
                                   PrintableText(name) + "\" for \"" + PrintableText(feature.GetAsCpssString()) +
                                   "\": the rule never applies");
            }
        }
    }
    return warnings;
}
