/*
 * Streams the rule set to disk as XML text without building a document tree. The public function
 * writes the root element and calls one helper twice per pair, as condition and consequence differ
 * only in tag, test and keywords.
 */
#include "constraintxmlwriter.h"

#include <fstream>
#include <stdexcept>

namespace constraintsbench {

namespace {

void WriteXmlBody(std::ostream& out, const char* body, std::uint32_t feature, const char* test, std::uint32_t value)
{
    out << "    <" << body << ">\n"
        << "      <attribute attribute-name=\"" << ConstraintRuleSet::FeatureKeyword(feature) << "\"/>\n"
        << "      <operation test-value=\"" << test << "\">\n"
        << "        <value syntax=\"keyword\">" << ConstraintRuleSet::ValueKeyword(value) << "</value>\n"
        << "      </operation>\n"
        << "    </" << body << ">\n";
}

}  // namespace

void WriteConstraintXml(const ConstraintRuleSet& rules, const std::string& path)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<inter-attribute-relationships version=\"1.0\">\n";
    // Ids count from 0 in pair order, so three pairs get bench-rule-0 to bench-rule-2 and no id
    // repeats.
    std::uint32_t number = 0;
    for (const RestrictionPair& pair : rules.GetPairs()) {
        out << "  <inter-attribute-relationship relationship-type=\"restriction\" id=\"bench-rule-" << number++
            << "\">\n";
        WriteXmlBody(out, "if", pair.triggerFeature, "equal-to", pair.triggerValue);
        WriteXmlBody(out, "then", pair.targetFeature, "not-equal-to", pair.targetValue);
        out << "  </inter-attribute-relationship>\n";
    }
    out << "</inter-attribute-relationships>\n";
    // Closing flushes the buffer first, so the check below also sees a failed last write; a failed
    // open or earlier write leaves the stream failed until here.
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write the constraint file " + path);
    }
}

}  // namespace constraintsbench
