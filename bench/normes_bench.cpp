// Acceptance of the complete fictional norms file: reading alone, the checks alone, and the
// whole of `lire_normes`. The checks should cost no more than the reading (ratio ≤ 2).
#include <benchmark/benchmark.h>

#include <string>

#include "essai/generateur_normes.h"
#include "normes/controles.h"
#include "normes/decodeur.h"
#include "normes/lecture.h"

namespace {

using namespace vidu;

void decoder_normes_seul(benchmark::State& state) {
  const std::string texte = essai::generer_normes_completes();
  for (auto _ : state) {
    auto lu = normes::decoder_normes(texte);
    benchmark::DoNotOptimize(lu);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * texte.size()));
}
BENCHMARK(decoder_normes_seul)->Unit(benchmark::kMicrosecond);

void controler_normes_seul(benchmark::State& state) {
  const normes::Normes normes = essai::normes_completes();
  for (auto _ : state) {
    auto messages = normes::controler_normes(normes);
    benchmark::DoNotOptimize(messages);
  }
}
BENCHMARK(controler_normes_seul)->Unit(benchmark::kMicrosecond);

void lire_normes_complet(benchmark::State& state) {
  const std::string texte = essai::generer_normes_completes();
  for (auto _ : state) {
    auto lu = normes::lire_normes(texte);
    benchmark::DoNotOptimize(lu);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * texte.size()));
}
BENCHMARK(lire_normes_complet)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
