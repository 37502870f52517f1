// SingleTon<T>: the old door to a piece of game state that has one instance
// per run. getInstance() is a thin accessor over the current Game
// (shell/Game.h), defined there for each type the Game holds; nothing is
// built on first use and nothing lives for the rest of the process.
#pragma once

template <typename T>
class SingleTon {
public:
    // The current Game's T; null, reported, when no Game is alive.
    static T* getInstance();

protected:
    SingleTon() = default;
    ~SingleTon() = default;
    SingleTon(const SingleTon&) = delete;
    SingleTon& operator=(const SingleTon&) = delete;
};
