// Decoding the complete fictional norms file: decoder_normes against nlohmann::json::parse of
// the same text in the same run, throughput in MB/s, and the ratio of the two.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "generateur_normes.h"
#include "normes/decodeur.h"

namespace {

const std::string& texte_complet() {
  static const std::string texte = vidu::test::generer_normes_completes();
  return texte;
}

void decoder_normes(benchmark::State& etat) {
  const std::string& texte = texte_complet();
  for (auto _ : etat) {
    auto normes = vidu::normes::decoder_normes(texte);
    if (!normes) etat.SkipWithError(normes.erreur().c_str());
    benchmark::DoNotOptimize(normes);
  }
  etat.SetBytesProcessed(static_cast<int64_t>(etat.iterations()) *
                         static_cast<int64_t>(texte.size()));
}
BENCHMARK(decoder_normes);

void nlohmann_parse(benchmark::State& etat) {
  const std::string& texte = texte_complet();
  for (auto _ : etat) {
    auto valeur = nlohmann::json::parse(texte, nullptr, false);
    if (valeur.is_discarded()) etat.SkipWithError("nlohmann refuse le texte");
    benchmark::DoNotOptimize(valeur);
  }
  etat.SetBytesProcessed(static_cast<int64_t>(etat.iterations()) *
                         static_cast<int64_t>(texte.size()));
}
BENCHMARK(nlohmann_parse);

// Keeps each benchmark's throughput to print the ratio once both have run.
class Rapporteur : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const auto debit = run.counters.find("bytes_per_second");
      if (debit != run.counters.end()) debits[run.benchmark_name()] = debit->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> debits;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Rapporteur rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  benchmark::Shutdown();
  std::printf("texte : %zu octets\n", texte_complet().size());
  const auto a = rapporteur.debits.find("decoder_normes");
  const auto b = rapporteur.debits.find("nlohmann_parse");
  if (a != rapporteur.debits.end() && b != rapporteur.debits.end() && b->second > 0) {
    std::printf("decoder_normes %.1f MB/s, nlohmann::json::parse %.1f MB/s : rapport %.2f (objectif >= 3)\n",
                a->second / 1e6, b->second / 1e6, a->second / b->second);
  }
  return 0;
}
