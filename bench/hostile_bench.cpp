// Time and peak memory of OptimizeDocument on hostile documents, next to a plain Word document of the same
// size. Peak memory is the largest amount the call had allocated at once, on top of its input.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

#include "document_file.hpp"
#include "hostile_documents.hpp"
#include "optimizer.hpp"
#include "word_like_document.hpp"

namespace {

// Measures the time and the heap peak of OptimizeDocument by replacing the global operator new and
// delete with versions that count. They keep gLive, the bytes now allocated, and gPeak, its
// highest value since the last reset; Optimize resets the peak before each call and reads it
// after. RegisterAll pairs each hostile document with a plain one, and must run before the
// benchmarks are started.
std::atomic<std::size_t> gLive{0};
std::atomic<std::size_t> gPeak{0};

}  // namespace

void* operator new(std::size_t size) {
  // malloc(0) may return null, which the next line would take for a failure, so at least one byte
  // is asked for.
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  // The usable size is counted, not the requested one, because operator delete can ask for the
  // same figure again and gLive then balances.
  const std::size_t live = gLive += malloc_usable_size(block);
  std::size_t peak = gPeak.load();
  // A failed exchange reloads peak, so the loop ends once this thread has stored its value or
  // another has stored one at least as high.
  while (live > peak && !gPeak.compare_exchange_weak(peak, live)) {
  }
  return block;
}
void operator delete(void* block) noexcept {
  if (block == nullptr) return;
  gLive -= malloc_usable_size(block);
  std::free(block);
}
void operator delete(void* block, std::size_t) noexcept { operator delete(block); }

namespace {

constexpr std::size_t kSize = 8u << 20;

void Optimize(benchmark::State& state, const std::string& document) {
  std::size_t peak = 0;
  for (auto _ : state) {
    std::string text = document;
    // Taken after the copy of the input, so the copy is part of the time but not of the peak.
    const std::size_t before = gLive.load();
    // The peak starts at before and can only rise from there, so the subtraction below cannot
    // wrap.
    gPeak = before;
    velldoc::OptimizeContext context;
    velldoc::OptimizeDocument(text, "", context);
    peak = std::max(peak, gPeak.load() - before);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document.size()));
  state.counters["peak_MB"] = static_cast<double>(peak) / (1 << 20);
  state.counters["input_MB"] = static_cast<double>(document.size()) / (1 << 20);
  state.counters["peak_per_input"] = static_cast<double>(peak) / static_cast<double>(document.size());
}

void RegisterAll() {
  for (const velldoc::bench::HostileDocument& document : velldoc::bench::HostileDocuments(kSize)) {
    // The plain document is made to the hostile one's real length, not kSize, since some kinds
    // ignore kSize.
    const std::string plain = velldoc::bench::WordLikeDocument(document.text.size());
    // Both lambdas own their text, because they run after this loop and its documents are gone.
    benchmark::RegisterBenchmark(("BM_Hostile/" + document.name).c_str(),
                                 [text = velldoc::ApplyLineRule(document.text)](benchmark::State& state) {
                                   Optimize(state, text);
                                 })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_PlainOfSameSize/" + document.name).c_str(),
                                 [plain](benchmark::State& state) { Optimize(state, plain); })
        ->Unit(benchmark::kMillisecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  RegisterAll();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
