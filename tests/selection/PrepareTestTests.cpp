/*
 * Checks the selection draw. DrawTest turns a test's percentages and length code into High, Medium
 * and Low point targets and fits them to the points the bank holds. It draws each level from its
 * pool and lays out Medium, the first half of Low, High, then the rest of Low, trimming light
 * questions when the High draw overshoots. PrepareTest adds the move from the selection dialog to
 * the exam window, RemoveTestEntry is the single trim step and ReadDisabledList loads the disabled
 * list. ScriptedRandom tests fix exact picks through PickOf, while MixedRandom tests check
 * outcomes over seeds; shortages must show one message and end, bad input must throw a typed error
 * silently.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/Errors.h"
#include "data/Numbers.h"
#include "selection/PrepareTest.h"
#include "tests/selection/DrawFixture.h"
#include "tests/support/ScriptedRandom.h"

namespace ardo::selection {
namespace {

using testing::DrawFixture;

// The message expected when a level's target exceeds its available points less 3 (see the Low
// shortage tests).
const char* const kShortageOfQuestions =
    "There is a shortage of test questions for this test at its current percentage spread. "
    "As a result, this test preparation will be terminated.";

// The word is passed as the message spells it: "low" in lower case but "Medium" and "High"
// capitalised (see the ShortageTest cases).
std::string LevelShortage(const std::string& word) {
    return "There is a shortage of " + word +
           " Level Questions in this set. As a result a test could not be set.";
}

// The random number that draws pool index `index` from a pool of `count` entries.
double PickOf(int index, int count) {
    // The value times count - 1 is index + 0.5, so a draw that scales and truncates lands on
    // index. For example, index 2 of 8 gives 2.5 / 7, and 2.5 truncates to 2.
    return (index + 0.5) / (count - 1);
}

// The drawn test as "Set n" entries, up to its first empty position.
std::vector<std::string> DrawnTest(const state::TestState& s) {
    std::vector<std::string> test;
    // There are 101 places, 0 to 100; an empty set name marks the first unused one.
    for (int i = 0; i <= 100 && !s.TestQuestionSet[i].empty(); ++i) {
        test.push_back(s.TestQuestionSet[i] + " " + std::to_string(s.TestQuestionNo[i]));
    }
    return test;
}

// ---------------------------------------------------------------------------------------
// Targets, fitting, draw and assembly

TEST_F(DrawFixture, workedExample_fitsTargetsCarriesOvershootAndOrdersLevels) {
    // Code 2 gives 90 minutes and 45 points. High and Medium each get 33 % of 45, 14.85 cut to 14,
    // and Low takes the remaining 45 - 14 - 14 = 17.
    AddTest("T", "33", "33", "33", "2");
    AddQuestions("T", "Hi", 1, 5, "High", "3");  // 15 points: High target 14 -> 12
    AddQuestions("T", "Me", 1, 10, "Medium", "2");
    // These are the points of Lo 1 to Lo 8 in pool order. Pool index 0 is Lo 1, which the Low draw
    // refuses.
    const char* lowPoints[] = {"1", "4", "4", "4", "4", "3", "2", "2"};
    for (int n = 1; n <= 8; ++n)
        AddQuestions("T", "Lo", n, n, "Low", lowPoints[n - 1]);
    Write();

    // The values are pushed in draw order, Low first, then Medium, then High, and reseeds counts
    // how often the draw reseeds.
    ardo::testing::ScriptedRandom random;
    // Low (8 entries): index 0 is rejected, then 4 + 4 + 4 + 4 + 3 = 19 of 17.
    for (int pick : {0, 1, 2, 3, 4, 5})
        random.Push(PickOf(pick, 8));
    // Medium (10 entries) from 2: index 0 in slot 0, a rejected 0 and a repeat later.
    for (int pick : {0, 0, 3, 3, 1, 2, 4, 5, 6})
        random.Push(PickOf(pick, 10));
    // High (5 entries): 4 x 3 = 12.
    for (int pick : {0, 1, 2, 3})
        random.Push(PickOf(pick, 5));
    auto run = NewRun(random);
    const state::TestState& s = *run->state;
    // A nonzero value before the draw shows that the draw resets it to 0.
    run->state->ElapsedMinutes = 7;

    // Medium starts from Low's overshoot of 2. Picks 0, 3, 1, 2, 4, 5, 6 give Me 1, 4, 2, 3, 5, 6,
    // 7, that is 7 x 2 = 14, and 2 + 14 = 16 meets the target exactly. The second 0 and the second
    // 3 are the 2 retries.
    DrawTest(run->ctx, "T");

    EXPECT_EQ(s.TestLengthClass, 2);
    EXPECT_EQ(s.TestMinutes, 90);
    // High's 14 is cut to 12, which is the 15 available High points less 3. The 2 cut become
    // TargetExcess and are added to Medium, 14 + 2 = 16.
    EXPECT_EQ(s.HighTarget, 12);
    EXPECT_EQ(s.MediumTarget, 16);
    EXPECT_EQ(s.LowTarget, 17);
    EXPECT_EQ(s.TargetExcess, 2);
    EXPECT_EQ(s.LowRetries, 1);
    EXPECT_EQ(s.LowSum, 19);
    EXPECT_EQ(s.LowOvershoot, 2);
    EXPECT_EQ(s.MediumRetries, 2);
    EXPECT_EQ(s.MediumSum, 16);
    EXPECT_EQ(s.MediumOvershoot, 0);
    EXPECT_EQ(s.HighSum, 12);
    EXPECT_EQ(s.Overshoot, 0);
    EXPECT_EQ(s.LowDrawn, 5);
    EXPECT_EQ(s.MediumDrawn, 7);
    EXPECT_EQ(s.HighDrawn, 4);
    EXPECT_EQ(s.LowFirstHalf, 2);
    EXPECT_EQ(s.LowSecondHalf, 3);
    // Each of the three drawn levels reseeds once.
    EXPECT_EQ(random.reseeds, 3);
    EXPECT_EQ(s.ElapsedMinutes, 0);
    // The 7 Medium questions come first, then Low's first half (5 / 2 = 2 questions), then the 4
    // High, then Low's other 3.
    EXPECT_EQ(DrawnTest(s),
              (std::vector<std::string>{"Me 1", "Me 4", "Me 2", "Me 3", "Me 5", "Me 6", "Me 7",  //
                                        "Lo 2", "Lo 3",                                          //
                                        "Hi 1", "Hi 2", "Hi 3", "Hi 4",                          //
                                        "Lo 4", "Lo 5", "Lo 6"}));
    EXPECT_EQ(s.TestQuestionLevel[0], "Medium");
    // Place 15 is Lo 6, and its point string is carried over as "3".
    EXPECT_EQ(s.TestQuestionPoints[15], "3");
    EXPECT_EQ(s.TestQuestionLevel[15], "Low");
    EXPECT_TRUE(platform.messages.empty());
}

// Holds one spread: the length code and three percentage strings as TestData.txt holds them, the
// targets the draw should set, and the expected TestMinutes.
struct TargetCase {
    const char* code;
    const char* high;
    const char* medium;
    const char* low;
    double highTarget, mediumTarget, lowTarget;
    int minutes;
};

// gtest uses this to name the parameter in failure output.
void PrintTo(const TargetCase& c, std::ostream* os) {
    *os << "code " << c.code << ", " << c.high << "/" << c.medium << "/" << c.low;
}

class TargetTest : public DrawFixture, public ::testing::WithParamInterface<TargetCase> {};

// With one-point questions every level draws exactly its target in questions.
TEST_P(TargetTest, targetsFollowBudgetAndPercentages_lowTakesRemainder) {
    const TargetCase& c = GetParam();
    AddTest("T", c.high, c.medium, c.low, c.code);
    // Sixty one-point questions per level keep every target, up to Low's 53, within the available
    // points less 3, so no target is fitted down.
    AddQuestions("T", "Hi", 1, 60, "High", "1");
    AddQuestions("T", "Me", 1, 60, "Medium", "1");
    AddQuestions("T", "Lo", 1, 60, "Low", "1");
    Write();
    ui::MixedRandom random(1);
    auto run = NewRun(random);
    // What the dialog sets before the draw for a code outside "1" to "5".
    run->state->TestLengthClass = 6;
    run->state->TestMinutes = 40;
    const state::TestState& s = *run->state;

    DrawTest(run->ctx, "T");

    // Code 6 and "06" are not among "1" to "5", so the 40 minutes set above stand.
    EXPECT_EQ(s.TestMinutes, c.minutes);
    EXPECT_EQ(s.HighTarget, c.highTarget);
    EXPECT_EQ(s.MediumTarget, c.mediumTarget);
    EXPECT_EQ(s.LowTarget, c.lowTarget);
    // A negative target draws nothing, so each level's drawn count is its target floored at 0.
    EXPECT_EQ(s.HighDrawn, std::max(c.highTarget, 0.0));
    EXPECT_EQ(s.MediumDrawn, std::max(c.mediumTarget, 0.0));
    EXPECT_EQ(s.LowDrawn, std::max(c.lowTarget, 0.0));
    EXPECT_EQ(DrawnTest(s).size(), s.HighDrawn + s.MediumDrawn + s.LowDrawn);
}

// In these cases the point budget is half the minutes (60 → 30, 90 → 45, 30 → 15, 150 → 75). High
// and Medium are their percentage cut to a whole number, for example 10.5 % of 75 = 7.875 → 7. Low
// is whatever is left, 75 - 7 - 15 = 53; with 0/0/0 Low takes all 15.
INSTANTIATE_TEST_SUITE_P(Spreads, TargetTest,
                         ::testing::Values(TargetCase{"1", "50", "30", "20", 15, 9, 6, 60},
                                           TargetCase{"2", "33", "33", "33", 14, 14, 17, 90},
                                           TargetCase{"4", "0", "0", "0", 0, 0, 15, 30},
                                           TargetCase{"5", " 10.5 ", "20", "30", 7, 15, 53, 150},
                                           // 110 %: the remainder is negative and lowers Low by 2.
                                           TargetCase{"6", "50", "30", "30", 10, 6, 4, 40},
                                           // A Low target below 0 draws nothing.
                                           TargetCase{"6", "60", "50", "0", 12, 10, -2, 40},
                                           // An unknown code keeps the dialog's 40 minutes.
                                           TargetCase{"06", "50", "30", "20", 10, 6, 4, 40}));

TEST_F(DrawFixture, mediumShareZero_noMediumDrawAndLowOvershootNotCarriedToHigh) {
    AddTest("T", "50", "0", "50", "1");  // High 15, Medium 0, Low 15
    AddQuestions("T", "Hi", 1, 30, "High", "1");
    AddQuestions("T", "Me", 1, 30, "Medium", "1");
    AddQuestions("T", "Lo", 1, 30, "Low", "2");  // 8 x 2 = 16: overshoot 1
    Write();
    ui::MixedRandom random(5);
    auto run = NewRun(random);
    const state::TestState& s = *run->state;

    // With a zero Medium share nothing is drawn for Medium. Low's overshoot of 1 does not pass to
    // High, so High still needs all 15 of its one-point questions.
    DrawTest(run->ctx, "T");

    EXPECT_EQ(s.MediumDrawn, 0);
    EXPECT_EQ(s.MediumOvershoot, 0);
    EXPECT_EQ(s.LowOvershoot, 1);
    EXPECT_EQ(s.HighSum, 15);
    EXPECT_EQ(s.HighDrawn, 15);
    const std::vector<std::string> test = DrawnTest(s);
    // 8 Low + 15 High = 23. Low's halves are 4 and 4, so places 4 to 18 hold the High questions.
    ASSERT_EQ(test.size(), 23u);
    for (int i = 0; i < 23; ++i) {
        const bool high = i >= 4 && i < 19;
        EXPECT_EQ(s.TestQuestionLevel[i], high ? "High" : "Low") << "position " << i;
    }
}

// Holds a bank built by addShares and the fitted targets and excess it should produce.
struct FitCase {
    const char* name;
    std::function<void(DrawFixture&)> addShares;
    double highTarget, mediumTarget, lowTarget;
    int16_t targetExcess;
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

class FitTest : public DrawFixture, public ::testing::WithParamInterface<FitCase> {
  public:
    // Links count one-point questions of the level, numbered from 1, to test "T".
    void AddShares(const std::string& set, int count, const char* level) {
        AddQuestions("T", set, 1, count, level, "1");
    }
};

// A share the bank cannot carry moves on whole; the fitted target stays at 0, not below.
TEST_P(FitTest, fittedTargetNeverBelowZero_shareMovesOn) {
    const FitCase& c = GetParam();
    c.addShares(*this);
    Write();
    ui::MixedRandom random(2);
    auto run = NewRun(random);
    const state::TestState& s = *run->state;

    DrawTest(run->ctx, "T");

    EXPECT_EQ(s.HighTarget, c.highTarget);
    EXPECT_EQ(s.MediumTarget, c.mediumTarget);
    EXPECT_EQ(s.LowTarget, c.lowTarget);
    EXPECT_EQ(s.TargetExcess, c.targetExcess);
    EXPECT_EQ(s.HighDrawn, c.highTarget);
    EXPECT_EQ(s.MediumDrawn, c.mediumTarget);
    EXPECT_EQ(s.LowDrawn, c.lowTarget);
    EXPECT_TRUE(platform.messages.empty());
}

// Code 1 with 50/30/20 gives 15/9/6 over 30 points. With no High points, or only 2, High fits to 0
// and all 15 move to Medium, 9 + 15 = 24. On 0/50/50 with no Medium questions, Medium's 15 move to
// Low, 15 + 15 = 30.
INSTANTIATE_TEST_SUITE_P(
    Banks, FitTest,
    ::testing::Values(FitCase{"noHighQuestions",
                              [](DrawFixture& f) {
                                  f.AddTest("T", "50", "30", "20", "1");
                                  // The cast holds because the fixture handed to addShares is the
                                  // running FitTest.
                                  static_cast<FitTest&>(f).AddShares("Me", 40, "Medium");
                                  static_cast<FitTest&>(f).AddShares("Lo", 40, "Low");
                              },
                              0, 24, 6, 15},
                      FitCase{"highCarriesTwoPoints",
                              [](DrawFixture& f) {
                                  f.AddTest("T", "50", "30", "20", "1");
                                  static_cast<FitTest&>(f).AddShares("Hi", 2, "High");
                                  static_cast<FitTest&>(f).AddShares("Me", 40, "Medium");
                                  static_cast<FitTest&>(f).AddShares("Lo", 40, "Low");
                              },
                              0, 24, 6, 15},
                      FitCase{"noMediumQuestions",
                              [](DrawFixture& f) {
                                  f.AddTest("T", "0", "50", "50", "1");
                                  static_cast<FitTest&>(f).AddShares("Lo", 40, "Low");
                              },
                              0, 0, 30, 15}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// Pools

TEST_F(DrawFixture, pools_skipDisabledOtherWordsAndRecordsAfter500_pointsStillCounted) {
    AddTest("T", "0", "0", "100", "4");  // Low 15
    AddQuestions("T", "Lo", 1, 12, "Low", "2");
    AddQuestions("T", "Odd", 1, 1, "high", "4");  // record 12: lower case is not High
    AddQuestions("T", "Pad", 1, 1, "None", "0");  // records 13 to 500
    for (int record = 14; record <= 500; ++record)
        Link("T", "Pad", 1);
    AddQuestions("T", "Me", 1, 1, "Medium", "5");  // record 501
    Disable("Lo", 2);
    Disable("Other", 3);  // the set must match as well as the number
    Disable("Lo", 0);     // ends the list:
    Disable("Lo", 4);     // not consulted
    Write();

    // Pool contents and available points must come out the same whatever the random picks.
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        ui::MixedRandom random(seed);
        auto run = NewRun(random);
        const state::TestState& s = *run->state;

        DrawTest(run->ctx, "T");

        // Points are totalled over every linked record: the lower-case "high" record's 4 go into
        // the Low total and Me 1's 5 into Medium, though neither enters a pool.
        EXPECT_EQ(s.LowPointsAvailable, 12 * 2 + 4);
        EXPECT_EQ(s.MediumPointsAvailable, 5);
        EXPECT_EQ(s.HighPointsAvailable, 0);
        EXPECT_EQ(s.HighPoolCount, 0);
        EXPECT_EQ(s.MediumPoolCount, 0);
        // The pool is Lo 1 to Lo 12 without the disabled Lo 2. Lo 4 stays because the list ended
        // at the zero entry.
        ASSERT_EQ(s.LowPoolCount, 11);
        std::vector<int> pooled;
        for (int i = 0; i < s.LowPoolCount; ++i) {
            EXPECT_EQ(s.LowPoolSet[i], "Lo");
            pooled.push_back(s.LowPoolNo[i]);
        }
        EXPECT_EQ(pooled, (std::vector<int>{1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
        // Lo 1 is pool index 0 (never in a Low slot), Lo 12 the last pool entry.
        EXPECT_EQ(s.LowDrawn, 8);
        const std::vector<std::string> test = DrawnTest(s);
        // With 2-point picks, 7 x 2 = 14 falls short of 15 and 8 x 2 = 16 reaches it.
        EXPECT_EQ(test.size(), 8u);
        for (const char* never : {"Lo 1", "Lo 2", "Lo 12", "Odd 1", "Pad 1", "Me 1"}) {
            EXPECT_EQ(std::count(test.begin(), test.end(), never), 0) << never;
        }
    }
}

// ---------------------------------------------------------------------------------------
// Trimming and the start of the exam window

class StartFixture : public DrawFixture {
  protected:
    // A stand-in dialog with the test "T" selected, and an exam window whose load runs
    // `examLoad`.
    void RegisterWindows(ui::Desktop& desktop) {
        // The dialog's list has "T" selected. PrepareTest takes no test name, so this selection is
        // what picks "T".
        desktop.RegisterWindow(ui::windows::kSelectionDialog, [](ui::Window& w) {
            ui::Control& list = w.Add(ui::ControlKind::ListBox, selection::dialog::List1);
            list.AddItem("T");
            list.selected = 0;
        });
        // The builder reads examLoad through this, so a test can assign examLoad after registering
        // the windows.
        desktop.RegisterWindow(ui::windows::kExamWindow,
                               [this](ui::Window& w) { w.onLoad = examLoad; });
    }
    ui::Handler examLoad = [] {};
};

// High takes 100 % of 15. Picks 0 to 7 of 9 draw Hi 1 to Hi 7 at 2 points and Hi 8 at 4, summing
// to 18 with an overshoot of 3, and no 1-point question is drawn.
TEST_F(StartFixture, overshootThreeWithoutOnePointQuestions_removesTwoPointersExamined) {
    AddTest("T", "100", "0", "0", "4");  // High 15
    AddQuestions("T", "Hi", 1, 7, "High", "2");
    AddQuestions("T", "Hi", 8, 8, "High", "4");
    AddQuestions("T", "Hi", 9, 9, "High", "1");  // the last pool entry: never drawn
    Write();
    ardo::testing::ScriptedRandom random;
    for (int pick = 0; pick <= 7; ++pick)
        random.Push(PickOf(pick, 9));  // 7 x 2 + 4 = 18
    auto run = NewRun(random);
    RegisterWindows(run->desktop);
    // The dialog must be loaded for PrepareTest to read its selection; the test expects it
    // unloaded afterwards.
    run->desktop.Load(ui::windows::kSelectionDialog);
    const state::TestState& s = *run->state;
    std::vector<std::string> testAtExamLoad;
    // This records the test as it stands when the exam window loads, showing trimming is done by
    // then.
    examLoad = [&] { testAtExamLoad = DrawnTest(s); };
    run->state->ElapsedMinutes = 3;

    PrepareTest(run->ctx);

    // Each removal moves the next 2-point question into the freed place, where this pass
    // does not look again; the places emptied at the end are passed over.
    const std::vector<std::string> trimmed{"Hi 2", "Hi 4", "Hi 6", "Hi 8"};
    EXPECT_EQ(DrawnTest(s), trimmed);
    EXPECT_EQ(testAtExamLoad, trimmed);
    EXPECT_EQ(s.TrimRemoved, 4);
    // Overshoot drops by 2 for each removal, reaching 3 - 4 x 2 = -5.
    EXPECT_EQ(s.Overshoot, 3 - 4 * 2);
    // Four questions are left, in places 0 to 3.
    EXPECT_EQ(s.LastTestIndex, 3);
    EXPECT_EQ(s.TrimLastIndex, 3);
    EXPECT_EQ(s.ElapsedMinutes, 0);
    EXPECT_TRUE(run->desktop.IsVisible(ui::windows::kExamWindow));
    EXPECT_FALSE(run->desktop.IsLoaded(ui::windows::kSelectionDialog));
}

TEST_F(StartFixture, onePointPassStopsWhenRemovalsMeetOvershootExactly) {
    AddTest("T", "100", "0", "0", "4");  // High 15
    // Hi 7, worth 1 point, is the last pool entry and so is never drawn.
    const char* points[] = {"1", "5", "1", "5", "1", "4", "1"};
    for (int n = 1; n <= 7; ++n)
        AddQuestions("T", "Hi", n, n, "High", points[n - 1]);
    Write();
    ardo::testing::ScriptedRandom random;
    // 1 + 5 + 1 + 5 + 1 + 4 = 17 of 15.
    for (int pick : {0, 1, 2, 3, 4, 5})
        random.Push(PickOf(pick, 7));
    auto run = NewRun(random);
    RegisterWindows(run->desktop);
    run->desktop.Load(ui::windows::kSelectionDialog);

    PrepareTest(run->ctx);

    // The third 1-point question stays: two removals met the overshoot of 2.
    EXPECT_EQ(DrawnTest(*run->state), (std::vector<std::string>{"Hi 2", "Hi 4", "Hi 5", "Hi 6"}));
    EXPECT_EQ(run->state->TrimRemoved, 2);
    EXPECT_TRUE(run->desktop.IsVisible(ui::windows::kExamWindow));
}

// Thirty one-point Low questions for a Low target of 15 let the draw succeed, so only the exam
// window's load fails.
TEST_F(StartFixture, examWindowLoadFails_unloadsItAndPassesTheFailureOn) {
    AddTest("T", "0", "0", "100", "4");
    AddQuestions("T", "Lo", 1, 30, "Low", "1");
    Write();
    ui::MixedRandom random(4);
    auto run = NewRun(random);
    RegisterWindows(run->desktop);
    run->desktop.Load(ui::windows::kSelectionDialog);
    examLoad = [] { throw FileError::NotFound("Question0.txt"); };

    EXPECT_THROW(PrepareTest(run->ctx), FileError);

    // The failed exam window is unloaded, and the selection dialog stays loaded.
    EXPECT_FALSE(run->desktop.IsLoaded(ui::windows::kExamWindow));
    EXPECT_TRUE(run->desktop.IsLoaded(ui::windows::kSelectionDialog));
}

// Removing place LoopIndex (1, "B 2") shifts C and D down one place and clears the freed last
// place in every array. LastTestIndex goes 3 → 2, TrimRemoved goes 2 → 3, and LoopIndex is left as
// it was.
TEST(RemoveTestEntry, shiftsLaterQuestionsDownAndClearsTheLastPlace) {
    auto s = std::make_unique<state::TestState>();
    const char* sets[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i) {
        s->TestQuestionLevel[i] = "Low";
        s->TestQuestionPoints[i] = std::to_string(i + 1);
        s->TestQuestionSet[i] = sets[i];
        s->TestQuestionNo[i] = static_cast<int16_t>(i + 1);
    }
    s->LastTestIndex = 3;
    s->LoopIndex = 1;
    s->TrimRemoved = 2;

    RemoveTestEntry(*s);

    EXPECT_EQ(DrawnTest(*s), (std::vector<std::string>{"A 1", "C 3", "D 4"}));
    EXPECT_EQ(s->TestQuestionPoints[2], "4");
    EXPECT_EQ(s->TestQuestionLevel[3], "");
    EXPECT_EQ(s->TestQuestionPoints[3], "");
    EXPECT_EQ(s->TestQuestionNo[3], 0);
    EXPECT_EQ(s->LastTestIndex, 2);
    EXPECT_EQ(s->TrimRemoved, 3);
    EXPECT_EQ(s->LoopIndex, 1);
}

// All 101 places are filled and LastTestIndex is at the top place, 100.
TEST(RemoveTestEntry, fullTestOf101Questions_throwsIndexError) {
    auto s = std::make_unique<state::TestState>();
    const std::string set = "A";
    for (int i = 0; i <= 100; ++i)
        s->TestQuestionSet[i] = set;
    s->LastTestIndex = 100;
    s->LoopIndex = 0;
    EXPECT_THROW(RemoveTestEntry(*s), IndexError);
}

// ---------------------------------------------------------------------------------------
// Shortages

TEST_F(DrawFixture, lowTargetAboveLowPointsLessThree_showsShortageAndEnds) {
    AddTest("T", "0", "0", "100", "4");          // Low 15
    AddQuestions("T", "Lo", 1, 17, "Low", "1");  // 15 > 17 - 3
    Write();
    ardo::testing::ScriptedRandom random;
    auto run = NewRun(random);

    // The shortage shows its message and then ends the program through ProgramEnd, with
    // platform.ended set.
    EXPECT_THROW(DrawTest(run->ctx, "T"), ui::ProgramEnd);

    EXPECT_EQ(platform.messages, std::vector<std::string>{kShortageOfQuestions});
    EXPECT_TRUE(platform.ended);
    EXPECT_EQ(random.reseeds, 0);  // no level was drawn
}

// Here 18 - 3 = 15 equals the target, and the draw goes ahead.
TEST_F(DrawFixture, lowTargetEqualToLowPointsLessThree_draws) {
    AddTest("T", "0", "0", "100", "4");
    AddQuestions("T", "Lo", 1, 18, "Low", "1");
    Write();
    ui::MixedRandom random(9);
    auto run = NewRun(random);

    DrawTest(run->ctx, "T");

    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(run->state->LowDrawn, 15);
}

// Holds the level as the files spell it, the word as the message spells it, the pool size left,
// and the percentages for code 4's 15 points.
struct ShortageCase {
    const char* level;
    const char* word;
    int pool;  // entries left after the disabled ones
    const char* high;
    const char* medium;
    const char* low;
};

void PrintTo(const ShortageCase& c, std::ostream* os) {
    *os << c.level << ", pool of " << c.pool;
}

class ShortageTest : public DrawFixture, public ::testing::WithParamInterface<ShortageCase> {};

// 30 one-point questions of the level, all but a few disabled: the points are there, the
// pool is not. Pool of 2: only index 0 is drawable, and a rejected zero counts as a repeat.
TEST_P(ShortageTest, exhaustedPool_endsInLevelShortageInsteadOfHanging) {
    const ShortageCase& c = GetParam();
    AddTest("T", c.high, c.medium, c.low, "4");
    AddQuestions("T", "Q", 1, 30, c.level, "1");
    // Questions pool + 1 to 30 are disabled, leaving Q 1 to Q pool in the pool. Disabled points
    // still count (see the pools test), so the shortage check passes and the draw itself runs dry.
    for (int n = c.pool + 1; n <= 30; ++n)
        Disable("Q", n);
    // Low is drawn first, so other levels get 20 one-point Low questions that let Low finish (60 %
    // of 15 = 9, within 20 - 3).
    if (std::string(c.level) != "Low")
        AddQuestions("T", "Fill", 1, 20, "Low", "1");
    Write();
    ui::MixedRandom random(11);
    auto run = NewRun(random);
    const state::TestState& s = *run->state;

    EXPECT_THROW(DrawTest(run->ctx, "T"), ui::ProgramEnd);

    EXPECT_EQ(platform.messages, std::vector<std::string>{LevelShortage(c.word)});
    EXPECT_TRUE(platform.ended);
    EXPECT_EQ(s.ShortageLevel, c.word);
    const int16_t retries = std::string(c.level) == "Low"      ? s.LowRetries
                            : std::string(c.level) == "Medium" ? s.MediumRetries
                                                               : s.HighRetries;
    // The exhausted level ends with its retry count at 501.
    EXPECT_EQ(retries, 501);
}

// Low pool 2: index 0 is refused and index 1 is the last entry, so nothing is drawable. Medium
// pool 2 offers only index 0, 1 point against 40 % of 15 = 6. High pool 3 offers indexes 0 and 1,
// 2 points against 6.
INSTANTIATE_TEST_SUITE_P(Levels, ShortageTest,
                         ::testing::Values(ShortageCase{"Low", "low", 2, "0", "0", "100"},
                                           ShortageCase{"Medium", "Medium", 2, "0", "40", "60"},
                                           ShortageCase{"High", "High", 3, "40", "0", "60"}),
                         [](const auto& info) { return std::string(info.param.level); });

// ---------------------------------------------------------------------------------------
// Bad input

template <typename E>
bool Is(const Error& e) {
    // This is true when e's dynamic type is E or derives from E.
    return dynamic_cast<const E*>(&e) != nullptr;
}

// Holds a builder that breaks the sound bank and a check on the error caught.
struct BadInputCase {
    const char* name;
    std::function<void(DrawFixture&)> build;
    bool (*expected)(const Error&);
};

void PrintTo(const BadInputCase& c, std::ostream* os) {
    *os << c.name;
}

class BadInputTest : public DrawFixture, public ::testing::WithParamInterface<BadInputCase> {
  public:
    // A sound test "T" (Low 15 of 30 one-point Low questions) to break.
    void SoundTest() {
        AddTest("T", "0", "0", "100", "4");
        AddQuestions("T", "Lo", 1, 30, "Low", "1");
    }
    // The edit goes into bank.rawEdits for WriteBank. The missing-file cases below pass only a
    // path.
    void Raw(const std::string& path, std::optional<std::string> content = std::nullopt) {
        bank.rawEdits.push_back({path, std::move(content)});
    }
};

// Bad input must throw an Error subclass without a message and without ending the program, unlike
// the shortages.
TEST_P(BadInputTest, failsWithTypedErrorAndNoMessage) {
    GetParam().build(*this);
    Write();
    ui::MixedRandom random(3);
    auto run = NewRun(random);

    try {
        DrawTest(run->ctx, "T");
        // Reached only if DrawTest returned normally.
        ADD_FAILURE() << "no failure";
    } catch (const Error& e) {
        EXPECT_TRUE(GetParam().expected(e)) << e.what();
    }
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_FALSE(platform.ended);
}

BadInputTest& B(DrawFixture& f) {
    // The cast holds because every builder is handed the running BadInputTest.
    return static_cast<BadInputTest&>(f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadInputTest,
    ::testing::Values(BadInputCase{"moreThan2001LinkRecords",
                                   [](DrawFixture& f) {
                                       B(f).SoundTest();
                                       // SoundTest links 30 records, and this loop adds 1972, for
                                       // 2002 in all.
                                       for (int i = 30; i < 2002; ++i)
                                           f.Link("T", "Lo", 1);
                                   },
                                   Is<IndexError>},
                      BadInputCase{"linkListOf1501Records",
                                   [](DrawFixture& f) {
                                       B(f).SoundTest();
                                       // This gives 30 + 1471 = 1501 link records.
                                       for (int i = 30; i < 1501; ++i)
                                           f.Link("T", "Lo", 1);
                                   },
                                   Is<IndexError>},
                      BadInputCase{"percentageNotANumber",
                                   [](DrawFixture& f) {
                                       B(f).SoundTest();
                                       f.bank.FindTest("Cat", "T")->mediumPercent = "ten";
                                   },
                                   Is<ConversionError>},
                      BadInputCase{"percentageEmpty",
                                   [](DrawFixture& f) {
                                       B(f).SoundTest();
                                       f.bank.FindTest("Cat", "T")->highPercent = "";
                                   },
                                   Is<ConversionError>},
                      BadInputCase{"drawnPointsNotANumber",
                                   [](DrawFixture& f) {
                                       f.AddTest("T", "0", "0", "100", "4");
                                       f.AddQuestions("T", "Lo", 1, 30, "Low",
                                                      "1x");  // leading rule: 1
                                   },
                                   Is<ConversionError>},
                      BadInputCase{"pointsTotalBeyond16Bits",
                                   [](DrawFixture& f) {
                                       B(f).SoundTest();
                                       // This gives 30 + 40000 = 40030 points, above int16_t's
                                       // 32767.
                                       f.AddQuestions("T", "Big", 1, 1, "Low", "40000");
                                   },
                                   Is<OverflowError>},
                      BadInputCase{"levelFileMissing",
                                   [](DrawFixture& f) {
                                       B(f).SoundTest();
                                       B(f).Raw("QuestionSet/Lo/Level/Level4.txt");
                                   },
                                   Is<FileError>},
                      BadInputCase{"pointsFileMissing",
                                   [](DrawFixture& f) {
                                       B(f).SoundTest();
                                       B(f).Raw("QuestionSet/Lo/Points/Points29.txt");
                                   },
                                   Is<FileError>},
                      BadInputCase{"questionLinkMissing",
                                   [](DrawFixture& f) {
                                       B(f).SoundTest();
                                       B(f).Raw("TestSets/Cat/TSet/QuestionLink.txt");
                                   },
                                   Is<FileError>},
                      BadInputCase{"testDataMissing",
                                   [](DrawFixture& f) {
                                       B(f).SoundTest();
                                       B(f).Raw("TestSets/Cat/TSet/TestData.txt");
                                   },
                                   Is<FileError>},
                      BadInputCase{"levelPoolEmpty",
                                   [](DrawFixture& f) {
                                       B(f).SoundTest();
                                       // The points still total 30, so the shortage check passes,
                                       // but the Low pool is left with no entries.
                                       for (int n = 1; n <= 30; ++n)
                                           f.Disable("Lo", n);
                                   },
                                   Is<IndexError>},
                      BadInputCase{"levelDrawingMoreThan101",
                                   [](DrawFixture& f) {
                                       f.AddTest("T", "0", "0", "100", "4");
                                       // The 150 zero-point questions are all that can be drawn.
                                       // The disabled 5-pointers give 20 available points, and 20
                                       // - 3 = 17 covers 15, yet each pick adds 0, so the draw
                                       // runs past 101 picks.
                                       f.AddQuestions("T", "Lo", 1, 150, "Low", "0");
                                       f.AddQuestions("T", "Lo", 151, 154, "Low", "5");
                                       for (int n = 151; n <= 154; ++n)
                                           f.Disable("Lo", n);
                                   },
                                   Is<IndexError>}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// The disabled list

TEST_F(DrawFixture, readDisabledList_addsFromEntryZeroKeepsRecordsBeforeAFault) {
    // Four CRLF records; the third has the number "x".
    bank.rawEdits.push_back(
        {"History/Disabled.txt", "1,\"A\"\r\n2,\"B\"\r\nx,\"C\"\r\n4,\"D\"\r\n"});
    Write();
    ardo::testing::ScriptedRandom random;
    auto run = NewRun(random);
    state::TestState& s = *run->state;
    // The stale values show which places the read overwrites and which it leaves.
    for (int i = 0; i < 3; ++i) {
        s.DisabledQuestionNo[i] = 9;
        s.DisabledQuestionSet[i] = "Old";
    }

    ReadDisabledList(run->ctx);

    EXPECT_EQ(s.DisabledQuestionNo[0], 1);
    EXPECT_EQ(s.DisabledQuestionSet[1], "B");
    EXPECT_EQ(s.DisabledQuestionNo[2], 9);  // not cleared, not overwritten after the fault
    EXPECT_EQ(s.DisabledQuestionSet[2], "Old");
    // "D", after the bad record, is not read, so place 3 stays 0.
    EXPECT_EQ(s.DisabledQuestionNo[3], 0);
}

TEST_F(DrawFixture, readDisabledList_missingFileAddsNothingLongFileStopsAt1501) {
    // Nothing is disabled yet, so this run finds no Disabled.txt.
    Write();
    ardo::testing::ScriptedRandom random;
    auto missing = NewRun(random);
    missing->state->DisabledQuestionNo[0] = 5;
    ReadDisabledList(missing->ctx);
    EXPECT_EQ(missing->state->DisabledQuestionNo[0], 5);
    EXPECT_EQ(missing->state->DisabledQuestionNo[1], 0);

    // The 1600 entries go past 1501. Place 1500, the 1501st entry, holds number 1501.
    for (int n = 1; n <= 1600; ++n)
        Disable("S", n);
    Write();
    // The same random source is reused; ReadDisabledList draws nothing from it.
    auto longList = NewRun(random);
    ReadDisabledList(longList->ctx);
    EXPECT_EQ(longList->state->DisabledQuestionNo[1500], 1501);
    EXPECT_EQ(longList->state->DisabledQuestionSet[1500], "S");
}

// ---------------------------------------------------------------------------------------
// Invariants over many draws

struct Entry {
    // Holds one question as placed in a test. The defaulted == lets the assembled draw be matched
    // against the test entry by entry.
    std::string level, points, set;
    int no;
    bool operator==(const Entry&) const = default;
};

// Returns the pool entries named by pick[from] up to pick[to - 1], in pick order.
std::vector<Entry> Picked(const state::StrArray<500>& level, const state::StrArray<500>& points,
                          const state::StrArray<500>& set, const state::Int16Array<500>& no,
                          const state::Int16Array<100>& pick, int from, int to) {
    std::vector<Entry> out;
    for (int k = from; k < to; ++k) {
        const int at = pick[k];
        out.push_back({level[at], points[at], set[at], no[at]});
    }
    return out;
}

double Points(const std::vector<Entry>& entries) {
    // The sum uses StrictNumber on each point string.
    double sum = 0;
    for (const Entry& e : entries)
        sum += data::StrictNumber(e.points);
    return sum;
}

// The picks of a level: distinct, inside the drawable part of the pool, and the level's sum
// reached its target with the last one only.
void CheckLevel(const std::string& level, const state::Int16Array<100>& pick, int drawn,
                int poolCount, bool zeroInFirstSlot, const std::vector<Entry>& entries,
                double carried, double sum, double target, double overshoot) {
    SCOPED_TRACE(level);
    std::set<int> seen;
    for (int k = 0; k < drawn; ++k) {
        EXPECT_GE(pick[k], 0);
        EXPECT_LT(pick[k], poolCount - 1);  // never the last entry
        // Index 0 is allowed only in slot 0, and only for levels that permit it (Medium and High,
        // not Low).
        if (pick[k] == 0) {
            EXPECT_TRUE(zeroInFirstSlot && k == 0);
        }
        EXPECT_TRUE(seen.insert(pick[k]).second) << "repeated pick " << pick[k];
    }
    if (drawn == 0)
        return;
    // Carried is the previous level's overshoot, 0 for Low.
    EXPECT_EQ(sum, carried + Points(entries));
    EXPECT_GE(sum, target);
    if (drawn > 1) {
        // The target was still unmet before the last pick.
        EXPECT_LT(sum - data::StrictNumber(entries.back().points), target);
    }
    EXPECT_EQ(overshoot, sum - target);
}

TEST_F(DrawFixture, manySeeds_levelOrderDistinctNothingDisabledSumsAndTrimming) {
    for (const char* set : {"Hi", "Me", "Lo"}) {
        const std::string level = set == std::string("Hi")   ? "High"
                                  : set == std::string("Me") ? "Medium"
                                                             : "Low";
        for (int n = 1; n <= 40; ++n) {
            // Points cycle with n % 5 + 1, so each level holds questions worth 1 to 5.
            bank.questions.push_back(bank::GeneratedQuestion(set, static_cast<int16_t>(n), level,
                                                             std::to_string(n % 5 + 1), "a"));
        }
    }
    const std::set<std::pair<std::string, int>> disabled{
        {"Hi", 7}, {"Me", 8}, {"Lo", 9}, {"Lo", 10}};
    for (const auto& [set, n] : disabled)
        Disable(set, n);
    const std::vector<std::vector<std::string>> tests{
        {"A", "30", "40", "30", "3"}, {"B", "20", "30", "50", "5"}, {"C", "60", "20", "20", "1"}};
    for (const auto& t : tests) {
        AddTest(t[0], t[1], t[2], t[3], t[4]);
        // Links interleave the levels so that pool order differs from file order.
        for (int n = 1; n <= 40; ++n) {
            for (const char* set : {"Lo", "Hi", "Me"})
                Link(t[0], set, n);
        }
    }
    Write();

    int trimmedDraws = 0;
    for (const auto& t : tests) {
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE("test " + t[0] + " seed " + std::to_string(seed));
            ui::MixedRandom random(seed);
            auto run = NewRun(random);
            const state::TestState& s = *run->state;

            DrawTest(run->ctx, t[0]);

            const int low = static_cast<int>(s.LowDrawn);
            const int medium = static_cast<int>(s.MediumDrawn);
            const int high = static_cast<int>(s.HighDrawn);
            // Low's first half is low / 2 picks, the rest go after High.
            const int half = low / 2;
            const auto lows = Picked(s.LowPoolLevel, s.LowPoolPoints, s.LowPoolSet, s.LowPoolNo,
                                     s.LowPick, 0, low);
            const auto mediums = Picked(s.MediumPoolLevel, s.MediumPoolPoints, s.MediumPoolSet,
                                        s.MediumPoolNo, s.MediumPick, 0, medium);
            const auto highs = Picked(s.HighPoolLevel, s.HighPoolPoints, s.HighPoolSet,
                                      s.HighPoolNo, s.HighPick, 0, high);
            CheckLevel("Low", s.LowPick, low, s.LowPoolCount, false, lows, 0, s.LowSum, s.LowTarget,
                       s.LowOvershoot);
            // Medium starts from Low's overshoot and High from Medium's.
            CheckLevel("Medium", s.MediumPick, medium, s.MediumPoolCount, true, mediums,
                       s.LowOvershoot, s.MediumSum, s.MediumTarget, s.MediumOvershoot);
            // This is taken from HighSum because s.Overshoot changes while trimming (see the 3 - 4
            // x 2 case).
            const double overshoot = high > 0 ? s.HighSum - s.HighTarget : 0;
            CheckLevel("High", s.HighPick, high, s.HighPoolCount, true, highs, s.MediumOvershoot,
                       s.HighSum, s.HighTarget, overshoot);

            // Before trimming: Medium, first half of Low, High, rest of Low.
            std::vector<Entry> assembled = mediums;
            assembled.insert(assembled.end(), lows.begin(), lows.begin() + half);
            assembled.insert(assembled.end(), highs.begin(), highs.end());
            assembled.insert(assembled.end(), lows.begin() + half, lows.end());

            std::vector<Entry> test;
            for (int i = 0; i <= 100 && !s.TestQuestionSet[i].empty(); ++i) {
                test.push_back({s.TestQuestionLevel[i], s.TestQuestionPoints[i],
                                s.TestQuestionSet[i], s.TestQuestionNo[i]});
            }
            // Every place after the last question has its points cleared.
            for (size_t i = test.size(); i <= 100; ++i) {
                EXPECT_EQ(s.TestQuestionPoints[static_cast<int>(i)], "");
            }

            std::set<std::pair<std::string, int>> ids;
            for (const Entry& e : test) {
                EXPECT_TRUE(ids.insert({e.set, e.no}).second) << "twice: " << e.set << e.no;
                EXPECT_EQ(disabled.count({e.set, e.no}), 0u) << "disabled: " << e.set << e.no;
            }

            // Trimming keeps the order and removes only light questions, and only when the
            // High draw overshot.
            std::vector<Entry> removed;
            size_t at = 0;
            // This walks the assembled draw in order, matching the test as a subsequence; whatever
            // is skipped was trimmed.
            for (const Entry& e : assembled) {
                if (at < test.size() && test[at] == e) {
                    ++at;
                } else {
                    removed.push_back(e);
                }
            }
            EXPECT_EQ(at, test.size()) << "the test is not the assembled draw in order";
            if (overshoot == 0) {
                EXPECT_TRUE(removed.empty());
            }
            int onePointers = 0;
            for (const Entry& e : removed) {
                const double w = data::StrictNumber(e.points);
                // Each removed question weighs no more than the overshoot and no more than 5.
                EXPECT_LE(w, std::min(overshoot, 5.0));
                onePointers += w == 1;
            }
            // No more one-point questions are removed than the overshoot.
            EXPECT_LE(onePointers, overshoot);
            trimmedDraws += !removed.empty();
        }
    }
    EXPECT_GT(trimmedDraws, 0);  // the seeds did exercise the trimming
}

}  // namespace
}  // namespace ardo::selection
