#pragma once

#include <deque>

#include "ui/RandomSource.h"

namespace ardo::testing {

// Hands out given numbers in order (then 0); Reseed is counted.
class ScriptedRandom : public ui::RandomSource {
  public:
    void Push(double r) { values_.push_back(r); }
    double Next() override;
    void Reseed() override { ++reseeds; }
    int reseeds = 0;

  private:
    std::deque<double> values_;
};

}  // namespace ardo::testing
