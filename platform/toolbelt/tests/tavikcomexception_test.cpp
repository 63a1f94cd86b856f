/*
 * Checks that a COM result code travels with its exception from the throwing call to the handler.
 * One test throws with a known place and reads back every part, then looks at the trace written on
 * the way. The other catches through the base type, and builds an exception without throwing it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tavik/expectthrow.h"
#include "toolbelt/tavikcomexception.h"

namespace tavikcomexception_test {

using tavik::test::TraceCapture;

TEST(TavikComException, CarriesItsResultThroughTheThrowSequence)
{
    TraceCapture trace;
    try {
        ThrowTavikComException(E_INVALIDARG, "filterpipeline/filterutilities/printschemaxmldocument", 612,
                               "PrintSchemaXmlDocument::GetNsPrefix");
        FAIL() << "no exception";
    } catch (const TavikComException& e) {
        EXPECT_EQ(e.GetHresult(), E_INVALIDARG);
        EXPECT_EQ(e.GetExceptionClassName(), CXString("TavikComException"));
        // No message was passed to the throw, so it is empty and not the fallback text.
        EXPECT_EQ(e.GetMessage(), CXString());
        EXPECT_EQ(e.GetSourceFile(), CXString("filterpipeline/filterutilities/printschemaxmldocument"));
        EXPECT_EQ(e.GetLine(), 612);
        EXPECT_EQ(e.GetMethod(), CXString("PrintSchemaXmlDocument::GetNsPrefix"));
    }
    // Stops here if nothing was traced, as front() on an empty list is undefined.
    ASSERT_FALSE(trace.lines.empty());
    const std::string& line = trace.lines.front();
    EXPECT_EQ(line.rfind("*Throwing* TavikComException: ", 0), 0u) << line;
    EXPECT_NE(line.find("PrintSchemaXmlDocument::GetNsPrefix"), std::string::npos) << line;
    EXPECT_NE(line.find("line 612"), std::string::npos) << line;
}

TEST(TavikComException, IsCaughtAsTheFamilyAndABadMessageFallsBack)
{
    try {
        // The format asks for a string but gets the number 5, so no message can be made and the
        // fallback text takes its place. The result code is kept as given, although S_FALSE is a
        // success code.
        ThrowTavikComException(S_FALSE, "a/b", 3, "A::B", "%s", 5);
    } catch (const TavikException& e) {
        // The handler sees only the base type; the cast shows that the object was not sliced on
        // its way.
        const auto* com = dynamic_cast<const TavikComException*>(&e);
        ASSERT_NE(com, nullptr);
        EXPECT_EQ(com->GetHresult(), S_FALSE);
        EXPECT_EQ(e.GetMessage(), CXString(TavikThrowDetail::kMessageFallbackText));
    }
    const TavikComException made = GetTavikComException("m", "a/b", 4, "A::C", ExecutionContextStack(), E_FAIL);
    EXPECT_EQ(made.GetHresult(), E_FAIL);
    EXPECT_EQ(made.GetMessage(), CXString("m"));
}

}  // namespace tavikcomexception_test
