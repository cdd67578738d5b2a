#pragma once
#include "Node.h"

namespace lumen {

// Root of a screen: window-sized, placed by its bottom-left corner.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    const char* getClassName() const override { return "Scene"; }

protected:
    Scene();
};

}  // namespace lumen
