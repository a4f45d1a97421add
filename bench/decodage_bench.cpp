// Decoding the complete fictional norms file: decoder_normes against two DOM parses of the same
// text in the same run, nlohmann::json::parse and RapidJSON's Document::Parse (with the checks
// the decoder makes: well-formed UTF-8, correctly rounded numbers); throughput in MB/s and the
// ratios (medians of interleaved repetitions).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <string>
#include <utility>
#include <vector>

#include "essai/generateur_normes.h"
#include "normes/decodeur.h"

namespace {

const std::string& texte_complet() {
  static const std::string texte = vidu::essai::generer_normes_completes();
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

void rapidjson_dom(benchmark::State& etat) {
  const std::string& texte = texte_complet();
  constexpr unsigned DRAPEAUX =
      rapidjson::kParseValidateEncodingFlag | rapidjson::kParseFullPrecisionFlag;
  for (auto _ : etat) {
    rapidjson::Document document;
    document.Parse<DRAPEAUX>(texte.data(), texte.size());
    if (document.HasParseError()) etat.SkipWithError("RapidJSON refuse le texte");
    benchmark::DoNotOptimize(document);
  }
  etat.SetBytesProcessed(static_cast<int64_t>(etat.iterations()) *
                         static_cast<int64_t>(texte.size()));
}
BENCHMARK(rapidjson_dom);

// Keeps each benchmark's median throughput to print the ratios once all have run.
class Rapporteur : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.aggregate_name != "median") continue;
      const auto debit = run.counters.find("bytes_per_second");
      if (debit != run.counters.end()) debits[run.run_name.function_name] = debit->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> debits;
};

}  // namespace

// By default, seven repetitions of each, interleaved at random, and their medians: a ratio of
// two throughputs measured one after the other follows the machine's load more than the code.
//
// The C library gives memory back to the system when a large free block is left at the top of
// the heap or was mapped on its own, and the next parse then faults it in again, page by page.
// RapidJSON frees its whole pool after each parse: depending on the order of the runs its figure
// swung from 80 to 350 MB/s on one machine. Memory is kept for all three here, each then
// measured at its own best.
int main(int argc, char** argv) {
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_MMAP_THRESHOLD, 16 << 20);
  std::vector<char*> arguments(argv, argv + argc);
  char repetitions[] = "--benchmark_repetitions=7";
  char entrelacees[] = "--benchmark_enable_random_interleaving=true";
  char medianes[] = "--benchmark_report_aggregates_only=true";
  arguments.insert(arguments.begin() + 1, {repetitions, entrelacees, medianes});
  argc = static_cast<int>(arguments.size());
  argv = arguments.data();
  benchmark::Initialize(&argc, argv);
  Rapporteur rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  benchmark::Shutdown();
  std::printf("texte : %zu octets\n", texte_complet().size());
  const auto a = rapporteur.debits.find("decoder_normes");
  for (const auto& [pair, objectif] : {std::pair{"nlohmann_parse", 3.0}, {"rapidjson_dom", 1.3}}) {
    const auto b = rapporteur.debits.find(pair);
    if (a != rapporteur.debits.end() && b != rapporteur.debits.end() && b->second > 0) {
      std::printf("decoder_normes %.1f MB/s, %s %.1f MB/s : rapport %.2f (objectif >= %.1f)\n",
                  a->second / 1e6, pair, b->second / 1e6, a->second / b->second, objectif);
    }
  }
  return 0;
}
