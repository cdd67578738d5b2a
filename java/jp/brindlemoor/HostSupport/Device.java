package jp.brindlemoor.HostSupport;

import jp.brindlemoor.Incentive.IncentiveManager;
import jp.brindlemoor.Morrowvane.Morrowvane;

/** Sets what the stand-ins answer, by the names of the host's device commands. */
public final class Device {
    private Device() {}

    /** Answers false for an unknown key or a value that does not parse. */
    public static boolean set(String key, String value) {
        try {
            switch (key) {
                case "connected": Morrowvane.connected = flag(value); return true;
                case "mic-permission": Morrowvane.micPermission = flag(value); return true;
                case "mic": Morrowvane.amplitude = Double.parseDouble(value); return true;
                case "heading": Morrowvane.heading = Double.parseDouble(value); return true;
                case "video-type": IncentiveManager.videoType = value; return true;
                case "video-ready": IncentiveManager.videoReady = flag(value); return true;
                case "video-started": IncentiveManager.videoStarted = flag(value); return true;
                default: return false;
            }
        } catch (IllegalArgumentException | NullPointerException e) {
            return false;
        }
    }

    private static boolean flag(String value) {
        if ("1".equals(value)) return true;
        if ("0".equals(value)) return false;
        throw new IllegalArgumentException("expected 0 or 1");
    }

    /** The answers of a device with everything available, and an empty call log. */
    public static void reset() {
        Morrowvane.connected = true;
        Morrowvane.micPermission = true;
        Morrowvane.amplitude = 0.0;
        Morrowvane.heading = 0.0;
        IncentiveManager.videoType = "S";
        IncentiveManager.videoReady = true;
        IncentiveManager.videoStarted = true;
        CallLog.setThrowingMethod("");
        CallLog.clear();
    }
}
