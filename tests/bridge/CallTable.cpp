/*
 * Pairs calls of the bridge functions, made with fixed arguments, with the texts they are expected
 * to give: the recorded Java call, the result on the default device and the result when the Java
 * method is missing. Each entry wraps its function in a callable that takes nothing and gives a
 * string, so one loop can run them all without knowing argument or return types. Results are
 * turned into strings by the text overloads, and void functions go through voidCall. Building the
 * table calls no bridge function; that happens when an entry's callable is invoked.
 */
#include "CallTable.h"

#include <cstdio>

#include "platform/NativeInterface.h"

namespace bridge_test {

namespace {

// Exact match for bool results, which would otherwise widen to double and read as 1 or 0. A const
// char* argument would also land here, since pointers convert to bool.
std::string text(bool value) { return value ? "true" : "false"; }

std::string text(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

template <class F>
std::function<std::string()> voidCall(F f) {
    // The function object is captured by copy because the returned callable lives on in the table
    // after the temporary passed in is gone.
    return [f] {
        f();
        // Matches the "" in both result columns, so for a void function only the record can tell
        // whether Java was reached.
        return std::string();
    };
}

}  // namespace

// The table is built on the first call and kept until the program ends, so references to it and
// its entries stay valid.
const std::vector<CallCase>& callTable() {
    // The record names the Java method, which can differ from the function:
    // showInterstitialAdWithCount(3) is recorded as showOptionalAd(3). Floats in a record have
    // Java's form, so 320.f reads 320.0. The score 5000000001 does not fit in 32 bits, so a cut to
    // int would show up as 705032705. The brackets around the video type make an empty answer read
    // "[]", unlike the "" of a void call.
    static const std::vector<CallCase> table = {
        {"showVideoAdStir", [] { return text(showVideoAdStir()); }, "showVideoAdStir()", "true",
         "false"},
        {"isEnableShowVideoAdStir", [] { return text(isEnableShowVideoAdStir()); },
         "isEnableShowVideoAdStir()", "true", "false"},
        {"getIncentiveVideoAdType", [] { return "[" + getIncentiveVideoAdType() + "]"; },
         "getIncentiveVideoAdType()", "[S]", "[]"},
        {"setWindowSize", voidCall([] { setWindowSize(320.f, 568.5f); }),
         "setWindowSize(320.0, 568.5)", "", ""},
        {"onSceneEnter", voidCall([] { onSceneEnter(7); }), "onSceneEnter(7)", "", ""},
        {"rankingShowLeaderBoard", voidCall([] { rankingShowLeaderBoard(2); }),
         "rankingShowLeaderBoard(2)", "", ""},
        {"rankingReportScore", voidCall([] { rankingReportScore(5000000001LL, -3); }),
         "rankingReportScore(5000000001, -3)", "", ""},
        {"launchWebView", voidCall([] { launchWebView("appinfo"); }), "launchWebView(\"appinfo\")",
         "", ""},
        {"addWebViewJNI", voidCall([] { addWebViewJNI("news"); }), "addWebView(\"news\")", "", ""},
        {"closeWebViewJNI", voidCall([] { closeWebViewJNI(); }), "closeWebView()", "", ""},
        {"launchTwitterWithMessage", voidCall([] { launchTwitterWithMessage("hello"); }),
         "launchTwitterWithMessage(\"hello\")", "", ""},
        {"launchTwitterWithImage", voidCall([] { launchTwitterWithImage("hi", "/tmp/shot.png"); }),
         "launchTwitterWithImage(\"hi\", \"/tmp/shot.png\")", "", ""},
        {"showReviewPopup", voidCall([] { showReviewPopup(); }), "showReviewPopup()", "", ""},
        {"showReviewWithoutPopup", voidCall([] { showReviewWithoutPopup(); }), "showReview()", "",
         ""},
        {"reportFlurryWithGameCount", voidCall([] { reportFlurryWithGameCount(12); }),
         "reportFlurryWithGameCount(12)", "", ""},
        {"reportFlurryWithEvent", voidCall([] { reportFlurryWithEvent("T_GAME_START"); }),
         "reportFlurryWithEvent(\"T_GAME_START\")", "", ""},
        {"showInterstitialAdWithCount", voidCall([] { showInterstitialAdWithCount(3); }),
         "showOptionalAd(3)", "", ""},
        {"showInterstitialAdEveryTime", voidCall([] { showInterstitialAdEveryTime(); }),
         "showOptionalAdRank()", "", ""},
        {"showNativeRectWithCount", voidCall([] { showNativeRectWithCount(true, -1); }),
         "showOptionalNativeRectAd(true, -1)", "", ""},
        {"updateNativeAds", voidCall([] { updateNativeAds(1.5f, 2.25f, 100.f, 50.f); }),
         "updateNativeRectAdsFrame(1.5, 2.25, 100.0, 50.0)", "", ""},
        {"showIndicator", voidCall([] { showIndicator(); }), "showIndicator()", "", ""},
        {"hideIndicator", voidCall([] { hideIndicator(); }), "hideIndicator()", "", ""},
        {"showHintAlert", voidCall([] { showHintAlert("hint", 2); }), "showHintAlert(\"hint\", 2)",
         "", ""},
        {"showPopAdInterstitialWithTag", voidCall([] { showPopAdInterstitialWithTag("tag"); }),
         "showPopAdInterstitialWithTag(\"tag\")", "", ""},
        {"showPopAdReviewRequestWithTag", [] { return text(showPopAdReviewRequestWithTag("rv")); },
         "showPopAdReviewRequestWithTag(\"rv\")", "true", "false"},
        {"oauthLaunchTwitterWithMessage", voidCall([] { oauthLaunchTwitterWithMessage("m"); }),
         "oauthLaunchTwitterWithMessage(\"m\")", "", ""},
        {"oauthLaunchTwitterWithImage", voidCall([] { oauthLaunchTwitterWithImage("m", "p"); }),
         "oauthLaunchTwitterWithImage(\"m\", \"p\")", "", ""},
        {"getIsConnected", [] { return text(getIsConnected()); }, "getIsConnected()", "true",
         "false"},
        {"enableMicBlow", voidCall([] { enableMicBlow(true); }), "enableMicBlow(true)", "", ""},
        {"getAmplitudeEMA", [] { return text(getAmplitudeEMA()); }, "getAmplitudeEMA()", "0.75",
         "0"},
        {"getMagneticHeading", [] { return text(getMagneticHeading()); }, "getMagneticHeading()",
         "181.5", "0"},
        {"vibrate", voidCall([] { vibrate(); }), "vibrate()", "", ""},
        {"permissionCheckExternalStorage", [] { return text(permissionCheckExternalStorage()); },
         "permissionCheckExternalStorage()", "true", "false"},
        {"requestPermissionExternalStorage",
         [] { return text(requestPermissionExternalStorage()); },
         "requestPermissionExternalStorage()", "true", "false"},
        {"permissionCheckMic", [] { return text(permissionCheckMic()); }, "permissionCheckMic()",
         "true", "false"},
        {"requestPermissionMic", [] { return text(requestPermissionMic()); },
         "requestPermissionMic()", "true", "false"},
    };
    return table;
}

// Cuts at the first parenthesis, so parentheses inside string arguments do no harm. Without one,
// find gives npos and the whole record comes back.
std::string methodOf(const std::string& record) { return record.substr(0, record.find('(')); }

}  // namespace bridge_test
