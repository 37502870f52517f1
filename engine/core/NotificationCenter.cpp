// Named notifications with removable observers.
#include "engine/core/NotificationCenter.h"

#include <algorithm>

#include "engine/core/CurrentInstance.h"

namespace eng {

// Keeps one flat list of observer, name and callback entries and calls the matching ones in the
// order they were added. Removal first marks an entry and erases it only when no post is running,
// so the indexes a running post walks stay valid. A depth counter shared by posting and removal
// tells the two cases apart, and the outermost post sweeps up whatever was marked meanwhile.
const char* const kEventComeToBackground = "event_come_to_background";
const char* const kEventSafeAreaChanged = "event_safe_area_changed";
const char* const kEventLanguagesChanged = "event_languages_changed";
const char* const kEventSurfaceChanged = "event_surface_changed";
const char* const kEventComeToForeground = "event_come_to_foreground";

NotificationCenter* NotificationCenter::getInstance() {
    return CurrentInstance<NotificationCenter>::get("NotificationCenter");
}

void NotificationCenter::addObserver(void* observer, const std::string& name, Callback callback) {
    // A second add for the same observer and name is dropped and the first callback stays. An
    // entry marked during a post no longer counts here, so removing and adding again inside a
    // callback works.
    if (hasObserver(observer, name)) return;
    m_entries.push_back(Entry{observer, name, std::move(callback), false});
}

void NotificationCenter::removeObserver(void* observer, const std::string& name) {
    for (auto& e : m_entries)
        if (!e.removed && e.observer == observer && e.name == name) e.removed = true;
    if (m_posting == 0)
        m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.removed; }),
                        m_entries.end());
}

void NotificationCenter::removeAllObservers(void* observer) {
    for (auto& e : m_entries)
        if (e.observer == observer) e.removed = true;
    if (m_posting == 0)
        m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.removed; }),
                        m_entries.end());
}

bool NotificationCenter::hasObserver(void* observer, const std::string& name) const {
    for (const auto& e : m_entries)
        if (!e.removed && e.observer == observer && e.name == name) return true;
    return false;
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    ++m_posting;
    // Observers added by a callback wait for the next post; removed ones are
    // skipped at once.
    size_t count = m_entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (m_entries[i].removed || m_entries[i].name != name) continue;
        Callback cb = m_entries[i].callback;  // the vector may grow during the call
        if (cb) cb(object);
    }
    // A counter rather than a flag, because a callback may post too: the inner post takes it from
    // 2 to 1 and erases nothing, which leaves the outer loop's indexes intact.
    if (--m_posting == 0)
        m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.removed; }),
                        m_entries.end());
}

}  // namespace eng
