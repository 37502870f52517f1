// Intrusive reference counting. An object starts with a count of 1 owned by
// whoever created it; autorelease() hands that reference to the pool, which
// gives it back at the end of the frame (Director drains it once per frame).
#pragma once
#include <cstddef>
#include <type_traits>
#include <vector>

namespace eng {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned int getReferenceCount() const { return m_referenceCount; }

protected:
    Ref() = default;

private:
    unsigned int m_referenceCount = 1;
};

// One pool per engine context; getInstance() is the current context's.
class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();
    void addObject(Ref* object);
    // Releases every object added since the last clear (objects added while
    // clearing go into the next round).
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return m_objects.size(); }

private:
    std::vector<Ref*> m_objects;
};

// Two-phase creation helper used by static factories: allocate, run the init
// step with the given arguments, hand out an autoreleased object or null.
// Classes whose constructor is protected (the usual case, so that only the
// factory makes them) are built through a thin derived shim that can reach it.
namespace detail {
template <typename T>
struct CreateShim final : T {
    CreateShim() : T() {}
};
}  // namespace detail

template <typename T, typename... Args>
T* createAutoreleased(Args&&... args) {
    T* obj;
    if constexpr (std::is_default_constructible<T>::value) obj = new T();
    else obj = new detail::CreateShim<T>();
    if (obj->init(static_cast<Args&&>(args)...)) {
        obj->autorelease();
        return obj;
    }
    delete obj;
    return nullptr;
}

#define ENG_SAFE_RETAIN(p) do { if (p) { (p)->retain(); } } while (0)
#define ENG_SAFE_RELEASE(p) do { if (p) { (p)->release(); } } while (0)
#define ENG_SAFE_RELEASE_NULL(p) do { if (p) { (p)->release(); (p) = nullptr; } } while (0)

}  // namespace eng
