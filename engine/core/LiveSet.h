// The live objects of one class in one engine context, for the rare walk
// over all of them (after a lost GL context every object that holds GL
// names is rebuilt). The engine context owns one set per class and makes it
// current with its services; an object joins the current context's set
// through a Member it holds, and leaves the set it joined when destroyed,
// whichever context is current then. An object that outlives its context
// (the set ends first) simply belongs to no set any more.
#pragma once
#include <cstddef>
#include <unordered_set>
#include <vector>

#include "engine/core/CurrentInstance.h"

namespace eng {

template <class T>
class LiveSet {
public:
    LiveSet() = default;
    ~LiveSet() {
        for (Member* m : m_members) m->m_pSet = nullptr;
    }
    LiveSet(const LiveSet&) = delete;
    LiveSet& operator=(const LiveSet&) = delete;

    // Held by every object of the class, made in its constructor with the
    // object itself.
    class Member {
    public:
        explicit Member(T* object) : m_pObject(object), m_pSet(CurrentInstance<LiveSet>::get("LiveSet")) {
            m_pSet->m_members.insert(this);
        }
        ~Member() {
            if (m_pSet) m_pSet->m_members.erase(this);
        }
        Member(const Member&) = delete;
        Member& operator=(const Member&) = delete;

    private:
        friend class LiveSet;
        T* m_pObject;
        LiveSet* m_pSet;  // weak: the set clears it when it ends first
    };

    // The current context's objects of the class (none with no context).
    static size_t size() {
        const LiveSet* set = CurrentInstance<LiveSet>::peek();
        return set ? set->m_members.size() : 0;
    }
    // A copy, so a walk is not upset by objects made or destroyed on the way.
    static std::vector<T*> snapshot() {
        std::vector<T*> all;
        snapshotInto(all);
        return all;
    }
    // The same copy into a buffer the caller keeps, for a walk made every
    // frame: it allocates only when the buffer must grow.
    static void snapshotInto(std::vector<T*>& out) {
        out.clear();
        if (const LiveSet* set = CurrentInstance<LiveSet>::peek()) {
            for (const Member* m : set->m_members) out.push_back(m->m_pObject);
        }
    }

private:
    std::unordered_set<Member*> m_members;
};

}  // namespace eng
