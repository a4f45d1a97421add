// The norms tool on a complete workbook: the workbook's bytes (.ods, .xlsx) read, the norms laid
// out in it read back and checked, the canonical text written and accepted. Goal: 200 ms at most
// per workbook. The application's own acceptance of the same text runs beside it as the floor:
// converting cannot cost less than that.
#include <benchmark/benchmark.h>

#include <string>

#include "classeur/classeur.h"
#include "disposition/conversion.h"
#include "disposition/ecriture.h"
#include "essai/generateur_normes.h"
#include "normes/lecture.h"

namespace {

using namespace vidu;

std::string octets_du_classeur(outil::Format format) {
  const auto rempli = outil::classeur_de_normes(essai::normes_completes());
  auto octets = outil::ecrire_classeur(rempli.classeur, format);
  return octets ? *octets : std::string();
}

void convertir(benchmark::State& state, outil::Format format) {
  const std::string octets = octets_du_classeur(format);
  for (auto _ : state) {
    auto classeur = outil::lire_classeur(octets, format);
    if (!classeur) {
      state.SkipWithError("classeur illisible");
      break;
    }
    auto c = outil::convertir_classeur(*classeur);
    if (!c.texte) {
      state.SkipWithError("classeur refusé");
      break;
    }
    benchmark::DoNotOptimize(c);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * octets.size()));
}

void convertir_ods(benchmark::State& state) { convertir(state, outil::Format::Ods); }
void convertir_xlsx(benchmark::State& state) { convertir(state, outil::Format::Xlsx); }
BENCHMARK(convertir_ods)->Unit(benchmark::kMillisecond);
BENCHMARK(convertir_xlsx)->Unit(benchmark::kMillisecond);

// The workbook already read: the layout, the checks, the canonical text and its acceptance.
void convertir_classeur_lu(benchmark::State& state) {
  const auto classeur = outil::classeur_de_normes(essai::normes_completes()).classeur;
  for (auto _ : state) {
    auto c = outil::convertir_classeur(classeur);
    benchmark::DoNotOptimize(c);
  }
}
BENCHMARK(convertir_classeur_lu)->Unit(benchmark::kMillisecond);

// The floor: the application's acceptance of the converted text.
void lire_normes_du_texte_converti(benchmark::State& state) {
  const auto classeur = outil::classeur_de_normes(essai::normes_completes()).classeur;
  const std::string texte = outil::convertir_classeur(classeur).texte.value_or("");
  for (auto _ : state) {
    auto lu = normes::lire_normes(texte);
    benchmark::DoNotOptimize(lu);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * texte.size()));
}
BENCHMARK(lire_normes_du_texte_converti)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
