package jp.brindlemoor.Morrowvane;

import jp.brindlemoor.HostSupport.CallLog;

/** Stand-in of the app's activity: records every call and answers the settable device state. */
public final class Morrowvane {
    public static volatile boolean connected = true;
    public static volatile boolean micPermission = true;
    public static volatile double amplitude = 0.0;
    public static volatile double heading = 0.0;

    private Morrowvane() {}

    // Implemented by the game.
    public static native float windowSizeX();
    public static native float windowSizeY();
    public static native void requestPermissionsResultExternalStorage(boolean granted);
    public static native void requestPermissionsResultMic(boolean granted);
    public static native void pushCloseEvent();

    public static void setWindowSize(float width, float height) {
        CallLog.record("setWindowSize", width, height);
    }

    public static void onSceneEnter(int scene) {
        CallLog.record("onSceneEnter", scene);
    }

    public static void rankingShowLeaderBoard(int board) {
        CallLog.record("rankingShowLeaderBoard", board);
    }

    public static void rankingReportScore(long score, int board) {
        CallLog.record("rankingReportScore", score, board);
    }

    public static void launchWebView(String page) {
        CallLog.record("launchWebView", page);
    }

    public static void addWebView(String page) {
        CallLog.record("addWebView", page);
    }

    public static void closeWebView() {
        CallLog.record("closeWebView");
    }

    public static void launchTwitterWithMessage(String text) {
        CallLog.record("launchTwitterWithMessage", text);
    }

    public static void launchTwitterWithImage(String text, String imagePath) {
        CallLog.record("launchTwitterWithImage", text, imagePath);
    }

    public static void showReviewPopup() {
        CallLog.record("showReviewPopup");
    }

    public static void showReview() {
        CallLog.record("showReview");
    }

    public static void reportFlurryWithGameCount(int count) {
        CallLog.record("reportFlurryWithGameCount", count);
    }

    public static void reportFlurryWithEvent(String event) {
        CallLog.record("reportFlurryWithEvent", event);
    }

    public static void showOptionalAd(int count) {
        CallLog.record("showOptionalAd", count);
    }

    public static void showOptionalAdRank() {
        CallLog.record("showOptionalAdRank");
    }

    public static void showOptionalNativeRectAd(boolean show, int count) {
        CallLog.record("showOptionalNativeRectAd", show, count);
    }

    public static void updateNativeRectAdsFrame(float x, float y, float width, float height) {
        CallLog.record("updateNativeRectAdsFrame", x, y, width, height);
    }

    public static void showIndicator() {
        CallLog.record("showIndicator");
    }

    public static void hideIndicator() {
        CallLog.record("hideIndicator");
    }

    public static void showHintAlert(String text, int value) {
        CallLog.record("showHintAlert", text, value);
    }

    public static void showPopAdInterstitialWithTag(String tag) {
        CallLog.record("showPopAdInterstitialWithTag", tag);
    }

    public static boolean showPopAdReviewRequestWithTag(String tag) {
        CallLog.record("showPopAdReviewRequestWithTag", tag);
        return true;
    }

    public static void oauthLaunchTwitterWithMessage(String text) {
        CallLog.record("oauthLaunchTwitterWithMessage", text);
    }

    public static void oauthLaunchTwitterWithImage(String text, String imagePath) {
        CallLog.record("oauthLaunchTwitterWithImage", text, imagePath);
    }

    public static boolean getIsConnected() {
        CallLog.record("getIsConnected");
        return connected;
    }

    public static void enableMicBlow(boolean enable) {
        CallLog.record("enableMicBlow", enable);
    }

    public static double getAmplitudeEMA() {
        CallLog.record("getAmplitudeEMA");
        return amplitude;
    }

    public static double getMagneticHeading() {
        CallLog.record("getMagneticHeading");
        return heading;
    }

    public static void vibrate() {
        CallLog.record("vibrate");
    }

    public static boolean permissionCheckExternalStorage() {
        CallLog.record("permissionCheckExternalStorage");
        return true;
    }

    public static boolean requestPermissionExternalStorage() {
        CallLog.record("requestPermissionExternalStorage");
        return true;
    }

    public static boolean permissionCheckMic() {
        CallLog.record("permissionCheckMic");
        return micPermission;
    }

    public static boolean requestPermissionMic() {
        CallLog.record("requestPermissionMic");
        return micPermission;
    }
}
