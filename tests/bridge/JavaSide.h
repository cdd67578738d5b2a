#pragma once
// Reaches the Java stand-ins' test support (call log, device answers, callbacks fired from Java
// threads) over raw JNI, independently of the bridge under test.
#include <string>

namespace bridge_test {

class JavaSide {
public:
    // Device answers back to their defaults and an empty call log.
    static void reset();
    // The calls the stand-ins recorded, one a line.
    static std::string calls();
    static int callCount();
    static bool set(const std::string& key, const std::string& value);
    // Sets the key to a Java null.
    static bool setNull(const std::string& key);
    // Sets the key to the Java string decoded from UTF-8 bytes in hex (done in Java).
    static bool setFromUtf8Hex(const std::string& key, const std::string& hex);
    // The stand-in method that throws after recording its call ("" for none).
    static void setThrowingMethod(const std::string& method);
    // UTF-8 of a string argument of the last call, in hex, as Java encodes it.
    static std::string lastStringArgumentUtf8Hex(int index);
    static bool fire(const std::string& callback, bool value);
    static bool fireFromThreads(const std::string& callback, bool value, int threads);
    static float lastWindowSize();
    // Whether the calling thread has a Java exception pending.
    static bool exceptionPending();
};

std::string toHex(const std::string& bytes);

}  // namespace bridge_test
