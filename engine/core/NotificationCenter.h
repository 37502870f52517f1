// Named notifications with removable observers. The engine posts
// "event_come_to_background" and "event_come_to_foreground" when the app
// leaves and re-enters the foreground.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace eng {

extern const char* const kEventComeToBackground;  // "event_come_to_background"
extern const char* const kEventComeToForeground;  // "event_come_to_foreground"
// Posted by the host contract when the safe-area insets change.
extern const char* const kEventSafeAreaChanged;  // "event_safe_area_changed"
// Posted by the host contract when the device's preferred languages change.
extern const char* const kEventLanguagesChanged;  // "event_languages_changed"
// Posted by the host contract when the surface takes a new size or shape
// after launch (a rotation, a window or canvas resize).
extern const char* const kEventSurfaceChanged;  // "event_surface_changed"

class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;
    // The current engine context's centre.
    static NotificationCenter* getInstance();

    // The observer is not retained; it must remove itself before it dies.
    void addObserver(void* observer, const std::string& name, Callback callback);
    void removeObserver(void* observer, const std::string& name);
    void removeAllObservers(void* observer);
    bool hasObserver(void* observer, const std::string& name) const;
    // Safe against observers added or removed by a callback.
    void postNotification(const std::string& name, Ref* object = nullptr);

private:
    struct Entry { void* observer; std::string name; Callback callback; bool removed; };
    std::vector<Entry> m_entries;
    int m_posting = 0;
};

}  // namespace eng
