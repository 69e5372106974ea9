#include "selection/PrepareTest.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "data/Catalogue.h"
#include "data/Errors.h"
#include "data/Numbers.h"
#include "data/Paths.h"
#include "selection/SelectionNames.h"
#include "selection/TestLength.h"
#include "state/TestState.h"
#include "ui/Desktop.h"

namespace ardo::selection {

namespace {

using state::Int16Array;
using state::StrArray;
using state::TestState;

constexpr const char* kShortageOfQuestions =
    "There is a shortage of test questions for this test at its current percentage spread. "
    "As a result, this test preparation will be terminated.";

// Duplicate picks (and rejected zeros) a level's draw may make before it gives up.
constexpr int kRetryLimit = 500;

// Records of the link list that can enter a pool, and entries of the disabled list consulted.
constexpr int kLastPooledLink = 500;
constexpr int kLastConsultedDisabled = 500;

// Every level keeps this many points between its target and the points its links carry.
constexpr double kTargetMargin = 3;

// The four arrays and the count of one draw pool.
struct Pool {
    StrArray<500>& level;
    StrArray<500>& points;
    StrArray<500>& set;
    Int16Array<500>& no;
    int16_t& count;
};

Pool HighPool(TestState& s) {
    return {s.HighPoolLevel, s.HighPoolPoints, s.HighPoolSet, s.HighPoolNo, s.HighPoolCount};
}
Pool MediumPool(TestState& s) {
    return {s.MediumPoolLevel, s.MediumPoolPoints, s.MediumPoolSet, s.MediumPoolNo,
            s.MediumPoolCount};
}
Pool LowPool(TestState& s) {
    return {s.LowPoolLevel, s.LowPoolPoints, s.LowPoolSet, s.LowPoolNo, s.LowPoolCount};
}

// What one level's draw reads and fills.
struct LevelDraw {
    Pool pool;
    Int16Array<100>& pick;
    double target;
    int16_t& retries;
    double& sum;
    double& overshoot;  // the level's own overshoot
    double& drawn;
    bool zeroInFirstSlot;  // Medium and High may draw pool index 0 in slot 0, Low never
    const char* word;      // the level in the shortage message
};

[[noreturn]] void EndWithShortage(ui::Context& ctx, const std::string& text) {
    ctx.desktop.MessageBox(text);
    ctx.desktop.End();
}

void ClearLinkRecords(TestState& s) {
    for (int i = 0; i <= state::Int16Array<2000>::kUpper; ++i) {
        s.LinkField1[i] = 0;
        s.LinkQuestionSet[i].clear();
        s.LinkQuestionNo[i] = 0;
    }
}

void ReadLinks(ui::Context& ctx, const std::string& testName) {
    TestState& s = ctx.state;
    const std::vector<data::LinkRecord> links = data::ReadQuestionLinks(
        ctx.root, data::paths::QuestionLink(s.ChosenCategory, testName), s.LinkQuestionSet.kSize);
    for (int i = 0; i < static_cast<int>(links.size()); ++i) {
        s.LinkField1[i] = links[i].field1;
        s.LinkQuestionSet[i] = links[i].questionSet;
        s.LinkQuestionNo[i] = links[i].questionNo;
        s.LinkField4[i] = links[i].field4;
    }
}

// Level and points of every linked question, up to the end of the link list.
void ReadLevelsAndPoints(ui::Context& ctx) {
    TestState& s = ctx.state;
    for (int i = 0; !s.LinkQuestionSet[i].empty(); ++i) {
        std::string& level = s.LinkLevel[i];
        std::string& points = s.LinkPoints[i];
        const std::string& set = s.LinkQuestionSet[i];
        // The files carry the question number minus one.
        const std::string k = data::IntText(data::ToInt16(s.LinkQuestionNo[i] - 1.0, "k"));
        s.LevelFilePath = data::paths::LevelFile(set, k);
        level = data::ReadFirstField(ctx.root, s.LevelFilePath);
        points = data::ReadFirstField(ctx.root, data::paths::PointsFile(set, k));
    }
}

// Points of all linked questions per level, disabled ones and undrawable records included.
void TotalPointsAvailable(TestState& s) {
    s.HighPointsAvailable = 0;
    s.MediumPointsAvailable = 0;
    s.LowPointsAvailable = 0;
    for (s.LoopVar2 = 0; s.LoopVar2 <= state::Int16Array<2000>::kUpper; ++s.LoopVar2) {
        const std::string& level = s.LinkLevel[s.LoopVar2];
        if (level.empty())
            break;
        int16_t& total = level == "High"     ? s.HighPointsAvailable
                         : level == "Medium" ? s.MediumPointsAvailable
                                             : s.LowPointsAvailable;
        total = data::ToInt16(total + data::LeadingNumber(s.LinkPoints[s.LoopVar2]),
                              "points available");
    }
}

void Append(Pool pool, const TestState& s, int link) {
    const int at = pool.count;
    pool.level[at] = s.LinkLevel[link];
    pool.points[at] = s.LinkPoints[link];
    pool.set[at] = s.LinkQuestionSet[link];
    pool.no[at] = s.LinkQuestionNo[link];
    pool.count = static_cast<int16_t>(at + 1);
}

// Records 0 to 500 that are not disabled, by their level word.
void BuildPools(TestState& s) {
    for (int i = 0; i <= kLastPooledLink; ++i) {
        s.IsDisabled = 0;
        for (s.LoopVar = 0; s.LoopVar <= kLastConsultedDisabled; ++s.LoopVar) {
            const int16_t no = s.DisabledQuestionNo[s.LoopVar];
            if (no == 0)
                break;
            if (no == s.LinkQuestionNo[i] &&
                s.DisabledQuestionSet[s.LoopVar] == s.LinkQuestionSet[i]) {
                s.IsDisabled = 1;
            }
        }
        if (s.IsDisabled == 1)
            continue;
        const std::string& level = s.LinkLevel[i];
        if (level == "Low") {
            Append(LowPool(s), s, i);
        } else if (level == "Medium") {
            Append(MediumPool(s), s, i);
        } else if (level == "High") {
            Append(HighPool(s), s, i);
        }
    }
}

void ReadDefinition(ui::Context& ctx, const std::string& testName) {
    TestState& s = ctx.state;
    ReadTestDefinition(ctx, s.ChosenCategory, testName);

    // A code other than "1" to "6" keeps what the dialog set (class 6, 40 minutes).
    static constexpr const char* kCodes[] = {"1", "2", "3", "4", "5", "6"};
    for (const char* code : kCodes) {
        if (s.TestLengthCode == code) {
            const TestLength length = TestLengthFor(code);
            s.TestLengthClass = length.lengthClass;
            s.TestMinutes = length.minutes;
        }
    }
}

void DeriveTargets(TestState& s) {
    const double budget = s.TestMinutes / 2.0;
    s.HighTarget = std::floor(data::StrictNumber(s.HighPercent, "HighPercent") * budget / 100);
    s.MediumTarget =
        std::floor(data::StrictNumber(s.MediumPercent, "MediumPercent") * budget / 100);
    s.LowTarget = std::floor(data::StrictNumber(s.LowPercent, "LowPercent") * budget / 100);
    // Low takes the rounding remainder and any excess or shortfall against 100 %.
    s.LowTarget = s.LowTarget + std::floor(budget - (s.MediumTarget + s.HighTarget + s.LowTarget));
}

// Lowers a target the level's points cannot carry (never below 0) and moves what it lost
// on to the next level.
void FitTarget(TestState& s, double& target, int16_t available, double& nextTarget) {
    const double room = available - kTargetMargin;
    if (target > 0 && target > room) {
        const double fitted = std::max(room, 0.0);
        s.TargetExcess = data::ToInt16(target - fitted, "TargetExcess");
        nextTarget = nextTarget + (target - fitted);
        target = fitted;
    }
}

// Whether the pick of `slot` must be drawn again: a rejected zero or a repeat of an
// earlier slot's pick.
bool MustRedraw(TestState& s, const LevelDraw& d, int slot) {
    const int16_t pick = d.pick[slot];
    if (pick == 0 && (slot > 0 || !d.zeroInFirstSlot))
        return true;
    for (s.LoopVar = slot - 1; s.LoopVar >= 0; --s.LoopVar) {
        if (d.pick[s.LoopVar] == pick)
            return true;
    }
    return false;
}

// Draws distinct pool entries until the level's sum, started at `carried`, reaches its
// target. A rejected zero counts as a duplicate, so an exhausted pool ends in the
// shortage message.
void DrawLevel(ui::Context& ctx, const LevelDraw& d, double carried) {
    TestState& s = ctx.state;
    d.retries = 0;
    ctx.desktop.Reseed();
    d.sum = carried;
    d.overshoot = 0;
    // The last pool entry is never drawn (count - 1 choices). The product is single
    // precision, like the random number.
    const float choices = static_cast<float>(d.pool.count - 1);
    for (int slot = 0;; ++slot) {
        for (;;) {
            const float r = static_cast<float>(ctx.desktop.Random());
            d.pick[slot] = data::ToInt16(std::floor(r * choices), "pick");
            if (!MustRedraw(s, d, slot))
                break;
            d.retries = static_cast<int16_t>(d.retries + 1);
            if (d.retries > kRetryLimit) {
                s.ShortageLevel = d.word;
                EndWithShortage(ctx, "There is a shortage of " + s.ShortageLevel +
                                         " Level Questions in this set. As a result a test "
                                         "could not be set.");
            }
        }
        const double p = data::StrictNumber(d.pool.points[d.pick[slot]], "points");
        if (d.sum + p < d.target) {
            d.sum = d.sum + p;
            continue;
        }
        d.sum = d.sum + p;
        if (d.sum != d.target)
            d.overshoot = d.sum - d.target;
        d.drawn = slot + 1;
        return;
    }
}

// Copies picks [from, to) of a level into the test from position `next` on.
void Place(TestState& s, Pool pool, const Int16Array<100>& pick, double from, double to,
           int& next) {
    for (int k = 0; k < to; ++k) {
        const int16_t at = pick[k];  // beyond slot 100: IndexError
        if (k < from)
            continue;
        s.TestQuestionLevel[next] = pool.level[at];
        s.TestQuestionPoints[next] = pool.points[at];
        s.TestQuestionSet[next] = pool.set[at];
        s.TestQuestionNo[next] = pool.no[at];
        ++next;
    }
}

// The test runs: all Medium questions, the first half of the Low ones, all High ones, the
// rest of the Low ones; within a level in draw order.
void Assemble(TestState& s) {
    for (int i = 0; i <= state::StrArray<100>::kUpper; ++i) {
        s.TestQuestionLevel[i].clear();
        s.TestQuestionPoints[i].clear();
        s.TestQuestionSet[i].clear();
        s.TestQuestionNo[i] = 0;
    }
    int next = 0;
    Place(s, MediumPool(s), s.MediumPick, 0, s.MediumDrawn, next);
    s.LowFirstHalf = std::floor(s.LowDrawn / 2);
    s.LowSecondHalf = s.LowDrawn - s.LowFirstHalf;
    Place(s, LowPool(s), s.LowPick, 0, s.LowFirstHalf, next);
    Place(s, HighPool(s), s.HighPick, 0, s.HighDrawn, next);
    Place(s, LowPool(s), s.LowPick, s.LowFirstHalf, s.LowDrawn, next);
}

// One trimming pass over positions 0 to TrimLastIndex: removes the questions of weight w.
// Returns true when the removals have met the overshoot exactly.
bool TrimPass(TestState& s, int w) {
    s.TrimRemoved = 0;
    const int last = s.TrimLastIndex;
    for (int i = 0; i <= last; ++i) {
        s.LoopIndex = static_cast<int16_t>(i);
        const std::string& points = s.TestQuestionPoints[i];
        // A place emptied by this pass's own removals holds no question.
        if (points.empty())
            continue;
        if (data::StrictNumber(points, "points") == w) {
            RemoveTestEntry(s);
            if (s.TrimRemoved * w == s.Overshoot)
                return true;
        }
    }
    s.TrimLastIndex = data::ToInt16(s.TrimLastIndex - s.TrimRemoved, "TrimLastIndex");
    s.Overshoot = s.Overshoot - s.TrimRemoved * w;
    return false;
}

// Removes questions of the lowest weights until the High overshoot is gone: weight 1
// always, weight w (2 to 5) while more than w - 1 points remain.
void Trim(TestState& s) {
    s.LastTestIndex = data::ToInt16(s.MediumDrawn + s.LowDrawn + s.HighDrawn - 1, "LastTestIndex");
    s.TrimLastIndex = s.LastTestIndex;
    for (int w = 1; w <= 5; ++w) {
        if (w > 1 && !(s.Overshoot > w - 1))
            return;
        if (TrimPass(s, w))
            return;
    }
}

}  // namespace

void ReadTestDefinition(ui::Context& ctx, const std::string& category,
                        const std::string& testName) {
    TestState& s = ctx.state;
    const data::TestDefinition def =
        data::ReadTestDefinition(ctx.root, data::paths::TestData(category, testName));
    s.TestDataField1 = def.field1;
    s.HighPercent = def.highPercent;
    s.MediumPercent = def.mediumPercent;
    s.LowPercent = def.lowPercent;
    s.TestLengthCode = def.lengthCode;
    s.PassMark = def.passMark;
}

void DrawTest(ui::Context& ctx, const std::string& testName) {
    TestState& s = ctx.state;

    ClearLinkRecords(s);
    ReadLinks(ctx, testName);
    ReadLevelsAndPoints(ctx);
    TotalPointsAvailable(s);

    s.HighPoolCount = 0;
    s.MediumPoolCount = 0;
    s.LowPoolCount = 0;
    ReadDisabledList(ctx);
    BuildPools(s);

    ReadDefinition(ctx, testName);
    DeriveTargets(s);

    FitTarget(s, s.HighTarget, s.HighPointsAvailable, s.MediumTarget);
    FitTarget(s, s.MediumTarget, s.MediumPointsAvailable, s.LowTarget);
    if (s.LowTarget > 0 && s.LowTarget > s.LowPointsAvailable - kTargetMargin) {
        EndWithShortage(ctx, kShortageOfQuestions);
    }

    s.LowRetries = 0;
    s.LowOvershoot = 0;
    if (s.LowTarget > 0) {
        DrawLevel(ctx,
                  {LowPool(s), s.LowPick, s.LowTarget, s.LowRetries, s.LowSum, s.LowOvershoot,
                   s.LowDrawn, false, "low"},
                  0);
    }
    if (s.MediumTarget > 0) {
        DrawLevel(ctx,
                  {MediumPool(s), s.MediumPick, s.MediumTarget, s.MediumRetries, s.MediumSum,
                   s.MediumOvershoot, s.MediumDrawn, true, "Medium"},
                  s.LowOvershoot);
    }
    if (s.HighTarget > 0) {
        DrawLevel(ctx,
                  {HighPool(s), s.HighPick, s.HighTarget, s.HighRetries, s.HighSum, s.Overshoot,
                   s.HighDrawn, true, "High"},
                  s.MediumOvershoot);
    }

    Assemble(s);
    if (s.Overshoot != 0)
        Trim(s);

    s.ElapsedMinutes = 0;
}

void PrepareTest(ui::Context& ctx) {
    const std::string testName =
        ctx.desktop.Load(ui::windows::kSelectionDialog)(dialog::List1).SelectedText();
    DrawTest(ctx, testName);
    ctx.state.ElapsedMinutes = 0;
    try {
        ctx.desktop.Load(ui::windows::kExamWindow);
    } catch (const std::exception&) {
        ctx.desktop.Unload(ui::windows::kExamWindow);
        throw;
    }
    ctx.desktop.Show(ui::windows::kExamWindow);
    ctx.desktop.Unload(ui::windows::kSelectionDialog);
}

void ReadDisabledList(ui::Context& ctx) {
    TestState& s = ctx.state;
    try {
        const std::vector<data::DisabledRecord> records = data::ReadDisabledRecords(
            ctx.root, data::paths::DisabledList(), s.DisabledQuestionNo.kSize);
        const int n = std::min(static_cast<int>(records.size()), s.DisabledQuestionNo.kSize);
        for (int i = 0; i < n; ++i) {
            s.DisabledQuestionNo[i] = records[i].questionNo;
            s.DisabledQuestionSet[i] = records[i].questionSet;
        }
    } catch (const std::exception&) {
        // A faulty list keeps the records read before the fault.
    }
}

void RemoveTestEntry(TestState& s) {
    const int last = s.LastTestIndex;
    for (int i = s.LoopIndex; i <= last; ++i) {
        s.ShiftIndex = static_cast<int16_t>(i);
        s.TestQuestionLevel[i] = s.TestQuestionLevel[i + 1];
        s.TestQuestionPoints[i] = s.TestQuestionPoints[i + 1];
        s.TestQuestionSet[i] = s.TestQuestionSet[i + 1];
        s.TestQuestionNo[i] = s.TestQuestionNo[i + 1];
    }
    s.TestQuestionLevel[last].clear();
    s.TestQuestionPoints[last].clear();
    s.TestQuestionSet[last].clear();
    s.TestQuestionNo[last] = 0;
    s.TrimRemoved = s.TrimRemoved + 1;
    s.LastTestIndex = data::ToInt16(last - 1.0, "LastTestIndex");
}

}  // namespace ardo::selection
