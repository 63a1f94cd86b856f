// The provider's life and binding: versions, binding twice, the converters'
// order, the live-provider set, validation combining the converters'
// answers, and the capabilities' private parameter first under the root.
#include "ptpcprovidertesting.h"

#include <filesystem>

#include "complugins/ptpcprovider/ptpcjobsimplesecureprint.h"
#include "tavik/outsidetool.h"

namespace tavikptprovider_test {

using namespace ptpcprovidertesting;

// Drives provider objects through their own calls and compares what they return. The binding tests
// make a printer with MakeProviderPrinter first, while the live count and the combining of answers
// need no printer. Providers sit in a ProviderHolder, except where a test counts references by
// hand.
class TavikPtProviderTest : public ProviderTest {};

TEST_F(TavikPtProviderTest, SupportedVersionsAreOneOnly)
{
    ProviderHolder provider(new TavikPtProvider());
    INT* versions = nullptr;
    INT count = 0;
    ASSERT_EQ(provider->GetSupportedVersions(nullptr, &versions, &count), S_OK);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(versions[0], 1);
    // The versions come back in memory allocated for the caller, who has to free it with the COM
    // task allocator.
    CoTaskMemFree(versions);
    EXPECT_EQ(provider->GetSupportedVersions(nullptr, nullptr, &count), E_INVALIDARG);
}

// The workflow plug-in the provider loads lies beside this program, which
// runs from a folder of its own: the plug-in finds every library it needs
// from there, not only those this program happens to have loaded.
TEST(TavikPtProviderLayout, TheWorkflowPlugInBesideTheProgramFindsItsLibraries)
{
    ASSERT_TRUE(tavik::test::RequireTool("ldd"));
    // /proc/self/exe links to the running program, so the plug-in is looked up beside it whatever
    // the working directory is.
    const std::string plugIn =
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "libpivotplugC.so").string();
    const tavik::test::ToolResult listed = tavik::test::RunTool("ldd '" + plugIn + "'");
    EXPECT_EQ(listed.exitCode, 0) << listed.output;
    // ldd can end with 0 although a library is unresolved, so its output is searched as well.
    EXPECT_EQ(listed.output.find("not found"), std::string::npos) << listed.output;
}

TEST_F(TavikPtProviderTest, BindPrinterVersionsAndArguments)
{
    const HANDLE printer = MakeProviderPrinter("versions", kPostScriptPrinter);
    struct Case {
        INT version;
        bool withOutputs;
        HRESULT expected;
    };
    const Case cases[] = {
        {1, true, S_OK},
        {0, true, E_VERSION_NOT_SUPPORTED},
        {2, true, E_VERSION_NOT_SUPPORTED},
        {1, false, E_INVALIDARG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << c.version << " outputs " << c.withOutputs);
        // Each case gets a fresh provider; converters left by the successful first case would
        // otherwise make the refused ones look bound.
        ProviderHolder provider(new TavikPtProvider());
        DWORD options = 0;
        // Starts at 99 so that the zero expected below proves that BindPrinter wrote it, also when
        // it refuses the version.
        DWORD count = 99;
        BSTR* namespaces = nullptr;
        const HRESULT hr = provider->BindPrinter(printer, c.version, c.withOutputs ? &options : nullptr, &count,
                                                 &namespaces);
        EXPECT_EQ(hr, c.expected);
        if (c.withOutputs) {
            EXPECT_EQ(count, 0u);
        }
        FreeNamespaces(namespaces, count);
        // Converters exist exactly when the binding succeeded; a refused one leaves the list
        // empty.
        EXPECT_EQ(provider->GetConverters().empty(), c.expected != S_OK);
    }
}

TEST_F(TavikPtProviderTest, SecondBindingKeepsOneSetOfConverters)
{
    const HANDLE printer = MakeProviderPrinter("twice", kPostScriptPrinter);
    ProviderHolder provider = Bind(printer);
    const std::size_t once = provider->GetConverters().size();
    EXPECT_EQ(once, 16u);
    DWORD options = 0;
    DWORD count = 0;
    BSTR* namespaces = nullptr;
    ASSERT_EQ(provider->BindPrinter(printer, 1, &options, &count, &namespaces), S_OK);
    FreeNamespaces(namespaces, count);
    // A second binding that appended its converters would give 32 here instead of 16.
    EXPECT_EQ(provider->GetConverters().size(), once);
}

TEST_F(TavikPtProviderTest, BindingRecordsTheDriverCapabilities)
{
    const HANDLE printer = MakeProviderPrinter("capabilities", kPostScriptPrinter | 0x1);
    ProviderHolder provider = Bind(printer);
    EXPECT_EQ(provider->GetPdlType(), TavikPtProvider::kPdlPostScript);
    EXPECT_EQ(provider->GetBaseDriverCapabilities(), 0x7u);
    EXPECT_EQ(provider->GetPrinterHandle(), printer);
    EXPECT_EQ(provider->GetPrinterName(), CXString("capabilities"));
}

TEST_F(TavikPtProviderTest, LiveProvidersAreCounted)
{
    // Compared with the count found at the start, since the set is shared by the whole process and
    // need not be empty.
    const std::size_t before = TavikPtProvider::GetLiveProviderCount();
    // A plain pointer, because the references are followed by hand: 1 after construction, 2 after
    // AddRef, then 1 and 0.
    TavikPtProvider* provider = new TavikPtProvider();
    EXPECT_TRUE(TavikPtProvider::IsLiveProvider(provider));
    EXPECT_EQ(TavikPtProvider::GetLiveProviderCount(), before + 1);
    EXPECT_EQ(provider->AddRef(), 2u);
    EXPECT_EQ(provider->Release(), 1u);
    EXPECT_EQ(provider->Release(), 0u);
    // The last Release ended the object, so the pointer is only a value to look up here and must
    // not be dereferenced.
    EXPECT_FALSE(TavikPtProvider::IsLiveProvider(provider));
    EXPECT_EQ(TavikPtProvider::GetLiveProviderCount(), before);
}

TEST_F(TavikPtProviderTest, ValidationCombinesTheConvertersAnswers)
{
    struct Case {
        std::vector<HRESULT> answers;
        HRESULT expected;
    };
    // A failure outranks a resolved conflict in either order, and of two failures the first stays:
    // E_OUTOFMEMORY followed by E_FAIL remains E_OUTOFMEMORY.
    const Case cases[] = {
        {{S_OK, S_OK, S_OK}, S_PT_NO_CONFLICT},
        {{}, S_PT_NO_CONFLICT},
        {{S_OK, S_PT_CONFLICT_RESOLVED, E_FAIL}, E_FAIL},
        {{E_FAIL, S_PT_CONFLICT_RESOLVED}, E_FAIL},
        {{S_PT_NO_CONFLICT, S_PT_CONFLICT_RESOLVED, S_OK}, S_PT_CONFLICT_RESOLVED},
        {{E_OUTOFMEMORY, E_FAIL}, E_OUTOFMEMORY},
    };
    for (const Case& c : cases) {
        // The running result starts at no conflict, which is also the answer for an empty list. In
        // the fifth case S_PT_CONFLICT_RESOLVED then replaces it, and the S_OK after that does not
        // lower it again.
        HRESULT result = S_PT_NO_CONFLICT;
        for (const HRESULT answer : c.answers) {
            result = TavikPtProvider::CombineValidationResults(result, answer);
        }
        EXPECT_EQ(static_cast<std::uint32_t>(result), static_cast<std::uint32_t>(c.expected))
            << testing::PrintToString(c.answers);
    }
}

TEST_F(TavikPtProviderTest, ValidationOfAPlainTicketFindsNoConflict)
{
    const HANDLE printer = MakeProviderPrinter("plain", kPostScriptPrinter);
    ProviderHolder provider = Bind(printer);
    CComPtr<IXMLDOMDocument2> ticket = Ticket(Option("psk:PageOrientation", "psk:Portrait"));
    EXPECT_EQ(provider->ValidatePrintTicket(ticket), S_PT_NO_CONFLICT);
    EXPECT_EQ(provider->ValidatePrintTicket(nullptr), E_INVALIDARG);
}

}  // namespace tavikptprovider_test
