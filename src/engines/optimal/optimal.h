#pragma once
// The optimal 3x3x3 engine as the rest of the program uses it: the search and its tables.
// Code outside the engine includes only this.
#include "engines/optimal/search.h"
#include "engines/optimal/tables.h"
