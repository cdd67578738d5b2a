/*
 * Keeps one process-wide VM pointer, gives each thread its JNIEnv, looks up static Java methods
 * and converts strings. setJavaVM has to run first: until then getEnv answers null and method
 * lookups fail. Strings pass through UTF-16 because JNI's own UTF functions use modified UTF-8,
 * which encodes characters above U+FFFF differently from the standard form.
 */
#include "JniSupport.h"

#include <atomic>

namespace lumen {

namespace {

// Atomic because one thread may store the pointer while others read it in getEnv.
std::atomic<JavaVM*> g_vm{nullptr};

// Detaches a thread that this utility attached when the thread ends: the VM must not keep a
// dead native thread.
struct ThreadAttachment {
    // Stays null on threads the VM already knew, so the destructor leaves those attached.
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local ThreadAttachment t_attachment;

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point of standard UTF-8 at text[i], advancing i; malformed input gives
// U+FFFD and skips one byte.
char32_t decodeUtf8(const std::string& text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    size_t length = 0;
    char32_t cp = 0;
    // Smallest code point that needs this length. It rejects overlong forms: C0 80 decodes to 0,
    // which is below 0x80.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    if (i + length > text.size()) {
        ++i;
        return kReplacement;
    }
    for (size_t k = 1; k < length; ++k) {
        const unsigned char next = byte(i + k);
        // Only the lead byte is skipped, so the byte that broke the sequence is decoded afresh: E2
        // 41 gives U+FFFD and then 'A'.
        if ((next & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (next & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += length;
    return cp;
}

// Does no validation; the caller must already have replaced lone surrogates.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

void JniSupport::setJavaVM(JavaVM* vm) { g_vm.store(vm); }

JavaVM* JniSupport::getJavaVM() { return g_vm.load(); }

JNIEnv* JniSupport::getEnv() {
    JavaVM* vm = g_vm.load();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    const jint status = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status == JNI_OK) return env;
    // Only a detached thread can be helped by attaching; other errors, such as an unsupported
    // version, end here.
    if (status != JNI_EDETACHED) return nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    // Set only after a successful attach, which makes this thread's exit detach it.
    t_attachment.vm = vm;
    return env;
}

bool JniSupport::clearPendingException(JNIEnv* env) {
    if (!env || !env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

bool JniSupport::getStaticMethodInfo(JniMethodInfo& info, const char* classPath,
                                     const char* methodName, const char* signature) {
    // Reset first, so a failed lookup leaves null fields and not those of an earlier call.
    info = JniMethodInfo();
    if (!classPath || !methodName || !signature) return false;
    JNIEnv* env = getEnv();
    if (!env) return false;
    // A lookup with an exception pending is undefined behaviour in JNI.
    clearPendingException(env);
    jclass classID = env->FindClass(classPath);
    // The exception check stands first so that it runs even when classID is null; otherwise the
    // exception would stay pending.
    if (clearPendingException(env) || !classID) {
        if (classID) env->DeleteLocalRef(classID);
        return false;
    }
    jmethodID methodID = env->GetStaticMethodID(classID, methodName, signature);
    if (clearPendingException(env) || !methodID) {
        // An attached native thread has no return to Java that would free local references, so
        // they are released by hand.
        env->DeleteLocalRef(classID);
        return false;
    }
    info.env = env;
    info.classID = classID;
    info.methodID = methodID;
    return true;
}

jstring JniSupport::newStringUtf8(JNIEnv* env, const std::string& text) {
    if (!env) return nullptr;
    std::u16string units;
    // UTF-16 never needs more units than UTF-8 has bytes, so this reservation is enough.
    units.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const char32_t cp = decodeUtf8(text, i);
        if (cp >= 0x10000) {
            // Splits into a surrogate pair: U+1F600 gives v = 0xF600, then D83D and DE00.
            const char32_t v = cp - 0x10000;
            units += static_cast<char16_t>(0xD800 + (v >> 10));
            units += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        } else {
            units += static_cast<char16_t>(cp);
        }
    }
    // The length is passed explicitly, so embedded zero characters survive.
    jstring result = env->NewString(reinterpret_cast<const jchar*>(units.data()),
                                    static_cast<jsize>(units.size()));
    if (clearPendingException(env)) return nullptr;
    return result;
}

std::string JniSupport::stringToUtf8(JNIEnv* env, jstring text) {
    std::string out;
    if (!env || !text) return out;
    const jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (clearPendingException(env) || !chars) return out;
    // Three bytes per unit is the worst case; a surrogate pair takes four bytes for two units.
    out.reserve(static_cast<size_t>(length) * 3);
    for (jsize i = 0; i < length; ++i) {
        char32_t unit = chars[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < length && chars[i + 1] >= 0xDC00 &&
            chars[i + 1] <= 0xDFFF) {
            unit = 0x10000 + ((unit - 0xD800) << 10) + (chars[i + 1] - 0xDC00);
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            unit = kReplacement;
        }
        appendUtf8(out, unit);
    }
    env->ReleaseStringChars(text, chars);
    return out;
}

}  // namespace lumen
