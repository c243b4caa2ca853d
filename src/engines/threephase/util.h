#pragma once
// Small helpers of the 4x4x4 engine: binomials, factorials, face cycles, permutation ranks
// and the reading of move texts.
#include <array>
#include <string_view>
#include <vector>

namespace ThreePhase::Util {

constexpr std::array<std::array<int, 25>, 25> makeCnk() {
    std::array<std::array<int, 25>, 25> t{};
    for (int n = 0; n < 25; n++) {
        t[n][0] = t[n][n] = 1;
        for (int k = 1; k < n; k++) t[n][k] = t[n - 1][k - 1] + t[n - 1][k];
    }
    return t;
}

// Cnk[n][k]: binomial coefficient, 0 above the diagonal.
inline constexpr std::array<std::array<int, 25>, 25> Cnk = makeCnk();

// fact[n] = n!
inline constexpr std::array<int, 13> fact = {1,    1,     2,      6,       24,       120,      720,
                                             5040, 40320, 362880, 3628800, 39916800, 479001600};

// Face cycle on four places: key 0 moves a->b->c->d->a, key 1 exchanges a,c and b,d,
// key 2 is the reverse of key 0; any other key does nothing.
template <typename T>
void swap(T* arr, int a, int b, int c, int d, int key) {
    T t;
    switch (key) {
        case 0:
            t = arr[d];
            arr[d] = arr[c];
            arr[c] = arr[b];
            arr[b] = arr[a];
            arr[a] = t;
            return;
        case 1:
            t = arr[a];
            arr[a] = arr[c];
            arr[c] = t;
            t = arr[b];
            arr[b] = arr[d];
            arr[d] = t;
            return;
        case 2:
            t = arr[a];
            arr[a] = arr[b];
            arr[b] = arr[c];
            arr[c] = arr[d];
            arr[d] = t;
            return;
        default:
            return;
    }
}

// Writes the permutation of 0..7 with rank idx (0..40319) into arr[0..8).
template <typename T>
void set8Perm(T* arr, int idx) {
    int val = 0x76543210;
    for (int i = 0; i < 7; i++) {
        const int p = fact[7 - i];
        int digit = idx / p;
        idx -= digit * p;
        digit <<= 2;
        arr[i] = static_cast<T>((val >> digit) & 0xf);
        const int mask = (1 << digit) - 1;
        val = (val & mask) + ((val >> 4) & ~mask);
    }
    arr[7] = static_cast<T>(val & 0xf);
}

// Number of inversions of arr[0..n) modulo 2.
template <typename T>
int parity(const T* arr, int n) {
    int p = 0;
    for (int i = 0; i < n; i++)
        for (int j = i + 1; j < n; j++)
            if (arr[i] > arr[j]) p ^= 1;
    return p;
}

// Move numbers of a move text: face letters U R F D L B (lower case for wide turns), "w"
// for wide, "2" and "'" for the power, blanks between moves; other characters are ignored.
std::vector<int> tomove(std::string_view s);

}  // namespace ThreePhase::Util
