package jp.brindlemoor.HostSupport;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import jp.brindlemoor.GameUtils.Rewards.HintHelper;
import jp.brindlemoor.GameUtils.Rewards.TwitterRewardHelper;
import jp.brindlemoor.Incentive.IncentiveManager;
import jp.brindlemoor.Morrowvane.Morrowvane;

/** Calls the game's native callbacks from Java threads, as the app's Java side does. */
public final class Callbacks {
    private static volatile float lastWindowSize = 0f;

    private Callbacks() {}

    /** Whether the name is one of the native callbacks. */
    public static boolean isKnown(String name) {
        switch (name) {
            case "videoAdCompleted":
            case "hintNormCompleted":
            case "tweetCompleted":
            case "requestPermissionsResultExternalStorage":
            case "requestPermissionsResultMic":
            case "pushCloseEvent":
            case "windowSizeX":
            case "windowSizeY":
                return true;
            default:
                return false;
        }
    }

    private static void invoke(String name, boolean value) {
        switch (name) {
            case "videoAdCompleted": IncentiveManager.videoAdCompleted(value); break;
            case "hintNormCompleted": HintHelper.hintNormCompleted(value); break;
            case "tweetCompleted": TwitterRewardHelper.tweetCompleted(value); break;
            case "requestPermissionsResultExternalStorage":
                Morrowvane.requestPermissionsResultExternalStorage(value);
                break;
            case "requestPermissionsResultMic": Morrowvane.requestPermissionsResultMic(value); break;
            case "pushCloseEvent": Morrowvane.pushCloseEvent(); break;
            case "windowSizeX": lastWindowSize = Morrowvane.windowSizeX(); break;
            case "windowSizeY": lastWindowSize = Morrowvane.windowSizeY(); break;
            default: break;
        }
    }

    /** Fires the callback from one new thread and waits for it; false for an unknown name. */
    public static boolean fire(String name, boolean value) {
        return fireFromThreads(name, value, 1);
    }

    /** Fires the callback from that many threads released together, and waits for all. */
    public static boolean fireFromThreads(String name, boolean value, int threads) {
        if (name == null || !isKnown(name) || threads < 1) return false;
        CountDownLatch start = new CountDownLatch(1);
        List<Thread> started = new ArrayList<>();
        boolean[] failed = {false};
        for (int i = 0; i < threads; i++) {
            Thread thread = new Thread(() -> {
                try {
                    start.await();
                    invoke(name, value);
                } catch (InterruptedException | LinkageError e) {
                    synchronized (failed) { failed[0] = true; }
                }
            }, "java-callback-" + i);
            thread.start();
            started.add(thread);
        }
        start.countDown();
        for (Thread thread : started) {
            try {
                thread.join();
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
                return false;
            }
        }
        synchronized (failed) { return !failed[0]; }
    }

    /** What the last windowSizeX or windowSizeY callback answered. */
    public static float lastWindowSize() {
        return lastWindowSize;
    }
}
