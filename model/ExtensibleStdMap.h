#pragma once
// An ordered map that a record class can take as a base.

#include <map>

template <class Key, class Value, class Compare = std::less<Key>>
class ExtensibleStdMap
{
public:
    ExtensibleStdMap() = default;
    ExtensibleStdMap(const ExtensibleStdMap&) = default;
    ExtensibleStdMap& operator=(const ExtensibleStdMap&) = default;
    virtual ~ExtensibleStdMap() = default;

    // Adds an empty value for a key the map lacks.
    Value& operator[](const Key& key) { return map[key]; }

protected:
    std::map<Key, Value, Compare> map;
};
