// Decoding the complete fictional norms file: decoder_normes against two DOM parses of the same
// text in the same run, nlohmann::json::parse and RapidJSON's Document::Parse (with the checks
// the decoder makes: well-formed UTF-8, correctly rounded numbers); throughput in MB/s (medians
// of interleaved repetitions) and the ratios (medians over pairs of back-to-back decodings).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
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

// One decoding of `texte` by each parser; false when it refuses the text.
bool decoder(const std::string& texte) {
  auto normes = vidu::normes::decoder_normes(texte);
  benchmark::DoNotOptimize(normes);
  return normes.ok();
}

bool nlohmann_parse(const std::string& texte) {
  auto valeur = nlohmann::json::parse(texte, nullptr, false);
  benchmark::DoNotOptimize(valeur);
  return !valeur.is_discarded();
}

bool rapidjson_dom(const std::string& texte) {
  constexpr unsigned DRAPEAUX =
      rapidjson::kParseValidateEncodingFlag | rapidjson::kParseFullPrecisionFlag;
  rapidjson::Document document;
  document.Parse<DRAPEAUX>(texte.data(), texte.size());
  benchmark::DoNotOptimize(document);
  return !document.HasParseError();
}

void mesurer(benchmark::State& etat, bool (*analyser)(const std::string&)) {
  const std::string& texte = texte_complet();
  for (auto _ : etat) {
    if (!analyser(texte)) etat.SkipWithError("texte refusé");
  }
  etat.SetBytesProcessed(static_cast<int64_t>(etat.iterations()) *
                         static_cast<int64_t>(texte.size()));
}
BENCHMARK_CAPTURE(mesurer, decoder_normes, decoder);
BENCHMARK_CAPTURE(mesurer, nlohmann_parse, nlohmann_parse);
BENCHMARK_CAPTURE(mesurer, rapidjson_dom, rapidjson_dom);

// The ratio of two parsers' times over pairs of decodings run one right after the other, each
// pair in the opposite order of the one before: the median of the pairs' ratios. On a shared
// machine whose speed drifts over seconds, the medians of separate runs gave the same two
// programs ratios from 1.6 to 3.7; two decodings a millisecond apart see the same machine.
double rapport_apparie(bool (*a)(const std::string&), bool (*b)(const std::string&)) {
  using Horloge = std::chrono::steady_clock;
  const std::string& texte = texte_complet();
  const auto duree = [&](bool (*analyser)(const std::string&)) {
    const auto debut = Horloge::now();
    (void)analyser(texte);
    return std::chrono::duration<double>(Horloge::now() - debut).count();
  };
  constexpr int PAIRES = 201;
  std::vector<double> rapports;
  for (int i = 0; i < PAIRES + 10; ++i) {
    double ta = 0;
    double tb = 0;
    if (i % 2 == 0) {
      ta = duree(a);
      tb = duree(b);
    } else {
      tb = duree(b);
      ta = duree(a);
    }
    if (i >= 10) rapports.push_back(tb / ta);  // the first pairs only warm up
  }
  std::nth_element(rapports.begin(), rapports.begin() + PAIRES / 2, rapports.end());
  return rapports[PAIRES / 2];
}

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

// By default, seven repetitions of each, interleaved at random, and their medians for the
// throughputs; the ratios come from pairs of decodings (`rapport_apparie`).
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
  const auto a = rapporteur.debits.find("mesurer/decoder_normes");
  const struct {
    const char* nom;
    bool (*analyser)(const std::string&);
    double objectif;
  } pairs[] = {{"nlohmann_parse", nlohmann_parse, 3.0}, {"rapidjson_dom", rapidjson_dom, 1.3}};
  for (const auto& pair : pairs) {
    const auto b = rapporteur.debits.find(std::string("mesurer/") + pair.nom);
    if (a == rapporteur.debits.end() || b == rapporteur.debits.end()) continue;
    std::printf(
        "decoder_normes %.1f MB/s, %s %.1f MB/s : rapport apparié %.2f (objectif >= %.1f)\n",
        a->second / 1e6, pair.nom, b->second / 1e6, rapport_apparie(decoder, pair.analyser),
        pair.objectif);
  }
  return 0;
}
