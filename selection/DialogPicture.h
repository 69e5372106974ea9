#pragma once

#include <memory>

#include "data/Figure.h"

namespace ardo::selection {

// The banner at the top of the test selection dialog: a runway running to the horizon
// under a morning sky, drawn in code so the program needs no picture file.
std::shared_ptr<const data::Picture> MakeDialogPicture();

}  // namespace ardo::selection
