// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <functional>
#include <vector>

#include "geometry/affine_map.h"

class QComboBox;
class QLineEdit;

// "Eigene Abbildung …": any map x ↦ A · x + b, its nine entries of A and
// three of b typed as decimal numbers like the stretch factor, or taken
// from a preset. "Abbilden" reads all twelve; a text that cannot be read is
// named in the error box, the dialog stays open and nothing changes.
class CustomMapDialog : public QDialog {
    Q_OBJECT

public:
    struct Preset {
        QString name;
        AffineMap map;
    };
    // `apply` maps the figure; it raises the error of a failed map.
    CustomMapDialog(std::function<void(const AffineMap&)> apply, QWidget* parent);

    // The presets as the window's boxes stand now, numbers with the
    // separator of the regional settings. The box names the preset the
    // entries hold, or shows "—" when they hold none of them.
    void Offer(const std::vector<Preset>& presets, const QString& separator);
    void Fill(const AffineMap& map);

    std::array<QLineEdit*, 9> MatrixEdits{};
    std::array<QLineEdit*, 3> VectorEdits{};
    QComboBox* Presets = nullptr;

    // Reads the twelve texts and maps the figure; closes only when it did.
    void accept() override;

private:
    // The twelve texts as they stand, and as a map would be written.
    QStringList Entries() const;
    QStringList EntriesOf(const AffineMap& map) const;
    // The preset whose entries the boxes hold, or none ("—").
    void ShowMatchingPreset();

    std::function<void(const AffineMap&)> apply_;
    std::vector<Preset> presets_;
    QString separator_ = ".";
    bool filling_ = false;
};
