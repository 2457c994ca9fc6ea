// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "geometry/real_roots.h"

#include <algorithm>
#include <cstddef>

namespace {

void Trim(Polynomial& p)
{
    while (!p.empty() && p.back().IsZero())
        p.pop_back();
}

int Degree(const Polynomial& p) { return static_cast<int>(p.size()) - 1; }

Rational Value(const Polynomial& p, const Rational& x)
{
    Rational v(0);
    for (std::size_t i = p.size(); i-- > 0;)
        v = v * x + p[i];
    return v;
}

// A polynomial times the common denominator of its coefficients: the same
// signs, found in whole numbers without a greatest common divisor at each
// step (the coefficients from doubles have denominators of 2^160).
class WholePolynomial {
public:
    explicit WholePolynomial(const Polynomial& p) : c_(p.size())
    {
        mpz_t lcm;
        mpz_init_set_ui(lcm, 1);
        for (const Rational& x : p)
            mpz_lcm(lcm, lcm, mpq_denref(x.Get()));
        for (std::size_t i = 0; i < p.size(); ++i) {
            mpz_init(c_[i].z);
            mpz_divexact(c_[i].z, lcm, mpq_denref(p[i].Get()));
            mpz_mul(c_[i].z, c_[i].z, mpq_numref(p[i].Get()));
        }
        mpz_clear(lcm);
    }
    WholePolynomial(const WholePolynomial&) = delete;
    WholePolynomial(WholePolynomial&& other) noexcept : c_(std::move(other.c_)) {}
    ~WholePolynomial()
    {
        for (Z& z : c_)
            if (z.live)
                mpz_clear(z.z);
    }

    // The sign at x = n / d (d > 0): that of Σ c_i · n^i · d^(k − i).
    int SignAt(const Rational& x) const
    {
        if (c_.empty())
            return 0;
        mpz_srcptr n = mpq_numref(x.Get()), d = mpq_denref(x.Get());
        mpz_t sum, power, term;
        mpz_init_set(sum, c_.back().z);
        mpz_init_set_ui(power, 1);
        mpz_init(term);
        for (std::size_t i = c_.size() - 1; i-- > 0;) {
            mpz_mul(sum, sum, n);
            mpz_mul(power, power, d);
            mpz_mul(term, c_[i].z, power);
            mpz_add(sum, sum, term);
        }
        const int sign = mpz_sgn(sum);
        mpz_clear(sum);
        mpz_clear(power);
        mpz_clear(term);
        return sign;
    }

private:
    struct Z {
        mpz_t z;
        bool live = true;
        Z() = default;
        Z(Z&& other) noexcept
        {
            *z = *other.z;
            other.live = false;
        }
    };
    std::vector<Z> c_;
};

Polynomial Derivative(const Polynomial& p)
{
    Polynomial d;
    for (std::size_t i = 1; i < p.size(); ++i)
        d.push_back(p[i] * Rational(static_cast<long>(i)));
    Trim(d);
    return d;
}

// a = quotient · b + remainder, b not zero.
void Divide(Polynomial a, const Polynomial& b, Polynomial* quotient, Polynomial* remainder)
{
    Trim(a);
    const int db = Degree(b);
    Polynomial q(std::max(0, Degree(a) - db + 1), Rational(0));
    while (Degree(a) >= db) {
        const int shift = Degree(a) - db;
        const Rational f = a.back() / b.back();
        q[shift] = f;
        for (int i = 0; i <= db; ++i)
            a[shift + i] = a[shift + i] - f * b[i];
        a.pop_back(); // its leading term is gone by construction
        Trim(a);
    }
    Trim(q);
    if (quotient)
        *quotient = q;
    if (remainder)
        *remainder = a;
}

Polynomial Gcd(Polynomial a, Polynomial b)
{
    Trim(a);
    Trim(b);
    while (!b.empty()) {
        Polynomial r;
        Divide(a, b, nullptr, &r);
        a = std::move(b);
        b = std::move(r);
    }
    if (!a.empty()) {
        const Rational lead = a.back();
        for (Rational& c : a)
            c = c / lead;
    }
    return a;
}

// The same roots, each once.
Polynomial SquareFree(const Polynomial& p)
{
    const Polynomial g = Gcd(p, Derivative(p));
    if (Degree(g) <= 0)
        return p;
    Polynomial q;
    Divide(p, g, &q, nullptr);
    return q;
}

std::vector<WholePolynomial> SturmSequence(const Polynomial& p)
{
    std::vector<Polynomial> s{p, Derivative(p)};
    while (!s.back().empty() && Degree(s.back()) > 0) {
        Polynomial r;
        Divide(s[s.size() - 2], s.back(), nullptr, &r);
        if (r.empty())
            break;
        for (Rational& c : r)
            c = -c;
        s.push_back(r);
    }
    std::vector<WholePolynomial> whole;
    for (const Polynomial& q : s)
        whole.emplace_back(q);
    return whole;
}

// Sign changes of the sequence at x, zeros left out.
int SignChanges(const std::vector<WholePolynomial>& sturm, const Rational& x)
{
    int changes = 0, last = 0;
    for (const WholePolynomial& p : sturm) {
        const int sign = p.SignAt(x);
        if (sign == 0)
            continue;
        if (last != 0 && sign != last)
            ++changes;
        last = sign;
    }
    return changes;
}

// A power of two beyond every root (Cauchy's bound).
Rational Bound(const Polynomial& p)
{
    Rational largest(0);
    for (std::size_t i = 0; i + 1 < p.size(); ++i)
        largest = std::max(largest, Abs(p[i] / p.back()));
    Rational bound(1);
    while (!(largest + Rational(1) < bound))
        bound = bound * Rational(2);
    return bound;
}

// Whether the interval is narrow enough: at most 2^−bits of the smaller
// end's size, and not across 0.
bool NarrowEnough(const IsolatedRoot& r, int bits)
{
    if (r.IsRational())
        return true;
    if (r.low.Sign() * r.high.Sign() <= 0)
        return false;
    const Rational limit = std::min(Abs(r.low), Abs(r.high)).Halved(static_cast<unsigned long>(bits));
    return !(limit < r.high - r.low);
}

int Multiplicity(const Polynomial& p, const IsolatedRoot& root)
{
    // A root of multiplicity m of p is one of multiplicity m − 1 of p′'s
    // common factor with p; that factor has no other root in the interval.
    const Polynomial g = Gcd(p, Derivative(p));
    if (Degree(g) <= 0)
        return 1;
    if (root.IsRational())
        return Value(g, root.low).IsZero() ? 1 + Multiplicity(g, root) : 1;
    const Polynomial s = SquareFree(g);
    const std::vector<WholePolynomial> sturm = SturmSequence(s);
    return SignChanges(sturm, root.low) - SignChanges(sturm, root.high) > 0 ? 1 + Multiplicity(g, root) : 1;
}

} // namespace

double IsolatedRoot::Approximate() const { return (low + high).Halved().ToDouble(); }

namespace {

// Narrow on the square-free polynomial p and its Sturm sequence.
void NarrowOn(const std::vector<WholePolynomial>& sturm, IsolatedRoot& root, int bits)
{
    const WholePolynomial& p = sturm.front();
    // By counting while an end of the interval is a neighbouring root (the
    // sign there is 0), then by the signs at the ends.
    while (!root.IsRational() && (p.SignAt(root.low) == 0 || p.SignAt(root.high) == 0)) {
        const Rational mid = (root.low + root.high).Halved();
        if (SignChanges(sturm, root.low) - SignChanges(sturm, mid) == 1) {
            if (p.SignAt(mid) == 0)
                root.low = mid;
            root.high = mid;
        } else {
            root.low = mid;
        }
    }
    const int lowSign = root.IsRational() ? 0 : p.SignAt(root.low);
    while (!NarrowEnough(root, bits)) {
        const Rational mid = (root.low + root.high).Halved();
        const int sign = p.SignAt(mid);
        if (sign == 0)
            root.low = root.high = mid;
        else if (sign == lowSign)
            root.low = mid;
        else
            root.high = mid;
    }
}

} // namespace

void Narrow(const Polynomial& polynomial, IsolatedRoot& root, int bits)
{
    if (root.IsRational())
        return;
    Polynomial p = SquareFree(polynomial);
    Trim(p);
    NarrowOn(SturmSequence(p), root, bits);
}

namespace {

// The fraction with the smallest denominator in [low, high] (0 < low <
// high), by their continued fractions.
Rational Simplest(Rational low, Rational high)
{
    const Rational whole = low.Floor();
    if (whole + Rational(1) <= high || whole == low)
        return whole == low ? low : whole + Rational(1);
    const Rational rest = Simplest(Rational(1) / (high - whole), Rational(1) / (low - whole));
    return whole + Rational(1) / rest;
}

// A simple root that is a fraction is found as the simplest fraction of a
// narrow interval around it; the fractions of a typed map have large
// denominators, so the interval is narrowed as far as needed.
void FindFraction(const std::vector<WholePolynomial>& sturm, IsolatedRoot& root, const std::vector<Rational>& guesses)
{
    const WholePolynomial& p = sturm.front();
    if (root.low.Sign() < 0 && root.high.Sign() > 0 && p.SignAt(Rational(0)) == 0) {
        root.low = root.high = Rational(0);
        return;
    }
    for (const Rational& g : guesses)
        if (root.low < g && g < root.high && p.SignAt(g) == 0) {
            root.low = root.high = g;
            return;
        }
    for (int bits = 64; bits <= 512 && !root.IsRational(); bits *= 2) {
        NarrowOn(sturm, root, bits);
        if (root.IsRational())
            return;
        const bool negative = root.high.Sign() <= 0;
        const Rational candidate = negative ? -Simplest(-root.high, -root.low) : Simplest(root.low, root.high);
        if (p.SignAt(candidate) == 0)
            root.low = root.high = candidate;
    }
}

} // namespace

std::vector<IsolatedRoot> RealRoots(const Polynomial& polynomial, int bits, const std::vector<Rational>* guesses)
{
    Polynomial f = polynomial;
    Trim(f);
    std::vector<IsolatedRoot> roots;
    if (Degree(f) <= 0)
        return roots;
    const Polynomial p = SquareFree(f);
    const std::vector<WholePolynomial> sturm = SturmSequence(p);
    const WholePolynomial& whole = sturm.front();
    const Rational bound = Bound(p);
    struct Open {
        Rational low, high;
        int count;
    };
    std::vector<Open> open{{-bound, bound, SignChanges(sturm, -bound) - SignChanges(sturm, bound)}};
    while (!open.empty()) {
        Open o = open.back();
        open.pop_back();
        if (o.count == 0)
            continue;
        if (o.count == 1) {
            roots.push_back({o.low, o.high, 1});
            continue;
        }
        const Rational mid = (o.low + o.high).Halved();
        const int atMid = SignChanges(sturm, mid);
        const int left = SignChanges(sturm, o.low) - atMid;
        if (whole.SignAt(mid) == 0) {
            roots.push_back({mid, mid, 1});
            open.push_back({o.low, mid, left - 1});
        } else {
            open.push_back({o.low, mid, left});
        }
        open.push_back({mid, o.high, o.count - left});
    }
    for (IsolatedRoot& r : roots) {
        if (Degree(p) == 1)
            r.low = r.high = -p[0] / p[1];
        if (guesses)
            FindFraction(sturm, r, *guesses);
        NarrowOn(sturm, r, bits);
        r.multiplicity = Degree(f) == Degree(p) ? 1 : Multiplicity(f, r);
    }
    std::sort(roots.begin(), roots.end(), [](const IsolatedRoot& x, const IsolatedRoot& y) { return x.high < y.low || (x.high == y.low && x.low < y.low); });
    return roots;
}

void RootValue(const IsolatedRoot& root, mpfr_t x)
{
    const Rational mid = (root.low + root.high).Halved();
    mpfr_set_q(x, mid.Get(), MPFR_RNDN);
}

Polynomial CharacteristicPolynomial(const std::array<Rational, 9>& A)
{
    const auto a = [&](int r, int c) -> const Rational& { return A[3 * r + c]; };
    const Rational trace = a(0, 0) + a(1, 1) + a(2, 2);
    const Rational minors = a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0) + a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0) +
                            a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1);
    const Rational det = a(0, 0) * (a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1)) - a(0, 1) * (a(1, 0) * a(2, 2) - a(1, 2) * a(2, 0)) +
                         a(0, 2) * (a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0));
    return {-det, minors, -trace, Rational(1)};
}
