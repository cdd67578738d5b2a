/*
 * Adds script commands that change what the game sees of its device. The device settings and
 * java-callback go through callHelper to static Java methods, while hour sets the local hour
 * natively and needs no Java. Handlers return an empty string on success and otherwise the reason
 * for the failure. The check functions test the arguments beforehand, and the handlers index or
 * parse them again without checking.
 */
#include <jni.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "JniSupport.h"
#include "Quoted.h"
#include "ScriptRunner.h"
#include "SystemSeam.h"

namespace host {

namespace {

using Args = std::vector<std::string>;

const char* const kDeviceClass = "jp/brindlemoor/HostSupport/Device";
const char* const kCallbacksClass = "jp/brindlemoor/HostSupport/Callbacks";

bool parseFlag(const std::string& text) { return text == "0" || text == "1"; }

bool parseInt(const std::string& text, long& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtol reports overflow only through errno and never clears it, so an old error would reject
    // a good number. The test of end rejects trailing text such as "12x", and also text without
    // any digits.
    errno = 0;
    value = std::strtol(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0';
}

const char* const kNoJava = "no Java side (the Java VM is not running or lacks the stand-ins)";
const char* const kRefused = "the Java side refused it";

// Calls a static Java helper (String, second)Z; "" on success. makeSecond builds the second
// argument and names any local reference it made.
std::string callHelper(const char* classPath, const char* method, const char* signature,
                       const std::string& first,
                       const std::function<jvalue(JNIEnv*, jobject&)>& makeSecond) {
    lumen::JniMethodInfo info;
    if (!lumen::JniSupport::getStaticMethodInfo(info, classPath, method, signature)) {
        return kNoJava;
    }
    JNIEnv* env = info.env;
    jobject secondRef = nullptr;
    jvalue args[2];
    args[0].l = lumen::JniSupport::newStringUtf8(env, first);
    args[1] = makeSecond(env, secondRef);
    // The result means nothing if Java threw, so the exception is cleared and remembered before
    // done is looked at.
    const jboolean done = env->CallStaticBooleanMethodA(info.classID, info.methodID, args);
    const bool threw = lumen::JniSupport::clearPendingException(env);
    // The references are released by hand because a native thread that stays attached to the VM
    // would otherwise keep gathering them with each command.
    if (secondRef) env->DeleteLocalRef(secondRef);
    if (args[0].l) env->DeleteLocalRef(args[0].l);
    env->DeleteLocalRef(info.classID);
    return threw || !done ? kRefused : "";
}

std::string setDevice(const std::string& key, const std::string& value) {
    return callHelper(kDeviceClass, "set", "(Ljava/lang/String;Ljava/lang/String;)Z", key,
                      [&value](JNIEnv* env, jobject& ref) {
                          jvalue v;
                          // Storing the string in ref as well hands it to callHelper, which
                          // deletes it after the call.
                          v.l = ref = lumen::JniSupport::newStringUtf8(env, value);
                          return v;
                      });
}

std::string fireCallback(const std::string& name, bool value) {
    return callHelper(kCallbacksClass, "fire", "(Ljava/lang/String;Z)Z", name,
                      [value](JNIEnv*, jobject&) {
                          jvalue v;
                          v.z = value ? JNI_TRUE : JNI_FALSE;
                          return v;
                      });
}

ScriptRunner::TypedHandler setter(const std::string& key) {
    // The key is captured by value because the handler outlives this call. The argument goes to
    // Java as the text the script gave, without conversion.
    return [key](Harness&, const Args& args, const std::vector<float>&) {
        return setDevice(key, args[0]);
    };
}

bool isJavaCallback(const std::string& name) {
    for (const char* known : kJavaCallbacks)
        if (name == known) return true;
    return false;
}

std::string javaCallbackList() {
    std::string list;
    for (const char* known : kJavaCallbacks) list += std::string(list.empty() ? "" : ", ") + known;
    return list;
}

std::string checkJavaCallback(const Args& args) {
    if (args.empty() || args.size() > 2) return "expected 'java-callback NAME VALUE'";
    const std::string& name = args[0];
    // The name is tested before its value, since javaCallbackTakesValue answers true for names it
    // does not know.
    if (!isJavaCallback(name))
        return "unknown callback " + quoted(name) + " (known: " + javaCallbackList() + ")";
    if (javaCallbackTakesValue(name) && (args.size() != 2 || !parseFlag(args[1]))) {
        return "expected 'java-callback NAME 0|1' for " + quoted(name);
    }
    if (args.size() == 2 && !parseFlag(args[1]))
        return "expected 'java-callback NAME' for " + quoted(name);
    return "";
}

std::string javaCallback(Harness&, const Args& args) {
    // Without a value argument the callback fires with false.
    const std::string error = fireCallback(args[0], args.size() == 2 && args[1] == "1");
    return error == kRefused ? "the Java side does not know the callback " + quoted(args[0])
                             : error;
}

bool parseHour(const Args& args, long& value) {
    // The value is written even when the range test fails: "24" leaves 24 in it and returns false,
    // so callers must look at the result first.
    return args.size() == 1 && parseInt(args[0], value) && value >= -1 && value <= 23;
}

std::string checkHour(const Args& args) {
    long value = 0;
    return parseHour(args, value) ? ""
                                  : "expected 'hour H' with H from 0 to 23 (-1: the real clock)";
}

std::string hour(Harness&, const Args& args) {
    long value = 0;
    // The result is ignored here, which relies on checkHour having accepted the same arguments.
    parseHour(args, value);
    lumen::SystemSeam::setLocalHour(static_cast<int>(value));
    return "";
}

}  // namespace

// These names are sent to Java unchanged, so they must match what its side knows. The count must
// match the list too: a larger one leaves null entries, which the loops above would compare and
// append as strings.
const char* const kJavaCallbacks[kJavaCallbackCount] = {"videoAdCompleted",
                                                        "hintNormCompleted",
                                                        "tweetCompleted",
                                                        "requestPermissionsResultExternalStorage",
                                                        "requestPermissionsResultMic",
                                                        "pushCloseEvent",
                                                        "windowSizeX",
                                                        "windowSizeY"};

// Works by exclusion: a name added to the table requires 0 or 1 unless it is also listed here.
bool javaCallbackTakesValue(const std::string& name) {
    return name != "pushCloseEvent" && name != "windowSizeX" && name != "windowSizeY";
}

void registerDeviceCommands(ScriptRunner& runner) {
    for (const char* key : {"connected", "video-ready", "video-started", "mic-permission"})
        runner.registerCommand({std::string(key) + " 0|1", {ArgKind::Flag}}, setter(key));
    runner.registerCommand({"video-type T", {ArgKind::Word}}, setter("video-type"));
    runner.registerCommand({"mic LEVEL", {ArgKind::Level}}, setter("mic"));
    runner.registerCommand({"heading DEGREES", {ArgKind::Number}}, setter("heading"));
    // This command and hour bring their own checks, because one takes a varying number of
    // arguments and the other a limited range.
    runner.registerCommand("java-callback", javaCallback, checkJavaCallback);
    runner.registerCommand("hour", hour, checkHour);
}

}  // namespace host
