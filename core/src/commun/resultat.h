// A value or the reason it could not be made: `std::expected` in spirit, which our toolchains lack.
#pragma once

#include <cassert>
#include <type_traits>
#include <utility>
#include <variant>

namespace vidu {

// Wraps a refusal so that `Resultat<T, E>` is constructible even when T and E are the same type.
template <class E>
struct Echec {
  E erreur;
};

template <class E>
[[nodiscard]] Echec<std::decay_t<E>> echec(E&& erreur) {
  return Echec<std::decay_t<E>>{std::forward<E>(erreur)};
}

template <class T, class E>
class Resultat {
 public:
  Resultat(T valeur) : v_(std::in_place_index<0>, std::move(valeur)) {}  // NOLINT: implicit on purpose
  template <class F>
  Resultat(Echec<F> e) : v_(std::in_place_index<1>, std::move(e.erreur)) {}  // NOLINT

  [[nodiscard]] bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }

  [[nodiscard]] const T& valeur() const& { assert(ok()); return std::get<0>(v_); }
  [[nodiscard]] T& valeur() & { assert(ok()); return std::get<0>(v_); }
  [[nodiscard]] T&& valeur() && { assert(ok()); return std::get<0>(std::move(v_)); }
  [[nodiscard]] const E& erreur() const& { assert(!ok()); return std::get<1>(v_); }
  [[nodiscard]] E&& erreur() && { assert(!ok()); return std::get<1>(std::move(v_)); }

  const T& operator*() const& { return valeur(); }
  T& operator*() & { return valeur(); }
  const T* operator->() const { return &valeur(); }
  T* operator->() { return &valeur(); }

 private:
  std::variant<T, E> v_;
};

}  // namespace vidu
