#pragma once
// The first 3x3x3 engine as the rest of the program uses it: the search, its tables, and the
// cube model's own check of a facelet string. Code outside the engine includes only this.
#include "engines/classic/cubie_cube.h"
#include "engines/classic/face_cube.h"
#include "engines/classic/search.h"
#include "engines/classic/table_store.h"
