// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "geometry/fixed_elements.h"
#include "session/session.h"
#include "words/coordinate_words.h"

// "Fixelemente zeigen": what the picture shows of the lesson's map, with
// the names of its legend and the sentences a screen reader reads.
struct ShownFixedElements {
    std::vector<FixedElement> elements;
    QStringList names;     // "Drehachse", "Eigenrichtung zu λ = 2"
    QStringList sentences; // "Drehachse, die z-Achse, um 90° …"
};

// The elements of the maps applied since the start values were taken, as
// one map, or of the last of them alone (the step a presentation is at).
// Analysed once for each state of the lesson that is asked for.
class FixedElementsOfLesson {
public:
    explicit FixedElementsOfLesson(const Session& session) : session_(session) {}
    const ShownFixedElements& Get(bool lastStepOnly, const QString& separator, CoordinateNames names);

private:
    const Session& session_;
    std::shared_ptr<const AppliedMaps> key_;
    bool lastStepOnly_ = false;
    QString separator_;
    CoordinateNames names_{};
    bool filled_ = false;
    ShownFixedElements shown_;
};
