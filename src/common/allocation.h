// The library's only path to memory: ownAlloc and ownFree over the platform.
#pragma once

namespace zyr {

// size >= 1: zyrMalloc(size) (NULL when the platform has no memory);
// size < 1: NULL without asking the platform.
void* ownAlloc(int size);

// Passes ptr, NULL included, to zyrFree.
void ownFree(void* ptr);

}  // namespace zyr
