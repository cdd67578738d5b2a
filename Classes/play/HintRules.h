#pragma once
#include <array>
#include <string>

#include "MenuItem.h"
#include "Types.h"

namespace lumen {
class Label;
class Node;
class Sprite;
}  // namespace lumen
class MenuItemSpriteFrame;

// The hint list's rules, the same in the play scene and on the result screen: three hints a
// stage unlocked in order by rewarded videos, the used flags kept in the run state.
class HintRules {
public:
    struct Rows {
        std::array<lumen::Sprite*, 3> icons{};
        std::array<MenuItemSpriteFrame*, 3> buttons{};
        std::array<lumen::Label*, 3> labels{};
    };
    // The list's three rows under its heading, each an icon, a menu with the hint's button and
    // its offer, tagged from firstTag on (drawing order = tag). Buttons 2 and 3 press grey;
    // greyLockedButtons also colours them grey from the start.
    static Rows addRows(lumen::Node* parent, const lumen::Rect& board, const lumen::Rect& heading,
                        int firstTag, const lumen::MenuCallback& onHint, bool greyLockedButtons);

    // Stages 1 to 9 have three hints; the last stage only a sentence saying it has none.
    static bool stageHasHints(int stage);
    // Shows the stage's used flags on the list: unlocked hints with their texts, the next one
    // offered, the later ones grey and disabled; on the last stage its sentence.
    static void updateHintState(int stage, const std::array<lumen::Sprite*, 3>& icons,
                                const std::array<MenuItemSpriteFrame*, 3>& buttons,
                                const std::array<lumen::Label*, 3>& labels,
                                lumen::Label* contentLabel);
    // An empty text changes nothing; black on the last stage, white elsewhere.
    static void setHintContent(lumen::Label* label, const std::string& text, int stage);
    // Whether a rewarded video started.
    static bool showVideoAd();
    // The music pauses for the video; when none starts it resumes and a message box says why.
    static bool startVideo();
    // The music resumes and the selected hint (1 to 3; others none) is marked used.
    static void videoCompleted(int selectedHint);
};
