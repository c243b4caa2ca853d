#pragma once
// The second 3x3x3 engine as the rest of the program uses it: the search and its table file.
// Code outside the engine includes only this.
#include "engines/twophase/search.h"
#include "engines/twophase/tools.h"
