// Counts the frames a program shows, from outside it: loaded with LD_PRELOAD, it wraps
// SDL_RenderPresent and keeps the running count in the first 8 bytes of the file named by
// TAPMERGE_PRESENT_COUNT_FILE (mapped shared, so a reader sees each frame as it is counted,
// whatever the program's own loop does). Without that variable it only passes the call on.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>

struct SDL_Renderer;

namespace {

using PresentFn = void (*)(SDL_Renderer*);

std::atomic<std::uint64_t>* openCounter() {
  const char* path = std::getenv("TAPMERGE_PRESENT_COUNT_FILE");
  if (!path || !*path) return nullptr;
  const int fd = open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return nullptr;
  void* page = ftruncate(fd, 4096) == 0 ? mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0) : MAP_FAILED;
  close(fd);
  if (page == MAP_FAILED) return nullptr;
  auto* counter = static_cast<std::atomic<std::uint64_t>*>(page);
  counter->store(0, std::memory_order_relaxed);
  return counter;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void SDL_RenderPresent(SDL_Renderer* renderer) {
  static const PresentFn next = reinterpret_cast<PresentFn>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  static std::atomic<std::uint64_t>* const counter = openCounter();
  if (next) next(renderer);
  if (counter) counter->fetch_add(1, std::memory_order_relaxed);
}
