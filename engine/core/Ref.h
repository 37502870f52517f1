// Intrusive reference counting. An object starts with a count of 1 owned by
// whoever created it; autorelease() hands that reference to the pool, which
// gives it back at the end of the frame (Director drains it once per frame).
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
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

// Two-phase creation: every static factory in the engine and the game goes
// through createAutoreleased / createAutoreleasedWith, never a hand-written
// new / init / autorelease / delete body, so that a failed init is always
// deleted and a successful one always handed to the pool.
//  - createAutoreleased<T>(args...) runs T::init(args...).
//  - createAutoreleasedWith<T>(step, args...) runs another init step: a member
//    (&T::initWithFile) or a lambda taking T& (for factories that fill in
//    members); it returns false to refuse the object.
// Classes whose constructor is protected (the usual case, so that only the
// factory makes them) are built through a thin derived shim that can reach it.
namespace detail {
template <typename T>
struct CreateShim final : T {
    CreateShim() : T() {}
};

template <typename T>
T* allocateForCreate() {
    if constexpr (std::is_default_constructible<T>::value) return new T();
    else return new CreateShim<T>();
}
}  // namespace detail

template <typename T, typename Step, typename... Args>
T* createAutoreleasedWith(Step&& step, Args&&... args) {
    T* obj = detail::allocateForCreate<T>();
    if (std::invoke(static_cast<Step&&>(step), *obj, static_cast<Args&&>(args)...)) {
        obj->autorelease();
        return obj;
    }
    delete obj;
    return nullptr;
}

template <typename T, typename... Args>
T* createAutoreleased(Args&&... args) {
    return createAutoreleasedWith<T>(
        [](T& obj, auto&&... initArgs) { return obj.init(static_cast<decltype(initArgs)&&>(initArgs)...); },
        static_cast<Args&&>(args)...);
}

// A member that is the only holder of a reference it was handed (by a
// new...() call such as RenderTexture::newImage, or after retain()) says so
// in its type: RefOwner releases the reference when reset or destroyed.
// Objects that are not Refs are held in a std::unique_ptr.
struct ReleaseRef {
    void operator()(Ref* obj) const { obj->release(); }
};
template <typename T>
using RefOwner = std::unique_ptr<T, ReleaseRef>;

#define ENG_SAFE_RETAIN(p) do { if (p) { (p)->retain(); } } while (0)
#define ENG_SAFE_RELEASE(p) do { if (p) { (p)->release(); } } while (0)
#define ENG_SAFE_RELEASE_NULL(p) do { if (p) { (p)->release(); (p) = nullptr; } } while (0)

}  // namespace eng
