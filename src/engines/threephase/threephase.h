#pragma once
// The 4x4x4 engine as the rest of the program uses it: the search, its failures and the
// preparation of its tables. Code outside the engine includes only this.
#include "engines/threephase/errors.h"
#include "engines/threephase/search.h"
#include "engines/threephase/tools.h"
