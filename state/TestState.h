#pragma once

#include <cstdint>
#include <string>

#include "state/BoundedArray.h"

namespace ardo::state {

using Str = std::string;
template <int Upper>
using StrArray = BoundedArray<std::string, Upper>;
template <int Upper>
using Int16Array = BoundedArray<int16_t, Upper>;

// The starting value of a shared variable: empty or zero; an array also learns its name
// for its index failures.
template <typename T>
T StartValue(const char*) {
    return T{};
}
template <typename T>
requires requires {
    T::kUpper;
}
T StartValue(const char* name) {
    return T(name);
}

// The shared test state: every program-wide variable of the windows and procedures, with
// its type and declared bounds. It is the only channel between the windows. Everything
// starts empty or zero. Large (about 15 000 strings): hold it on the heap.
struct TestState {
#define SHARED_VARIABLE(type, name) type name = StartValue<type>(#name);
#include "state/TestState.def"
#undef SHARED_VARIABLE
};

// Calls f(name, variable) for every shared variable, in declaration order. Used by the
// clearing routines, the script driver's `state` verb and the tests.
template <typename State, typename F>
void ForEachVariable(State& s, F&& f) {
#define SHARED_VARIABLE(type, name) f(#name, s.name);
#include "state/TestState.def"
#undef SHARED_VARIABLE
}

// Returns every variable to its starting value except those that outlive a test: the
// figure lists and choice, ReviewIndex, ResultPage, BackWidth, BackHeight, the pick arrays
// (only their element 100 is set to 0), LoopVar and LoopVar2.
void ResetTestState(TestState& s);

// What a new start of a test clears: everything ResetTestState clears except the
// catalogue (CategoryName, TestName) and the dialog's own variables (ChosenCategory and
// the test definition the start handler has just read).
void ClearForNewStart(TestState& s);

}  // namespace ardo::state
