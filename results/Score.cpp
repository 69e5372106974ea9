#include "results/Score.h"

namespace ardo::results {

long long ScorePercent(long long marks, long long total) {
    if (total <= 0)
        return 0;
    // Marks and totals are 16- and 32-bit values: 100 x marks fits 64 bits with room to
    // spare. Division truncates towards zero; step down for a negative remainder.
    const long long scaled = 100 * marks;
    long long percent = scaled / total;
    if (scaled % total != 0 && scaled < 0)
        --percent;
    return percent;
}

bool ScorePassed(long long marks, long long total, long long passMark) {
    if (total <= 0)
        return false;
    return 100 * marks > (passMark - 1) * total;
}

}  // namespace ardo::results
