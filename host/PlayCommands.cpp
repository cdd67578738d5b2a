// Script commands of time, touches at points, the device's life cycle and pictures.
#include "Harness.h"
#include "Quoted.h"
#include "ScriptRunner.h"

namespace host {

namespace {

using Numbers = std::vector<float>;
constexpr ArgKind kNumber = ArgKind::Number;

// Takes two neighbouring numbers as x and y. Index first + 1 must exist, which the check of the
// argument count against the signature ensures.
lumen::Vec2 point(const Numbers& v, size_t first) { return lumen::Vec2(v[first], v[first + 1]); }

}  // namespace

// Each handler runs only after checkArguments has accepted the line, so it indexes v and args
// without a size check of its own. An empty answer means success; any other text stops the script
// with that message.
void registerTimeAndTouchCommands(ScriptRunner& runner) {
    runner.registerCommand({"wait S", {ArgKind::Seconds}},
                           [](Harness& h, const ScriptArgs&, const Numbers& v) {
                               h.advance(v[0]);
                               return std::string();
                           });
    runner.registerCommand({"frame N", {ArgKind::Frames}},
                           [](Harness& h, const ScriptArgs&, const Numbers& v) {
                               // The cast loses nothing: Frames admits only whole numbers up to
                               // 86400 * 60 = 5184000, which a float holds exactly and an int has
                               // room for.
                               h.step(static_cast<int>(v[0]));
                               return std::string();
                           });
    // The handlers are stored in this same runner, which cannot be copied, so the reference stays
    // valid as long as the runner can call them.
    ScriptFingers& fingers = runner.fingers();
    runner.registerCommand({"finger N", {ArgKind::Flag}},
                           [&fingers](Harness&, const ScriptArgs&, const Numbers& v) {
                               fingers.choose(static_cast<int>(v[0]));
                               return std::string();
                           });
    runner.registerCommand({"tap X Y", {kNumber, kNumber}},
                           [&fingers](Harness& h, const ScriptArgs&, const Numbers& v) {
                               return fingers.tap(h, point(v, 0));
                           });
    runner.registerCommand({"press X Y", {kNumber, kNumber}},
                           [&runner](Harness& h, const ScriptArgs&, const Numbers& v) {
                               // currentLine() is read when the press plays, not when the command
                               // is registered. It is the line named later if the finger is
                               // pressed again or left down.
                               return runner.fingers().press(h, point(v, 0), runner.currentLine());
                           });
    runner.registerCommand({"move X Y", {kNumber, kNumber}},
                           [&fingers](Harness& h, const ScriptArgs&, const Numbers& v) {
                               return fingers.move(h, point(v, 0));
                           });
    runner.registerCommand({"release X Y", {kNumber, kNumber}},
                           [&fingers](Harness& h, const ScriptArgs&, const Numbers& v) {
                               return fingers.release(h, point(v, 0));
                           });
    runner.registerCommand(
        {"drag X1 Y1 X2 Y2 S", {kNumber, kNumber, kNumber, kNumber, ArgKind::Seconds}},
        [&fingers](Harness& h, const ScriptArgs&, const Numbers& v) {
            // 'drag 10 20 110 20 0.5' gives v = {10, 20, 110, 20, 0.5}: from (10, 20) to (110,
            // 20), with 0.5 as the seconds.
            return fingers.drag(h, point(v, 0), point(v, 2), v[4]);
        });
    runner.registerCommand({"accel X Y Z", {kNumber, kNumber, kNumber}},
                           [](Harness& h, const ScriptArgs&, const Numbers& v) {
                               h.accelerometer(v[0], v[1], v[2]);
                               return std::string();
                           });
    runner.registerCommand({"background", {}}, [](Harness& h, const ScriptArgs&, const Numbers&) {
        h.background();
        return std::string();
    });
    runner.registerCommand({"foreground", {}}, [](Harness& h, const ScriptArgs&, const Numbers&) {
        h.foreground();
        return std::string();
    });
    runner.registerCommand({"capture FILE", {ArgKind::Word}},
                           [](Harness&, const ScriptArgs& args, const Numbers&) {
                               // The name comes from args because v holds 0 for a Word. Words end
                               // at white space, so the name cannot contain any.
                               if (lumen::renderSceneToPng(args[0])) return std::string();
                               return "cannot capture the scene to " + quoted(args[0]);
                           });
}

}  // namespace host
