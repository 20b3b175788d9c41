#include "engine/render/raster_cache.hpp"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/util/codec.hpp"

namespace eng {

namespace {

constexpr char kMagic[4] = {'M', 'R', 'S', '1'};

struct Header {
    char magic[4];
    std::uint32_t width, height, opaque;
};

bool read_cached(const std::filesystem::path& file, int width, int height, Raster& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h) || std::memcmp(h.magic, kMagic, 4) != 0 ||
        h.width != static_cast<std::uint32_t>(width) || h.height != static_cast<std::uint32_t>(height))
        return false;
    out.width = width;
    out.height = height;
    out.opaque = h.opaque != 0;
    out.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const auto bytes = static_cast<std::streamsize>(out.pixels.size() * sizeof(std::uint32_t));
    // A file cut short (a crash while writing) is rasterised again.
    return static_cast<bool>(in.read(reinterpret_cast<char*>(out.pixels.data()), bytes)) && in.gcount() == bytes;
}

bool read_bytes(const std::filesystem::path& file, std::string& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

void write_cached(const std::filesystem::path& file, const Raster& r) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // Written aside and renamed, so a reader never sees half a file; the
    // thread id keeps two workers of one process apart.
    auto tmp = file;
    tmp += ".tmp" + std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return;
        Header h{};
        std::memcpy(h.magic, kMagic, 4);
        h.width = static_cast<std::uint32_t>(r.width);
        h.height = static_cast<std::uint32_t>(r.height);
        h.opaque = r.opaque ? 1 : 0;
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(r.pixels.data()),
                  static_cast<std::streamsize>(r.pixels.size() * sizeof(std::uint32_t)));
        if (!out) {
            out.close();
            std::filesystem::remove(tmp, ec);
            return;
        }
    }
    std::filesystem::rename(tmp, file, ec);
    if (ec) std::filesystem::remove(tmp, ec);
}

}  // namespace

std::string RasterStore::key(std::string_view svg, int width, int height) {
    return md5_hex(svg) + "_" + std::to_string(width) + "x" + std::to_string(height) + ".raster";
}

bool RasterStore::cached(const std::filesystem::path& file, int width, int height, Raster& out) const {
    std::string bytes;
    return !m_dir.empty() && read_bytes(file, bytes) && read_cached(m_dir / key(bytes, width, height), width, height, out);
}

bool RasterStore::produce(const std::filesystem::path& file, int width, int height, Raster& out, std::string& error,
                          bool* from_cache) const {
    if (from_cache) *from_cache = false;
    std::string bytes;
    if (!read_bytes(file, bytes)) {
        error = "cannot open the file";
        return false;
    }
    std::filesystem::path cached;
    if (!m_dir.empty()) {
        cached = m_dir / key(bytes, width, height);
        if (read_cached(cached, width, height, out)) {
            if (from_cache) *from_cache = true;
            return true;
        }
    }
    if (!rasterise_svg_bytes(bytes, width, height, out, error)) return false;
    if (!cached.empty()) write_cached(cached, out);
    return true;
}

int RasterWorkers::machine_threads() {
    // 0 when the machine does not say: then one thread.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, kMostThreads);
}

RasterWorkers::RasterWorkers(RasterStore store, int threads) : m_store(std::move(store)) {
    for (int i = 0; i < std::max(1, threads); ++i) m_threads.emplace_back([this] { work(); });
}

RasterWorkers::~RasterWorkers() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    for (auto& t : m_threads) t.join();
}

void RasterWorkers::submit(std::uint64_t id, std::filesystem::path file, int width, int height) {
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back({id, std::move(file), width, height});
        ++m_in_flight;
    }
    m_wake.notify_one();
}

std::vector<RasterWorkers::Done> RasterWorkers::take_done() {
    std::lock_guard lock(m_mutex);
    std::vector<Done> out;
    out.swap(m_done);
    m_in_flight -= static_cast<int>(out.size());
    return out;
}

int RasterWorkers::in_flight() const {
    std::lock_guard lock(m_mutex);
    return m_in_flight;
}

void RasterWorkers::work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
            if (m_stop) return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        Done done;
        done.id = job.id;
        done.ok = m_store.produce(job.file, job.width, job.height, done.raster, done.error, &done.from_cache);
        std::lock_guard lock(m_mutex);
        m_done.push_back(std::move(done));
    }
}

}  // namespace eng
