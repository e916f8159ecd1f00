#ifndef FAILINGALLOCATION_H
#define FAILINGALLOCATION_H

#include <cstddef>

// While set to a non-zero size, every allocation with operator new of exactly that size fails
// with std::bad_alloc, as when memory is exhausted.
extern std::size_t FailAllocationsOfSize;

#endif // FAILINGALLOCATION_H
