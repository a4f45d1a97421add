// The norms record: the tables transcribed from the manual, as read from a norms file.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "json/valeur.h"

namespace vidu::normes {

// Raw scores brute_min..brute_max (closed range) convert to note_standard.
struct LigneConversion {
  int32_t brute_min = 0;
  int32_t brute_max = 0;
  int32_t note_standard = 0;
  friend bool operator==(const LigneConversion&, const LigneConversion&) = default;
};

// Lower and upper bound of a confidence interval.
using Intervalle = std::array<int32_t, 2>;

struct LigneIndice {
  int32_t indice = 0;
  std::string percentile;  // shown exactly as written
  Intervalle ic90{};
  Intervalle ic95{};
  friend bool operator==(const LigneIndice&, const LigneIndice&) = default;
};

// Sum key (decimal text) → row. Every map is ordered by its key bytes.
using TableIndice = std::map<std::string, LigneIndice>;

struct SeuilsMni {
  double p01 = 0;
  double p05 = 0;
  double p10 = 0;
  double p15 = 0;
  friend bool operator==(const SeuilsMni&, const SeuilsMni&) = default;
};

struct TableAdditionnelle {
  std::string table;
  std::string nom;
  std::vector<std::string> subtests;
  TableIndice lignes;
  friend bool operator==(const TableAdditionnelle&, const TableAdditionnelle&) = default;
};

struct Tables {
  // subtest code → band label → rows in file order
  std::map<std::string, std::map<std::string, std::vector<LigneConversion>>> a1;
  std::map<std::string, TableIndice> a2_a6;  // primary index code → table
  TableIndice a7;
  std::map<std::string, int32_t> a8;  // sum of six → sum of seven
  std::map<std::string, std::map<std::string, SeuilsMni>> b1;  // "6".."16", "tout" → index code
  json::Valeur b2;
  json::Valeur b3;
  json::Valeur b4;
  std::map<std::string, TableAdditionnelle> c1_c5;  // additional index code → table
  friend bool operator==(const Tables&, const Tables&) = default;
};

inline constexpr std::string_view FORMAT_NORMES = "vidu-v/normes";
inline constexpr uint32_t VERSION_NORMES_MAX = 1;

struct Normes {
  std::string format;
  uint32_t version = 0;
  std::string edition;
  Tables tables;
  std::map<std::string, double> fidelites;
  friend bool operator==(const Normes&, const Normes&) = default;
};

}  // namespace vidu::normes
