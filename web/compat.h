// Included first in every source file of the browser build (see CMakeLists.txt).
#pragma once

// The C library's <limits.h> names the memory page size PAGE_SIZE, a name the engine uses
// for its own constants: take it in once and drop the macro (the header is not read again).
#include <limits.h>
#undef PAGE_SIZE
