#pragma once
// A dictionary and a lookup (one key, several values) that keep their keys in
// the order they were first added and write themselves as JSON: the keys in
// one list and the values, position for position, in another,
//   {"keys":["a","b"],"values":[1,2]}       (dictionary)
//   {"keys":["a"],"values":[[1,2,3]]}       (lookup)
// Reading takes the pairs both lists have; a key seen twice keeps its last
// value (dictionary) or gathers all (lookup), and an entry of the wrong kind
// is skipped. The framework's sample types TestDictionary (string → int) and
// TestLookup (string → several ints) are built on them.
#include <string>
#include <utility>
#include <vector>

#include "engine/util/json.hpp"

namespace veltrix {

template <class K, class V>
class SerializableDictionary {
public:
    // Adds the key, or replaces its value in place.
    void Set(const K& key, V value) {
        for (auto& [k, v] : m_entries)
            if (k == key) {
                v = std::move(value);
                return;
            }
        m_entries.emplace_back(key, std::move(value));
    }
    const V* Find(const K& key) const {
        for (const auto& [k, v] : m_entries)
            if (k == key) return &v;
        return nullptr;
    }
    std::size_t Count() const { return m_entries.size(); }
    const std::vector<std::pair<K, V>>& Entries() const { return m_entries; }

    eng::Json ToJson() const {
        eng::Json keys = eng::Json::array(), values = eng::Json::array();
        for (const auto& [k, v] : m_entries) keys.push_back(k), values.push_back(v);
        return {{"keys", std::move(keys)}, {"values", std::move(values)}};
    }
    void FromJson(const eng::Json& json) {
        m_entries.clear();
        each_pair(json, [this](const eng::Json& k, const eng::Json& v) {
            if (fits<K>(k) && fits<V>(v)) Set(k.get<K>(), v.get<V>());
        });
    }

protected:
    template <class T>
    static bool fits(const eng::Json& j) {
        if constexpr (std::is_same_v<T, std::string>) return j.is_string();
        else if constexpr (std::is_integral_v<T>) return j.is_number_integer();
        else return j.is_number();
    }
    template <class F>
    static void each_pair(const eng::Json& json, F&& f) {
        if (!json.is_object() || !json.contains("keys") || !json.contains("values")) return;
        const eng::Json& keys = json["keys"];
        const eng::Json& values = json["values"];
        if (!keys.is_array() || !values.is_array()) return;
        for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i) f(keys[i], values[i]);
    }

private:
    std::vector<std::pair<K, V>> m_entries;
};

template <class K, class V>
class SerializableLookup : SerializableDictionary<K, std::vector<V>> {
    using Base = SerializableDictionary<K, std::vector<V>>;

public:
    // Appends a value to the key's values.
    void Add(const K& key, V value) {
        std::vector<V> values = Get(key);
        values.push_back(std::move(value));
        Base::Set(key, std::move(values));
    }
    // The key's values, in the order added; none for an unknown key.
    std::vector<V> Get(const K& key) const {
        const std::vector<V>* values = Base::Find(key);
        return values ? *values : std::vector<V>{};
    }
    using Base::Count;
    using Base::Entries;
    using Base::ToJson;

    void FromJson(const eng::Json& json) {
        *this = {};
        Base::each_pair(json, [this](const eng::Json& k, const eng::Json& vs) {
            if (!Base::template fits<K>(k) || !vs.is_array()) return;
            for (const eng::Json& v : vs)
                if (Base::template fits<V>(v)) Add(k.get<K>(), v.get<V>());
        });
    }
};

class TestDictionary : public SerializableDictionary<std::string, int> {};
class TestLookup : public SerializableLookup<std::string, int> {};

}  // namespace veltrix
