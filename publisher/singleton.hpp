#pragma once
// Base of the framework's plain process-wide objects (the event bus). The
// instance is made on first use, under a lock, through T's non-public
// parameterless constructor; Dispose() forgets it, so the next use (or the
// next test) starts from a fresh one.
#include <memory>
#include <mutex>

#include "publisher/singleton_creator.hpp"

namespace veltrix {

template <class T>
class Singleton : public ISingleton {
public:
    static T& Instance() {
        std::lock_guard<std::mutex> hold(mLock);
        if (!mInstance) mInstance = SingletonCreator::CreateSingleton<T>();
        return *mInstance;
    }
    // The instance if one is made, without making one.
    static T* TryInstance() {
        std::lock_guard<std::mutex> hold(mLock);
        return mInstance.get();
    }
    static void Dispose() {
        std::lock_guard<std::mutex> hold(mLock);
        mInstance.reset();
    }
    void OnSingletonInit() override {}

protected:
    Singleton() = default;

private:
    inline static std::unique_ptr<T> mInstance;
    inline static std::mutex mLock;
};

}  // namespace veltrix
