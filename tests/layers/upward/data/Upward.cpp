// Reads the exam window: a data file may not know the windows above it.
#include "exam/ExamWindow.h"
