// Touch rules whose puzzles are not in play yet: the stage-7 bomb and raccoon dog and the stage-9
// sticks. Each keeps its place in the dispatch, so a touch on these objects is claimed and
// changes nothing.
#include "ObjectRules.h"

void ObjectSprite::fuseObjectBegan(const TouchContext&) {}
void ObjectSprite::fuseObjectMoved(const TouchContext&) {}
void ObjectSprite::fuseObjectEnded(const TouchContext&) {}
void ObjectSprite::lotBegan(const TouchContext&) {}
void ObjectSprite::lotMoved(const TouchContext&) {}
void ObjectSprite::lotEnded(const TouchContext&) {}
