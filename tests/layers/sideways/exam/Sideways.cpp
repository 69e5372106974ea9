// Reaches into the results window beyond "Get Result".
#include "results/ResultsWindow.h"
