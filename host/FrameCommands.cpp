// Script commands that touch the node showing a frame where a finger meets it.
#include "FrameSearch.h"
#include "Harness.h"
#include "ScriptRunner.h"

namespace host {

namespace {

using Numbers = std::vector<float>;

}  // namespace

// The handlers capture the runner or its fingers by reference, so the runner must outlive the
// commands stored in it. The frame is looked up when a command runs, so the touch goes where the
// node is at that moment. Where nothing shows the frame, the text from frameNotShown is returned
// and no touch is sent.
void registerFrameCommands(ScriptRunner& runner) {
    ScriptFingers& fingers = runner.fingers();
    runner.registerCommand({"tap-frame NAME", {ArgKind::Word}},
                           [&fingers](Harness& h, const ScriptArgs& args, const Numbers&) {
                               lumen::Vec2 centre;
                               if (!shownCentreOf(h, args[0], centre))
                                   return frameNotShown(h, args[0]);
                               return fingers.tap(h, centre);
                           });
    runner.registerCommand({"drag-frame NAME DX DY S",
                            {ArgKind::Word, ArgKind::Number, ArgKind::Number, ArgKind::Seconds}},
                           [&fingers](Harness& h, const ScriptArgs& args, const Numbers& v) {
                               lumen::Vec2 from;
                               if (!shownCentreOf(h, args[0], from))
                                   return frameNotShown(h, args[0]);
                               // Numbers are indexed by argument position, words included: NAME
                               // takes 0, so DX, DY and S are 1, 2 and 3. The offset is in design
                               // points with y up, so from (320, 500) a DX of 0 and DY of 100 end
                               // at (320, 600).
                               return fingers.drag(h, from, from + lumen::Vec2(v[1], v[2]), v[3]);
                           });
    runner.registerCommand(
        {"drag-frame-to NAME TARGET S", {ArgKind::Word, ArgKind::Word, ArgKind::Seconds}},
        [&fingers](Harness& h, const ScriptArgs& args, const Numbers& v) {
            lumen::Vec2 from, to;
            // Both ends are found before the finger goes down, so a missing target leaves no
            // half-made drag. With both missing, only NAME is reported.
            if (!shownCentreOf(h, args[0], from)) return frameNotShown(h, args[0]);
            if (!shownCentreOf(h, args[1], to)) return frameNotShown(h, args[1]);
            return fingers.drag(h, from, to, v[2]);
        });
    runner.registerCommand({"hold-frame NAME S", {ArgKind::Word, ArgKind::Seconds}},
                           [&fingers](Harness& h, const ScriptArgs& args, const Numbers& v) {
                               lumen::Vec2 centre;
                               if (!shownCentreOf(h, args[0], centre))
                                   return frameNotShown(h, args[0]);
                               return fingers.hold(h, centre, v[1]);
                           });
    // Captures the runner rather than the fingers, because currentLine must be read when the
    // command runs, not when it is registered.
    runner.registerCommand({"press-frame NAME", {ArgKind::Word}},
                           [&runner](Harness& h, const ScriptArgs& args, const Numbers&) {
                               lumen::Vec2 centre;
                               if (!shownCentreOf(h, args[0], centre))
                                   return frameNotShown(h, args[0]);
                               return runner.fingers().press(h, centre, runner.currentLine());
                           });
    runner.registerCommand({"release-here", {}},
                           [&fingers](Harness& h, const ScriptArgs&, const Numbers&) {
                               return fingers.releaseHere(h);
                           });
}

}  // namespace host
