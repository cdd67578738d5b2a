// Script commands that touch the node showing a frame where a finger meets it.
#include "FrameSearch.h"
#include "Harness.h"
#include "ScriptRunner.h"

namespace host {

namespace {

using Numbers = std::vector<float>;

}  // namespace

void registerFrameCommands(ScriptRunner& runner) {
    ScriptFingers& fingers = runner.fingers();
    runner.registerCommand({"tap-frame NAME", {ArgKind::Word}},
                           [&fingers](Harness& h, const ScriptArgs& args, const Numbers&) {
                               lumen::Vec2 centre;
                               if (!seenCentreOf(h, args[0], centre))
                                   return frameNotShown(h, args[0]);
                               const std::string problem = fingers.checkGesture(h, {centre});
                               if (problem.empty()) h.tap(centre, fingers.chosen());
                               return problem;
                           });
    runner.registerCommand({"drag-frame NAME DX DY S",
                            {ArgKind::Word, ArgKind::Number, ArgKind::Number, ArgKind::Seconds}},
                           [&fingers](Harness& h, const ScriptArgs& args, const Numbers& v) {
                               lumen::Vec2 from;
                               if (!seenCentreOf(h, args[0], from))
                                   return frameNotShown(h, args[0]);
                               const lumen::Vec2 to = from + lumen::Vec2(v[1], v[2]);
                               const std::string problem = fingers.checkGesture(h, {from, to});
                               if (problem.empty()) h.drag(from, to, v[3], fingers.chosen());
                               return problem;
                           });
    runner.registerCommand(
        {"drag-frame-to NAME TARGET S", {ArgKind::Word, ArgKind::Word, ArgKind::Seconds}},
        [&fingers](Harness& h, const ScriptArgs& args, const Numbers& v) {
            lumen::Vec2 from, to;
            if (!seenCentreOf(h, args[0], from)) return frameNotShown(h, args[0]);
            if (!seenCentreOf(h, args[1], to)) return frameNotShown(h, args[1]);
            const std::string problem = fingers.checkGesture(h, {from, to});
            if (problem.empty()) h.drag(from, to, v[2], fingers.chosen());
            return problem;
        });
    runner.registerCommand({"hold-frame NAME S", {ArgKind::Word, ArgKind::Seconds}},
                           [&fingers](Harness& h, const ScriptArgs& args, const Numbers& v) {
                               lumen::Vec2 centre;
                               if (!seenCentreOf(h, args[0], centre))
                                   return frameNotShown(h, args[0]);
                               const std::string problem = fingers.checkGesture(h, {centre});
                               if (problem.empty()) h.hold(centre, v[1], fingers.chosen());
                               return problem;
                           });
    runner.registerCommand({"press-frame NAME", {ArgKind::Word}},
                           [&runner](Harness& h, const ScriptArgs& args, const Numbers&) {
                               lumen::Vec2 centre;
                               if (!seenCentreOf(h, args[0], centre))
                                   return frameNotShown(h, args[0]);
                               return runner.fingers().press(h, centre, runner.currentLine());
                           });
    runner.registerCommand({"release-here", {}},
                           [&fingers](Harness& h, const ScriptArgs&, const Numbers&) {
                               return fingers.releaseHere(h);
                           });
}

}  // namespace host
