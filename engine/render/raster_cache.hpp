#pragma once
// Where rasterised SVG pictures come from: a disk cache keyed by the file's
// bytes and the raster size (so a second start rasterises nothing and an
// edited picture is never served stale), and worker threads that rasterise
// what the cache lacks, so a heavy picture never stalls a frame.
//
// Workers see only a file path and a size and hand back plain pixels; every
// texture is made from them on the main thread, in the renderer's poll.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/svg_raster.hpp"

namespace eng {

// One folder of cached rasters; an empty folder caches nothing.
class RasterStore {
public:
    explicit RasterStore(std::filesystem::path dir = {}) : m_dir(std::move(dir)) {}

    // The file's raster at width × height: from the cache when it holds these
    // bytes at this size, else rasterised and (when caching) stored.
    // `from_cache` says which. Safe on any thread.
    bool produce(const std::filesystem::path& file, int width, int height, Raster& out, std::string& error,
                 bool* from_cache = nullptr) const;
    // The raster only if the cache already holds it; never rasterises.
    bool cached(const std::filesystem::path& file, int width, int height, Raster& out) const;
    const std::filesystem::path& dir() const { return m_dir; }

    // The cache file's name for these bytes at this size.
    static std::string key(std::string_view svg, int width, int height);

private:
    std::filesystem::path m_dir;
};

class RasterWorkers {
public:
    struct Done {
        std::uint64_t id = 0;
        bool ok = false;
        bool from_cache = false;
        Raster raster;
        std::string error;
    };

    RasterWorkers(RasterStore store, int threads);
    // How many threads this machine lends: one per core but the main
    // thread's, at most kMostThreads.
    static int machine_threads();
    // Past four a first start is no quicker (the slowest pictures decide it),
    // while every thread keeps memory of its own and the scene entering
    // beside them gets longer frames.
    static constexpr int kMostThreads = 4;
    ~RasterWorkers();  // waits for the pictures being rasterised, drops the queued ones
    RasterWorkers(const RasterWorkers&) = delete;
    RasterWorkers& operator=(const RasterWorkers&) = delete;

    void submit(std::uint64_t id, std::filesystem::path file, int width, int height);
    // What has finished since the last call.
    std::vector<Done> take_done();
    // Submitted and not yet taken.
    int in_flight() const;

private:
    struct Job {
        std::uint64_t id;
        std::filesystem::path file;
        int width, height;
    };
    void work();

    RasterStore m_store;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    std::vector<Done> m_done;
    int m_in_flight = 0;
    bool m_stop = false;
    std::vector<std::thread> m_threads;
};

}  // namespace eng
