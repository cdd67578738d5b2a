#include <jni.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "JniSupport.h"
#include "ScriptRunner.h"
#include "SystemSeam.h"

namespace host {

namespace {

using Args = std::vector<std::string>;

const char* const kDeviceClass = "jp/brindlemoor/HostSupport/Device";
const char* const kCallbacksClass = "jp/brindlemoor/HostSupport/Callbacks";

bool parseFlag(const std::string& text) { return text == "0" || text == "1"; }

bool parseNumber(const std::string& text, double& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    return errno == 0 && *end == '\0' && std::isfinite(value);
}

bool parseInt(const std::string& text, long& value) {
    if (text.empty()) return false;
    char* end = nullptr;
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
    const jboolean done = env->CallStaticBooleanMethodA(info.classID, info.methodID, args);
    const bool threw = lumen::JniSupport::clearPendingException(env);
    if (secondRef) env->DeleteLocalRef(secondRef);
    if (args[0].l) env->DeleteLocalRef(args[0].l);
    env->DeleteLocalRef(info.classID);
    return threw || !done ? kRefused : "";
}

std::string setDevice(const std::string& key, const std::string& value) {
    return callHelper(kDeviceClass, "set", "(Ljava/lang/String;Ljava/lang/String;)Z", key,
                      [&value](JNIEnv* env, jobject& ref) {
                          jvalue v;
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

ScriptRunner::Handler flagCommand(const std::string& key) {
    return [key](Harness&, const Args& args) -> std::string {
        if (args.size() != 1 || !parseFlag(args[0])) return "expected '" + key + " 0|1'";
        return setDevice(key, args[0]);
    };
}

ScriptRunner::Handler numberCommand(const std::string& key, const char* what) {
    return [key, what](Harness&, const Args& args) -> std::string {
        double value = 0;
        if (args.size() != 1 || !parseNumber(args[0], value)) {
            return "expected '" + key + " " + what + "' with a number";
        }
        return setDevice(key, args[0]);
    };
}

std::string videoType(Harness&, const Args& args) {
    if (args.size() != 1) return "expected 'video-type T'";
    return setDevice("video-type", args[0]);
}

bool callbackTakesValue(const std::string& name) {
    return name != "pushCloseEvent" && name != "windowSizeX" && name != "windowSizeY";
}

std::string javaCallback(Harness&, const Args& args) {
    if (args.empty() || args.size() > 2) return "expected 'java-callback NAME VALUE'";
    const std::string& name = args[0];
    if (callbackTakesValue(name) && (args.size() != 2 || !parseFlag(args[1]))) {
        return "expected 'java-callback " + name + " 0|1'";
    }
    if (args.size() == 2 && !parseFlag(args[1])) return "expected 'java-callback " + name + "'";
    const std::string error = fireCallback(name, args.size() == 2 && args[1] == "1");
    return error == kRefused ? "unknown callback " + name : error;
}

std::string hour(Harness&, const Args& args) {
    long value = 0;
    if (args.size() != 1 || !parseInt(args[0], value) || value < -1 || value > 23) {
        return "expected 'hour H' with H from 0 to 23 (-1: the real clock)";
    }
    lumen::SystemSeam::setLocalHour(static_cast<int>(value));
    return "";
}

}  // namespace

void registerDeviceCommands(ScriptRunner& runner) {
    runner.registerCommand("connected", flagCommand("connected"));
    runner.registerCommand("video-type", videoType);
    runner.registerCommand("video-ready", flagCommand("video-ready"));
    runner.registerCommand("mic-permission", flagCommand("mic-permission"));
    runner.registerCommand("mic", numberCommand("mic", "LEVEL"));
    runner.registerCommand("heading", numberCommand("heading", "DEGREES"));
    runner.registerCommand("java-callback", javaCallback);
    runner.registerCommand("hour", hour);
}

}  // namespace host
