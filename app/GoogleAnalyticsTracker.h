#pragma once

#include <functional>
#include <string>

// Usage analytics: page views ("scenes") and events, handed to the app's Android activity,
// whose Java side forwards them to the analytics service. The native side only calls two
// static methods of the activity class through the Java native interface:
//     trackScene(String)                              "(Ljava/lang/String;)V"
//     trackEvent(String, String, String, int) "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V"
// Reports are fire-and-forget: when there is no Java VM (every desktop run), no such class
// or no such method, or when the Java side throws, the report is dropped and nothing in the
// game changes. Texts are UTF-8; main thread only.
//
// The VM is handed over by the platform (see GoogleAnalyticsJni.h); until then every report
// is dropped.
class GoogleAnalyticsTracker {
public:
    static void trackScene(const char* name);
    static void trackEvent(const char* category, const char* action, const char* label, int value);

    // The activity class in JNI form ("com/wexmoor/game/WexmoorActivity"); the build
    // setting WEXMOOR_ANALYTICS_CLASS gives the default.
    static void setActivityClass(std::string classPath);
    static const std::string& getActivityClass();

    // Whether this build can reach Java at all (it was compiled with a jni.h).
    static bool hasJavaBridge();

    // One report as the game makes it; a scene report has only `category` (the scene's name).
    struct Report {
        bool scene = false;
        std::string category;
        std::string action;
        std::string label;
        int value = 0;
    };
    // Hears every report before it goes to Java, so tools and tests can see what the game
    // reports without a VM; an empty function stops listening.
    using ReportListener = std::function<void(const Report&)>;
    static void setReportListener(ReportListener listener);
};

// The calls themselves. A null text is sent as an empty string.
void trackSceneJNI(const char* name);
void trackEventJNI(const char* category, const char* action, const char* label, int value);
