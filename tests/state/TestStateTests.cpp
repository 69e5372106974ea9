/*
 * Checks TestState's bounded arrays and its two clearing functions by walking every variable with
 * ForEachVariable. FillEverything writes a non-default value into every element. NotCleared then
 * names each variable that still holds a non-default value anywhere. Comparing that set with an
 * expected list shows which variables ResetTestState and ClearForNewStart leave alone, without
 * naming every variable by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <type_traits>

#include "data/Errors.h"
#include "state/TestState.h"

namespace ardo::state {
namespace {

// Tells a BoundedArray apart from a single variable, so the generic lambdas below loop over
// elements only where there are some.
template <typename T>
struct IsArray : std::false_type {};
template <typename T, int U>
struct IsArray<BoundedArray<T, U>> : std::true_type {};

// Puts a non-default value into every element of every variable.
void FillEverything(TestState& s) {
    ForEachVariable(s, [](std::string_view, auto& var) {
        using V = std::remove_reference_t<decltype(var)>;
        // Strings get "x", and every other element type is brace-initialised from 7.
        auto value = [](auto& slot) {
            using E = std::remove_reference_t<decltype(slot)>;
            if constexpr (std::is_same_v<E, std::string>) {
                slot = "x";
            } else {
                slot = E{7};
            }
        };
        if constexpr (IsArray<V>::value) {
            // Indices run from 0 through kUpper inclusive, and both ends are valid. For
            // TestQuestionSet that is 0 to 100, as the IndexError test shows.
            for (int i = 0; i <= V::kUpper; ++i)
                value(var[i]);
        } else {
            value(var);
        }
    });
}

// Names of the variables that still hold something, and whether each is cleared whole.
std::set<std::string> NotCleared(TestState& s) {
    std::set<std::string> names;
    ForEachVariable(s, [&](std::string_view name, auto& var) {
        using V = std::remove_reference_t<decltype(var)>;
        bool any = false;
        if constexpr (IsArray<V>::value) {
            // One non-default element marks the whole array as not cleared, so a partly cleared
            // array still appears in the set.
            for (const auto& e : var)
                any = any || e != typename V::value_type{};
        } else {
            any = var != V{};
        }
        if (any)
            names.insert(std::string(name));
    });
    return names;
}

TEST(BoundedArray, indexOutsideBounds_throwsIndexErrorNamingTheArray) {
    auto s = std::make_unique<TestState>();
    // 100 is the last valid index of TestQuestionSet. Index 101 throws IndexError with number 9,
    // the subscript-out-of-range error, and a detail naming the array and the index.
    s->TestQuestionSet[100] = "Met";
    EXPECT_EQ(s->TestQuestionSet[100], "Met");
    try {
        s->TestQuestionSet[101] = "x";
        FAIL() << "no IndexError";
    } catch (const IndexError& e) {
        EXPECT_EQ(e.Number(), 9);
        EXPECT_EQ(e.Detail(), "TestQuestionSet(101)");
    }
    EXPECT_THROW(s->QuestionMark[-1], IndexError);
    EXPECT_THROW(s->LinkQuestionSet[2001], IndexError);
}

TEST(TestState, startsEmptyOrZero) {
    auto s = std::make_unique<TestState>();
    // A fresh state must hold only defaults, or the clearing tests below could not tell kept
    // values from cleared ones.
    EXPECT_TRUE(NotCleared(*s).empty());
}

TEST(ResetTestState, clearsEverythingButTheVariablesThatOutliveATest) {
    auto s = std::make_unique<TestState>();
    FillEverything(*s);
    ResetTestState(*s);

    // The Pick arrays are in the kept set because most of their elements stay 7. Element 100 of
    // each is zeroed, however, so the reset clears part of them.
    const std::set<std::string> kept = {
        "ResultPage",   "ReviewIndex", "QuestionFigure", "AnswerFigure", "FigureChoice",
        "FigureSource", "BackWidth",   "BackHeight",     "HighPick",     "MediumPick",
        "LowPick",      "LoopVar",     "LoopVar2",       "LoopIndex"};
    EXPECT_EQ(NotCleared(*s), kept);
    EXPECT_EQ(s->HighPick[100], 0);
    EXPECT_EQ(s->MediumPick[100], 0);
    EXPECT_EQ(s->LowPick[100], 0);
    EXPECT_EQ(s->LowPick[99], 7);
    EXPECT_EQ(s->QuestionFigure[10], "x");
    EXPECT_EQ(s->BackWidth, 7);
}

TEST(ClearForNewStart, keepsTheCatalogueAndTheDialogsChoices) {
    auto s = std::make_unique<TestState>();
    FillEverything(*s);
    ClearForNewStart(*s);

    // Besides everything ResetTestState keeps, the catalogue names survive, along with the
    // dialog's choices of category, test, percentages, length, pass mark and minutes.
    const std::set<std::string> kept = {
        "ResultPage",   "ReviewIndex",    "QuestionFigure", "AnswerFigure",    "FigureChoice",
        "FigureSource", "BackWidth",      "BackHeight",     "HighPick",        "MediumPick",
        "LowPick",      "LoopVar",        "LoopVar2",       "LoopIndex",       "CategoryName",
        "TestName",     "ChosenCategory", "TestDataField1", "HighPercent",     "MediumPercent",
        "LowPercent",   "TestLengthCode", "PassMark",       "TestLengthClass", "TestMinutes"};
    EXPECT_EQ(NotCleared(*s), kept);
    // Spot checks on arrays that must be cleared whole.
    EXPECT_EQ(s->LinkLevel[1500], "");
    EXPECT_EQ(s->TestQuestionNo[0], 0);
}

}  // namespace
}  // namespace ardo::state
