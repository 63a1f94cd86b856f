/*
 * Checks how an exception gets from the throw to its reader: the object carries its class name,
 * message, source place and the execution contexts open at that moment, while the trace sink
 * receives the same facts as text. TraceCapture stands in as the sink and collects the lines. The
 * sink and the context stack outlive a single test, so both are managed by scoped objects that put
 * them back. Further checks cover message formatting, context texts and reporting an exception
 * that was already caught.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "toolbelt/throwexception.h"
#include "toolbelt/trace.h"

namespace exception_test {

// Collects trace lines for as long as it lives. The sink holds a pointer to this object, so it
// must stay where it was made and be destroyed before another capture is set up; the destructor
// removes whatever sink is installed.
class TraceCapture {
public:
    TraceCapture()
    {
        TavikTrace::SetSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~TraceCapture() { TavikTrace::SetSink(nullptr); }
    std::vector<std::string> lines;
};

// Code that catches only std::exception will therefore not catch a TavikException, and a boundary
// that has to stop both needs a handler for each.
static_assert(!std::is_base_of_v<std::exception, TavikException>,
              "the exception family must stay apart from std::exception");

TEST(Throwing, WritesTheTraceLineAndThrowsTheFactoryObject)
{
    TraceCapture trace;
    BasicExecutionContext outer(31553, "datamodel/transactions/transactionmanager",
                                "TransactionManager::UndoLastTransaction", 424);
    // Puts outer on the context stack until the end of the test, so the throw below finds exactly
    // one open context.
    ExecutionContextLifetime lifetime(outer);
    try {
        ThrowTavikException<ExceptionIndexOutOfBounds>("utilities/dictionary/dictionaryindexwithunique", 77,
                                                       "DictionaryIndexWithUnique::GetEntry");
        FAIL() << "no exception";
    } catch (const ExceptionIndexOutOfBounds& e) {
        EXPECT_EQ(e.GetExceptionClassName(), CXString("ExceptionIndexOutOfBounds"));
        EXPECT_EQ(e.GetMessage(), CXString());
        EXPECT_EQ(e.GetSourceFile(), CXString("utilities/dictionary/dictionaryindexwithunique"));
        EXPECT_EQ(e.GetLine(), 77);
        EXPECT_EQ(e.GetMethod(), CXString("DictionaryIndexWithUnique::GetEntry"));
        ASSERT_EQ(e.GetExecutionContexts().size(), 1u);
        // Find gives -1 when the text is absent, so anything else means the context's method made
        // it into the exception.
        EXPECT_NE(e.GetExecutionContexts()[0].Find("TransactionManager::UndoLastTransaction"), -1);
    }
    // An assertion that ends the test here, because the checks below index the first two lines:
    // the throw itself, then its context.
    ASSERT_GE(trace.lines.size(), 2u);
    const std::string& line = trace.lines[0];
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(line.rfind("*Throwing* ExceptionIndexOutOfBounds: ", 0), 0u) << line;
    EXPECT_NE(line.find("class ExceptionIndexOutOfBounds"), std::string::npos);
    EXPECT_NE(line.find("utilities/dictionary/dictionaryindexwithunique"), std::string::npos);
    EXPECT_NE(line.find("line 77"), std::string::npos);
    EXPECT_NE(line.find("DictionaryIndexWithUnique::GetEntry"), std::string::npos);
    EXPECT_NE(trace.lines[1].find("[31553] TransactionManager::UndoLastTransaction"), std::string::npos);
}

TEST(Throwing, MessageIsFormattedAndABadFormatFallsBackToTheFixedText)
{
    try {
        ThrowTavikException<ExceptionFeatureNotFound>("a/b", 1, "A::B", "feature %ld", 121);
    } catch (const TavikException& e) {
        EXPECT_EQ(e.GetMessage(), CXString("feature 121"));
    }
    try {
        // %s does not accept the integer 121. The formatting failure must not replace the
        // exception being thrown, so the same type still arrives, with the fixed text as its
        // message.
        ThrowTavikException<ExceptionFeatureNotFound>("a/b", 2, "A::B", "feature %s", 121);
    } catch (const ExceptionFeatureNotFound& e) {
        EXPECT_EQ(e.GetMessage(), CXString(TavikThrowDetail::kMessageFallbackText));
    }
}

TEST(Throwing, ContextsEndWithTheirLifetime)
{
    {
        BasicExecutionContext c(1, "x", "X::Y", 3, false, "why");
        ExecutionContextLifetime l(c);
        // The inner block exists to end the lifetime before the second depth check; a context left
        // on the stack would attach itself to later exceptions.
        EXPECT_EQ(UtilitiesDllPerThreadStorage::GetExecutionContextStack().GetDepth(), 1u);
    }
    EXPECT_EQ(UtilitiesDllPerThreadStorage::GetExecutionContextStack().GetDepth(), 0u);
}

TEST(Throwing, AContextTellsTheTextsItWasOpenedWithHoweverTheMethodCame)
{
    const BasicExecutionContext literal(7, "a/b", "A::B", 9);
    const BasicExecutionContext wide(7, "a/b", CXString("A::B"), 9);
    // A copy made before the texts were asked for has them as well.
    const BasicExecutionContext copy(literal);
    // The narrow literal, the CXString and the copy must give identical texts, so the way a method
    // name is passed in never shows in the output.
    for (const BasicExecutionContext* context : {&literal, &wide, &copy}) {
        EXPECT_EQ(context->GetMethod(), CXString("A::B"));
        EXPECT_EQ(context->GetSourceFile(), CXString("a/b"));
        EXPECT_EQ(context->GetDescription(), CXString("[7] A::B (a/b, line 9)"));
    }
}

TEST(Throwing, NoTraceWhenTheSinkIsOff)
{
    // With no sink and no environment switch, throwing costs no trace output.
    TavikTrace::SetSink(nullptr);
    EXPECT_FALSE(TavikTrace::IsEnabled());
    // The exception itself does not depend on tracing and is thrown all the same.
    EXPECT_THROW(ThrowTavikException<ExceptionOutOfMemory>("a/b", 1, "A::B"), ExceptionOutOfMemory);
}

TEST(DisplayExceptionMessage, ReportsWithoutThrowing)
{
    TraceCapture trace;
    try {
        ThrowTavikException<ExceptionUnknownKeyRequest>("a/b", 9, "A::B");
    } catch (const TavikException& e) {
        // Called inside the handler while e is still alive, since the function is given a plain
        // pointer to it.
        TavikException::DisplayExceptionMessage(false, true, &e, "tavikui", 12, "TavikUI::DocumentEvent");
    }
    const std::runtime_error standard("bad allocation");
    TavikException::DisplayExceptionMessage(false, true, &standard, "renps", 3, "RenPs::Command");
    // Null stands for an exception of unknown kind; the call has to return normally.
    TavikException::DisplayExceptionMessage(false, true, nullptr, "renps", 4, "RenPs::Command");
    ASSERT_GE(trace.lines.size(), 3u);
    // Counted from the end, because the throw above has already written lines of its own. The
    // three reports are the last three lines, in call order, with the null one at the end.
    EXPECT_NE(trace.lines[trace.lines.size() - 3].find("TavikUI::DocumentEvent"), std::string::npos);
    EXPECT_NE(trace.lines[trace.lines.size() - 2].find("bad allocation"), std::string::npos);
}

}  // namespace exception_test
