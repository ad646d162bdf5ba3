// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

namespace corvane {

// One visitor of a variant from several lambdas, one per case.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace corvane
