/*
 * Turns uniform random values into bell-shaped ones and into smooth noise, interpolated from a
 * grid that is filled at construction.
 */
#include "Random.h"

#include "Board.h"

#include <algorithm>

namespace CardPhoto {

double Random::gauss()
{
    double sum = 0;
    for (int i = 0; i < 4; ++i)
        sum += unit();
    // Four values from 0 to 1 have a sum of mean 2 and variance 1/3; times the root of 3, the
    // spread becomes 1 and the result stays within about 3.46 of 0.
    return (sum - 2.0) * 1.7320508;
}

ValueNoise::ValueNoise(Random& random, int cell)
    : m_cell(cell)
{
    m_cols = kWidth / cell + 2;
    m_rows = kHeight / cell + 2;
    m_values.resize(size_t(m_cols * m_rows));
    for (double& v : m_values)
        v = random.unit() * 2 - 1;
}

namespace {
double smooth(double t)
{
    // The slope is 0 at both ends, so no crease shows where two cells meet.
    return t * t * (3 - 2 * t);
}
} // namespace

double ValueNoise::at(double x, double y) const
{
    const double fx = x / m_cell, fy = y / m_cell;
    const int ix = int(fx), iy = int(fy);
    const double tx = smooth(fx - ix), ty = smooth(fy - iy);
    const double a = value(ix, iy), b = value(ix + 1, iy);
    const double c = value(ix, iy + 1), d = value(ix + 1, iy + 1);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

double ValueNoise::value(int x, int y) const
{
    return m_values[size_t(std::clamp(y, 0, m_rows - 1) * m_cols + std::clamp(x, 0, m_cols - 1))];
}

} // namespace CardPhoto
