#include "app/GoogleAnalyticsTracker.h"

#if WEXMOOR_HAS_JNI
#include "app/GoogleAnalyticsJni.h"

#include <cstddef>
#include <initializer_list>
#include <vector>
#endif

#ifndef WEXMOOR_ANALYTICS_CLASS
#define WEXMOOR_ANALYTICS_CLASS "com/wexmoor/game/WexmoorActivity"
#endif

namespace {
std::string& activityClass()
{
    static std::string path = WEXMOOR_ANALYTICS_CLASS;
    return path;
}

GoogleAnalyticsTracker::ReportListener& reportListener()
{
    static GoogleAnalyticsTracker::ReportListener listener;
    return listener;
}
} // namespace

void GoogleAnalyticsTracker::trackScene(const char* name)
{
    if (reportListener()) reportListener()({true, name ? name : "", "", "", 0});
    trackSceneJNI(name);
}

void GoogleAnalyticsTracker::trackEvent(const char* category, const char* action, const char* label,
                                        int value)
{
    if (reportListener())
        reportListener()({false, category ? category : "", action ? action : "", label ? label : "", value});
    trackEventJNI(category, action, label, value);
}

void GoogleAnalyticsTracker::setReportListener(ReportListener listener)
{
    reportListener() = std::move(listener);
}

void GoogleAnalyticsTracker::setActivityClass(std::string classPath)
{
    activityClass() = std::move(classPath);
}

const std::string& GoogleAnalyticsTracker::getActivityClass()
{
    return activityClass();
}

#if WEXMOOR_HAS_JNI

namespace {
JavaVM* javaVM = nullptr;

// A static method found on a class, with the calling thread's environment. The class is a
// local reference: whoever gets one deletes it.
struct StaticMethod {
    JNIEnv* env = nullptr;
    jclass classId = nullptr;
    jmethodID methodId = nullptr;
};

JNIEnv* threadEnvironment()
{
    if (!javaVM) return nullptr;
    JNIEnv* env = nullptr;
    jint status = javaVM->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status == JNI_EDETACHED) {
#ifdef __ANDROID__
        status = javaVM->AttachCurrentThread(&env, nullptr);
#else
        status = javaVM->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
    }
    return status == JNI_OK ? env : nullptr;
}

bool findStaticMethod(StaticMethod& found, const char* className, const char* methodName,
                      const char* signature)
{
    JNIEnv* env = threadEnvironment();
    if (!env) return false;
    jclass classId = env->FindClass(className);
    if (!classId) {
        // FindClass left a NoClassDefFoundError pending; the next JNI call must not see it.
        env->ExceptionClear();
        return false;
    }
    jmethodID methodId = env->GetStaticMethodID(classId, methodName, signature);
    if (!methodId) {
        env->ExceptionClear();
        env->DeleteLocalRef(classId);
        return false;
    }
    found = {env, classId, methodId};
    return true;
}

// The code point at text[i] of UTF-8 text, advancing i. Bytes that are no valid UTF-8
// (a stray continuation byte, an over-long or truncated sequence, a surrogate) read as
// U+FFFD one byte at a time, so any text crosses over and nothing before or after a bad
// byte is lost.
char32_t nextCodePoint(const std::string& text, std::size_t& i)
{
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || i + length > text.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    static const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < smallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += length;
    return cp;
}

// A Java string of UTF-8 text. JNI's NewStringUTF expects Java's "modified" UTF-8, which
// differs for characters beyond U+FFFF and aborts on malformed input under CheckJNI, so
// the text goes over as UTF-16 instead.
jstring newJavaString(JNIEnv* env, const char* utf8)
{
    std::string text = utf8 ? utf8 : "";
    std::vector<jchar> utf16;
    utf16.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = nextCodePoint(text, i);
        if (cp >= 0x10000) {
            cp -= 0x10000;
            utf16.push_back(jchar(0xD800 + (cp >> 10)));
            utf16.push_back(jchar(0xDC00 + (cp & 0x3FF)));
        } else {
            utf16.push_back(jchar(cp));
        }
    }
    return env->NewString(utf16.data(), jsize(utf16.size()));
}

// Deletes the local references a report made; a thread that never returns to Java (the
// engine's main loop) would otherwise keep every one of them for good.
void release(JNIEnv* env, std::initializer_list<jobject> references)
{
    for (jobject reference : references)
        if (reference) env->DeleteLocalRef(reference);
}

// After the call: a Java side that threw must not leave the exception pending.
void dropException(JNIEnv* env)
{
    if (env->ExceptionCheck()) env->ExceptionClear();
}
} // namespace

void setAnalyticsJavaVM(JavaVM* vm)
{
    javaVM = vm;
}

JavaVM* getAnalyticsJavaVM()
{
    return javaVM;
}

bool GoogleAnalyticsTracker::hasJavaBridge()
{
    return true;
}

void trackSceneJNI(const char* name)
{
    StaticMethod m;
    if (!findStaticMethod(m, activityClass().c_str(), "trackScene", "(Ljava/lang/String;)V")) return;
    jstring jname = newJavaString(m.env, name);
    if (jname) {
        m.env->CallStaticVoidMethod(m.classId, m.methodId, jname);
    }
    dropException(m.env);
    release(m.env, {jname, m.classId});
}

void trackEventJNI(const char* category, const char* action, const char* label, int value)
{
    StaticMethod m;
    if (!findStaticMethod(m, activityClass().c_str(), "trackEvent",
                          "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V"))
        return;
    jstring jcategory = newJavaString(m.env, category);
    jstring jaction = jcategory ? newJavaString(m.env, action) : nullptr;
    jstring jlabel = jaction ? newJavaString(m.env, label) : nullptr;
    if (jlabel) {
        m.env->CallStaticVoidMethod(m.classId, m.methodId, jcategory, jaction, jlabel, jint(value));
    }
    dropException(m.env);
    release(m.env, {jcategory, jaction, jlabel, m.classId});
}

#else

// Built without jni.h: there is no Java to reach, and every report is dropped.

bool GoogleAnalyticsTracker::hasJavaBridge()
{
    return false;
}

void trackSceneJNI(const char*) {}

void trackEventJNI(const char*, const char*, const char*, int) {}

#endif
