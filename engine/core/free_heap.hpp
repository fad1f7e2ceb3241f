#pragma once

namespace eng {

// Hands the pages the heap holds free back to the system. A long window run makes and frees
// pictures and texts of many sizes as screens come and go; the C library keeps what was freed in
// its heap for later, scattered between blocks still in use, so without this the resident memory
// keeps growing in steps long after the program's own use stopped growing. False where the C
// library has no such call (or a sanitizer's allocator stands in for it).
bool releaseFreeHeap();

}  // namespace eng
