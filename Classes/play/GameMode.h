#pragma once

// Play mode of the play scene. Only Normal is ever played; Premium only picks other best scores.
enum class GameMode : int {
    Normal = 0,
    Premium = 1,
};
