// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/views/fixed_elements_view.h"

#include "session/lesson_map.h"
#include "words/statements.h"

// Works out the fixed elements of the lesson's composed map, or of its last step alone, with their
// names and sentences, and keeps the latest result. The reference returned is to that one store,
// so a later call with other arguments changes what it shows.
const ShownFixedElements& FixedElementsOfLesson::Get(bool lastStepOnly, const QString& separator, CoordinateNames names)
{
    const std::shared_ptr<const AppliedMaps>& applied = session_.State().applied;
    // The state is compared by pointer. filled_ is needed because a null state would equal the
    // initial key_.
    if (filled_ && key_ == applied && lastStepOnly_ == lastStepOnly && separator_ == separator && names_ == names)
        return shown_;
    // Kept while asked for, so that it cannot stand for another state.
    key_ = applied;
    lastStepOnly_ = lastStepOnly;
    separator_ = separator;
    names_ = names;
    filled_ = true;
    // Emptied before the early returns, so that no elements of an earlier state remain.
    shown_ = {};
    if (!applied)
        return shown_;
    const LessonMap lesson = lastStepOnly ? Composed({applied->map}) : Composed(session_.AppliedMapsInOrder());
    const std::optional<MapAnalysis> analysis = Analysed(lesson);
    if (!analysis)
        return shown_;
    shown_.elements = FixedElementsOf(*analysis);
    const std::string point = separator.toStdString();
    for (const FixedElement& element : shown_.elements) {
        shown_.names << QString::fromStdString(WithCoordinateNames(FixedElementName(element, point), names));
        shown_.sentences << QString::fromStdString(WithCoordinateNames(FixedElementText(element, point), names));
    }
    return shown_;
}
