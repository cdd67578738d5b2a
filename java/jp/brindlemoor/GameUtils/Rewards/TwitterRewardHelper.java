package jp.brindlemoor.GameUtils.Rewards;

/** Stand-in of the tweet-reward helper; only its callback into the game. */
public final class TwitterRewardHelper {
    private TwitterRewardHelper() {}

    public static native void tweetCompleted(boolean done);
}
