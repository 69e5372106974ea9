/*
 * Hands out the queued values first in first out, and 0.0 once the queue is empty.
 */
#include "tests/support/ScriptedRandom.h"

namespace ardo::testing {

double ScriptedRandom::Next() {
    if (values_.empty())
        return 0.0;
    double r = values_.front();
    values_.pop_front();
    return r;
}

}  // namespace ardo::testing
