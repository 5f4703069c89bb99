#pragma once

#include <cstdint>

namespace engine {

// Whether a GLES2 context is current on the main thread, as the platform layer says.
//
// Everything in the engine that would call GL asks here first, so the same code runs
// with a window, with an offscreen context, and with no graphics at all (headless logic
// and tests): without a context, textures keep only their size, nothing is uploaded and
// nothing is drawn.
//
// The generation counts the contexts the process has had. A GL object remembers the
// generation it was made in; after the context is lost and a new one made (a window
// rebuilt, an app brought back from the background), an object of an older generation
// knows its name is stale, never deletes it, and makes a fresh one on next use.
class GLContext {
public:
    static bool isAvailable() { return available_; }
    // The platform calls this with true right after making a context current (which
    // starts a new generation) and with false just before destroying it.
    static void setAvailable(bool available);
    static uint32_t getGeneration() { return generation_; }

private:
    static inline bool available_ = false;
    static inline uint32_t generation_ = 0;
};

} // namespace engine
