#pragma once

namespace ardo::results {

// The percentage the results window shows: 100 x marks / total cut down to the whole number
// below, in exact whole-number arithmetic (29 of 50 is 58, 59 of 80 is 73). A total of 0 or
// less forms no percentage: the result is 0. Never fails.
long long ScorePercent(long long marks, long long total);

// The verdict: passed when the exact percentage 100 x marks / total is above passMark - 1,
// compared in whole numbers as 100 x marks > (passMark - 1) x total (with a mark of 75,
// 74.5 % passes and 74.0 % fails). A total of 0 or less never passes. Never fails.
bool ScorePassed(long long marks, long long total, long long passMark);

}  // namespace ardo::results
