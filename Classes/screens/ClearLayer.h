#pragma once
#include <string>

#include "Node.h"

namespace lumen {
class Scene;
}

// The result screen's layer (a plain node inside a scene).
class ClearLayer : public lumen::Node {
public:
    static ClearLayer* createWithResult(bool cleared, std::string text);
    // A plain scene holding the result layer (tag 1, drawing order 1).
    static lumen::Scene* sceneWithResult(bool cleared, std::string text);
    bool initWithResult(bool cleared, std::string text);
    const char* getClassName() const override { return "ClearLayer"; }

    bool getisClear() const { return isClear; }
    std::string getexContent() const { return exContent; }

protected:
    ClearLayer() = default;

private:
    bool isClear = false;
    std::string exContent;
};
