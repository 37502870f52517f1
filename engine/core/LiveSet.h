// The live objects of one class, for the rare walk over all of them (after
// a lost GL context every object that holds GL names is rebuilt). Objects
// add themselves when built and remove themselves when destroyed.
#pragma once
#include <cstddef>
#include <unordered_set>
#include <vector>

namespace eng {

template <class T>
class LiveSet {
public:
    static void add(T* object) { objects().insert(object); }
    static void remove(T* object) { objects().erase(object); }
    static size_t size() { return objects().size(); }
    // A copy, so a walk is not upset by objects made or destroyed on the way.
    static std::vector<T*> snapshot() { return std::vector<T*>(objects().begin(), objects().end()); }
    // The same copy into a buffer the caller keeps, for a walk made every
    // frame: it allocates only when the buffer must grow.
    static void snapshotInto(std::vector<T*>& out) { out.assign(objects().begin(), objects().end()); }

private:
    // Never destroyed: objects may be released during static destruction.
    static std::unordered_set<T*>& objects() {
        static auto* s = new std::unordered_set<T*>();
        return *s;
    }
};

}  // namespace eng
