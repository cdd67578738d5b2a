#pragma once
// Holds the Java VM, attaches the calling thread and finds static Java methods.
#include <jni.h>

#include <string>

namespace lumen {

struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

class JniSupport {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The calling thread's env, attaching the thread when needed; null without a VM.
    static JNIEnv* getEnv();
    // Finds the class by path ("a/b/C") and its static method. On failure clears any pending
    // Java exception, releases what it created and answers false. On success the caller owns
    // the local class reference.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* classPath,
                                    const char* methodName, const char* signature);
    // Clears a pending Java exception; answers whether there was one.
    static bool clearPendingException(JNIEnv* env);
    // Standard UTF-8 to and from Java strings (through UTF-16).
    static jstring newStringUtf8(JNIEnv* env, const std::string& text);
    static std::string stringToUtf8(JNIEnv* env, jstring text);
};

}  // namespace lumen
