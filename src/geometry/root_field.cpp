// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "geometry/root_field.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

#include "geometry/linear_maps.h"
#include "geometry/plain_numbers.h"

namespace {

// Computes exactly with sums of square roots over a common denominator, and recognises such
// numbers in doubles. A Surd holds parts in rising order of square-free radicands, with whole
// numerators and one positive denominator; Normalize reduces this form, and ==, AsRational and
// Sign depend on it. Values beyond the limits raise RootFieldTooLarge. The maps apply the same
// arithmetic to twelve entries. Going the other way, TypedRoot looks for a number that rounds to a
// given double, RoundedNumber for one that a short decimal abbreviates, and MeantByRoundedInput
// tries them in that order.
constexpr std::uint64_t LargestRadicand = std::uint64_t{1} << 32;
// Radicands below 2³² let the product of two fit in 64 bits; the number of terms is checked in
// Normalize, after cancelled terms are gone.
constexpr std::size_t MostTerms = 16;

// n = s² · r with r square-free: (s, r). Primes up to 2²⁰ by trial; what
// is left then has at most two prime factors (it is below 2⁶⁰), so it is
// square-free unless it is a square.
std::pair<std::uint64_t, std::uint64_t> SquareFree(std::uint64_t n)
{
    std::uint64_t s = 1, r = 1;
    // For 72, p = 2 leaves 18 with s = 2, then 9 with r = 2; p = 3 leaves 1 with s = 6, so 72 = 6²
    // · 2. A composite p finds nothing, as its primes are already divided out.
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
    // The floating-point root can be off by rounding; the two loops settle it as the whole part.
    // With n below 2⁶⁰ the squares cannot overflow.
    auto root = static_cast<std::uint64_t>(std::sqrt(static_cast<long double>(n)));
    while (root * root > n)
        --root;
    while ((root + 1) * (root + 1) <= n)
        ++root;
    if (n > 1 && root * root == n)
        return {s * root, r};
    // The primes in r are no longer in n, so r · n stays square-free. For n = 0 this is (1, 0),
    // which Root turns into no parts.
    return {s, r * n};
}

} // namespace

Surd::Surd(long value)
{
    // Zero is stored as no parts, the form that == and AsRational expect.
    if (value != 0)
        parts_.push_back({1, Whole(value)});
}

Surd::Surd(const Rational& value)
{
    if (value.IsZero())
        return;
    Part part{1, {}};
    // A Rational is already in lowest terms with a positive denominator, so no Normalize is
    // needed.
    mpz_set(part.numerator.z, mpq_numref(value.Get()));
    mpz_set(denominator_.z, mpq_denref(value.Get()));
    parts_.push_back(std::move(part));
}

Surd Surd::Root(std::uint64_t n)
{
    const auto [s, r] = SquareFree(n);
    if (r >= LargestRadicand)
        throw RootFieldTooLarge();
    Surd x;
    if (n != 0) {
        // The square factor goes into the numerator: Root(12) has radicand 3 and numerator 2.
        Part part{r, {}};
        mpz_set_ui(part.numerator.z, static_cast<unsigned long>(s));
        x.parts_.push_back(std::move(part));
    }
    return x;
}

// Brings the sum to one canonical form. It neither sorts nor merges, so callers must hand over
// parts in rising order of radicand, each radicand once.
void Surd::Normalize()
{
    std::erase_if(parts_, [](const Part& p) { return mpz_sgn(p.numerator.z) == 0; });
    if (parts_.size() > MostTerms)
        throw RootFieldTooLarge();
    if (parts_.empty()) {
        // Zero gets denominator 1, so that zeros from different sums compare equal.
        mpz_set_ui(denominator_.z, 1);
        return;
    }
    if (mpz_sgn(denominator_.z) < 0) {
        mpz_neg(denominator_.z, denominator_.z);
        for (Part& p : parts_)
            mpz_neg(p.numerator.z, p.numerator.z);
    }
    if (mpz_cmp_ui(denominator_.z, 1) == 0)
        return;
    // The common divisor of the denominator and the numerators: for (6 + 4√2)/10 it is 2, and the
    // result is (3 + 2√2)/5. Once it falls to 1 nothing can be reduced.
    Whole g;
    mpz_set(g.z, denominator_.z);
    for (const Part& p : parts_) {
        mpz_gcd(g.z, g.z, p.numerator.z);
        if (mpz_cmp_ui(g.z, 1) == 0)
            return;
    }
    mpz_divexact(denominator_.z, denominator_.z, g.z);
    for (Part& p : parts_)
        mpz_divexact(p.numerator.z, p.numerator.z, g.z);
}

Surd operator+(const Surd& a, const Surd& b)
{
    if (a.IsZero())
        return b;
    if (b.IsZero())
        return a;
    // Over the product of the denominators (or the one, where they agree),
    // both in order of radicands, merged in one pass.
    const bool same = mpz_cmp(a.denominator_.z, b.denominator_.z) == 0;
    Surd r;
    if (same)
        r.denominator_ = a.denominator_;
    else
        mpz_mul(r.denominator_.z, a.denominator_.z, b.denominator_.z);
    r.parts_.reserve(a.parts_.size() + b.parts_.size());
    // Brings p over the common denominator by multiplying with the other side's: 1/2 + √2/3
    // becomes (3 + 2√2)/6.
    const auto scaled = [&](const Surd::Part& p, const Surd& other) {
        Surd::Part q{p.radicand, {}};
        if (same)
            q.numerator = p.numerator;
        else
            mpz_mul(q.numerator.z, p.numerator.z, other.denominator_.z);
        return q;
    };
    auto x = a.parts_.begin(), y = b.parts_.begin();
    while (x != a.parts_.end() || y != b.parts_.end()) {
        if (y == b.parts_.end() || (x != a.parts_.end() && x->radicand < y->radicand)) {
            r.parts_.push_back(scaled(*x++, b));
        } else if (x == a.parts_.end() || y->radicand < x->radicand) {
            r.parts_.push_back(scaled(*y++, a));
        } else {
            Surd::Part p = scaled(*x++, b);
            const Surd::Part q = scaled(*y++, a);
            // The sum may be 0, as in √2 − √2; Normalize drops it.
            mpz_add(p.numerator.z, p.numerator.z, q.numerator.z);
            r.parts_.push_back(std::move(p));
        }
    }
    r.Normalize();
    return r;
}

Surd Surd::operator-() const
{
    Surd r = *this;
    for (Part& p : r.parts_)
        mpz_neg(p.numerator.z, p.numerator.z);
    return r;
}

Surd operator-(const Surd& a, const Surd& b)
{
    return a + -b;
}

Surd operator*(const Surd& a, const Surd& b)
{
    if (a.IsZero() || b.IsZero())
        return {};
    Surd r;
    mpz_mul(r.denominator_.z, a.denominator_.z, b.denominator_.z);
    r.parts_.reserve(a.parts_.size() * b.parts_.size());
    for (const Surd::Part& x : a.parts_)
        for (const Surd::Part& y : b.parts_) {
            // √x · √y = g · √((x/g)(y/g)), g = gcd(x, y), both square-free.
            const std::uint64_t g = std::gcd(x.radicand, y.radicand);
            // √6 · √10 has g = 2 and becomes 2√15. Both factors are below 2³², so the product
            // cannot wrap before the check; they share no prime, so it is square-free.
            const std::uint64_t radicand = (x.radicand / g) * (y.radicand / g);
            if (radicand >= LargestRadicand)
                throw RootFieldTooLarge();
            // Different pairs can meet in one radicand: in (1 + √2)(1 − √2) the two √2 terms
            // cancel, and 1 − 2 leaves −1.
            const auto at = std::find_if(r.parts_.begin(), r.parts_.end(), [&](const Surd::Part& p) { return p.radicand == radicand; });
            Surd::Part* into = at != r.parts_.end() ? &*at : &r.parts_.emplace_back(Surd::Part{radicand, {}});
            if (g == 1) {
                mpz_addmul(into->numerator.z, x.numerator.z, y.numerator.z);
            } else {
                Surd::Whole t;
                mpz_mul(t.z, x.numerator.z, y.numerator.z);
                mpz_addmul_ui(into->numerator.z, t.z, static_cast<unsigned long>(g));
            }
        }
    // The products come in no set order, but == and the merge in operator+ need rising radicands.
    std::sort(r.parts_.begin(), r.parts_.end(), [](const Surd::Part& p, const Surd::Part& q) { return p.radicand < q.radicand; });
    r.Normalize();
    return r;
}

// Comparing part by part is enough because equal numbers have the same canonical form: square
// roots of different square-free numbers are linearly independent over the fractions.
bool operator==(const Surd& a, const Surd& b)
{
    if (a.parts_.size() != b.parts_.size() || mpz_cmp(a.denominator_.z, b.denominator_.z) != 0)
        return false;
    for (std::size_t i = 0; i < a.parts_.size(); ++i)
        if (a.parts_[i].radicand != b.parts_[i].radicand || mpz_cmp(a.parts_[i].numerator.z, b.parts_[i].numerator.z) != 0)
            return false;
    return true;
}

std::vector<std::uint64_t> Surd::Primes() const
{
    std::vector<std::uint64_t> primes;
    for (const Part& t : parts_) {
        std::uint64_t n = t.radicand;
        // One division per prime is enough, as the radicand is square-free. For 30 this finds 2
        // and 3, and the rest, 5, is prime.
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
    // For 1/(1 + √2) the conjugate 1 − √2 gives 1 − √2 above and −1 below, so the quotient is −1 +
    // √2. The primes are taken from b, since below changes in the loop; a prime once removed does
    // not come back in later products.
    for (const std::uint64_t p : b.Primes()) {
        Surd conjugate = below;
        for (Surd::Part& t : conjugate.parts_)
            if (t.radicand % p == 0)
                mpz_neg(t.numerator.z, t.numerator.z);
        above = above * conjugate;
        below = below * conjugate;
    }
    // By now a nonzero divisor is a plain fraction; b = 0 has no parts and ends here.
    if (below.parts_.size() != 1 || below.parts_[0].radicand != 1)
        throw std::domain_error("division by 0");
    // above / (n/d) = above · d / n.
    for (Surd::Part& t : above.parts_)
        mpz_mul(t.numerator.z, t.numerator.z, below.denominator_.z);
    // This numerator may be negative; Normalize then moves the sign up to the parts.
    mpz_mul(above.denominator_.z, above.denominator_.z, below.parts_[0].numerator.z);
    above.Normalize();
    return above;
}

std::optional<Rational> Surd::AsRational() const
{
    if (parts_.empty())
        return Rational(0);
    if (parts_.size() == 1 && parts_[0].radicand == 1)
        return Rational::OfWhole(parts_[0].numerator.z, denominator_.z);
    return std::nullopt;
}

std::vector<Surd::Term> Surd::Terms() const
{
    std::vector<Term> terms;
    // Each coefficient is reduced on its own, so denominators can differ: (3 + 2√2)/6 gives 1/2
    // and 1/3.
    for (const Part& p : parts_)
        terms.push_back({p.radicand, Rational::OfWhole(p.numerator.z, denominator_.z)});
    return terms;
}

// Sets value to the approximate sum and error to a bound on its distance from the true one. The
// caller initialises both, value with a precision of at least bits, or the bound does not hold.
void Surd::Evaluate(mpfr_prec_t bits, mpfr_t value, mpfr_t error) const
{
    mpfr_t term, size;
    mpfr_inits2(bits, term, size, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_zero(value, 1);
    mpfr_set_zero(size, 1);
    for (const Part& p : parts_) {
        mpfr_set_ui(term, static_cast<unsigned long>(p.radicand), MPFR_RNDN);
        mpfr_sqrt(term, term, MPFR_RNDN);
        mpfr_mul_z(term, term, p.numerator.z, MPFR_RNDN);
        mpfr_add(value, value, term, MPFR_RNDN);
        mpfr_abs(term, term, MPFR_RNDN);
        // Sums the terms without their signs, because cancellation can leave a value far smaller
        // than the rounding errors made on the way. Rounding up keeps it an upper bound.
        mpfr_add(size, size, term, MPFR_RNDU);
    }
    mpfr_div_z(value, value, denominator_.z, MPFR_RNDN);
    mpfr_div_z(size, size, denominator_.z, MPFR_RNDU);
    // Each term within 3 units of its last place, each addition and the
    // division one more.
    mpfr_mul_ui(error, size, static_cast<unsigned long>(4 * parts_.size() + 8), MPFR_RNDU);
    mpfr_mul_2si(error, error, -bits, MPFR_RNDU);
    mpfr_clears(term, size, static_cast<mpfr_ptr>(nullptr));
}

int Surd::Sign() const
{
    if (parts_.empty())
        return 0;
    // The denominator is positive, so a single term has the sign of its numerator; the sum in
    // doubles below leaves the denominator out for the same reason.
    if (parts_.size() == 1)
        return mpz_sgn(parts_[0].numerator.z);
    // In doubles first: each term within 2⁻⁵⁰ of itself, so a sum larger
    // than 2⁻⁴⁶ of the terms' sizes has the sign it shows.
    double sum = 0, size = 0;
    for (const Part& p : parts_) {
        const double term = mpz_get_d(p.numerator.z) * std::sqrt(static_cast<double>(p.radicand));
        sum += term;
        size += std::fabs(term);
    }
    // Huge numerators can become infinite as doubles; those cases go on to MPFR.
    if (std::isfinite(size) && std::fabs(sum) > size * 0x1p-46)
        return sum > 0 ? 1 : -1;
    // Not 0, so some precision tells its sign.
    for (mpfr_prec_t bits = 128;; bits *= 2) {
        mpfr_t value, error;
        mpfr_inits2(bits, value, error, static_cast<mpfr_ptr>(nullptr));
        Evaluate(bits, value, error);
        int sign = 0;
        // The sign counts once the value is larger than its error bound; until then the precision
        // doubles.
        if (mpfr_cmpabs(value, error) > 0)
            sign = mpfr_sgn(value);
        mpfr_clears(value, error, static_cast<mpfr_ptr>(nullptr));
        if (sign != 0)
            return sign;
    }
}

double Surd::ToDouble() const
{
    // mpq_get_d cuts off toward 0, so a fraction may come out one double away from the nearest.
    // Where that matters, NearestDouble is used.
    if (const auto q = AsRational())
        return q->ToDouble();
    mpfr_t value, error;
    mpfr_inits2(128, value, error, static_cast<mpfr_ptr>(nullptr));
    Evaluate(128, value, error);
    const double d = mpfr_get_d(value, MPFR_RNDN);
    mpfr_clears(value, error, static_cast<mpfr_ptr>(nullptr));
    return d;
}

double Surd::NearestDouble() const
{
    mpfr_t value, error;
    mpfr_inits2(128, value, error, static_cast<mpfr_ptr>(nullptr));
    if (const auto q = AsRational()) {
        // At 53 bits the fraction is rounded once, straight to a double's precision; going through
        // 128 bits could round twice and miss the nearest.
        mpfr_set_prec(value, 53);
        mpfr_set_q(value, q->Get(), MPFR_RNDN);
    } else {
        Evaluate(128, value, error);
    }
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
    // For 3/4 the product is 12, Root(12) is 2√3, and dividing by 4 gives √3/2.
    const Rational product = q->Numerator() * d;
    // The limit lies just below 2⁶⁴, about 1.845e19, so the digits fit std::stoull.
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
        // A sum needs brackets after the minus unless it has them already over a denominator: -(1
        // + √2), but -(1 + √5)/2 and -√3/2.
        const std::string positive = (-*this).Text();
        const bool sum = positive.find(' ') != std::string::npos && positive.front() != '(';
        return "-" + (sum ? "(" + positive + ")" : positive);
    }
    // Over the common denominator, as whole numbers.
    const std::vector<Term> terms = Terms();
    const Rational denominator = Rational::OfWhole(denominator_.z, Whole(1).z);
    std::vector<Term> order;
    for (const Term& t : terms)
        if (t.radicand == 1)
            order.push_back({1, t.coefficient * denominator});
    // Terms come in rising radicands, so walking backwards puts the largest root first: (√6 -
    // √2)/4.
    for (auto t = terms.rbegin(); t != terms.rend(); ++t)
        if (t->radicand != 1)
            order.push_back({t->radicand, t->coefficient * denominator});
    // A positive term leads: "√2 - 1", not "-1 + √2".
    const auto lead = std::find_if(order.begin(), order.end(), [](const Term& t) { return t.coefficient.Sign() > 0; });
    // The value is positive here, so a positive term exists and lead is not end(). The rotation
    // moves it to the front and keeps the others in order.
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
    // Brings negative and large angles into 0 to 23 steps of 15°. For 210°, step 14 folds to 10,
    // and 10 gives −table(2) = −√3/2.
    int s = ((degrees / 15) % 24 + 24) % 24;
    if (s > 12)
        s = 24 - s; // cos is even
    return s > 6 ? -table(12 - s) : table(s); // cos(180° − φ) = −cos φ
}

std::optional<Surd> Surd::SineOfDegrees(std::int32_t degrees)
{
    if (degrees % 15 != 0)
        return std::nullopt;
    // sin φ = cos(90° − φ). The remainder is taken first so that the subtraction cannot overflow.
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
        // then.A stands on the left because first acts on the point before it.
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
    // Without an angle these are the cosine and sine of 0°.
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

namespace {

// Significant digits of the shortest decimal of x.
int ShortestDigits(double x)
{
    const std::string text = ShortestText(x);
    int digits = 0;
    bool leading = true;
    for (const char c : text) {
        if (c == 'e')
            break;
        if (c < '0' || c > '9')
            continue;
        // Zeros before the first other digit only place the point: 0.00123 has 3 digits.
        if (c == '0' && leading)
            continue;
        leading = false;
        ++digits;
    }
    // Trailing zeros of a whole number are no digits of its own.
    for (auto c = text.rbegin(); c != text.rend() && text.find_first_of(".e") == std::string::npos && *c == '0'; ++c)
        --digits;
    return digits;
}

} // namespace

std::optional<Surd> TypedRoot(double value)
{
    // A decimal of up to 15 digits is taken as it stands; more digits suggest a fraction or root
    // written out to a double's precision. ShortestDigits runs after the tests for finite and 0.
    if (!std::isfinite(value) || value == 0 || ShortestDigits(value) <= 15 || std::fabs(value) > 1e9 || std::fabs(value) < 1e-6)
        return std::nullopt;
    // A cheap filter of a few units in the last place; equality with NearestDouble then decides.
    const auto near = [&](double guess) { return std::fabs(guess - value) <= 4e-16 * std::fabs(value); };
    // Rising q finds the smallest denominator first: 0.3333333333333333 gives p = 1 at q = 3.
    for (long q = 1; q <= 1000; ++q) {
        const double p = std::round(value * static_cast<double>(q));
        if (near(p / static_cast<double>(q))) {
            const Surd x(Rational(static_cast<long>(p)) / Rational(q));
            if (x.NearestDouble() == value)
                return x;
        }
    }
    for (std::int32_t degrees = 15; degrees < 360; degrees += 15)
        for (const auto& x : {Surd::CosineOfDegrees(degrees), Surd::SineOfDegrees(degrees)})
            if (near(x->ToDouble()) && x->NearestDouble() == value)
                return *x;
    // Multiples p/q · √m come last: for the double nearest 2√3/3, m = 3 gives y ≈ 0.6667, and q =
    // 3 gives p = 2.
    for (std::uint64_t m = 2; m < 100; ++m) {
        const Surd root = Surd::Root(m);
        if (root.TermCount() != 1 || root.AsRational() || root * root != Surd(static_cast<long>(m)))
            continue; // not square-free
        const double y = value / std::sqrt(static_cast<double>(m));
        for (long q = 1; q <= 100; ++q) {
            const double p = std::round(y * static_cast<double>(q));
            if (p == 0 || !near(p / static_cast<double>(q) * std::sqrt(static_cast<double>(m))))
                continue;
            const Surd x = Surd(Rational(static_cast<long>(p)) / Rational(q)) * root;
            if (x.NearestDouble() == value)
                return x;
        }
    }
    return std::nullopt;
}

std::optional<RationalMap> RationalOf(const RootMap& map)
{
    RationalMap result;
    // Indices 0 to 8 run through A and 9 to 11 through b; one irrational entry leaves the whole
    // map without a result.
    for (int i = 0; i < 12; ++i) {
        const auto q = (i < 9 ? map.A[i] : map.b[i - 9]).AsRational();
        if (!q)
            return std::nullopt;
        (i < 9 ? result.A[i] : result.b[i - 9]) = *q;
    }
    return result;
}

RootMap TypedRootMap(const AffineMap& map)
{
    // Starts from the decimals as written; the loop then replaces the entries that TypedRoot
    // recognises.
    RootMap result = RootOf(ShortestDecimalsOf(map));
    for (int i = 0; i < 12; ++i) {
        const double x = i < 9 ? map.A[i] : map.b[i - 9];
        if (const auto typed = TypedRoot(x))
            (i < 9 ? result.A[i] : result.b[i - 9]) = *typed;
    }
    return result;
}

namespace {

// The decimal places of x's shortest decimal: 4 for 0,3333, 0 for 12;
// none for a decimal with an exponent.
std::optional<int> DecimalPlaces(double x)
{
    const std::string text = ShortestText(x);
    if (text.find('e') != std::string::npos)
        return std::nullopt;
    const auto point = text.find('.');
    return point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

// Whether q divides a power of 10: then p/q is a decimal as it stands.
bool EndsAsDecimal(long q)
{
    // q must not be 0, or this loop would not end. Of 3 to 12, the denominators 3, 6, 7, 9, 11 and
    // 12 are left as endless decimals.
    while (q % 2 == 0)
        q /= 2;
    while (q % 5 == 0)
        q /= 5;
    return q == 1;
}

// The textbook number that the typed decimal x rounds, if any.
std::optional<Surd> RoundedNumber(double x)
{
    const std::optional<int> places = DecimalPlaces(x);
    // With two places or fewer a decimal is taken as it stands, 0.33 included.
    if (!places || *places < 3 || *places > 15 || std::fabs(x) > 1e6)
        return std::nullopt;
    // Less than a unit of the last place: 0,3333 and 0,3334 both for 1/3;
    // the double's own error of the decimal far below it.
    const double unit = std::pow(10.0, -*places);
    const auto rounds = [&](double meant) { return std::fabs(meant - x) < unit * (1 - 1e-6) && meant != x; };
    for (long q = 3; q <= 12; ++q) {
        if (EndsAsDecimal(q))
            continue;
        // For 0.667, q = 3 gives p = 2, and 2/3 is 0.00033 away, within the unit 0.001. The gcd
        // test skips unreduced fractions, and p = 0 too, since gcd(0, q) = q.
        const double p = std::round(x * static_cast<double>(q));
        if (std::gcd(static_cast<long>(std::fabs(p)), q) == 1 && rounds(p / static_cast<double>(q)))
            return Surd(Rational(static_cast<long>(p)) / Rational(q));
    }
    // 0.866 matches no fraction above and becomes √3/2 at 30°. Rational values such as 1/2 are
    // left out, so 0.499 stays as typed.
    for (std::int32_t degrees = 15; degrees < 360; degrees += 15)
        for (const auto& meant : {Surd::CosineOfDegrees(degrees), Surd::SineOfDegrees(degrees)})
            if (meant && !meant->AsRational() && rounds(meant->ToDouble()))
                return *meant;
    return std::nullopt;
}

} // namespace

std::optional<RoundedInput> MeantByRoundedInput(const AffineMap& map)
{
    RoundedInput input{TypedRootMap(map), {}};
    for (int i = 0; i < 12; ++i) {
        const double x = i < 9 ? map.A[i] : map.b[i - 9];
        if (TypedRoot(x))
            continue; // typed as a fraction or a root already
        const std::optional<Surd> meant = RoundedNumber(x);
        if (!meant)
            continue;
        (i < 9 ? input.meant.A[i] : input.meant.b[i - 9]) = *meant;
        // A rounded value is listed once even when it fills several entries; the map itself is
        // changed at each of them.
        if (std::none_of(input.taken.begin(), input.taken.end(), [&](const auto& t) { return t.first == x; }))
            input.taken.emplace_back(x, *meant);
    }
    // Nothing was replaced, so there is no other reading to offer.
    if (input.taken.empty())
        return std::nullopt;
    return input;
}
