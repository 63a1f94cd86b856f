// Exception pages and inserted sheets whose paper is a media type, made
// through the services as a user interface makes them (the temporary
// collection reset or filled from the selection, then its paper chosen),
// on a populated model whose media rules run after every change. An item
// is found again by its paper: pages merge into it, a page given again
// stays in it, the range limit counts the merge, and an edited paper
// survives the notifications that follow. No item ever holds an effective
// collection.
//
// The job is made with each paper chosen through a feature reference, as a
// control of a user interface chooses it (the rules run at once); the step
// under test chooses its paper either way, the other being straight into
// the settings (the rules hear of it only with the services' change).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "specialpagestesting.h"
#include "toolbelt/exceptions.h"

namespace specialpagespaper_test {

using namespace specialpagestesting;
using Texts = std::vector<std::string>;

constexpr tagFeatureEnum kEffectiveCol = F(477);
constexpr tagValueEnum kPlain = kStationery;
constexpr tagValueEnum kClear = kTransparency;

// How the step under test chooses the temporary collection's paper.
enum class Choice { ByReference, IntoSettings };

std::string ChoiceName(Choice choice)
{
    return choice == Choice::ByReference ? "ByReference" : "IntoSettings";
}

void PrintTo(Choice choice, std::ostream* os)
{
    *os << ChoiceName(choice);
}

// One add: the pages (after pages for inserts) and the paper they get.
struct PaperAdd {
    Ranges pages;
    tagValueEnum paper;
};

std::string PaperText(tagValueEnum paper, const std::string& pages)
{
    return std::to_string(paper) + ":" + pages;
}

class PaperByMediaType : public SpecialPagesModel {
protected:
    PaperByMediaType() { Populate(); }

    static SettingIdentifier PaperOf(const SettingIdentifier& holder)
    {
        return SettingIdentifier(holder, kMediaCol, kMediaType);
    }
    void ChoosePaper(tagFeatureEnum temporary, tagValueEnum paper, Choice choice)
    {
        const SettingIdentifier setting = PaperOf(SettingIdentifier(temporary));
        if (choice == Choice::ByReference) {
            model.GetOptionFeature(setting).SetValue(ValueId(paper));
        } else {
            SetOption(setting, paper);
        }
    }

    void AddExceptions(const PaperAdd& add, Choice choice = Choice::ByReference, unsigned maximum = 10)
    {
        SelectedSpecialPageItems none;
        Services().InitializeTempExceptionCollectionForAddOrEdit(none);
        ChoosePaper(kExceptionTemp, add.paper, choice);
        Services().AddExceptions(PR(add.pages), maximum);
    }
    void AddInserts(const PaperAdd& add, Choice choice = Choice::ByReference)
    {
        SelectedSpecialPageItems none;
        Services().InitializeTempInsertCollectionForAddOrEdit(none);
        ChoosePaper(kInsertTemp, add.paper, choice);
        std::vector<std::uint32_t> pages;
        for (const auto& [from, to] : add.pages) {
            for (std::uint32_t page = from; page <= to; ++page) {
                pages.push_back(page);
            }
        }
        Services().AddInserts(pages, 10);
    }
    // The rows whose texts are given keep their pages and get the paper.
    void EditExceptions(const std::vector<std::string>& rows, tagValueEnum paper, Choice choice)
    {
        SelectedSpecialPageItems selection = Select(m_rows, SpecialPageSummaryItem::ORDER_EXCEPTION, rows);
        Services().InitializeTempExceptionCollectionForAddOrEdit(selection);
        ChoosePaper(kExceptionTemp, paper, choice);
        std::vector<PageRange> ranges;
        selection.ResetIndex();
        while (selection.HasMoreSelectedItems()) {
            ranges.push_back(static_cast<const ExceptionSummaryItem&>(selection.GetNextSelectedItem()).GetPageRange());
        }
        Services().EditAndCreateExceptions(selection, ranges, 10);
    }
    void EditInserts(const std::vector<std::string>& rows, tagValueEnum paper, Choice choice)
    {
        SelectedSpecialPageItems selection = Select(m_rows, SpecialPageSummaryItem::ORDER_INSERT, rows);
        Services().InitializeTempInsertCollectionForAddOrEdit(selection);
        ChoosePaper(kInsertTemp, paper, choice);
        std::vector<std::uint32_t> pages;
        selection.ResetIndex();
        while (selection.HasMoreSelectedItems()) {
            pages.push_back(selection.GetNextSelectedItem().GetStartingPage());
        }
        Services().EditAndCreateInserts(selection, pages, 10);
    }

    // Every exception item in list order: "paper:1-3,5".
    Texts ExceptionPapers()
    {
        Texts texts;
        for (const TvkSharedPtr<ExceptionItem>& item : Exceptions().GetItems()) {
            std::string pages;
            for (const PageRange& range : item->GetPageRanges().GetPageRanges()) {
                pages += (pages.empty() ? "" : ",") + range.GetRange().ToUtf8();
            }
            texts.push_back(PaperText(Option(PaperOf(item->GetFeatureIdWithContext())).GetValueEnum(), pages));
        }
        return texts;
    }
    // Every insert item in list order: "paper:3,5" (its after pages).
    Texts InsertPapers()
    {
        Texts texts;
        for (const TvkSharedPtr<InsertItem>& item : Inserts().GetItems()) {
            std::string pages;
            for (const InsertPageMappingItemPtr& entry : item->GetEntries()) {
                pages += (pages.empty() ? "" : ",") + std::to_string(entry->GetAfterPage());
            }
            texts.push_back(PaperText(Option(PaperOf(item->GetFeatureIdWithContext())).GetValueEnum(), pages));
        }
        return texts;
    }
    // The items of either list that hold an effective collection.
    std::size_t ItemsWithAnEffectiveCollection()
    {
        std::size_t found = 0;
        for (tagFeatureEnum list : {kPageOverrides, kInsertSheet}) {
            const std::uint64_t count = Current().GetNumberOfListItems(SettingIdentifier(list));
            for (std::uint32_t i = 0; i < count; ++i) {
                bool parentUnspecified = false;
                if (Current().FindValue(SettingIdentifier(Item(list, i), kEffectiveCol), parentUnspecified) !=
                    nullptr) {
                    ++found;
                }
            }
        }
        return found;
    }

    SpecialPagesSummaryItemList m_rows;
};

template <class Case>
std::string CaseName(const testing::TestParamInfo<std::tuple<Case, Choice>>& info)
{
    return std::string(std::get<0>(info.param).name) + "_" + ChoiceName(std::get<1>(info.param));
}

// ---- Exception pages ----

struct ExceptionCase {
    const char* name;
    // All but the last make the job.
    std::vector<PaperAdd> adds;
    // The range limit of the last add.
    unsigned maximum;
    Texts expected;
};

void PrintTo(const ExceptionCase& c, std::ostream* os)
{
    *os << c.name;
}

class ExceptionPaper : public PaperByMediaType,
                       public testing::WithParamInterface<std::tuple<ExceptionCase, Choice>> {};

TEST_P(ExceptionPaper, PagesGoToTheItemOfTheirPaper)
{
    const auto& [c, choice] = GetParam();
    for (std::size_t i = 0; i + 1 < c.adds.size(); ++i) {
        AddExceptions(c.adds[i]);
    }
    AddExceptions(c.adds.back(), choice, c.maximum);
    EXPECT_EQ(ExceptionPapers(), c.expected);
    EXPECT_EQ(Current().GetNumberOfListItems(SettingIdentifier(kPageOverrides)), c.expected.size());
    EXPECT_EQ(ItemsWithAnEffectiveCollection(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExceptionPaper,
    testing::Combine(
        testing::Values(ExceptionCase{"MergeWithTheItemOfTheSamePaper",
                                      {{{{1, 5}}, kPlain}, {{{9, 9}}, kClear}, {{{4, 8}}, kClear}},
                                      10,
                                      {PaperText(kPlain, "1-3"), PaperText(kClear, "4-9")}},
                        ExceptionCase{"APageGivenAgainStaysInItsItem",
                                      {{{{1, 5}}, kPlain}, {{{3, 3}}, kPlain}},
                                      10,
                                      {PaperText(kPlain, "1-5")}},
                        ExceptionCase{"ASeparatePageJoinsTheItemOfItsPaper",
                                      {{{{2, 3}}, kPlain}, {{{7, 7}}, kClear}, {{{9, 9}}, kPlain}},
                                      10,
                                      {PaperText(kPlain, "2-3,9"), PaperText(kClear, "7")}},
                        ExceptionCase{"AtTheLimitATouchingPageMerges",
                                      {{{{1, 3}}, kPlain}, {{{4, 4}}, kPlain}},
                                      1,
                                      {PaperText(kPlain, "1-4")}}),
        testing::Values(Choice::ByReference, Choice::IntoSettings)),
    CaseName<ExceptionCase>);

TEST_F(PaperByMediaType, AtTheLimitAPageOfAnotherPaperIsStillRefused)
{
    AddExceptions({{{1, 3}}, kPlain});
    EXPECT_THROW(AddExceptions({{{4, 4}}, kClear}, Choice::IntoSettings, 1), ExceptionMaximumSpecialPageItemsExceeded);
    EXPECT_EQ(ExceptionPapers(), (Texts{PaperText(kPlain, "1-3")}));
}

// ---- Inserted sheets ----

struct InsertCase {
    const char* name;
    // All but the last make the job.
    std::vector<PaperAdd> adds;
    Texts expected;
};

void PrintTo(const InsertCase& c, std::ostream* os)
{
    *os << c.name;
}

class InsertPaper : public PaperByMediaType, public testing::WithParamInterface<std::tuple<InsertCase, Choice>> {};

TEST_P(InsertPaper, PagesJoinTheInsertOfTheirPaper)
{
    const auto& [c, choice] = GetParam();
    for (std::size_t i = 0; i + 1 < c.adds.size(); ++i) {
        AddInserts(c.adds[i]);
    }
    AddInserts(c.adds.back(), choice);
    EXPECT_EQ(InsertPapers(), c.expected);
    EXPECT_EQ(Current().GetNumberOfListItems(SettingIdentifier(kInsertSheet)), c.expected.size());
    EXPECT_EQ(ItemsWithAnEffectiveCollection(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InsertPaper,
    testing::Combine(testing::Values(InsertCase{"AnotherPageOfTheSamePaper",
                                                {{{{3, 3}}, kPlain}, {{{5, 5}}, kPlain}},
                                                {PaperText(kPlain, "3,5")}},
                                     InsertCase{"TheSamePageAgain",
                                                {{{{3, 3}}, kPlain}, {{{3, 3}}, kPlain}},
                                                {PaperText(kPlain, "3,3")}},
                                     InsertCase{"AnotherPaperBetween",
                                                {{{{3, 3}}, kPlain}, {{{4, 4}}, kClear}, {{{5, 5}}, kPlain}},
                                                {PaperText(kPlain, "3,5"), PaperText(kClear, "4")}}),
                     testing::Values(Choice::ByReference, Choice::IntoSettings)),
    CaseName<InsertCase>);

// ---- Edits of either kind ----

struct EditCase {
    const char* name;
    SpecialPageSummaryItem::OrderEnum kind;
    // The job: one item of the first paper.
    PaperAdd job;
    // The rows given the second paper, by their pages (exceptions) or
    // page and order (inserts).
    std::vector<std::string> rows;
    Texts expected;
};

void PrintTo(const EditCase& c, std::ostream* os)
{
    *os << c.name;
}

class PaperEdit : public PaperByMediaType, public testing::WithParamInterface<std::tuple<EditCase, Choice>> {};

TEST_P(PaperEdit, TheEditedPaperOutlivesTheNotificationsThatFollow)
{
    const auto& [c, choice] = GetParam();
    const bool exceptions = c.kind == SpecialPageSummaryItem::ORDER_EXCEPTION;
    if (exceptions) {
        AddExceptions(c.job);
        EditExceptions(c.rows, kClear, choice);
    } else {
        AddInserts(c.job);
        EditInserts(c.rows, kClear, choice);
    }
    model.NotifyObservers();
    Services().ReinitializeFromSettings();
    EXPECT_EQ(exceptions ? ExceptionPapers() : InsertPapers(), c.expected);
    EXPECT_EQ(ItemsWithAnEffectiveCollection(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PaperEdit,
    testing::Combine(testing::Values(EditCase{"OneExceptionRow",
                                              SpecialPageSummaryItem::ORDER_EXCEPTION,
                                              {{{1, 2}, {5, 6}}, kPlain},
                                              {"5-6"},
                                              {PaperText(kPlain, "1-2"), PaperText(kClear, "5-6")}},
                                     EditCase{"TwoExceptionRows",
                                              SpecialPageSummaryItem::ORDER_EXCEPTION,
                                              {{{1, 2}, {5, 6}}, kPlain},
                                              {"1-2", "5-6"},
                                              {PaperText(kClear, "1-2,5-6")}},
                                     EditCase{"OneInsertRow",
                                              SpecialPageSummaryItem::ORDER_INSERT,
                                              {{{2, 2}, {6, 6}}, kPlain},
                                              {"6.0"},
                                              {PaperText(kPlain, "2"), PaperText(kClear, "6")}},
                                     EditCase{"TwoInsertRows",
                                              SpecialPageSummaryItem::ORDER_INSERT,
                                              {{{2, 2}, {6, 6}}, kPlain},
                                              {"2.0", "6.0"},
                                              {PaperText(kClear, "2,6")}}),
                     testing::Values(Choice::ByReference, Choice::IntoSettings)),
    CaseName<EditCase>);

}  // namespace specialpagespaper_test
