// Script commands that touch the node showing a frame, at its centre.
#include "Harness.h"
#include "Quoted.h"
#include "ScriptRunner.h"

namespace host {

namespace {

using Numbers = std::vector<float>;

std::string notShown(const std::string& frame) {
    return "no visible node shows frame " + quoted(frame);
}

// The centre of the front-most shown node of the frame; false when none shows it.
bool centreOf(const Harness& h, const std::string& frame, lumen::Vec2& centre) {
    const lumen::Sprite* sprite = h.findByFrame(frame);
    if (sprite) centre = Harness::worldCentre(sprite);
    return sprite != nullptr;
}

}  // namespace

void registerFrameCommands(ScriptRunner& runner) {
    runner.registerCommand({"tap-frame NAME", {ArgKind::Word}},
                           [](Harness& h, const ScriptArgs& args, const Numbers&) {
                               lumen::Vec2 centre;
                               if (!centreOf(h, args[0], centre)) return notShown(args[0]);
                               h.tap(centre);
                               return std::string();
                           });
    runner.registerCommand({"drag-frame NAME DX DY S",
                            {ArgKind::Word, ArgKind::Number, ArgKind::Number, ArgKind::Seconds}},
                           [](Harness& h, const ScriptArgs& args, const Numbers& v) {
                               lumen::Vec2 from;
                               if (!centreOf(h, args[0], from)) return notShown(args[0]);
                               h.drag(from, from + lumen::Vec2(v[1], v[2]), v[3]);
                               return std::string();
                           });
    runner.registerCommand(
        {"drag-frame-to NAME TARGET S", {ArgKind::Word, ArgKind::Word, ArgKind::Seconds}},
        [](Harness& h, const ScriptArgs& args, const Numbers& v) {
            lumen::Vec2 from, to;
            if (!centreOf(h, args[0], from)) return notShown(args[0]);
            if (!centreOf(h, args[1], to)) return notShown(args[1]);
            h.drag(from, to, v[2]);
            return std::string();
        });
    runner.registerCommand({"hold-frame NAME S", {ArgKind::Word, ArgKind::Seconds}},
                           [](Harness& h, const ScriptArgs& args, const Numbers& v) {
                               lumen::Vec2 centre;
                               if (!centreOf(h, args[0], centre)) return notShown(args[0]);
                               h.hold(centre, v[1]);
                               return std::string();
                           });
    runner.registerCommand({"press-frame NAME", {ArgKind::Word}},
                           [](Harness& h, const ScriptArgs& args, const Numbers&) {
                               lumen::Vec2 centre;
                               if (!centreOf(h, args[0], centre)) return notShown(args[0]);
                               h.press(centre);
                               return std::string();
                           });
    runner.registerCommand({"release-here", {}}, [](Harness& h, const ScriptArgs&, const Numbers&) {
        if (!h.isFingerDown()) return std::string("no finger is down to release");
        h.release(h.fingerLocation());
        return std::string();
    });
}

}  // namespace host
