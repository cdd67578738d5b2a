#include "JavaVmHost.h"

#include <dlfcn.h>
#include <jni.h>

#include <filesystem>
#include <mutex>

#include "JniSupport.h"
#include "Log.h"
#include "platform/NativeCallbacks.h"

namespace host {

namespace {

std::mutex g_startMutex;
JavaVM* g_vm = nullptr;

const char* const kClassPathOption = "-Djava.class.path=";

struct NativeClass {
    const char* classPath;
    std::vector<JNINativeMethod> methods;
};

// The game's exports live in a static library; naming them here also keeps the linker from
// dropping them.
std::vector<NativeClass> nativeClasses() {
    auto fn = [](auto f) { return reinterpret_cast<void*>(f); };
    return {
        {"jp/brindlemoor/Incentive/IncentiveManager",
         {{const_cast<char*>("videoAdCompleted"), const_cast<char*>("(Z)V"),
           fn(&Java_jp_brindlemoor_Incentive_IncentiveManager_videoAdCompleted)}}},
        {"jp/brindlemoor/Morrowvane/Morrowvane",
         {{const_cast<char*>("windowSizeX"), const_cast<char*>("()F"),
           fn(&Java_jp_brindlemoor_Morrowvane_Morrowvane_windowSizeX)},
          {const_cast<char*>("windowSizeY"), const_cast<char*>("()F"),
           fn(&Java_jp_brindlemoor_Morrowvane_Morrowvane_windowSizeY)},
          {const_cast<char*>("requestPermissionsResultExternalStorage"), const_cast<char*>("(Z)V"),
           fn(&Java_jp_brindlemoor_Morrowvane_Morrowvane_requestPermissionsResultExternalStorage)},
          {const_cast<char*>("requestPermissionsResultMic"), const_cast<char*>("(Z)V"),
           fn(&Java_jp_brindlemoor_Morrowvane_Morrowvane_requestPermissionsResultMic)},
          {const_cast<char*>("pushCloseEvent"), const_cast<char*>("()V"),
           fn(&Java_jp_brindlemoor_Morrowvane_Morrowvane_pushCloseEvent)}}},
        {"jp/brindlemoor/GameUtils/Rewards/HintHelper",
         {{const_cast<char*>("hintNormCompleted"), const_cast<char*>("(Z)V"),
           fn(&Java_jp_brindlemoor_GameUtils_Rewards_HintHelper_hintNormCompleted)}}},
        {"jp/brindlemoor/GameUtils/Rewards/TwitterRewardHelper",
         {{const_cast<char*>("tweetCompleted"), const_cast<char*>("(Z)V"),
           fn(&Java_jp_brindlemoor_GameUtils_Rewards_TwitterRewardHelper_tweetCompleted)}}},
    };
}

// One method at a time, so a stand-in that lacks one still gets the others.
void registerNatives(JNIEnv* env) {
    for (const NativeClass& native : nativeClasses()) {
        jclass clazz = env->FindClass(native.classPath);
        if (env->ExceptionCheck() || !clazz) {
            env->ExceptionClear();
            continue;
        }
        for (const JNINativeMethod& method : native.methods) {
            if (env->RegisterNatives(clazz, &method, 1) != JNI_OK || env->ExceptionCheck()) {
                env->ExceptionClear();
                lumen::logMessage("java: %s has no native %s%s", native.classPath, method.name,
                                  method.signature);
            }
        }
        env->DeleteLocalRef(clazz);
    }
}

bool hasClassPath(const std::vector<std::string>& options) {
    for (const std::string& option : options) {
        if (option.rfind(kClassPathOption, 0) == 0) return true;
    }
    return false;
}

using CreatedVmsFunction = jint (*)(JavaVM**, jsize, jsize*);
using CreateVmFunction = jint (*)(JavaVM**, void**, void*);

// The VM library's two entry points. It is opened only here, when a VM starts, so a run
// without one never pays for loading it.
struct VmLibrary {
    CreatedVmsFunction createdVms = nullptr;
    CreateVmFunction createVm = nullptr;
};

bool openVmLibrary(VmLibrary& library) {
    void* handle = dlopen(MORROWVANE_JVM_LIBRARY, RTLD_NOW | RTLD_GLOBAL);
    if (!handle) {
        lumen::logMessage("java: could not load %s: %s", MORROWVANE_JVM_LIBRARY, dlerror());
        return false;
    }
    library.createdVms =
        reinterpret_cast<CreatedVmsFunction>(dlsym(handle, "JNI_GetCreatedJavaVMs"));
    library.createVm = reinterpret_cast<CreateVmFunction>(dlsym(handle, "JNI_CreateJavaVM"));
    if (library.createdVms && library.createVm) return true;
    lumen::logMessage("java: %s lacks the JNI entry points", MORROWVANE_JVM_LIBRARY);
    return false;
}

// Null where the library can not be used; opened once, on the first start.
const VmLibrary* vmLibrary() {
    static VmLibrary library;
    static const bool opened = openVmLibrary(library);
    return opened ? &library : nullptr;
}

JavaVM* existingVm(const VmLibrary& library) {
    JavaVM* vm = nullptr;
    jsize count = 0;
    if (library.createdVms(&vm, 1, &count) != JNI_OK || count < 1) return nullptr;
    return vm;
}

// The stand-ins' class-data archive, where the build made one, maps their classes and the
// JDK's start-up ones ready-made; it maps only with the jar it was made from on the class path.
void addStandinClassPath(std::vector<std::string>& texts) {
    const std::string archiveDir = MORROWVANE_JAVA_ARCHIVE_DIR;
    std::error_code ignored;
    if (!std::filesystem::exists(archiveDir + "/standins.jsa", ignored)) {
        texts.push_back(std::string(kClassPathOption) + MORROWVANE_JAVA_DIR);
        return;
    }
    texts.push_back(kClassPathOption + archiveDir + "/standins.jar");
    texts.push_back("-XX:SharedArchiveFile=" + archiveDir + "/standins.jsa");
}

// The host's runs are short: the quick compiler alone serves them, and nobody reads a
// performance data file. The caller's options come last, so they win.
std::vector<std::string> vmOptionTexts(const std::vector<std::string>& options) {
    std::vector<std::string> texts = {"-XX:TieredStopAtLevel=1", "-XX:-UsePerfData"};
    // An explicit class path replaces the stand-ins (the tests of a missing Java side).
    if (!hasClassPath(options)) addStandinClassPath(texts);
    texts.insert(texts.end(), options.begin(), options.end());
    return texts;
}

JavaVM* createVm(const VmLibrary& library, const std::vector<std::string>& options) {
    const std::vector<std::string> texts = vmOptionTexts(options);
    std::vector<JavaVMOption> vmOptions(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        vmOptions[i].optionString = const_cast<char*>(texts[i].c_str());
        vmOptions[i].extraInfo = nullptr;
    }
    JavaVMInitArgs args;
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(vmOptions.size());
    args.options = vmOptions.data();
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (library.createVm(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        lumen::logMessage("java: the Java VM did not start");
        return nullptr;
    }
    registerNatives(env);
    return vm;
}

}  // namespace

bool startJavaVm(const std::vector<std::string>& options) {
    std::lock_guard<std::mutex> lock(g_startMutex);
    const VmLibrary* library = vmLibrary();
    if (!g_vm && library) g_vm = existingVm(*library);
    if (!g_vm && library) g_vm = createVm(*library, options);
    lumen::JniSupport::setJavaVM(g_vm);
    return g_vm != nullptr;
}

bool isJavaVmRunning() {
    std::lock_guard<std::mutex> lock(g_startMutex);
    return g_vm != nullptr;
}

}  // namespace host
