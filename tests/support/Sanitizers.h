#pragma once

// WEXMOOR_TEST_ASAN is defined in a build with AddressSanitizer, whichever compiler made it:
// GCC says so with __SANITIZE_ADDRESS__, clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define WEXMOOR_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WEXMOOR_TEST_ASAN 1
#endif
#endif
