/*
 * Keeps a pointer to the application constructed last, without owning it, and clears it when that
 * object dies.
 */
#include "Application.h"

namespace lumen {

namespace {
Application* currentApplication = nullptr;
}

Application* Application::getInstance() { return currentApplication; }

Application::Application() { currentApplication = this; }

Application::~Application() {
    if (currentApplication == this) currentApplication = nullptr;
}

}  // namespace lumen
