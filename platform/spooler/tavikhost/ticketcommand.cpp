/*
 * Turns command-line arguments into changes on one data model and writes the job ticket exported
 * from it. RunTicketCommand builds the model and passes the arguments in order to ApplyUserChange,
 * which answers with a reason or an empty string. The export starts only after every argument was
 * taken, so a refusal leaves out untouched. Refusals and a TavikException both end as one line on
 * err and status 1.
 */
#include "ticketcommand.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/dimensionfeatureref.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "printabletext.h"
#include "ticketdevicemodel.h"
#include "datamodel/translators/tkiftranslator.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/dimension.h"
#include "toolbelt/tavikexception.h"

std::string ApplyUserChange(DataModelManager& model, const std::string& argument)
{
    // The first "=" splits, so a value may hold more of them: "A=b=c" gives keyword "A" and text
    // "b=c". "=x" is refused here, while "A=" goes on with an empty text.
    const std::string::size_type equals = argument.find('=');
    if (equals == std::string::npos || equals == 0) {
        return "expected KEYWORD=VALUE, got \"" + argument + "\"";
    }
    const std::string keyword = argument.substr(0, equals);
    const std::string text = argument.substr(equals + 1);
    const CXString name = CXString::FromUtf8(keyword);
    // The name is checked before a FeatureId is made from it. An unknown one leaves a default
    // SettingIdentifier, which the next test has to refuse, because the code after it builds the
    // FeatureId without asking again.
    const SettingIdentifier setting = FeatureId::DoesFeatureIdExist(name) ? SettingIdentifier(FeatureId(name))
                                                                          : SettingIdentifier();
    if (setting.IsFeatJob() || !model.IsFeatureSupported(setting, false)) {
        return "unknown keyword \"" + keyword + "\"";
    }
    const std::string unknownValue = "unknown value \"" + text + "\" for \"" + keyword + "\"";
    CapabilitiesManager& capabilities = model.GetCapabilitiesRef();
    const FeatureId feature(name);
    // The feature's syntax decides how the text is parsed and which typed feature receives it.
    // Each case that can refuse a text does so before it touches the model.
    switch (feature.GetUniqueSyntax()) {
    case AttributeValue::AVTE_OPTION: {
        const CXString valueName = CXString::FromUtf8(text);
        if (!ValueId::DoesValueIdExist(feature, valueName)) {
            return unknownValue;
        }
        const ValueId value(feature, valueName);
        std::vector<ValueId> supported;
        // The list narrows the choice only when GetSupportedValues returns true; otherwise a value
        // that exists for the feature is enough.
        if (capabilities.GetSupportedValues(setting, supported) &&
            std::find(supported.begin(), supported.end(), value) == supported.end()) {
            return unknownValue;
        }
        model.GetOptionFeature(setting).SetValue(value);
        return std::string();
    }
    case AttributeValue::AVTE_INTEGER: {
        char* end = nullptr;
        // strtoll sets errno on overflow but does not clear it on success, so a leftover error
        // would refuse a good number.
        errno = 0;
        const long long number = std::strtoll(text.c_str(), &end, 10);
        std::int32_t lower = 0;
        std::int32_t upper = 0;
        // "12x" leaves end at the "x" and is refused. 2147483648 fits a long long but is above
        // INT32_MAX, so it is refused before the cast could change it. Both ends of the capability
        // range are allowed.
        if (text.empty() || *end != '\0' || errno != 0 || number < INT32_MIN || number > INT32_MAX ||
            (capabilities.GetIntegerRange(setting, lower, upper) && (number < lower || number > upper))) {
            return unknownValue;
        }
        model.GetIntegerFeature(setting).SetValue(static_cast<std::int32_t>(number));
        return std::string();
    }
    case AttributeValue::AVTE_STRING:
        model.GetStringFeature(setting).SetValue(CXString::FromUtf8(text));
        return std::string();
    case AttributeValue::AVTE_BOOLEAN:
        // Only these exact lower-case words count; "True" and "1" are refused.
        if (text != "true" && text != "false") {
            return unknownValue;
        }
        model.GetBooleanFeature(setting).SetValue(text == "true");
        return std::string();
    case AttributeValue::AVTE_DIMENSION: {
        Dimension length;
        if (!length.SetValue(CXString::FromUtf8(text), DU_CPSS_LENGTH_UNIT)) {
            return unknownValue;
        }
        model.GetDimensionFeature(setting).SetValue(length);
        return std::string();
    }
    default:
        return "\"" + keyword + "\" cannot be given on the command line";
    }
}

int RunTicketCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err)
{
    try {
        bool pjl = false;
        // One model serves the whole loop, so changes add up in argument order. "--pjl" may stand
        // anywhere among them, since it is read only at the export.
        const std::unique_ptr<DataModelManager> model = ticketdevicemodel::MakeTicketModel();
        for (const std::string& argument : arguments) {
            if (argument == "--pjl") {
                pjl = true;
                continue;
            }
            const std::string refused = ApplyUserChange(*model, argument);
            if (!refused.empty()) {
                std::fprintf(err, "tavik-host ticket: %s\n", PrintableText(refused).c_str());
                return 1;
            }
        }
        ByteBuffer ticket;
        model->GetTkifTranslator(DataModelIds::FPE_TKIF_PRINT_FEATURES)
            ->ExportToBuffer(ticket,
                             pjl ? AttributeTranslatorForXml::E_EACH_LINE_STARTS_WITH_TKPT_PJL_COMMENT
                                 : AttributeTranslatorForXml::E_RAW_XML_OUTPUT,
                             true);
        std::fwrite(ticket.GetData(), 1, ticket.GetSize(), out);
        if (!pjl) {
            std::fputs("\r\n", out);
        }
        return 0;
    } catch (const TavikException& e) {
        std::fprintf(err, "tavik-host ticket: %s\n", PrintableText(e.GetDisplayString()).c_str());
        return 1;
    }
}
