package jp.brindlemoor.GameUtils.Rewards;

/** Stand-in of the hint-quota helper; only its callback into the game. */
public final class HintHelper {
    private HintHelper() {}

    public static native void hintNormCompleted(boolean achieved);
}
