// Touch rules whose puzzles are not in play yet: the pinch listener and the kinds no stage
// creates. Each keeps its place in the dispatch, so a touch on these objects is claimed and
// changes nothing.
#include "ObjectRules.h"

void ObjectSprite::uncreatedKindBegan(const TouchContext&) {}
void ObjectSprite::uncreatedKindMoved(const TouchContext&) {}
void ObjectSprite::uncreatedKindEnded(const TouchContext&) {}

void ObjectSprite::onObjectTouchesBegan(const std::vector<lumen::Touch*>&, lumen::Event*) {}
void ObjectSprite::onObjectTouchesMoved(const std::vector<lumen::Touch*>&, lumen::Event*) {}
void ObjectSprite::onObjectTouchesEnded(const std::vector<lumen::Touch*>&, lumen::Event*) {}
