#pragma once
// The share chain of the play scene and the title screen: the game's message, with a picture
// of the screen when storage may be written.
#include <functional>
#include <string>

namespace lumen {
class Node;
}

class ShareChain {
public:
    // Shows the busy indicator and captures the screen into "result.png"; done gets the
    // result on the game thread. The owner is kept alive until then, since the screen may be
    // replaced before the capture answers.
    static void capture(lumen::Node* owner,
                        const std::function<void(bool succeeded, const std::string& path)>& done);
    // Hands the message to the Java side, with the picture when path is not empty.
    static void tweet(const std::string& path);
};
