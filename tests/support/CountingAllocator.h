#pragma once

// Replaces the global operator new and delete of the program with versions that count
// the allocations of each thread, so a test or benchmark can show that a warm frame
// allocates nothing. Include this in exactly ONE source file of a program: it defines
// the replacement functions. Aligned forms are left to the library (they are not
// counted); every form replaced here allocates with malloc and frees with free.

#include <cstddef>
#include <cstdlib>
#include <new>

namespace wexmoor::test {

// Allocations made by the calling thread since it started (a plain thread-local count:
// no cost to other threads).
inline thread_local size_t allocationCount = 0;

} // namespace wexmoor::test

// GCC sees malloc and free pair up through the replaced operators and warns.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    ++wexmoor::test::allocationCount;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    ++wexmoor::test::allocationCount;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept
{
    return operator new(size, tag);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

#pragma GCC diagnostic pop
