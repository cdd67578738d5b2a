// A stage, an object or an effect that cannot be built says in one line where it gave up and what
// it could not make.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Harness.h"
#include "Log.h"
#include "SpriteFrameCache.h"
#include "core/StageManager.h"
#include "objects/ExplosionSprite.h"
#include "objects/ObjectSprite.h"
#include "stages/GameStage9.h"

namespace {

struct Row {
    const char* name;
    int stage;
    std::function<bool()> build;  // true when the node was made
    const char* line;             // the one line its giving up writes
};

size_t countOf(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(BuildFailureTest, WithoutItsFramesEachGivesUpInOneLineNamingWhatItCouldNotMake) {
    const Row rows[] = {
        {"stage 9", 9, [] { return GameStage9::create() != nullptr; },
         "RoomStage::buildItemFrame(): could not make itemFrame"},
        {"a door", 3,
         [] { return ObjectSprite::create(0, GObjectType::Door, true, false, nullptr) != nullptr; },
         "ObjectSprite::initWithKind(): could not make ob_door_1.png"},
        {"an explosion", 7, [] { return ExplosionSprite::create() != nullptr; },
         "ExplosionSprite::init(): could not make main_effect_1.png"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        host::Harness harness;
        harness.launch();
        StageManager::getInstance()->setCurrStage(row.stage);
        lumen::SpriteFrameCache::getInstance()->removeAll();
        lumen::setLogEnabled(true);
        testing::internal::CaptureStderr();
        const bool made = row.build();
        const std::string log = testing::internal::GetCapturedStderr();
        lumen::setLogEnabled(false);
        EXPECT_FALSE(made);
        EXPECT_EQ(countOf(log, "could not make"), 1u) << log;
        EXPECT_NE(log.find(row.line), std::string::npos) << log;
    }
}

}  // namespace
