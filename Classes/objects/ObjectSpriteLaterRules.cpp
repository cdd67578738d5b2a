// Touch rules whose puzzles are not in play yet: the stage-3 creatures, the stage-4 device,
// the stage-9 sticks, the calculator quiz, the pinch listener
// and the kinds no stage creates. Each keeps its place in the dispatch, so a touch on these
// objects is claimed and changes nothing.
#include "ObjectRules.h"

void ObjectSprite::creatureBegan(const TouchContext&) {}
void ObjectSprite::creatureEnded(const TouchContext&) {}
void ObjectSprite::deviceBegan(const TouchContext&) {}
void ObjectSprite::deviceMoved(const TouchContext&) {}
void ObjectSprite::deviceEnded(const TouchContext&) {}
void ObjectSprite::lotBegan(const TouchContext&) {}
void ObjectSprite::lotMoved(const TouchContext&) {}
void ObjectSprite::lotEnded(const TouchContext&) {}
void ObjectSprite::uncreatedKindBegan(const TouchContext&) {}
void ObjectSprite::uncreatedKindMoved(const TouchContext&) {}
void ObjectSprite::uncreatedKindEnded(const TouchContext&) {}

void ObjectSprite::onObjectTouchesBegan(const std::vector<lumen::Touch*>&, lumen::Event*) {}
void ObjectSprite::onObjectTouchesMoved(const std::vector<lumen::Touch*>&, lumen::Event*) {}
void ObjectSprite::onObjectTouchesEnded(const std::vector<lumen::Touch*>&, lumen::Event*) {}

void ObjectSprite::calButtonTouched(lumen::RefCounted*) {}
void ObjectSprite::generateRandomFomular() {}
