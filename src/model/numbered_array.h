#pragma once
// A fixed table numbered from 1, as the radio's records are counted: channel
// 1..199, sequence 1..8, train slot 1..10. Keeping the numbers of the manuals
// as indices spares every caller a "minus one".
#include <array>
#include <cstddef>

namespace kt3 {

template <typename T, std::size_t N>
struct NumberedArray {
    std::array<T, N> items{};

    static constexpr std::size_t first = 1;
    static constexpr std::size_t last = N;
    static constexpr std::size_t size() { return N; }
    static constexpr bool contains(std::size_t number) { return number >= 1 && number <= N; }

    // Element `number` (1..N); any other number throws std::out_of_range.
    constexpr T& operator[](std::size_t number) { return items.at(number - 1); }
    constexpr const T& operator[](std::size_t number) const { return items.at(number - 1); }

    constexpr auto begin() { return items.begin(); }
    constexpr auto end() { return items.end(); }
    constexpr auto begin() const { return items.begin(); }
    constexpr auto end() const { return items.end(); }

    friend constexpr bool operator==(const NumberedArray&, const NumberedArray&) = default;
};

}  // namespace kt3
