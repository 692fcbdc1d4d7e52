// Large blocks on huge pages. The outputs of a graph of a million vertices
// walk arrays of hundreds of megabytes in the graph's order, which is not
// the order of memory: with pages of 4 KiB nearly every far read also
// misses the TLB, and the page's time grows faster than the graph. Every
// block of 8 MiB or more is offered to the kernel for pages of 2 MiB
// (madvise, where the system leaves the choice to the program); smaller
// blocks, and every block under a sanitizer, which brings an allocator of
// its own, are plain malloc. The replaced operators are the program's
// whole new and delete, so a block is freed by the allocator it came from.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define DFS_PATHS_OWN_ALLOCATOR 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
#define DFS_PATHS_OWN_ALLOCATOR 0
#endif
#endif
#ifndef DFS_PATHS_OWN_ALLOCATOR
#define DFS_PATHS_OWN_ALLOCATOR 1
#endif

#if DFS_PATHS_OWN_ALLOCATOR

namespace {

constexpr std::size_t largeBlock = std::size_t{2} << 20;

// Advises the whole pages inside a block; malloc serves a block this large
// from a mapping of its own, whose pages no one has touched yet.
void adviseHugePages(void* block, std::size_t size) {
  static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t first = (start + page - 1) / page * page;
  const std::uintptr_t end = (start + size) / page * page;
  // A refusal leaves the block on small pages, as it would be anyway.
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

void* allocate(std::size_t size) noexcept {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block != nullptr && size >= largeBlock) adviseHugePages(block, size);
  return block;
}

void* allocateOrThrow(std::size_t size) {
  for (;;) {
    if (void* block = allocate(size)) return block;
    const std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) throw std::bad_alloc();
    handler();
  }
}

}  // namespace

void* operator new(std::size_t size) { return allocateOrThrow(size); }
void* operator new[](std::size_t size) { return allocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }

#endif
