// SingleTon<T>: base of a singleton class T whose one instance is a
// function-local static, built on first use (thread-safe by the language)
// and destroyed at process exit.
#pragma once

template <typename T>
class SingleTon {
public:
    virtual ~SingleTon() = default;

    static T* getInstance() {
        static T s_instance;
        return &s_instance;
    }

protected:
    SingleTon() = default;
    SingleTon(const SingleTon&) = delete;
    SingleTon& operator=(const SingleTon&) = delete;
};
