#pragma once
// Whether one sequence is a rotation of another: the same cyclic order read from another start.
#include <array>
#include <cstddef>

namespace vision::resolve {

template <class T, std::size_t K>
bool same_rotation(const std::array<T, K>& a, const std::array<T, K>& b) {
    for (std::size_t shift = 0; shift < K; ++shift) {
        bool equal = true;
        for (std::size_t i = 0; i < K; ++i) equal = equal && a[i] == b[(i + shift) % K];
        if (equal) return true;
    }
    return false;
}

}  // namespace vision::resolve
