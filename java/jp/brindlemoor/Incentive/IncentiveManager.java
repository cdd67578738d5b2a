package jp.brindlemoor.Incentive;

import jp.brindlemoor.HostSupport.CallLog;

/** Stand-in of the rewarded-video manager. */
public final class IncentiveManager {
    public static volatile String videoType = "S";
    public static volatile boolean videoReady = true;
    public static volatile boolean videoStarted = true;

    private IncentiveManager() {}

    // Implemented by the game.
    public static native void videoAdCompleted(boolean completed);

    public static boolean showVideoAdStir() {
        CallLog.record("showVideoAdStir");
        return videoStarted;
    }

    public static boolean isEnableShowVideoAdStir() {
        CallLog.record("isEnableShowVideoAdStir");
        return videoReady;
    }

    public static String getIncentiveVideoAdType() {
        CallLog.record("getIncentiveVideoAdType");
        return videoType;
    }
}
