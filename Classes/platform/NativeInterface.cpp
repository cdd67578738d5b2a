/*
 * Carries calls from the game to static Java methods through JNI. Apart from getIsNeedToDisplay
 * and requestMicPermission, each exported function builds a temporary JavaCall: its constructor
 * looks the method up, arg() appends the arguments in signature order, and a call...() function
 * runs it and turns a failed lookup or a Java exception into a default value. The temporary dies
 * at the end of the statement, which releases its references. Class paths, method names and
 * signatures are strings matched at run time, so a change on the Java side has to be repeated here
 * by hand; the C++ compiler can't notice a mismatch.
 */
#include "platform/NativeInterface.h"

#include <jni.h>

#include <atomic>
#include <cstdio>
#include <vector>

#include "JniSupport.h"
#include "Trace.h"
#include "platform/WindowSizeRecord.h"

namespace {

// JNI takes class paths with slashes instead of dots.
const char* const kActivity = "jp/brindlemoor/Morrowvane/Morrowvane";
const char* const kVideoManager = "jp/brindlemoor/Incentive/IncentiveManager";

// One call of one static Java method: looks the method up, collects the arguments, calls it,
// and releases every local reference it made, whatever happens.
class JavaCall {
public:
    // A failed lookup leaves found_ false; arg() then does nothing and the call returns its
    // default, so the exported functions need no check of their own. The method name is kept as a
    // bare pointer, which suits the string literals passed here.
    JavaCall(const char* classPath, const char* method, const char* signature) : method_(method) {
        found_ = lumen::JniSupport::getStaticMethodInfo(info_, classPath, method, signature);
    }
    // The env and class reference in info_ are used only after a successful lookup. Java strings
    // made by arg() are freed here, not earlier, because the call still needs them.
    ~JavaCall() {
        if (!found_) return;
        for (jobject ref : localRefs_) info_.env->DeleteLocalRef(ref);
        info_.env->DeleteLocalRef(info_.classID);
    }
    // A copy would delete the same local references a second time.
    JavaCall(const JavaCall&) = delete;
    JavaCall& operator=(const JavaCall&) = delete;

    bool found() const { return found_; }

    // The overload picks the jvalue member, which has to match the letter in the signature: z for
    // Z, i for I, j for J, f for F, l for an object. JNI reads the union by the signature without
    // checking it.
    JavaCall& arg(bool value) {
        jvalue v;
        v.z = value ? JNI_TRUE : JNI_FALSE;
        return add(v, value ? "true" : "false");
    }
    JavaCall& arg(int value) {
        jvalue v;
        v.i = value;
        return add(v, std::to_string(value));
    }
    JavaCall& arg(long long value) {
        jvalue v;
        v.j = static_cast<jlong>(value);
        return add(v, std::to_string(value));
    }
    // The "%g" text is for the trace alone, so 0.5 shows as 0.5; Java receives the unrounded
    // float.
    JavaCall& arg(float value) {
        jvalue v;
        v.f = value;
        char text[32];
        std::snprintf(text, sizeof text, "%g", value);
        return add(v, text);
    }
    // A null pointer crosses as a null Java string.
    JavaCall& arg(const char* text) {
        jvalue v;
        v.l = nullptr;
        // Leaves before the env is used, since it is filled only by a successful lookup.
        if (!found_) return *this;
        if (text) {
            v.l = lumen::JniSupport::newStringUtf8(info_.env, text);
            if (v.l) localRefs_.push_back(v.l);
        }
        // The quotes let the trace tell the text "null" from a null pointer.
        return add(v, text ? "\"" + std::string(text) + "\"" : std::string("null"));
    }

    void callVoid() {
        if (!begin()) return;
        info_.env->CallStaticVoidMethodA(info_.classID, info_.methodID, args_.data());
        // A Java exception left pending would make most later JNI calls on this thread illegal.
        lumen::JniSupport::clearPendingException(info_.env);
    }
    // The value of missing comes back both when the method isn't found and when it throws, so a
    // caller can't tell either from a real answer of the same value.
    bool callBool(bool missing = false) {
        if (!begin()) return missing;
        const jboolean result =
            info_.env->CallStaticBooleanMethodA(info_.classID, info_.methodID, args_.data());
        // After an exception the returned value means nothing, so this test comes before the
        // result is looked at.
        if (lumen::JniSupport::clearPendingException(info_.env)) return missing;
        return result == JNI_TRUE;
    }
    // Gives 0.0 on failure, which looks the same as a real reading of zero.
    double callDouble() {
        if (!begin()) return 0.0;
        const jdouble result =
            info_.env->CallStaticDoubleMethodA(info_.classID, info_.methodID, args_.data());
        if (lumen::JniSupport::clearPendingException(info_.env)) return 0.0;
        return result;
    }
    // A null result gives an empty string.
    std::string callString() {
        if (!begin()) return std::string();
        jobject result =
            info_.env->CallStaticObjectMethodA(info_.classID, info_.methodID, args_.data());
        if (lumen::JniSupport::clearPendingException(info_.env) || !result) {
            if (result) info_.env->DeleteLocalRef(result);
            return std::string();
        }
        // The text is copied into a C++ string before the reference to the Java string is given
        // up.
        std::string text = lumen::JniSupport::stringToUtf8(info_.env, static_cast<jstring>(result));
        info_.env->DeleteLocalRef(result);
        return text;
    }

private:
    // Stores the argument and, only while tracing is on, its readable form: a score of 1200 for
    // board 3 builds up "1200, 3".
    JavaCall& add(const jvalue& value, const std::string& shown) {
        if (!found_) return *this;
        args_.push_back(value);
        if (lumen::Trace::isOn()) {
            if (!shown_.empty()) shown_ += ", ";
            shown_ += shown;
        }
        return *this;
    }
    // Gate that each call...() function passes first: it refuses a method that wasn't found and
    // writes the trace line before Java runs, so a call that never returns is still in the trace.
    bool begin() {
        if (!found_) return false;
        if (lumen::Trace::isOn())
            lumen::Trace::emit("java", std::string(method_) + "(" + shown_ + ")");
        if (args_.empty()) args_.push_back(jvalue());  // keeps data() valid
        return true;
    }

    lumen::JniMethodInfo info_;
    const char* method_ = "";
    bool found_ = false;
    std::vector<jvalue> args_;
    std::vector<jobject> localRefs_;
    std::string shown_;
};

void callActivity(const char* method, const char* signature) {
    JavaCall(kActivity, method, signature).callVoid();
}

bool callActivityBool(const char* method) { return JavaCall(kActivity, method, "()Z").callBool(); }

}  // namespace

extern "C" {

bool showVideoAdStir() { return JavaCall(kVideoManager, "showVideoAdStir", "()Z").callBool(); }

bool isEnableShowVideoAdStir() {
    return JavaCall(kVideoManager, "isEnableShowVideoAdStir", "()Z").callBool();
}

std::string getIncentiveVideoAdType() {
    return JavaCall(kVideoManager, "getIncentiveVideoAdType", "()Ljava/lang/String;").callString();
}

void setWindowSize(float width, float height) {
    // Recorded before Java is told, so Java code that asks for windowSizeX or windowSizeY during
    // the call already gets the new size.
    WindowSizeRecord::record(width, height);
    JavaCall(kActivity, "setWindowSize", "(FF)V").arg(width).arg(height).callVoid();
}

void onSceneEnter(int sceneCode) {
    JavaCall(kActivity, "onSceneEnter", "(I)V").arg(sceneCode).callVoid();
}

void rankingShowLeaderBoard(int board) {
    JavaCall(kActivity, "rankingShowLeaderBoard", "(I)V").arg(board).callVoid();
}

// The score crosses as a 64-bit J and the board as a 32-bit I. The arg() calls must keep that
// order; swapping them would still compile.
void rankingReportScore(long long score, int board) {
    JavaCall(kActivity, "rankingReportScore", "(JI)V").arg(score).arg(board).callVoid();
}

void launchWebView(const char* pageKey) {
    JavaCall(kActivity, "launchWebView", "(Ljava/lang/String;)V").arg(pageKey).callVoid();
}

void addWebViewJNI(const char* pageKey) {
    JavaCall(kActivity, "addWebView", "(Ljava/lang/String;)V").arg(pageKey).callVoid();
}

void closeWebViewJNI() { callActivity("closeWebView", "()V"); }

void launchTwitterWithMessage(const char* text) {
    JavaCall(kActivity, "launchTwitterWithMessage", "(Ljava/lang/String;)V").arg(text).callVoid();
}

void launchTwitterWithImage(const char* text, const char* imagePath) {
    JavaCall(kActivity, "launchTwitterWithImage", "(Ljava/lang/String;Ljava/lang/String;)V")
        .arg(text)
        .arg(imagePath)
        .callVoid();
}

void showReviewPopup() { callActivity("showReviewPopup", "()V"); }

void showReviewWithoutPopup() { callActivity("showReview", "()V"); }

void reportFlurryWithGameCount(int playCount) {
    JavaCall(kActivity, "reportFlurryWithGameCount", "(I)V").arg(playCount).callVoid();
}

void reportFlurryWithEvent(const char* eventName) {
    JavaCall(kActivity, "reportFlurryWithEvent", "(Ljava/lang/String;)V").arg(eventName).callVoid();
}

// The Java method has another name than this function, as with several others here, so search the
// Java side for the string and not for the C++ name.
void showInterstitialAdWithCount(int count) {
    JavaCall(kActivity, "showOptionalAd", "(I)V").arg(count).callVoid();
}

void showInterstitialAdEveryTime() { callActivity("showOptionalAdRank", "()V"); }

void showNativeRectWithCount(bool show, int count) {
    JavaCall(kActivity, "showOptionalNativeRectAd", "(ZI)V").arg(show).arg(count).callVoid();
}

void updateNativeAds(float x, float y, float width, float height) {
    JavaCall(kActivity, "updateNativeRectAdsFrame", "(FFFF)V")
        .arg(x)
        .arg(y)
        .arg(width)
        .arg(height)
        .callVoid();
}

bool getIsNeedToDisplay() { return true; }

void showIndicator() { callActivity("showIndicator", "()V"); }

void hideIndicator() { callActivity("hideIndicator", "()V"); }

void showHintAlert(const char* text, int value) {
    JavaCall(kActivity, "showHintAlert", "(Ljava/lang/String;I)V").arg(text).arg(value).callVoid();
}

void showPopAdInterstitialWithTag(const char* tag) {
    JavaCall(kActivity, "showPopAdInterstitialWithTag", "(Ljava/lang/String;)V")
        .arg(tag)
        .callVoid();
}

bool showPopAdReviewRequestWithTag(const char* tag) {
    return JavaCall(kActivity, "showPopAdReviewRequestWithTag", "(Ljava/lang/String;)Z")
        .arg(tag)
        .callBool();
}

void oauthLaunchTwitterWithMessage(const char* text) {
    JavaCall(kActivity, "oauthLaunchTwitterWithMessage", "(Ljava/lang/String;)V")
        .arg(text)
        .callVoid();
}

void oauthLaunchTwitterWithImage(const char* text, const char* imagePath) {
    JavaCall(kActivity, "oauthLaunchTwitterWithImage", "(Ljava/lang/String;Ljava/lang/String;)V")
        .arg(text)
        .arg(imagePath)
        .callVoid();
}

// A failed lookup or an exception reads as not connected.
bool getIsConnected() { return callActivityBool("getIsConnected"); }

void enableMicBlow(bool enable) {
    JavaCall(kActivity, "enableMicBlow", "(Z)V").arg(enable).callVoid();
}

double getAmplitudeEMA() { return JavaCall(kActivity, "getAmplitudeEMA", "()D").callDouble(); }

double getMagneticHeading() {
    return JavaCall(kActivity, "getMagneticHeading", "()D").callDouble();
}

void requestMicPermission() {}

void vibrate() { callActivity("vibrate", "()V"); }

bool permissionCheckExternalStorage() { return callActivityBool("permissionCheckExternalStorage"); }

bool requestPermissionExternalStorage() {
    return callActivityBool("requestPermissionExternalStorage");
}

// False can mean a refused permission or a call that failed.
bool permissionCheckMic() { return callActivityBool("permissionCheckMic"); }

bool requestPermissionMic() { return callActivityBool("requestPermissionMic"); }

}  // extern "C"
