#include "state/TestState.h"

#include <string_view>
#include <type_traits>

namespace ardo::state {
namespace {

// Variables that outlive a test: each is set by its users before it is read.
constexpr std::string_view kKeptByReset[] = {
    "ResultPage",   "ReviewIndex", "QuestionFigure", "AnswerFigure", "FigureChoice",
    "FigureSource", "BackWidth",   "BackHeight",     "HighPick",     "MediumPick",
    "LowPick",      "LoopVar",     "LoopVar2",       "LoopIndex",
};

// What a new start keeps besides: the catalogue and what the start handler has just read.
constexpr std::string_view kKeptByNewStart[] = {
    "CategoryName", "TestName",        "ChosenCategory", "TestDataField1",
    "HighPercent",  "MediumPercent",   "LowPercent",     "TestLengthCode",
    "PassMark",     "TestLengthClass", "TestMinutes",
};

template <size_t N>
bool Contains(const std::string_view (&list)[N], std::string_view name) {
    for (auto n : list) {
        if (n == name)
            return true;
    }
    return false;
}

template <typename Keep>
void ClearAllBut(TestState& s, Keep keep) {
    ForEachVariable(s, [&](std::string_view name, auto& var) {
        using V = std::remove_reference_t<decltype(var)>;
        if (keep(name))
            return;
        if constexpr (IsBoundedArray<V>::value) {
            var.Clear();
        } else {
            var = V{};
        }
    });
}

}  // namespace

void ResetTestState(TestState& s) {
    ClearAllBut(s, [](std::string_view name) { return Contains(kKeptByReset, name); });
    s.HighPick[100] = 0;
    s.MediumPick[100] = 0;
    s.LowPick[100] = 0;
    // LoopIndex is the clearing loop's own counter; it ends past the largest range.
    s.LoopIndex = 2001;
}

void ClearForNewStart(TestState& s) {
    ClearAllBut(s, [](std::string_view name) {
        return Contains(kKeptByReset, name) || Contains(kKeptByNewStart, name);
    });
    s.HighPick[100] = 0;
    s.MediumPick[100] = 0;
    s.LowPick[100] = 0;
}

}  // namespace ardo::state
