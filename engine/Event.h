#pragma once
#include <string>

namespace lumen {

class Event {
public:
    enum class Type { TOUCH, ACCELERATION, CUSTOM };
    explicit Event(Type type) : type_(type) {}
    virtual ~Event() = default;
    Type getType() const { return type_; }
    // Stops delivery to the listeners after the current one.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    Type type_;
    bool stopped_ = false;
};

// A named event with a user-data pointer, delivered synchronously.
class CustomEvent : public Event {
public:
    CustomEvent(const std::string& name, void* userData)
        : Event(Type::CUSTOM), name_(name), userData_(userData) {}
    const std::string& getEventName() const { return name_; }
    void* getUserData() const { return userData_; }

private:
    std::string name_;
    void* userData_;
};

// x, y, z in units of gravity: held upright y ≈ −1, upside down y ≈ +1.
struct Acceleration {
    double x = 0, y = 0, z = 0;
    double timestamp = 0;
};

}  // namespace lumen
