// Cases that need a Java VM of their own: a Java side without the classes and methods, and
// checked JNI. Each runs in a child process (this binary, one test selected).
#include <gtest/gtest.h>
#include <jni.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "CallTable.h"
#include "ChildProcess.h"
#include "Harness.h"
#include "JavaSide.h"
#include "JavaVmHost.h"
#include "platform/NativeInterface.h"

namespace fs = std::filesystem;
using bridge_test::ChildResult;
using bridge_test::JavaSide;

namespace {

// Carries the directory of compiled classes from the parent test to its child: the parent puts it
// in the child's environment and missingJavaSide() reads it back with getenv.
const char* const kClassPathVariable = "MORROWVANE_BRIDGE_CLASSPATH";

// The activity class with none of the table's methods: the same names with other signatures
// or not static. No rewarded-video manager class at all.
const char* const kIncompleteActivity = R"(package jp.brindlemoor.Morrowvane;
public final class Morrowvane {
    public static int calls = 0;
    public static int getIsConnected() { calls++; return 1; }
    public static void onSceneEnter(String scene) { calls++; }
    public static void setWindowSize(double width, double height) { calls++; }
    public static float getAmplitudeEMA() { calls++; return 1f; }
    public void vibrate() { calls++; }
}
)";

std::string compileIncompleteJavaSide(const fs::path& dir) {
    const fs::path source = dir / "src" / "Morrowvane.java";
    fs::create_directories(source.parent_path());
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before javac reads it.
    std::ofstream(source) << kIncompleteActivity;
    const std::string javac = bridge_test::javacPath();
    if (javac.empty()) return "";
    const fs::path classes = dir / "classes";
    const std::string command = "'" + javac + "' -encoding UTF-8 -d '" + classes.string() + "' '" +
                                source.string() + "' 2>&1";
    // An empty string stands for a failed compilation as well as for a missing compiler, so the
    // caller needs a single check.
    return std::system(command.c_str()) == 0 ? classes.string() : "";
}

void expectCleanChild(const ChildResult& child) {
    EXPECT_EQ(child.exitCode, 0) << child.output;
    // Exit code 0 is not enough, because a run whose filter matches no test can also exit with 0.
    // The summary line proves that one test ran and passed.
    EXPECT_NE(child.output.find("[  PASSED  ] 1 test"), std::string::npos) << child.output;
    // Checked JNI reports many misuses as "WARNING" text and lets the program go on, so the exit
    // code would not show them.
    EXPECT_EQ(child.output.find("WARNING"), std::string::npos) << child.output;
}

// Gives -1 when the class or the field cannot be found, so a caller expecting 0 is not satisfied
// by a failed lookup.
int staticIntField(const char* classPath, const char* name) {
    JNIEnv* env = lumen::JniSupport::getEnv();
    jclass clazz = env->FindClass(classPath);
    if (!clazz) {
        env->ExceptionClear();
        return -1;
    }
    jfieldID field = env->GetStaticFieldID(clazz, name, "I");
    const int value = field ? env->GetStaticIntField(clazz, field) : -1;
    // A failed field lookup leaves a NoSuchFieldError pending, and it has to be cleared before
    // further ordinary JNI calls.
    env->ExceptionClear();
    env->DeleteLocalRef(clazz);
    return value;
}

TEST(SeparateVm, MissingJavaMethodsGiveTheMissingResultsAndCallNothing) {
    const fs::path dir =
        fs::temp_directory_path() / ("morrowvane-missing-" + std::to_string(getpid()));
    const std::string classPath = compileIncompleteJavaSide(dir);
    ASSERT_FALSE(classPath.empty()) << "javac failed";
    const ChildResult child = bridge_test::runChild(
        "ChildProcess.MissingJavaSide",
        {{bridge_test::kRoleVariable, "missing"}, {kClassPathVariable, classPath}});
    fs::remove_all(dir);
    expectCleanChild(child);
}

TEST(SeparateVm, ThousandsOfCallsLeaveNoLocalReferencesUnderCheckedJni) {
    const ChildResult child =
        bridge_test::runChild("ChildProcess.CheckedJni", {{bridge_test::kRoleVariable, "checked"}});
    expectCleanChild(child);
}

// --- the children's own cases ------------------------------------------------------------------

void missingJavaSide() {
    const char* classPath = std::getenv(kClassPathVariable);
    ASSERT_NE(classPath, nullptr);
    host::Harness harness;
    ASSERT_TRUE(host::startJavaVm({std::string("-Djava.class.path=") + classPath, "-Xcheck:jni"}));
    std::vector<std::string> javaTrace;
    lumen::Trace::setSink([&](const std::string& kind, const std::string& detail) {
        if (kind == "java") javaTrace.push_back(detail);
    });
    // The pending exception is checked straight after each call, so a failure names the function
    // that left it and not a later one.
    for (const bridge_test::CallCase& c : bridge_test::callTable()) {
        EXPECT_EQ(c.call(), c.missingResult) << c.function;
        EXPECT_FALSE(JavaSide::exceptionPending()) << c.function;
    }
    EXPECT_TRUE(getIsNeedToDisplay());
    requestMicPermission();
    // The sink refers to the local javaTrace, so it is removed before this function returns.
    lumen::Trace::setSink(nullptr);
    EXPECT_TRUE(javaTrace.empty());
    // Each method of the incomplete class raises this counter, so 0 shows that none was reached by
    // its name despite the wrong signature.
    EXPECT_EQ(staticIntField("jp/brindlemoor/Morrowvane/Morrowvane", "calls"), 0);
}

void checkedJni() {
    host::Harness harness;
    ASSERT_TRUE(host::startJavaVm({"-Xcheck:jni"}));
    JavaSide::reset();
    // Three calls a round make 12000 in all. This native thread does not return to Java between
    // them, so no local reference is freed on its own and even one leaked per call would pile up.
    const int rounds = 4000;
    for (int i = 0; i < rounds; ++i) {
        reportFlurryWithEvent("T_GAME_START");
        launchWebView("appinfo");
        ASSERT_EQ(getIncentiveVideoAdType(), "S");
        if (i % 1000 == 0) JavaSide::reset();
    }
    for (int i = 0; i < 200; ++i) {
        for (const bridge_test::CallCase& c : bridge_test::callTable()) c.call();
    }
    // A thrown Java exception and a failed lookup leave nothing pending for the next call.
    JavaSide::setThrowingMethod("getIsConnected");
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(getIsConnected());
    JavaSide::setThrowingMethod("");
    // The answer is true once nothing throws, so the false results above came from the exception
    // and not from the device answer.
    EXPECT_TRUE(getIsConnected());
    EXPECT_FALSE(JavaSide::exceptionPending());
}

class ChildCase : public ::testing::Test {
public:
    explicit ChildCase(void (*body)()) : body_(body) {}
    void TestBody() override { body_(); }

private:
    void (*body_)();
};

// Registered only in a child started in its role, so other runs neither list nor skip them.
const bool kChildCasesRegistered = [] {
    const struct {
        const char* role;
        const char* name;
        void (*body)();
    } cases[] = {{"missing", "MissingJavaSide", missingJavaSide},
                 {"checked", "CheckedJni", checkedJni}};
    for (const auto& c : cases) {
        if (bridge_test::childRole() != c.role) continue;
        // The factory runs after this initializer has ended, so it captures a copy of the pointer
        // and not the local table entry.
        void (*body)() = c.body;
        ::testing::RegisterTest("ChildProcess", c.name, nullptr, nullptr, __FILE__, __LINE__,
                                [body]() -> ::testing::Test* { return new ChildCase(body); });
    }
    // The value itself carries nothing; initializing the constant is what registers the case
    // before the tests are run.
    return true;
}();

}  // namespace
