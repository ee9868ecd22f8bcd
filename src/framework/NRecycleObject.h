#pragma once

#include <string>
#include <utility>

// The base of every object that a recycle pool hands out and takes back. The
// concrete class gives its own class name, the name under which its pool is
// registered, so that a returned object finds its way home.
class NRecycleObject {
public:
    explicit NRecycleObject(std::string className) : name(std::move(className)) {}
    virtual ~NRecycleObject() = default;

    NRecycleObject(const NRecycleObject&) = delete;
    NRecycleObject& operator=(const NRecycleObject&) = delete;

    // Called by the pool each time it hands the object out.
    virtual void Reset() = 0;

    std::string name;
};
