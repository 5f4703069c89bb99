#pragma once

// For the code that owns the Java VM (the Android platform glue, and the test that starts a
// VM of its own): hands it to the analytics bridge. Only builds that have jni.h (from the
// JDK or the NDK) include this.
#include <jni.h>

// The VM the bridge reports through, or null to drop every report. The bridge attaches the
// calling thread when it is not attached yet and never detaches it: reports come from the
// main thread, which lives as long as the process.
void setAnalyticsJavaVM(JavaVM* vm);
JavaVM* getAnalyticsJavaVM();
