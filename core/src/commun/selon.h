// One visitor made of several lambdas, for `std::visit` over the refusal variants.
#pragma once

namespace vidu {

template <class... F>
struct Selon : F... {
  using F::operator()...;
};
template <class... F>
Selon(F...) -> Selon<F...>;

}  // namespace vidu
