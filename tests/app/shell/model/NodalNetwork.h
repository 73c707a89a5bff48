#pragma once

// A nodal (admittance-matrix) solve written for the calculation's tests:
// the reference a calculation is held against, worked from the network
// itself and from nothing of the program's reduction.

#include <cmath>
#include <complex>
#include <utility>
#include <vector>

namespace tvtest {

// A network of nodes 0 .. count - 1 and the reference (-1), its branches
// each between two nodes or a node and the reference.
struct Nodal {
    struct Branch {
        int a;
        int b;
        std::complex<double> z;
    };
    int count = 0;
    std::vector<Branch> branches;

    // The voltage at the node for a unit current into it: Gauss-Jordan
    // elimination of the admittance matrix, nodes of no impedance between
    // them joined first. Infinite when nothing connects the node to the
    // reference, zero when no impedance does.
    std::complex<double> DrivingPoint(int node) const {
        std::vector<int> root(static_cast<size_t>(count) + 1);
        for (size_t i = 0; i < root.size(); ++i)
            root[i] = static_cast<int>(i);
        auto id = [&](int x) { return x < 0 ? count : x; };
        auto find = [&](int x) {
            while (root[static_cast<size_t>(x)] != x)
                x = root[static_cast<size_t>(x)];
            return x;
        };
        for (const Branch& b : branches) {
            if (b.z == std::complex<double>())
                root[static_cast<size_t>(find(id(b.a)))] = find(id(b.b));
        }
        const int earth = find(count);
        const int f = find(id(node));
        if (f == earth)
            return std::complex<double>();
        // Unknowns: the nodes the fault reaches without the reference.
        std::vector<int> number(static_cast<size_t>(count) + 1, -1);
        std::vector<int> order{f};
        number[static_cast<size_t>(f)] = 0;
        bool fed = false;
        for (size_t q = 0; q < order.size(); ++q) {
            for (const Branch& b : branches) {
                if (b.z == std::complex<double>())
                    continue;
                const int x = find(id(b.a));
                const int y = find(id(b.b));
                for (auto [from, to] : {std::pair{x, y}, std::pair{y, x}}) {
                    if (from != order[q] || to == from)
                        continue;
                    if (to == earth) {
                        fed = true;
                    } else if (number[static_cast<size_t>(to)] < 0) {
                        number[static_cast<size_t>(to)] = static_cast<int>(order.size());
                        order.push_back(to);
                    }
                }
            }
        }
        if (!fed)
            return std::complex<double>(INFINITY, 0.0);
        const size_t n = order.size();
        std::vector<std::vector<std::complex<double>>> m(n,
                                                         std::vector<std::complex<double>>(n + 1));
        for (const Branch& b : branches) {
            if (b.z == std::complex<double>())
                continue;
            const int x = find(id(b.a));
            const int y = find(id(b.b));
            if (x == y)
                continue;
            const std::complex<double> g = 1.0 / b.z;
            const int i = number[static_cast<size_t>(x)];
            const int j = number[static_cast<size_t>(y)];
            if (i >= 0)
                m[static_cast<size_t>(i)][static_cast<size_t>(i)] += g;
            if (j >= 0)
                m[static_cast<size_t>(j)][static_cast<size_t>(j)] += g;
            if (i >= 0 && j >= 0) {
                m[static_cast<size_t>(i)][static_cast<size_t>(j)] -= g;
                m[static_cast<size_t>(j)][static_cast<size_t>(i)] -= g;
            }
        }
        m[0][n] = 1.0;
        for (size_t c = 0; c < n; ++c) {
            size_t best = c;
            for (size_t r = c + 1; r < n; ++r) {
                if (std::abs(m[r][c]) > std::abs(m[best][c]))
                    best = r;
            }
            std::swap(m[c], m[best]);
            for (size_t r = 0; r < n; ++r) {
                if (r == c)
                    continue;
                const std::complex<double> k = m[r][c] / m[c][c];
                for (size_t j = c; j <= n; ++j)
                    m[r][j] -= k * m[c][j];
            }
        }
        return m[0][n] / m[0][0];
    }
};

} // namespace tvtest
