/*
 * Maps a TestData.txt length code to its length class and minutes.
 */
#include "selection/TestLength.h"

namespace ardo::selection {

TestLength TestLengthFor(const std::string& code) {
    if (code == "1")
        return {1, 60};
    if (code == "2")
        return {2, 90};
    if (code == "3")
        return {3, 120};
    if (code == "4")
        return {4, 30};
    if (code == "5")
        return {5, 150};
    // Every other code, empty included, gives class 6.
    return {6, 40};
}

}  // namespace ardo::selection
