// The speed of OptimizeDocument: on corpus documents, and on generated Word-like documents of growing size,
// which should take time in proportion to their size.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "document_file.hpp"
#include "optimizer.hpp"
#include "word_like_document.hpp"

namespace {

// Times OptimizeDocument on generated documents of 1 to 64 MB and on files of the corpus folder.
// Both kinds of benchmark prepare their text first and hand it to one shared loop, which gives
// each iteration a new copy and a new context, so that no call works on the output of the one
// before. The copy is inside the timed part. Throughput is reported against the input size, not
// the size of the result.
void Optimize(benchmark::State& state, const std::string& document, velldoc::FormattingMode mode) {
  for (auto _ : state) {
    std::string text = document;
    velldoc::OptimizeContext context;
    context.mode = mode;
    velldoc::OptimizeDocument(text, "", context);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document.size()));
}

void BM_Generated(benchmark::State& state) {
  // Kept between calls because the library may call this function several times for one size while
  // it settles the iteration count.
  static std::string document;
  const auto size = static_cast<std::size_t>(state.range(0)) << 20;
  // A generated document passes size by less than one block, well within 8192 bytes, so it is
  // reused for its own size. The next size is four times as large and forces a new one.
  if (document.size() < size || document.size() > size + 8192) document = velldoc::bench::WordLikeDocument(size);
  Optimize(state, document, velldoc::FormattingMode::ApproximateCorrespondence);
  // Complexity(oN) fits the times to this number, here the size in MB.
  state.SetComplexityN(state.range(0));
}
// The range gives 1, 4, 16 and 64 MB.
BENCHMARK(BM_Generated)->RangeMultiplier(4)->Range(1, 64)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_Corpus(benchmark::State& state, const char* relative, velldoc::FormattingMode mode) {
  const std::filesystem::path path = std::filesystem::path(VELLDOC_CORPUS_DIR) / "docs" / relative;
  // Loading happens before the timed loop, so file reading does not count.
  const velldoc::LoadedDocument loaded = velldoc::LoadDocumentFile(path);
  if (!loaded.ok) {
    // A file that cannot be loaded marks this one case as failed, and the other benchmarks still
    // run.
    state.SkipWithError(loaded.error.c_str());
    return;
  }
  Optimize(state, loaded.text, mode);
}

using velldoc::FormattingMode;
// The second argument names the case in the output. This document is run in three modes, so their
// costs can be compared on the same input.
BENCHMARK_CAPTURE(BM_Corpus, xp_tutorial_approximate, "042/XPTUTORIAL.htm", FormattingMode::ApproximateCorrespondence)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Corpus, xp_tutorial_maximum, "042/XPTUTORIAL.htm", FormattingMode::MaximumCorrespondence)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Corpus, xp_tutorial_cleaning, "042/XPTUTORIAL.htm", FormattingMode::DocumentCleaning)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Corpus, introduction_approximate, "016/001-Introduction.html",
                  FormattingMode::ApproximateCorrespondence)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Corpus, product_guide_approximate, "048/index.html", FormattingMode::ApproximateCorrespondence)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Corpus, gpl_approximate, "002/GNU General Public License.html",
                  FormattingMode::ApproximateCorrespondence)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
