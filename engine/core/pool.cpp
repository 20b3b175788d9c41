#include "engine/core/pool.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define MUSEUM_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define MUSEUM_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define MUSEUM_POISON(p, n) ((void)(p), (void)(n))
#define MUSEUM_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace eng::detail {

namespace {

constexpr std::size_t kGrain = alignof(std::max_align_t);  // 16
constexpr std::size_t kLargest = 1024;
constexpr std::size_t kClasses = kLargest / kGrain;
// Chunks start small (a test world makes a few dozen blocks) and double up to
// this size: a world of 100 000 objects then lies in a few dozen chunks.
constexpr std::size_t kChunkMax = 2u << 20;

// A chunk of the largest size sits on one huge page where the system lends
// them: a walk over a big world then misses the address cache far less.
std::byte* new_chunk(std::size_t bytes) {
#ifdef __linux__
    if (bytes == kChunkMax) {
        const std::size_t span = 2 * kChunkMax;
        void* m = ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (m != MAP_FAILED) {
            auto* base = static_cast<std::byte*>(m);
            const auto at = reinterpret_cast<std::uintptr_t>(base);
            auto* aligned = base + ((kChunkMax - at % kChunkMax) % kChunkMax);
            if (aligned > base) ::munmap(base, static_cast<std::size_t>(aligned - base));
            if (std::byte* tail = aligned + kChunkMax; tail < base + span)
                ::munmap(tail, static_cast<std::size_t>(base + span - tail));
            ::madvise(aligned, kChunkMax, MADV_HUGEPAGE);
            return aligned;
        }
    }
#endif
    // Cache-line aligned, so a 64-byte block is one line.
    return static_cast<std::byte*>(::operator new(bytes, std::align_val_t{64}));
}

class BlockPool {
public:
    void* allocate(std::size_t block) {
        ++m_in_use;
        if (m_free) {
            FreeBlock* b = m_free;
            MUSEUM_UNPOISON(b, block);
            m_free = b->next;
            return b;
        }
        if (m_next + block > m_end) grow(block);
        void* p = m_next;
        m_next += block;
        MUSEUM_UNPOISON(p, block);
        return p;
    }
    void deallocate(void* p, std::size_t block) noexcept {
        --m_in_use;
#if defined(__SANITIZE_ADDRESS__)
        // A freed block waits behind the next frees of its size before it is
        // handed out again, so a stale pointer still reads poisoned memory
        // instead of a new object (the checker's own quarantine, kept).
        MUSEUM_POISON(p, block);
        m_quarantine.push_back(p);
        if (m_quarantine.size() <= kQuarantine) return;
        p = m_quarantine.front();
        m_quarantine.pop_front();
        MUSEUM_UNPOISON(p, sizeof(FreeBlock));
#endif
        auto* b = static_cast<FreeBlock*>(p);
        b->next = m_free;
        m_free = b;
        // The link stays readable by the pool only.
        MUSEUM_POISON(p, block);
    }
    std::size_t in_use() const { return m_in_use; }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    void grow(std::size_t block) {
        const std::size_t bytes = std::min(kChunkMax, std::max(block * 16, m_last_chunk * 2));
        m_last_chunk = bytes;
        std::byte* chunk = new_chunk(bytes);
        m_chunks.push_back(chunk);
        m_next = chunk;
        m_end = chunk + bytes / block * block;
        MUSEUM_POISON(chunk, bytes);
    }
    FreeBlock* m_free = nullptr;
#if defined(__SANITIZE_ADDRESS__)
    std::deque<void*> m_quarantine;
#endif
    std::byte* m_next = nullptr;
    std::byte* m_end = nullptr;
    std::size_t m_last_chunk = 0;
    std::size_t m_in_use = 0;
    // Chunks are kept for the program's life: a block may be freed at any
    // time, even by a static's destructor at exit.
    std::vector<std::byte*> m_chunks;
};

std::array<BlockPool, kClasses>& pools() {
    // Never destroyed, for the same reason.
    static auto* p = new std::array<BlockPool, kClasses>();
    return *p;
}

std::size_t& large_in_use() {
    static std::size_t n = 0;
    return n;
}

}  // namespace

void* pool_allocate(std::size_t size) {
    if (size == 0) size = 1;
    if (size > kLargest) {
        ++large_in_use();
        return ::operator new(size);
    }
    const std::size_t cls = (size + kGrain - 1) / kGrain;
    return pools()[cls - 1].allocate(cls * kGrain);
}

void pool_deallocate(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (size == 0) size = 1;
    if (size > kLargest) {
        --large_in_use();
        ::operator delete(p, size);
        return;
    }
    const std::size_t cls = (size + kGrain - 1) / kGrain;
    pools()[cls - 1].deallocate(p, cls * kGrain);
}

std::size_t pool_blocks_in_use() {
    std::size_t n = large_in_use();
    for (const BlockPool& p : pools()) n += p.in_use();
    return n;
}

}  // namespace eng::detail
