// Events handed to listeners. KeyCode values are the engine's; the Android
// back key and Escape on desktop are both BACK (6).
#pragma once
#include <vector>

namespace eng {

class Touch;
class Node;

enum class KeyCode : int {
    NONE = 0,
    PAUSE = 1,
    SCROLL_LOCK = 2,
    PRINT = 3,
    SYSREQ = 4,
    BREAK = 5,
    BACK = 6,
    ESCAPE = 6,
    BACKSPACE = 7,
    TAB = 8,
    ENTER = 35,
    SPACE = 59,
    MENU = 15,
    LEFT_ARROW = 26,
    RIGHT_ARROW = 27,
    UP_ARROW = 28,
    DOWN_ARROW = 29,
};

class Event {
public:
    enum class Type { Touch, Keyboard, Custom };
    explicit Event(Type t) : m_type(t) {}
    virtual ~Event() = default;
    Type getType() const { return m_type; }
    // A listener may stop an event from reaching the listeners after it.
    void stopPropagation() { m_stopped = true; }
    bool isStopped() const { return m_stopped; }
    Node* getCurrentTarget() const { return m_pCurrentTarget; }
    void setCurrentTarget(Node* n) { m_pCurrentTarget = n; }

private:
    Type m_type;
    bool m_stopped = false;
    Node* m_pCurrentTarget = nullptr;
};

class EventTouch : public Event {
public:
    enum class EventCode { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELLED = 3 };
    explicit EventTouch(EventCode code) : Event(Type::Touch), m_code(code) {}
    EventCode getEventCode() const { return m_code; }
    std::vector<Touch*> touches;

private:
    EventCode m_code;
};

class EventKeyboard : public Event {
public:
    EventKeyboard(KeyCode code, bool pressed) : Event(Type::Keyboard), m_code(code), m_pressed(pressed) {}
    KeyCode getKeyCode() const { return m_code; }
    bool isPressed() const { return m_pressed; }

private:
    KeyCode m_code;
    bool m_pressed;
};

}  // namespace eng
