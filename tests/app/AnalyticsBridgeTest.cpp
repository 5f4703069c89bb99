/*
 * Checks that scene and event reports made in C++ arrive as calls to static Java methods, and that
 * an absent VM, class or method, or a throwing one, leaves the caller undisturbed. The first test
 * needs no VM; the others are compiled with WEXMOOR_TEST_JNI and share one real JVM, held in
 * static members of their fixture. Most of these point the tracker at a recorder class, send
 * reports, then take back what Java received and compare it. Text printed by the VM is collected
 * in a guarded buffer and usually has to be empty at the end of a test.
 */
#include "app/GoogleAnalyticsTracker.h"
#include "support/Sanitizers.h"

#include <gtest/gtest.h>

#include <string>

#if WEXMOOR_TEST_JNI
#include "app/GoogleAnalyticsJni.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>
#endif

namespace {

TEST(AnalyticsBridgeTest, without_a_java_vm_every_report_is_dropped)
{
#if WEXMOOR_TEST_JNI
    // The VM pointer outlives this test, so it is saved here and put back at the end.
    JavaVM* before = getAnalyticsJavaVM();
    setAnalyticsJavaVM(nullptr);
#endif
    GoogleAnalyticsTracker::trackScene("START");
    GoogleAnalyticsTracker::trackEvent("GAME", "START", "harbour", 0);
    GoogleAnalyticsTracker::trackScene(nullptr);
    EXPECT_EQ(GoogleAnalyticsTracker::getActivityClass(), "com/wexmoor/game/WexmoorActivity");
#if WEXMOOR_TEST_JNI
    // Expected true while the VM pointer is null: the answer must not depend on a VM being set.
    EXPECT_TRUE(GoogleAnalyticsTracker::hasJavaBridge());
    setAnalyticsJavaVM(before);
#endif
}

#if WEXMOOR_TEST_JNI

const char* const RECORDER = "wexmoor/test/AnalyticsRecorder";

// What the VM printed (its warnings under -Xcheck:jni among it), caught through its output
// hook. Any VM thread may print, also while the process exits, so the text is guarded and
// never destroyed.
struct VmOutput {
    std::mutex lock;
    std::string text;
};

VmOutput& vmOutputSink()
{
    static VmOutput* sink = new VmOutput;
    return *sink;
}

// Returns a copy made under the lock, so the caller can search it while a VM thread appends more.
std::string vmOutput()
{
    VmOutput& sink = vmOutputSink();
    std::lock_guard<std::mutex> guard(sink.lock);
    return sink.text;
}

void clearVmOutput()
{
    VmOutput& sink = vmOutputSink();
    std::lock_guard<std::mutex> guard(sink.lock);
    sink.text.clear();
}

// The result is the length the full text would have, as vfprintf gives it, even when the buffer
// cuts the text. For n = 5000, min(5000, 4095) appends 4095 characters and 5000 is returned; a
// negative n, a formatting error, appends nothing.
jint JNICALL catchOutput(FILE*, const char* format, va_list args)
{
    char buffer[4096];
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    if (n > 0) {
        VmOutput& sink = vmOutputSink();
        std::lock_guard<std::mutex> guard(sink.lock);
        sink.text.append(buffer, std::size_t(std::min(n, int(sizeof buffer) - 1)));
    }
    return n;
}

// One Java VM for the whole test program (a process can start only one), with the recorder
// classes on its class path and JNI checking on, so that misuse of the interface shows up
// as a warning in vmOutput().
class AnalyticsJavaTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The suite set-up can run again when tests are repeated. An earlier start or an earlier
        // reason to skip is final, since a second VM cannot be created.
        if (vm || !skipReason.empty()) return;
#if defined(WEXMOOR_TEST_ASAN)
        // The calls themselves pass here, but the VM's threads outlive the tests, and the leak
        // checker's scan at exit crashes on their thread-local storage.
        skipReason = "a Java VM in an AddressSanitizer process breaks LeakSanitizer's exit-time scan of its "
                     "threads; the normal build runs this test";
        return;
#endif
#if !defined(WEXMOOR_LIBJVM) || !defined(WEXMOOR_TEST_JAVA_CLASSES)
        skipReason = "no JDK (JVM library and javac) was found when the build was configured";
        return;
#else
        // A class path entry that does not exist would not stop the VM from starting, only make
        // later class lookups fail, so it is tested first and becomes a skip.
        if (access(WEXMOOR_TEST_JAVA_CLASSES "/wexmoor/test/AnalyticsRecorder.class", R_OK) != 0) {
            skipReason = "the recorder classes were not compiled to " WEXMOOR_TEST_JAVA_CLASSES;
            return;
        }
        void* library = dlopen(WEXMOOR_LIBJVM, RTLD_NOW | RTLD_GLOBAL);
        if (!library) {
            skipReason = std::string("cannot open the JVM library: ") + dlerror();
            return;
        }
        using Create = jint (*)(JavaVM**, void**, void*);
        auto create = reinterpret_cast<Create>(dlsym(library, "JNI_CreateJavaVM"));
        if (!create) {
            skipReason = "the JVM library has no JNI_CreateJavaVM";
            return;
        }
        std::string classPath = "-Djava.class.path=" WEXMOOR_TEST_JAVA_CLASSES;
        // The options point into classPath, which has to live until the VM is created. The
        // "vfprintf" entry carries a function in its second field, the one the VM prints through.
        // -Xrs keeps the VM from taking over signals such as SIGINT and SIGTERM.
        JavaVMOption options[] = {
            {classPath.data(), nullptr},
            {const_cast<char*>("-Xcheck:jni"), nullptr},
            {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&catchOutput)},
            {const_cast<char*>("-Xrs"), nullptr},
            {const_cast<char*>("-Xmx64m"), nullptr},
            {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        };
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = jint(std::size(options));
        args.options = options;
        // An option the VM does not know makes creation fail, and the tests skip, instead of
        // running with a check silently absent.
        args.ignoreUnrecognized = JNI_FALSE;
        JNIEnv* env = nullptr;
        if (create(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
            vm = nullptr;
            skipReason = "JNI_CreateJavaVM failed: " + vmOutput();
        }
#endif
    }

    void SetUp() override
    {
        if (!vm) {
            GTEST_SKIP() << skipReason;
        }
        // Creating the VM attached the thread that did it, so GetEnv finds an environment here
        // without attaching again.
        ASSERT_EQ(vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6), JNI_OK);
        setAnalyticsJavaVM(vm);
        GoogleAnalyticsTracker::setActivityClass(RECORDER);
        // Drops what earlier tests left in the recorder. The printed text is cleared last, so
        // anything these two calls make the VM print is not held against the test.
        takeCalls();
        callRecorderInt("takeCount");
        clearVmOutput();
    }

    void TearDown() override
    {
        setAnalyticsJavaVM(nullptr);
        // The first test expects this class name, so it must be back whatever order the tests run
        // in.
        GoogleAnalyticsTracker::setActivityClass("com/wexmoor/game/WexmoorActivity");
        // TearDown also runs after SetUp has skipped, and env is still null then.
        if (env) {
            EXPECT_FALSE(env->ExceptionCheck());
        }
    }

    // Copies the UTF-16 units as they are, with no detour through JNI's modified UTF-8, so the
    // result compares directly with u"" literals and nothing has to be released.
    static std::u16string javaText(JNIEnv* env, jstring text)
    {
        std::u16string out(std::size_t(env->GetStringLength(text)), u'\0');
        env->GetStringRegion(text, 0, jsize(out.size()), reinterpret_cast<jchar*>(out.data()));
        return out;
    }

    // The calls the recorder kept since the last take: kind, then the arguments as Java
    // received them.
    std::vector<std::vector<std::u16string>> takeCalls()
    {
        std::vector<std::vector<std::u16string>> calls;
        if (env->PushLocalFrame(16) != JNI_OK) return calls;
        jclass recorder = env->FindClass(RECORDER);
        jmethodID take = env->GetStaticMethodID(recorder, "takeCalls", "()[[Ljava/lang/String;");
        auto all = static_cast<jobjectArray>(env->CallStaticObjectMethod(recorder, take));
        // With an exception pending the array must not be read. The exception is not cleared here,
        // so the check in TearDown still sees it.
        if (!env->ExceptionCheck() && all) {
            for (jsize i = 0; i < env->GetArrayLength(all); ++i) {
                auto call = static_cast<jobjectArray>(env->GetObjectArrayElement(all, i));
                std::vector<std::u16string> fields;
                for (jsize k = 0; k < env->GetArrayLength(call); ++k) {
                    auto field = static_cast<jstring>(env->GetObjectArrayElement(call, k));
                    fields.push_back(javaText(env, field));
                    // Freed in each round, because a long list would otherwise outgrow the frame
                    // of 16 and draw a -Xcheck:jni warning into vmOutput().
                    env->DeleteLocalRef(field);
                }
                env->DeleteLocalRef(call);
                calls.push_back(fields);
            }
        }
        env->PopLocalFrame(nullptr);
        return calls;
    }

    // Calls a static method without arguments that returns an int; -1 means that Java threw.
    int callRecorderInt(const char* method, const char* className = RECORDER)
    {
        env->PushLocalFrame(4);
        jclass recorder = env->FindClass(className);
        int n = env->CallStaticIntMethod(recorder, env->GetStaticMethodID(recorder, method, "()I"));
        if (env->ExceptionCheck()) n = -1;
        env->PopLocalFrame(nullptr);
        return n;
    }

    int staticInt(const char* className, const char* field)
    {
        env->PushLocalFrame(4);
        jclass c = env->FindClass(className);
        int n = env->GetStaticIntField(c, env->GetStaticFieldID(c, field, "I"));
        env->PopLocalFrame(nullptr);
        return n;
    }

    // Once SetUpTestSuite has run, either vm is set or skipReason says why not. The VM is never
    // shut down.
    static inline JavaVM* vm = nullptr;
    static inline std::string skipReason;
    // Valid only on the thread that ran SetUp; another thread needs its own.
    JNIEnv* env = nullptr;
};

using Call = std::vector<std::u16string>;

TEST_F(AnalyticsJavaTest, scenes_and_events_reach_the_static_methods)
{
    // Two reports go through the tracker and two straight to the JNI functions; all must reach the
    // same recorder, in the order sent.
    GoogleAnalyticsTracker::trackScene("GAME-NIGHT-CITY");
    GoogleAnalyticsTracker::trackEvent("GAME", "GAME_OVER", "night-city", 23);
    trackEventJNI("SETTINGS", "MUSIC", "off", 0);
    trackSceneJNI("LEVEL_SELECTION");

    std::vector<Call> expected = {
        {u"scene", u"GAME-NIGHT-CITY"},
        {u"event", u"GAME", u"GAME_OVER", u"night-city", u"23"},
        {u"event", u"SETTINGS", u"MUSIC", u"off", u"0"},
        {u"scene", u"LEVEL_SELECTION"},
    };
    EXPECT_EQ(takeCalls(), expected);
    EXPECT_TRUE(vmOutput().empty()) << vmOutput().substr(0, 600);
}

TEST_F(AnalyticsJavaTest, texts_cross_as_utf8_and_the_int_whole)
{
    GoogleAnalyticsTracker::trackScene("Ñandú");
    // The first character is one four-byte UTF-8 sequence but two Java chars, D83D DEE9. JNI's
    // modified UTF-8 has no four-byte form, so the bytes cannot be handed over unchanged.
    GoogleAnalyticsTracker::trackScene("\xF0\x9F\x9B\xA9 \xE2\x9C\x88"); // beyond U+FFFF, then U+2708
    // The literal is split because b is a hex digit and would be read as part of the \xFF escape.
    GoogleAnalyticsTracker::trackScene("a\xFF"
                                       "b");                 // not UTF-8
    // Each bad byte becomes its own U+FFFD: two for the over-long pair, and two for the first two
    // bytes of a three-byte sequence that breaks off.
    GoogleAnalyticsTracker::trackScene("\xC0\xAF|\xE2\x9C"); // over-long, truncated
    GoogleAnalyticsTracker::trackScene(nullptr);
    GoogleAnalyticsTracker::trackEvent("ACHIEVEMENT", "DONE", "Straße", INT_MAX);
    GoogleAnalyticsTracker::trackEvent("", "", "", INT_MIN);

    std::vector<Call> expected = {
        {u"scene", u"Ñandú"},
        {u"scene", u"\U0001F6E9 \u2708"},
        {u"scene", u"a\uFFFDb"},
        {u"scene", u"\uFFFD\uFFFD|\uFFFD\uFFFD"},
        {u"scene", u""},
        {u"event", u"ACHIEVEMENT", u"DONE", u"Straße", u"2147483647"},
        {u"event", u"", u"", u"", u"-2147483648"},
    };
    EXPECT_EQ(takeCalls(), expected);
}

TEST_F(AnalyticsJavaTest, a_missing_class_or_method_is_skipped_silently)
{
    GoogleAnalyticsTracker::setActivityClass("wexmoor/test/NoSuchActivity");
    GoogleAnalyticsTracker::trackScene("START");
    GoogleAnalyticsTracker::trackEvent("GAME", "START", "harbour", 0);
    // A failed class lookup leaves a Java exception pending, which would make the caller's next
    // JNI call invalid; the tracker has to clear it.
    EXPECT_FALSE(env->ExceptionCheck());

    GoogleAnalyticsTracker::setActivityClass("wexmoor/test/SceneOnlyRecorder");
    GoogleAnalyticsTracker::trackEvent("GAME", "START", "harbour", 0);
    EXPECT_FALSE(env->ExceptionCheck());
    GoogleAnalyticsTracker::trackScene("START");
    // The event just before found no method to call; the scene after it must still arrive, exactly
    // once.
    EXPECT_EQ(staticInt("wexmoor/test/SceneOnlyRecorder", "scenes"), 1);

    // The app's own activity class is not on this VM's class path.
    GoogleAnalyticsTracker::setActivityClass("com/wexmoor/game/WexmoorActivity");
    GoogleAnalyticsTracker::trackScene("START");
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(takeCalls().empty());
    EXPECT_TRUE(vmOutput().empty()) << vmOutput().substr(0, 600);
}

TEST_F(AnalyticsJavaTest, an_exception_on_the_java_side_is_dropped)
{
    GoogleAnalyticsTracker::setActivityClass("wexmoor/test/ThrowingRecorder");
    GoogleAnalyticsTracker::trackScene("START");
    GoogleAnalyticsTracker::trackEvent("GAME", "START", "harbour", 0);
    EXPECT_FALSE(env->ExceptionCheck());

    GoogleAnalyticsTracker::setActivityClass(RECORDER);
    // A report after the two that threw shows that the bridge still works.
    GoogleAnalyticsTracker::trackScene("STATS");
    EXPECT_EQ(takeCalls(), (std::vector<Call>{{u"scene", u"STATS"}}));
    EXPECT_TRUE(vmOutput().empty()) << vmOutput().substr(0, 600);
}

TEST_F(AnalyticsJavaTest, every_local_reference_is_released)
{
    // A leak shows up under -Xcheck:jni as a warning once the frame holds more references
    // than it was made for (plus a margin of a few dozen). First make sure the warning is
    // there to be seen.
    ASSERT_EQ(env->PushLocalFrame(16), JNI_OK);
    for (int i = 0; i < 100; ++i)
        env->NewStringUTF("leak");
    env->PopLocalFrame(nullptr);
    ASSERT_NE(vmOutput().find("JNI local refs"), std::string::npos) << vmOutput().substr(0, 600);
    // Removes the warning provoked on purpose, or the final check for empty output would fail.
    clearVmOutput();

    ASSERT_EQ(env->PushLocalFrame(16), JNI_OK);
    // 10000 rounds of two reports make the 20000 calls expected below, so one reference leaked per
    // report would far exceed the frame of 16.
    for (int i = 0; i < 10000; ++i) {
        GoogleAnalyticsTracker::trackScene("GAME-HARBOUR");
        GoogleAnalyticsTracker::trackEvent("GAME", "START", "harbour", i);
    }
    env->PopLocalFrame(nullptr);
    EXPECT_EQ(callRecorderInt("takeCount"), 20000);
    EXPECT_TRUE(vmOutput().empty()) << vmOutput().substr(0, 600);
}

TEST_F(AnalyticsJavaTest, a_thread_not_yet_attached_is_attached_for_the_report)
{
    std::thread reporter([] {
        GoogleAnalyticsTracker::trackScene("FROM-ANOTHER-THREAD");
        JNIEnv* threadEnv = nullptr;
        // GetEnv succeeds only if the report left this thread attached. It must then be detached
        // before it ends; if it is already detached, there is nothing to do.
        if (vm->GetEnv(reinterpret_cast<void**>(&threadEnv), JNI_VERSION_1_6) == JNI_OK)
            vm->DetachCurrentThread();
    });
    // Joined before the calls are taken, so the report has been made by then.
    reporter.join();
    EXPECT_EQ(takeCalls(), (std::vector<Call>{{u"scene", u"FROM-ANOTHER-THREAD"}}));
}

#endif

} // namespace
