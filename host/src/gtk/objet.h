// RAII over GObject references: one owned reference, released on destruction.
#pragma once

#include <glib-object.h>

#include <utility>

namespace vidu::hote {

template <class T>
class Ref {
 public:
  Ref() = default;
  // Takes over a reference the caller owns (a `_new` result); sinks a floating one.
  static Ref adopter(T* p) {
    Ref r;
    if (p != nullptr && g_object_is_floating(p)) g_object_ref_sink(p);
    r.p_ = p;
    return r;
  }
  // Adds a reference of its own to an object owned elsewhere.
  static Ref partager(T* p) {
    Ref r;
    r.p_ = p != nullptr ? static_cast<T*>(g_object_ref(p)) : nullptr;
    return r;
  }
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  Ref& operator=(Ref&& o) noexcept {
    if (this != &o) {
      liberer();
      p_ = std::exchange(o.p_, nullptr);
    }
    return *this;
  }
  ~Ref() { liberer(); }

  [[nodiscard]] T* get() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  void liberer() {
    if (p_ != nullptr) g_object_unref(std::exchange(p_, nullptr));
  }

 private:
  T* p_ = nullptr;
};

// RAII over a GError.
class Erreur {
 public:
  Erreur() = default;
  Erreur(const Erreur&) = delete;
  Erreur& operator=(const Erreur&) = delete;
  ~Erreur() { g_clear_error(&e_); }
  GError** sortie() { return &e_; }
  [[nodiscard]] const GError* get() const { return e_; }
  explicit operator bool() const { return e_ != nullptr; }

 private:
  GError* e_ = nullptr;
};

}  // namespace vidu::hote
