// An ordered map that holds one reference on each value. at() of a key that
// is not there is null without a report: a map is asked about keys it may not
// have (unlike RefVector, whose indices past the end are reported).
#pragma once
#include <map>

#include "engine/core/Ref.h"

namespace eng {

template <class K, class V>
class RefMap {
public:
    RefMap() = default;
    RefMap(const RefMap&) = delete;
    RefMap& operator=(const RefMap&) = delete;
    ~RefMap() { clear(); }

    void insert(const K& key, V* value) {
        if (value) value->retain();
        auto it = m_data.find(key);
        if (it != m_data.end()) { if (it->second) it->second->release(); it->second = value; }
        else m_data.emplace(key, value);
    }
    V* at(const K& key) const { auto it = m_data.find(key); return it == m_data.end() ? nullptr : it->second; }
    bool contains(const K& key) const { return m_data.count(key) != 0; }
    bool erase(const K& key) {
        auto it = m_data.find(key);
        if (it == m_data.end()) return false;
        V* v = it->second; m_data.erase(it); if (v) v->release();
        return true;
    }
    void clear() { std::map<K, V*> old; old.swap(m_data); for (auto& kv : old) if (kv.second) kv.second->release(); }
    size_t size() const { return m_data.size(); }
    bool empty() const { return m_data.empty(); }
    typename std::map<K, V*>::const_iterator begin() const { return m_data.begin(); }
    typename std::map<K, V*>::const_iterator end() const { return m_data.end(); }

private:
    std::map<K, V*> m_data;
};

}  // namespace eng
