#include "JavaSide.h"

#include <jni.h>

#include <cstdio>
#include <functional>

#include "JniSupport.h"

namespace bridge_test {

namespace {

// Class names in JNI's form, with slashes instead of dots.
const char* const kCallLog = "jp/brindlemoor/HostSupport/CallLog";
const char* const kDevice = "jp/brindlemoor/HostSupport/Device";
const char* const kCallbacks = "jp/brindlemoor/HostSupport/Callbacks";

// Looks up and calls a static method with call(env, class, method); false when it is missing
// or threw.
bool withMethod(const char* classPath, const char* name, const char* signature,
                const std::function<void(JNIEnv*, jclass, jmethodID)>& call) {
    lumen::JniMethodInfo info;
    if (!lumen::JniSupport::getStaticMethodInfo(info, classPath, name, signature)) return false;
    call(info.env, info.classID, info.methodID);
    // Clears the exception before returning, since most JNI functions must not be called while one
    // is pending.
    const bool threw = lumen::JniSupport::clearPendingException(info.env);
    // Local references are freed by hand throughout, because native code that was not called from
    // Java has no return to Java that would release them.
    info.env->DeleteLocalRef(info.classID);
    return !threw;
}

jstring javaString(JNIEnv* env, const std::string& text) {
    return lumen::JniSupport::newStringUtf8(env, text);
}

bool setTo(const std::string& key, const std::function<jstring(JNIEnv*)>& makeValue) {
    // Stays false when the method is missing, so the caller gets false then as well as when Java
    // rejects the key or value.
    jboolean done = JNI_FALSE;
    const bool called = withMethod(kDevice, "set", "(Ljava/lang/String;Ljava/lang/String;)Z",
                                   [&](JNIEnv* env, jclass c, jmethodID m) {
                                       jstring k = javaString(env, key);
                                       // The value is made here because it needs the env of this
                                       // call. It may be null, which Java receives as null, hence
                                       // the check before the delete.
                                       jstring v = makeValue(env);
                                       done = env->CallStaticBooleanMethod(c, m, k, v);
                                       env->DeleteLocalRef(k);
                                       if (v) env->DeleteLocalRef(v);
                                   });
    return called && done == JNI_TRUE;
}

std::string stringResult(const char* classPath, const char* name, const char* signature,
                         const std::function<jobject(JNIEnv*, jclass, jmethodID)>& call) {
    std::string text;
    withMethod(classPath, name, signature, [&](JNIEnv* env, jclass c, jmethodID m) {
        jobject result = call(env, c, m);
        // After an exception the result must not be used. The text stays empty and withMethod
        // clears the exception.
        if (env->ExceptionCheck()) return;
        text = lumen::JniSupport::stringToUtf8(env, static_cast<jstring>(result));
        if (result) env->DeleteLocalRef(result);
    });
    return text;
}

}  // namespace

void JavaSide::reset() {
    withMethod(kDevice, "reset", "()V",
               [](JNIEnv* env, jclass c, jmethodID m) { env->CallStaticVoidMethod(c, m); });
}

std::string JavaSide::calls() {
    return stringResult(
        kCallLog, "joined", "()Ljava/lang/String;",
        [](JNIEnv* env, jclass c, jmethodID m) { return env->CallStaticObjectMethod(c, m); });
}

int JavaSide::callCount() {
    // Remains -1 if the method cannot be found, which sets that apart from a count of 0.
    jint count = -1;
    withMethod(kCallLog, "count", "()I",
               [&](JNIEnv* env, jclass c, jmethodID m) { count = env->CallStaticIntMethod(c, m); });
    return count;
}

bool JavaSide::set(const std::string& key, const std::string& value) {
    return setTo(key, [&](JNIEnv* env) { return javaString(env, value); });
}

// Hands Java a real null, which is not the same as setting an empty string.
bool JavaSide::setNull(const std::string& key) {
    return setTo(key, [](JNIEnv*) -> jstring { return nullptr; });
}

// The text crosses JNI as plain hex digits and is decoded in Java, so the value does not depend on
// the native UTF-8 conversion that javaString uses.
bool JavaSide::setFromUtf8Hex(const std::string& key, const std::string& hex) {
    jobject decoded = nullptr;
    JNIEnv* env = lumen::JniSupport::getEnv();
    withMethod(kCallLog, "fromUtf8Hex", "(Ljava/lang/String;)Ljava/lang/String;",
               [&](JNIEnv* e, jclass c, jmethodID m) {
                   jstring h = javaString(e, hex);
                   decoded = e->CallStaticObjectMethod(c, m, h);
                   e->DeleteLocalRef(h);
               });
    if (!decoded) return false;
    // The decoded string is handed over as is; ownership stays here.
    const bool done =
        setTo(key, [&](JNIEnv* e) { return static_cast<jstring>(e->NewLocalRef(decoded)); });
    // setTo frees the reference its lambda returns. That is a second one, made by NewLocalRef, so
    // the original still has to be freed here.
    env->DeleteLocalRef(decoded);
    return done;
}

void JavaSide::setThrowingMethod(const std::string& method) {
    withMethod(kCallLog, "setThrowingMethod", "(Ljava/lang/String;)V",
               [&](JNIEnv* env, jclass c, jmethodID m) {
                   jstring name = javaString(env, method);
                   env->CallStaticVoidMethod(c, m, name);
                   env->DeleteLocalRef(name);
               });
}

std::string JavaSide::lastStringArgumentUtf8Hex(int index) {
    return stringResult(kCallLog, "lastStringArgumentUtf8Hex", "(I)Ljava/lang/String;",
                        [index](JNIEnv* env, jclass c, jmethodID m) {
                            return env->CallStaticObjectMethod(c, m, static_cast<jint>(index));
                        });
}

// Even a single callback goes through the thread version, so it does not run on the caller's
// thread.
bool JavaSide::fire(const std::string& callback, bool value) {
    return fireFromThreads(callback, value, 1);
}

bool JavaSide::fireFromThreads(const std::string& callback, bool value, int threads) {
    jboolean done = JNI_FALSE;
    withMethod(kCallbacks, "fireFromThreads", "(Ljava/lang/String;ZI)Z",
               [&](JNIEnv* env, jclass c, jmethodID m) {
                   jstring name = javaString(env, callback);
                   // The arguments must match the signature (String, boolean, int) in order and
                   // type, as the compiler does not check JNI's variable arguments.
                   done = env->CallStaticBooleanMethod(c, m, name, value ? JNI_TRUE : JNI_FALSE,
                                                       static_cast<jint>(threads));
                   env->DeleteLocalRef(name);
               });
    return done == JNI_TRUE;
}

float JavaSide::lastWindowSize() {
    // Remains -1, which is no possible size, if the method cannot be found.
    jfloat size = -1.f;
    withMethod(kCallbacks, "lastWindowSize", "()F", [&](JNIEnv* env, jclass c, jmethodID m) {
        size = env->CallStaticFloatMethod(c, m);
    });
    return size;
}

// Only looks and leaves a pending exception in place. Without an env for this thread the answer is
// false.
bool JavaSide::exceptionPending() {
    JNIEnv* env = lumen::JniSupport::getEnv();
    return env && env->ExceptionCheck();
}

std::string toHex(const std::string& bytes) {
    std::string hex;
    char pair[3];
    // Unsigned, because a negative char would be sign-extended and e6 would print as ffffffe6, cut
    // off by the three-byte buffer. The buffer holds two digits and the terminator, so the bytes
    // of 日 give "e697a5".
    for (unsigned char b : bytes) {
        std::snprintf(pair, sizeof pair, "%02x", b);
        hex += pair;
    }
    return hex;
}

}  // namespace bridge_test
