// The look-ups of one 30-feature ticket conversion: 30 Feature look-ups and
// 20 value queries, each a search of the whole ticket from its root ("//"),
// on a ticket of about 40 KB. The same XPath texts are evaluated straight
// with libxml2 in the same run; the ratio of the two times is the price of
// the print-schema document and its DOM.
#include <benchmark/benchmark.h>

#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "filterpipeline/filterutilities/printschemaxmldocument.h"
#include "filterpipeline/filterutilities/printticketquerybuilder.h"
#include "win/unicodetext.h"
#include "xml/microsoftxmlparser.h"
#include "xml/xmldocumentdata.h"

namespace {

constexpr int kFeatures = 30;
// Must not exceed kFeatures: value query v asks for feature v, and a higher number would name a
// feature the ticket lacks.
constexpr int kValueQueries = 20;
constexpr int kScoredPropertiesPerOption = 3;
constexpr int kOptionsPerFeature = 3;

// Used for both the ticket and the queries, so the names looked up are those that were written.
std::string FeatureName(int n)
{
    return "Feature" + std::to_string(n);
}

// 30 features, each with three options of three scored properties, about 40 KB.
std::string MakeTicket()
{
    std::string ticket =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<psf:PrintTicket "
        "xmlns:psf=\"http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework\" "
        "xmlns:psk=\"http://schemas.microsoft.com/windows/2003/08/printing/printschemakeywords\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
        "version=\"1\">\n";
    for (int f = 0; f < kFeatures; ++f) {
        ticket += "  <psf:Feature name=\"psk:" + FeatureName(f) + "\">\n";
        for (int o = 0; o < kOptionsPerFeature; ++o) {
            ticket += "    <psf:Option name=\"psk:Option" + std::to_string(o) + "\">\n";
            for (int s = 0; s < kScoredPropertiesPerOption; ++s) {
                // The number encodes its place in the ticket: feature 7, option 2, property 1
                // holds 7 * 1000 + 2 * 10 + 1 = 7021. All values therefore differ.
                ticket += "      <psf:ScoredProperty name=\"psk:Property" + std::to_string(s) +
                          "\"><psf:Value xsi:type=\"xsd:integer\">" + std::to_string(f * 1000 + o * 10 + s) +
                          "</psf:Value></psf:ScoredProperty>\n";
            }
            ticket += "    </psf:Option>\n";
        }
        ticket += "  </psf:Feature>\n";
    }
    return ticket + "</psf:PrintTicket>";
}

// The length is passed explicitly and counts UTF-16 units, not the bytes of the UTF-8 input.
CComBSTR ToBstr(const std::string& text)
{
    const std::u16string wide = Utf8ToUtf16(text);
    return CComBSTR(static_cast<UINT>(wide.size()), wide.data());
}

// The 50 query texts, as the documents build them.
struct Lookups {
    std::vector<CComBSTR> features;
    std::vector<CComBSTR> values;
    // Both groups again as UTF-8 for libxml2, features first and then values.
    // StraightLibxml2Lookups tells the groups apart by index alone, so this order must stay.
    std::vector<std::string> utf8;
};

Lookups MakeLookups()
{
    Lookups lookups;
    const CComBSTR psk(u"psk:");
    for (int f = 0; f < kFeatures; ++f) {
        // A fresh builder for each query, so that no step of the previous one carries over.
        PrintTicketQueryBuilder builder(u"psf:");
        const std::u16string name = Utf8ToUtf16(FeatureName(f));
        builder.AddFeature(psk, name.c_str());
        CComBSTR query;
        builder.GetQuery(&query);
        lookups.features.push_back(query);
    }
    for (int v = 0; v < kValueQueries; ++v) {
        PrintTicketQueryBuilder builder(u"psf:");
        const std::u16string name = Utf8ToUtf16(FeatureName(v));
        builder.AddFeature(psk, name.c_str());
        // The properties are taken in rotation: v = 4 asks for Property1 of Feature4. No option is
        // named, although each of the feature's three options has such a property, here with the
        // values 4001, 4011 and 4021.
        const std::u16string property = Utf8ToUtf16("Property" + std::to_string(v % kScoredPropertiesPerOption));
        builder.AddScoredProperty(psk, property.c_str());
        CComBSTR query;
        builder.GetQuery(&query);
        lookups.values.push_back(query);
    }
    for (const CComBSTR& query : lookups.features) {
        lookups.utf8.push_back(Utf16ToUtf8(std::u16string(query.m_str, query.Length())));
    }
    for (const CComBSTR& query : lookups.values) {
        lookups.utf8.push_back(Utf16ToUtf8(std::u16string(query.m_str, query.Length())));
    }
    return lookups;
}

void PrintSchemaDocumentLookups(benchmark::State& state)
{
    // Making the ticket, parsing it and building the queries all happen before the loop, so only
    // the look-ups are timed.
    const std::string text = MakeTicket();
    CComPtr<IXMLDOMDocument2> document;
    CreateDomDocument60(&document);
    VARIANT_BOOL loaded = VARIANT_FALSE;
    document->loadXML(ToBstr(text), &loaded);
    PrintSchemaXmlDocument ticket(u"PrintTicket", document);
    const Lookups lookups = MakeLookups();
    const CComBSTR psk = ticket.GetKeywordsNsPrefix();
    std::vector<std::u16string> names;
    for (int f = 0; f < kFeatures; ++f) {
        names.push_back(Utf8ToUtf16(FeatureName(f)));
    }
    long sum = 0;
    for (auto _ : state) {
        for (const std::u16string& name : names) {
            // Declared inside the loop so that each look-up starts with an empty pointer and the
            // node found is released before the next one. That release is part of the measured
            // time.
            CComPtr<IXMLDOMNode> feature;
            benchmark::DoNotOptimize(ticket.GetFeatureNodeIfExists(psk, name.c_str(), &feature));
        }
        for (const CComBSTR& query : lookups.values) {
            // Reset for each query, so one that stores nothing adds 0 instead of repeating the
            // previous value.
            int value = 0;
            ticket.QueryNodeValue(query, &value);
            sum += value;
        }
    }
    // Keeps the sum observable, so the compiler cannot drop the work that produces it.
    benchmark::DoNotOptimize(sum);
    state.counters["ticket_bytes"] = static_cast<double>(text.size());
    // One iteration does all 50 look-ups, so the reported time must be divided by this counter to
    // get the cost of one.
    state.counters["lookups"] = kFeatures + kValueQueries;
}
BENCHMARK(PrintSchemaDocumentLookups)->Unit(benchmark::kMicrosecond);

void StraightLibxml2Lookups(benchmark::State& state)
{
    const std::string text = MakeTicket();
    // The very tree the DOM holds (blank text between elements dropped).
    const std::shared_ptr<XmlDocumentData> data = MicrosoftXmlParser::ParseDocument(
        reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), "ticket", true, nullptr);
    // A raw pointer borrowed from data, which stays in scope until the function returns and so
    // outlives the context made below. Nothing here frees the document itself.
    xmlDocPtr document = data->m_document;
    xmlXPathContextPtr context = xmlXPathNewContext(document);
    // XPath does not take prefixes from the document's own declarations. Without this registration
    // the psf: names in the queries could not be resolved and evaluation would fail.
    xmlXPathRegisterNs(
        context, reinterpret_cast<const xmlChar*>("psf"),
        reinterpret_cast<const xmlChar*>("http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework"));
    const Lookups lookups = MakeLookups();
    long sum = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < lookups.utf8.size(); ++i) {
            // Takes the query as text, so each evaluation compiles the expression again and the
            // measured time includes that.
            xmlXPathObjectPtr result =
                xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(lookups.utf8[i].c_str()), context);
            // Indexes 0 to 29 are the feature queries, which are only evaluated; 30 to 49 are the
            // value queries, whose first match is also read. A failed evaluation gives a null
            // result, and an empty match may come as a null node set or as a count of 0, hence the
            // three checks.
            if (i >= static_cast<std::size_t>(kFeatures) && result != nullptr && result->nodesetval != nullptr &&
                result->nodesetval->nodeNr > 0) {
                // libxml2 allocates this text for the caller, so it has to be released with
                // xmlFree on every pass.
                xmlChar* content = xmlNodeGetContent(result->nodesetval->nodeTab[0]);
                sum += std::atoi(reinterpret_cast<const char*>(content));
                xmlFree(content);
            }
            benchmark::DoNotOptimize(result);
            // Also accepts the null of a failed evaluation, so it needs no check. The object is
            // freed inside the loop and counts towards the time, as the node release does in the
            // other benchmark.
            xmlXPathFreeObject(result);
        }
    }
    benchmark::DoNotOptimize(sum);
    xmlXPathFreeContext(context);
    state.counters["ticket_bytes"] = static_cast<double>(text.size());
    state.counters["lookups"] = kFeatures + kValueQueries;
}
BENCHMARK(StraightLibxml2Lookups)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
