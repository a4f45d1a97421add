// One full recomputation of the results: every subtest typed, complete norms, a known band.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "calculs/age.h"
#include "calculs/conversion.h"
#include "calculs/resultats.h"
#include "essai/generateur_normes.h"

namespace {

using namespace vidu;
using vocabulaire::Subtest;

// The norms, age, band and raw scores are built once before the loop, so each iteration times only
// convertir_notes followed by calculer_resultats.
void recalcul_complet(benchmark::State& state) {
  const normes::Normes normes = essai::normes_completes();
  // The age comes from the birth and test dates, and tranche_d_age turns it into the band used by
  // the conversion.
  const std::optional<calculs::Age> age = calculs::age_chronologique("2014-03-12", "2024-01-20");
  const std::optional<vocabulaire::Tranche> tranche = calculs::tranche_d_age(age);
  // Every subtest gets a raw score; CU's is written with spaces around it, as typed input may be.
  const std::map<Subtest, std::string> brutes = {
      {Subtest::CU, " 26 "}, {Subtest::SI, "23"}, {Subtest::MA, "14"}, {Subtest::MC, "15"},
      {Subtest::CO, "28"},   {Subtest::VO, "30"}, {Subtest::BA, "13"}, {Subtest::PV, "12"},
      {Subtest::MI, "13"},   {Subtest::SY, "11"}, {Subtest::IN, "10"}, {Subtest::LC, "9"},
      {Subtest::BR, "46"},   {Subtest::CP, "18"}, {Subtest::AR, "12"}};
  // No standard score is entered, so only the raw scores are given.
  const std::map<Subtest, std::string> standard;
  for (auto _ : state) {
    const calculs::NotesRetenues notes = calculs::convertir_notes(&normes, tranche, brutes, standard);
    calculs::Resultats resultats = calculs::calculer_resultats(normes, notes, age);
    // Keeps the results observable so the computation cannot be optimised away.
    benchmark::DoNotOptimize(resultats);
  }
}
BENCHMARK(recalcul_complet)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
