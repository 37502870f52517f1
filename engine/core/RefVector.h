// A vector that holds one reference on each element it contains.
//
// Bounds: an index past the end (at, erase) is the caller's mistake, not a
// lookup that may miss. It is reported through ENG_ASSERT (a log line naming
// the place, no exception, no abort) and gives null / changes nothing.
// Callers that may hold a stale index check it against size() first.
// front() and back() of an empty vector are null without a report: asking
// whether there is a first element is a normal question.
#pragma once
#include <algorithm>
#include <cstddef>
#include <sys/types.h>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace eng {

template <class T>
class RefVector {
public:
    RefVector() = default;
    RefVector(const RefVector& o) : m_data(o.m_data) { for (T* p : m_data) p->retain(); }
    RefVector& operator=(const RefVector& o) {
        if (this != &o) { for (T* p : o.m_data) p->retain(); clear(); m_data = o.m_data; }
        return *this;
    }
    RefVector(RefVector&& o) noexcept : m_data(std::move(o.m_data)) { o.m_data.clear(); }
    ~RefVector() { clear(); }

    void pushBack(T* obj) { if (obj) { obj->retain(); m_data.push_back(obj); } }
    void insert(size_t index, T* obj) {
        if (!obj) return;
        obj->retain();
        m_data.insert(m_data.begin() + static_cast<std::ptrdiff_t>(std::min(index, m_data.size())), obj);
    }
    // Removes the first occurrence only and releases it.
    bool eraseObject(T* obj) {
        auto it = std::find(m_data.begin(), m_data.end(), obj);
        if (it == m_data.end()) return false;
        m_data.erase(it);
        obj->release();
        return true;
    }
    void erase(size_t index) {
        if (index >= m_data.size()) {
            ENG_ASSERT(false, "RefVector::erase index out of range");
            return;
        }
        T* p = m_data[index];
        m_data.erase(m_data.begin() + index);
        p->release();
    }
    void clear() { std::vector<T*> old; old.swap(m_data); for (T* p : old) p->release(); }
    bool contains(const T* obj) const { return std::find(m_data.begin(), m_data.end(), obj) != m_data.end(); }
    ssize_t getIndex(const T* obj) const {
        auto it = std::find(m_data.begin(), m_data.end(), obj);
        return it == m_data.end() ? -1 : static_cast<ssize_t>(it - m_data.begin());
    }
    T* at(size_t i) const {
        if (i < m_data.size()) return m_data[i];
        ENG_ASSERT(false, "RefVector::at index out of range");
        return nullptr;
    }
    T* front() const { return m_data.empty() ? nullptr : m_data.front(); }
    T* back() const { return m_data.empty() ? nullptr : m_data.back(); }
    size_t size() const { return m_data.size(); }
    bool empty() const { return m_data.empty(); }
    const std::vector<T*>& data() const { return m_data; }
    std::vector<T*>& mutableData() { return m_data; }  // for sorting in place
    typename std::vector<T*>::const_iterator begin() const { return m_data.begin(); }
    typename std::vector<T*>::const_iterator end() const { return m_data.end(); }

private:
    std::vector<T*> m_data;
};

}  // namespace eng
