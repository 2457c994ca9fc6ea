// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "geometry/root_field.h"

#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

#include "geometry/linear_maps.h"

namespace {

constexpr std::uint64_t LargestRadicand = std::uint64_t{1} << 32;
constexpr std::size_t MostTerms = 16;

// n = s² · r with r square-free: (s, r). Primes up to 2²⁰ by trial; what
// is left then has at most two prime factors (it is below 2⁶⁰), so it is
// square-free unless it is a square.
std::pair<std::uint64_t, std::uint64_t> SquareFree(std::uint64_t n)
{
    std::uint64_t s = 1, r = 1;
    for (std::uint64_t p = 2; p <= (std::uint64_t{1} << 20) && p * p <= n; ++p) {
        while (n % (p * p) == 0) {
            n /= p * p;
            s *= p;
        }
        if (n % p == 0) {
            n /= p;
            r *= p;
        }
    }
    if (n >= (std::uint64_t{1} << 60))
        throw RootFieldTooLarge();
    auto root = static_cast<std::uint64_t>(std::sqrt(static_cast<long double>(n)));
    while (root * root > n)
        --root;
    while ((root + 1) * (root + 1) <= n)
        ++root;
    if (n > 1 && root * root == n)
        return {s * root, r};
    return {s, r * n};
}

} // namespace

Surd::Surd(long value)
{
    if (value != 0)
        terms_.push_back({1, Rational(value)});
}

Surd::Surd(const Rational& value)
{
    if (!value.IsZero())
        terms_.push_back({1, value});
}

Surd Surd::Root(std::uint64_t n)
{
    const auto [s, r] = SquareFree(n);
    if (r >= LargestRadicand)
        throw RootFieldTooLarge();
    Surd x;
    if (n != 0)
        x.terms_.push_back({r, Rational(static_cast<long>(s))});
    return x;
}

void Surd::Add(std::uint64_t radicand, const Rational& coefficient)
{
    if (coefficient.IsZero())
        return;
    const auto at = std::lower_bound(terms_.begin(), terms_.end(), radicand,
                                     [](const Term& t, std::uint64_t r) { return t.radicand < r; });
    if (at != terms_.end() && at->radicand == radicand) {
        at->coefficient = at->coefficient + coefficient;
        if (at->coefficient.IsZero())
            terms_.erase(at);
        return;
    }
    terms_.insert(at, {radicand, coefficient});
    if (terms_.size() > MostTerms)
        throw RootFieldTooLarge();
}

Surd operator+(const Surd& a, const Surd& b)
{
    // Both in order of radicands: merged in one pass.
    Surd r;
    r.terms_.reserve(a.terms_.size() + b.terms_.size());
    auto x = a.terms_.begin(), y = b.terms_.begin();
    while (x != a.terms_.end() || y != b.terms_.end()) {
        if (y == b.terms_.end() || (x != a.terms_.end() && x->radicand < y->radicand)) {
            r.terms_.push_back(*x++);
        } else if (x == a.terms_.end() || y->radicand < x->radicand) {
            r.terms_.push_back(*y++);
        } else {
            Rational sum = x->coefficient + y->coefficient;
            if (!sum.IsZero())
                r.terms_.push_back({x->radicand, std::move(sum)});
            ++x;
            ++y;
        }
    }
    if (r.terms_.size() > MostTerms)
        throw RootFieldTooLarge();
    return r;
}

Surd Surd::operator-() const
{
    Surd r = *this;
    for (Term& t : r.terms_)
        t.coefficient = -t.coefficient;
    return r;
}

Surd operator-(const Surd& a, const Surd& b)
{
    return a + -b;
}

Surd operator*(const Surd& a, const Surd& b)
{
    if (a.terms_.empty() || b.terms_.empty())
        return {};
    // A fraction times a number: each coefficient scaled.
    if (a.terms_.size() == 1 && a.terms_[0].radicand == 1) {
        Surd r = b;
        for (Surd::Term& t : r.terms_)
            t.coefficient = t.coefficient * a.terms_[0].coefficient;
        return r;
    }
    if (b.terms_.size() == 1 && b.terms_[0].radicand == 1)
        return b * a;
    std::vector<Surd::Term> products;
    products.reserve(a.terms_.size() * b.terms_.size());
    for (const Surd::Term& x : a.terms_)
        for (const Surd::Term& y : b.terms_) {
            // √x · √y = g · √((x/g)(y/g)), g = gcd(x, y), both square-free.
            const std::uint64_t g = std::gcd(x.radicand, y.radicand);
            const std::uint64_t radicand = (x.radicand / g) * (y.radicand / g);
            if (radicand >= LargestRadicand)
                throw RootFieldTooLarge();
            Rational c = x.coefficient * y.coefficient;
            if (g != 1)
                c = c * Rational(static_cast<long>(g));
            products.push_back({radicand, std::move(c)});
        }
    std::sort(products.begin(), products.end(), [](const Surd::Term& p, const Surd::Term& q) { return p.radicand < q.radicand; });
    Surd r;
    for (Surd::Term& t : products) {
        if (!r.terms_.empty() && r.terms_.back().radicand == t.radicand) {
            r.terms_.back().coefficient = r.terms_.back().coefficient + t.coefficient;
            if (r.terms_.back().coefficient.IsZero())
                r.terms_.pop_back();
        } else {
            r.terms_.push_back(std::move(t));
        }
    }
    if (r.terms_.size() > MostTerms)
        throw RootFieldTooLarge();
    return r;
}

bool operator==(const Surd& a, const Surd& b)
{
    return (a - b).IsZero();
}

std::vector<std::uint64_t> Surd::Primes() const
{
    std::vector<std::uint64_t> primes;
    for (const Term& t : terms_) {
        std::uint64_t n = t.radicand;
        for (std::uint64_t p = 2; p * p <= n; ++p)
            if (n % p == 0) {
                primes.push_back(p);
                n /= p;
            }
        if (n > 1)
            primes.push_back(n);
    }
    std::sort(primes.begin(), primes.end());
    primes.erase(std::unique(primes.begin(), primes.end()), primes.end());
    return primes;
}

Surd operator/(const Surd& a, const Surd& b)
{
    // Multiplied above and below by the conjugate in one prime after the
    // other, the divisor loses that prime's root: (u + v√p)(u − v√p) =
    // u² − p v², with u and v free of √p.
    Surd above = a, below = b;
    for (const std::uint64_t p : b.Primes()) {
        Surd conjugate = below;
        for (Surd::Term& t : conjugate.terms_)
            if (t.radicand % p == 0)
                t.coefficient = -t.coefficient;
        above = above * conjugate;
        below = below * conjugate;
    }
    const std::optional<Rational> divisor = below.AsRational();
    if (!divisor || divisor->IsZero())
        throw std::domain_error("division by 0");
    Surd r = above;
    for (Surd::Term& t : r.terms_)
        t.coefficient = t.coefficient / *divisor;
    return r;
}

std::optional<Rational> Surd::AsRational() const
{
    if (terms_.empty())
        return Rational(0);
    if (terms_.size() == 1 && terms_[0].radicand == 1)
        return terms_[0].coefficient;
    return std::nullopt;
}

namespace {

// The value at `bits`, and a bound of its error.
void Evaluate(const std::vector<Surd::Term>& terms, mpfr_prec_t bits, mpfr_t value, mpfr_t error)
{
    mpfr_t term, size;
    mpfr_inits2(bits, term, size, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_zero(value, 1);
    mpfr_set_zero(size, 1);
    for (const Surd::Term& t : terms) {
        mpfr_set_ui(term, static_cast<unsigned long>(t.radicand), MPFR_RNDN);
        mpfr_sqrt(term, term, MPFR_RNDN);
        mpfr_mul_q(term, term, t.coefficient.Get(), MPFR_RNDN);
        mpfr_add(value, value, term, MPFR_RNDN);
        mpfr_abs(term, term, MPFR_RNDN);
        mpfr_add(size, size, term, MPFR_RNDU);
    }
    // Each term within 3 units of its last place, each addition one more.
    mpfr_mul_ui(error, size, static_cast<unsigned long>(4 * terms.size() + 4), MPFR_RNDU);
    mpfr_mul_2si(error, error, -bits, MPFR_RNDU);
    mpfr_clears(term, size, static_cast<mpfr_ptr>(nullptr));
}

} // namespace

int Surd::Sign() const
{
    if (terms_.empty())
        return 0;
    if (terms_.size() == 1)
        return terms_[0].coefficient.Sign();
    // Not 0, so some precision tells its sign.
    for (mpfr_prec_t bits = 64;; bits *= 2) {
        mpfr_t value, error;
        mpfr_inits2(bits, value, error, static_cast<mpfr_ptr>(nullptr));
        Evaluate(terms_, bits, value, error);
        int sign = 0;
        if (mpfr_cmpabs(value, error) > 0)
            sign = mpfr_sgn(value);
        mpfr_clears(value, error, static_cast<mpfr_ptr>(nullptr));
        if (sign != 0)
            return sign;
    }
}

double Surd::ToDouble() const
{
    if (const auto q = AsRational())
        return q->ToDouble();
    mpfr_t value, error;
    mpfr_inits2(160, value, error, static_cast<mpfr_ptr>(nullptr));
    Evaluate(terms_, 160, value, error);
    const double d = mpfr_get_d(value, MPFR_RNDN);
    mpfr_clears(value, error, static_cast<mpfr_ptr>(nullptr));
    return d;
}

std::optional<Surd> Surd::SquareRoot() const
{
    const std::optional<Rational> q = AsRational();
    if (!q || q->Sign() < 0)
        return std::nullopt;
    if (const auto exact = q->SquareRoot())
        return Surd(*exact);
    // √(p/q) = √(p·q) / q.
    const Rational d = q->Denominator();
    const Rational product = q->Numerator() * d;
    if (product.ToDouble() >= 1.8e19)
        return std::nullopt;
    try {
        const std::uint64_t whole = std::stoull(product.Text());
        return Root(whole) / Surd(d);
    } catch (const RootFieldTooLarge&) {
        return std::nullopt;
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

namespace {

std::string WholeText(const Rational& whole)
{
    return whole.Text();
}

// "√3", "2√3", "3" for radicand 1.
std::string TermText(std::uint64_t radicand, const Rational& whole)
{
    if (radicand == 1)
        return WholeText(whole);
    const std::string root = "√" + std::to_string(radicand);
    return whole == Rational(1) ? root : WholeText(whole) + root;
}

} // namespace

std::string Surd::Text() const
{
    if (const auto q = AsRational())
        return q->Text();
    if (Sign() < 0) {
        const std::string positive = (-*this).Text();
        const bool sum = positive.find(' ') != std::string::npos && positive.front() != '(';
        return "-" + (sum ? "(" + positive + ")" : positive);
    }
    // Over the common denominator, as whole numbers.
    Rational denominator(1);
    for (const Term& t : terms_)
        denominator = Rational::Lcm(denominator, t.coefficient.Denominator());
    std::vector<Term> order;
    for (const Term& t : terms_)
        if (t.radicand == 1)
            order.push_back({1, t.coefficient * denominator});
    for (auto t = terms_.rbegin(); t != terms_.rend(); ++t)
        if (t->radicand != 1)
            order.push_back({t->radicand, t->coefficient * denominator});
    // A positive term leads: "√2 - 1", not "-1 + √2".
    const auto lead = std::find_if(order.begin(), order.end(), [](const Term& t) { return t.coefficient.Sign() > 0; });
    std::rotate(order.begin(), lead, lead + 1);
    std::string sum;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const bool negative = order[i].coefficient.Sign() < 0;
        if (i > 0)
            sum += negative ? " - " : " + ";
        sum += TermText(order[i].radicand, Abs(order[i].coefficient));
    }
    if (denominator == Rational(1))
        return sum;
    return (order.size() > 1 ? "(" + sum + ")" : sum) + "/" + denominator.Text();
}

std::optional<Surd> Surd::CosineOfDegrees(std::int32_t degrees)
{
    if (degrees % 15 != 0)
        return std::nullopt;
    // cos of 0°, 15°, …, 90°.
    const auto table = [](int step) -> Surd {
        const Surd half = Surd(Rational(1) / Rational(2)), quarter = Surd(Rational(1) / Rational(4));
        switch (step) {
        case 0: return Surd(1);
        case 1: return (Root(6) + Root(2)) * quarter;
        case 2: return Root(3) * half;
        case 3: return Root(2) * half;
        case 4: return half;
        case 5: return (Root(6) - Root(2)) * quarter;
        default: return Surd(0);
        }
    };
    int s = ((degrees / 15) % 24 + 24) % 24;
    if (s > 12)
        s = 24 - s; // cos is even
    return s > 6 ? -table(12 - s) : table(s); // cos(180° − φ) = −cos φ
}

std::optional<Surd> Surd::SineOfDegrees(std::int32_t degrees)
{
    if (degrees % 15 != 0)
        return std::nullopt;
    return CosineOfDegrees(90 - degrees % 360);
}

RootMap RootIdentity()
{
    RootMap m;
    m.A[0] = m.A[4] = m.A[8] = Surd(1);
    return m;
}

RootMap ThenRoot(const RootMap& first, const RootMap& then)
{
    RootMap r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            r.A[3 * i + j] = then.A[3 * i] * first.A[j] + then.A[3 * i + 1] * first.A[3 + j] + then.A[3 * i + 2] * first.A[6 + j];
        r.b[i] = then.A[3 * i] * first.b[0] + then.A[3 * i + 1] * first.b[1] + then.A[3 * i + 2] * first.b[2] + then.b[i];
    }
    return r;
}

RootMap RootOf(const RationalMap& map)
{
    RootMap r;
    for (int i = 0; i < 9; ++i)
        r.A[i] = Surd(map.A[i]);
    for (int i = 0; i < 3; ++i)
        r.b[i] = Surd(map.b[i]);
    return r;
}

std::optional<RootMap> RootMenuMap(MapKind kind, double factor, std::optional<std::int32_t> degrees)
{
    std::optional<Surd> cosine = Surd(1), sine = Surd(0);
    if (degrees) {
        cosine = Surd::CosineOfDegrees(*degrees);
        sine = Surd::SineOfDegrees(*degrees);
        if (!cosine || !sine)
            return std::nullopt;
    }
    const Surd k(Rational::OfShortestDecimal(factor));
    RootMap m;
    const MapRecipe& recipe = RecipeOf(kind);
    for (int e = 0; e < 9; ++e) {
        switch (recipe.entries[e]) {
        case Entry::Zero: m.A[e] = Surd(0); break;
        case Entry::One: m.A[e] = Surd(1); break;
        case Entry::MinusOne: m.A[e] = Surd(-1); break;
        case Entry::Factor: m.A[e] = k; break;
        case Entry::Cosine: m.A[e] = *cosine; break;
        case Entry::Sine: m.A[e] = *sine; break;
        case Entry::MinusSine: m.A[e] = -*sine; break;
        }
    }
    return m;
}
