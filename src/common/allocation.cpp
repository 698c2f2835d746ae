/*
 * Sizes are screened here before allocation, while frees go straight to the platform.
 */
#include "common/allocation.h"

#include "zyrcore.h"

void* zyr::ownAlloc(int size) { return size >= 1 ? zyrMalloc(size) : nullptr; }

void zyr::ownFree(void* ptr) { zyrFree(ptr); }
