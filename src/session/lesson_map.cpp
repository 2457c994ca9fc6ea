// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session/lesson_map.h"

#include "geometry/errors.h"

// Folds applied maps, in the order given, into one map held in up to three number systems side by
// side. Composed starts from the identities and calls Compose for each map. A fraction or root
// form that cannot express a step is emptied and stays so, because later steps build only on a
// form still held. Analysed passes the result on.
void Compose(LessonMap& lesson, const AppliedMap& map)
{
    try {
        lesson.doubles = map.typed  ? ThenAffine(lesson.doubles, *map.typed)
                         : map.kind ? ThenMatrix(lesson.doubles, map.matrix)
                                    : ThenTranslation(lesson.doubles, map.vector);
    } catch (const EOverflow&) {
        // The assignment did not happen, so `doubles` lacks this step; the flag is not cleared
        // again, and Analysed then gives nothing.
        lesson.overflow = true;
    }
    if (!lesson.exact && !lesson.root)
        return;
    // A typed map's entries as typed, once for both ways.
    const std::optional<RootMap> typed = map.typed ? std::optional(TypedRootMap(*map.typed)) : std::nullopt;
    if (lesson.exact) {
        const std::optional<RationalMap> step = typed      ? RationalOf(*typed)
                                                : map.kind ? ExactMenuMap(*map.kind, map.factor, map.degrees)
                                                           : ExactTranslation(map.vector);
        lesson.exact = step ? std::optional(Then(*lesson.exact, *step)) : std::nullopt;
    }
    if (lesson.root) {
        try {
            const std::optional<RootMap> step = typed      ? typed
                                                : map.kind ? RootMenuMap(*map.kind, map.factor, map.degrees)
                                                           : std::optional(RootOf(ExactTranslation(map.vector)));
            lesson.root = step ? std::optional(ThenRoot(*lesson.root, *step)) : std::nullopt;
        } catch (const RootFieldTooLarge&) {
            lesson.root.reset();
        }
    }
}

LessonMap Composed(const std::vector<AppliedMap>& maps)
{
    LessonMap lesson;
    for (const AppliedMap& map : maps)
        Compose(lesson, map);
    return lesson;
}

std::optional<MapAnalysis> Analysed(const LessonMap& lesson)
{
    if (lesson.overflow)
        return std::nullopt;
    // The root form is passed only where the fractions are gone.
    return AnalyseMap(lesson.doubles, lesson.exact, lesson.exact ? std::nullopt : lesson.root);
}
