// A stable sort that needs no memory of its own, for the short, nearly
// sorted lists sorted on every frame (scheduled updates, armature bones):
// std::stable_sort takes a temporary buffer from the heap on each call.
#pragma once
#include <utility>

namespace eng {

// Insertion sort: stable, in place, linear on a list that is already sorted.
template <class It, class Less>
void stableSortInPlace(It first, It last, Less less) {
    if (first == last) return;
    for (It i = first + 1; i != last; ++i) {
        if (!less(*i, *(i - 1))) continue;
        auto value = std::move(*i);
        It j = i;
        do {
            *j = std::move(*(j - 1));
            --j;
        } while (j != first && less(value, *(j - 1)));
        *j = std::move(value);
    }
}

}  // namespace eng
