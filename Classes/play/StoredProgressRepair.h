#pragma once

// Mends stored stage states that play never produces (a damaged or cut-short file) so that the
// game can always go on: with the first launch done, stages 1 to 3 are at least playable, and
// each count of cleared stages that opens stages (2: up to 6, 4: up to 9, 9: all ten) has all of
// them at least playable. Never lowers a state, stores nothing for a state play produced, and
// stores the rest as one write.
class StoredProgressRepair {
public:
    static void apply();

private:
    // The last stage that the stored states say must be playable; 0 for none.
    static int lastOpenedStage();
};
