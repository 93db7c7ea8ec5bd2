#pragma once
// Reproducible randomness for the photograph: the same card on every run and every machine.

#include <random>
#include <vector>

namespace CardPhoto {

// std::mt19937's sequence is fixed by the standard, the distributions are not, so values are
// made from its raw output.
class Random {
public:
    explicit Random(unsigned seed)
        : m_engine(seed) {}
    double unit() { return double(m_engine() >> 8) / double(1u << 24); }
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
    double gauss();
    int below(int n) { return int(unit() * n); }

private:
    std::mt19937 m_engine;
};

// Smooth noise over the photograph from a coarse random grid, for the uneven gloss of solder
// mask and backdrop.
class ValueNoise {
public:
    ValueNoise(Random& random, int cell);
    double at(double x, double y) const;

private:
    double value(int x, int y) const;
    int m_cell, m_cols, m_rows;
    std::vector<double> m_values;
};

} // namespace CardPhoto
