#pragma once

#include <exception>
#include <string>

namespace ardo::data {
class DataRoot;
}

namespace ardo::ui {

// One line that says why a start was refused or the program ended, for a content preparer:
// the file as a real path under the data root (when `root` is given), the field or the
// question, and what was wrong. The refusal and the fatal report keep their own texts.
//   "/srv/Ardo/TestSets/Law/ShortSet/TestData.txt, field 6: Type mismatch"
//   "Form1 cannot run this test: question 2 has no text"
//   "out of memory"
std::string ExplainFailure(const std::exception& failure, const data::DataRoot* root);

}  // namespace ardo::ui
