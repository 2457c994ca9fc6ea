// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A number as the analysis writes it exactly, read back here apart from the
// code that writes it: a fraction ("-7/4", "3") or a sum with square roots
// ("√3/2", "2√3", "1 + √2", "(√6 - √2)/4", "-(√6 - √2)/4"), with a
// hyphen-minus or a minus sign. Its value with MPFR at the precision of
// `out`; false for any other text.

#include <mpfr.h>

#include <cctype>
#include <string>

namespace roottext {

inline std::string Plain(std::string text)
{
    const std::string minus = "\u2212";
    for (std::size_t at; (at = text.find(minus)) != std::string::npos;)
        text.replace(at, minus.size(), "-");
    return text;
}

struct Reader {
    std::string s;
    std::size_t at = 0;

    bool Eat(const std::string& what)
    {
        if (s.compare(at, what.size(), what) != 0)
            return false;
        at += what.size();
        return true;
    }
    bool Whole(mpfr_t out)
    {
        const std::size_t from = at;
        while (at < s.size() && std::isdigit(static_cast<unsigned char>(s[at])))
            ++at;
        return at > from && mpfr_set_str(out, s.substr(from, at - from).c_str(), 10, MPFR_RNDN) == 0;
    }
    // [whole][√whole]
    bool Term(mpfr_t out)
    {
        mpfr_t root;
        mpfr_init2(root, mpfr_get_prec(out));
        bool ok = true;
        const bool number = at < s.size() && std::isdigit(static_cast<unsigned char>(s[at]));
        if (number)
            ok = Whole(out);
        else
            mpfr_set_ui(out, 1, MPFR_RNDN);
        if (ok && Eat("√")) {
            ok = Whole(root);
            mpfr_sqrt(root, root, MPFR_RNDN);
            mpfr_mul(out, out, root, MPFR_RNDN);
        } else if (!number) {
            ok = false;
        }
        mpfr_clear(root);
        return ok;
    }
    bool Sum(mpfr_t out)
    {
        if (!Term(out))
            return false;
        mpfr_t next;
        mpfr_init2(next, mpfr_get_prec(out));
        bool ok = true;
        while (ok && at < s.size() && s[at] == ' ') {
            const bool plus = Eat(" + ");
            if (!plus && !Eat(" - ")) {
                ok = false;
                break;
            }
            ok = Term(next);
            (plus ? mpfr_add : mpfr_sub)(out, out, next, MPFR_RNDN);
        }
        mpfr_clear(next);
        return ok;
    }
};

inline bool Value(const std::string& text, mpfr_t out)
{
    Reader r{Plain(text)};
    const bool negative = r.Eat("-");
    bool ok;
    if (r.Eat("(")) {
        ok = r.Sum(out) && r.Eat(")");
    } else {
        ok = r.Sum(out);
    }
    if (ok && r.Eat("/")) {
        mpfr_t below;
        mpfr_init2(below, mpfr_get_prec(out));
        ok = r.Whole(below);
        mpfr_div(out, out, below, MPFR_RNDN);
        mpfr_clear(below);
    }
    if (negative)
        mpfr_neg(out, out, MPFR_RNDN);
    return ok && r.at == r.s.size();
}

} // namespace roottext
