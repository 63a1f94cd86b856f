// The data model reads constraint documents into its engine before it
// starts: a "remove-constraint" relationship withdraws exactly one equal
// constraint read from a constraint document, never one added in code.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "constraintengine/constraintenginemkii.h"
#include "constraintengine/xmlconstraintparser.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/datasource.h"

namespace xmlconstraintimport_test {

// Every document repeats this one text, so its copies are equal constraints. The attribute names
// and keywords are the same ones Source declares as features and options.
const char* const kRelationship =
    "<inter-attribute-relationship relationship-type=\"restriction\">"
    "<if><attribute attribute-name=\"sides\"/><operation test-value=\"equal-to\">"
    "<value syntax=\"keyword\">two-sided-long-edge</value></operation></if>"
    "<then><attribute attribute-name=\"sheet-collate\"/><operation test-value=\"equal-to\">"
    "<value syntax=\"keyword\">uncollated</value></operation></then></inter-attribute-relationship>";

// Writes all the additions ahead of the removals, so a reader going from top to bottom has the
// constraints before it meets a request to withdraw one. Document(2, 1) holds two restrictions
// followed by one removal.
std::string Document(int added, int removed)
{
    std::string document = "<inter-attribute-relationships version=\"1\">";
    for (int i = 0; i < added; ++i) {
        document += kRelationship;
    }
    std::string removal(kRelationship);
    // 13 is the length of "restriction" with its two quotes. Only the relationship type changes,
    // so the condition and the consequence still equal those of the added copies.
    removal.replace(removal.find("\"restriction\""), 13, "\"remove-constraint\"");
    for (int i = 0; i < removed; ++i) {
        document += removal;
    }
    return document + "</inter-attribute-relationships>";
}

// Supports the two settings and hands the document to the model.
class Source : public DataSource {
public:
    explicit Source(std::string document) : m_document(std::move(document)) {}
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
        const FeatureId sides(CXString("sides"));
        const FeatureId collate(CXString("sheet-collate"));
        // Both features and their options are declared before the document that refers to them is
        // imported.
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {sides, collate}, true);
        caps.AddOptionsCapability(SettingIdentifier(sides),
                                  {ValueId(sides, CXString("one-sided")), ValueId(sides, CXString("two-sided-long-edge"))},
                                  false);
        caps.AddOptionsCapability(SettingIdentifier(collate),
                                  {ValueId(collate, CXString("collated")), ValueId(collate, CXString("uncollated"))},
                                  false);
        integrator.ImportXmlConstraints(ByteBuffer(m_document.data(), m_document.size()));
    }
    void UpdateCurrentSettings(FeatureServices&) override {}

private:
    std::string m_document;
};

// Builds a fresh model for each call, so constraints from one document never add to the count of
// the next.
std::size_t ConstraintsAfterImport(const std::string& document)
{
    auto model = std::make_unique<DataModelManager>(DataModelIds::DM_MODE_DOC_AND_DEVICE, CXString(),
                                                    TestProductStrings(), nullptr, false, false);
    Source source(document);
    std::vector<DataSource*> sources{&source};
    model->PopulateFromSourceData(sources, false);
    // The cast to a reference throws std::bad_cast if the model holds another kind of engine,
    // which fails the test instead of yielding a wrong count.
    return dynamic_cast<ConstraintEngineMkII&>(model->GetConstraintsIntegrator()).GetConstraints().size();
}

TEST(XmlConstraintImport, RemoveConstraintWithdrawsExactlyOneEqualConstraint)
{
    // The yield of one relationship is measured, not assumed to be 1, and the other counts are
    // expressed in it.
    const std::size_t one = ConstraintsAfterImport(Document(1, 0));
    // With a yield of 0 the later expectations would hold trivially, since 2 * 0 is 0, so the test
    // stops here.
    ASSERT_GT(one, 0u);
    EXPECT_EQ(ConstraintsAfterImport(Document(0, 0)), 0u);
    EXPECT_EQ(ConstraintsAfterImport(Document(2, 0)), 2 * one);
    // This case proves "exactly one": a removal that took every equal constraint would leave 0,
    // and an ignored one would leave 2 * one.
    EXPECT_EQ(ConstraintsAfterImport(Document(2, 1)), one);
    EXPECT_EQ(ConstraintsAfterImport(Document(1, 1)), 0u);
}

}  // namespace xmlconstraintimport_test
