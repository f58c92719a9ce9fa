#pragma once

#include <functional>
#include <vector>

// Keeps the addresses of the global object variables, not the objects: Clear frees them in
// reverse order of registration and sets each variable back to nothing.
class TVarMan
{
public:
    TVarMan() = default;
    TVarMan(const TVarMan &) = delete;
    TVarMan &operator=(const TVarMan &) = delete;
    ~TVarMan() { Clear(); }

    template <class T> T *AddObject(T *AObject, T **P)
    {
        *P = nullptr;
        if (AObject) {
            *P = AObject;
            FList.push_back([P] {
                T *object = *P;
                *P = nullptr;
                delete object;
            });
        }
        return AObject;
    }

    void Clear()
    {
        while (!FList.empty()) {
            auto release = std::move(FList.back());
            FList.pop_back();
            release();
        }
    }

    int Count() const { return int(FList.size()); }

private:
    std::vector<std::function<void()>> FList;
};

extern TVarMan *VarMan;
