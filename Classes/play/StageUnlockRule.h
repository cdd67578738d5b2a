#pragma once

// The stored stage states after a result: the stage recorded as cleared, then further stages
// opened when the count of cleared stages reaches 2 (up to 6), 4 (up to 9) or 9 (all ten). All
// of it reaches the disk as one write.
class StageUnlockRule {
public:
    static void apply(int currentStage, bool cleared);
    // The last stage opened when the count of cleared stages becomes clearedCount; 0 for none.
    static int lastOpenedAt(int clearedCount);
};
