// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/views/custom_map_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

#include "geometry/errors.h"
#include "geometry/linear_maps.h"
#include "window/views/descriptions.h"
#include "window/widgets/error_display.h"
#include "words/number_text.h"

// Lets a map x ↦ A · x + b be typed as twelve texts or filled from a preset, and passes it to a
// callback on confirmation. Presets are matched by text, not by value: EntriesOf writes a map as
// Fill would, and ShowMatchingPreset selects a preset whose twelve texts equal those in the boxes.
// Each change of a box starts that comparison, so Fill holds it back through filling_ until the
// last box is written. Offer supplies the presets and the separator, which writing and reading
// share.
CustomMapDialog::CustomMapDialog(std::function<void(const AffineMap&)> apply, QWidget* parent)
    : QDialog(parent), apply_(std::move(apply))
{
    setObjectName("EigeneAbbildung");
    setWindowTitle(QStringLiteral("Eigene Abbildung"));
    auto* layout = new QVBoxLayout(this);
    Presets = new QComboBox(this);
    Presets->setAccessibleName(QStringLiteral("Vorlage"));
    auto* presetLabel = new QLabel(QStringLiteral("&Vorlage:"), this);
    presetLabel->setBuddy(Presets);
    layout->addWidget(presetLabel);
    layout->addWidget(Presets);
    layout->addWidget(new QLabel(QStringLiteral("x⃗′ = A · x⃗ + b⃗"), this));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("A"), this), 0, 0, 1, 3, Qt::AlignHCenter);
    grid->addWidget(new QLabel(QStringLiteral("b"), this), 0, 4, Qt::AlignHCenter);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            auto* edit = new QLineEdit(this);
            edit->setAccessibleName(QStringLiteral("A Zeile %1 Spalte %2").arg(r + 1).arg(c + 1));
            grid->addWidget(edit, r + 1, c);
            // Row by row: row 1, column 2, counted from 0, is entry 3 · 1 + 2 = 5, the order
            // Entries, Fill and accept rely on.
            MatrixEdits[3 * r + c] = edit;
        }
        auto* edit = new QLineEdit(this);
        edit->setAccessibleName(QStringLiteral("b Zeile %1").arg(r + 1));
        grid->addWidget(edit, r + 1, 4);
        VectorEdits[r] = edit;
    }
    // Column 3 holds no widget; it is the gap between A and b.
    grid->setColumnMinimumWidth(3, 16);
    layout->addLayout(grid);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("&Abbilden"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &CustomMapDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CustomMapDialog::reject);
    layout->addWidget(buttons);

    // QComboBox emits activated only when the user chooses, so the setCurrentIndex calls below
    // never refill the boxes.
    connect(Presets, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(presets_.size()))
            Fill(presets_[static_cast<std::size_t>(index)].map);
    });
    // Entries changed by hand are no longer the preset.
    Presets->setPlaceholderText(QStringLiteral("—"));
    // textChanged also comes from setText, so Fill sets off these connections as well as typing
    // does.
    for (QLineEdit* edit : MatrixEdits)
        connect(edit, &QLineEdit::textChanged, this, &CustomMapDialog::ShowMatchingPreset);
    for (QLineEdit* edit : VectorEdits)
        connect(edit, &QLineEdit::textChanged, this, &CustomMapDialog::ShowMatchingPreset);
}

QStringList CustomMapDialog::Entries() const
{
    QStringList texts;
    for (const QLineEdit* edit : MatrixEdits)
        texts << edit->text();
    for (const QLineEdit* edit : VectorEdits)
        texts << edit->text();
    return texts;
}

QStringList CustomMapDialog::EntriesOf(const AffineMap& map) const
{
    QStringList texts;
    // The minus sign U+2212 becomes a plain hyphen, so that a negative number typed on the
    // keyboard can equal the preset's text.
    const auto text = [this](double value) {
        return ShortestNumber(value, separator_).replace(QChar(0x2212), QLatin1Char('-'));
    };
    for (const double a : map.A)
        texts << text(a);
    for (const double b : map.b)
        texts << text(b);
    return texts;
}

// Compares texts, so 1,50 typed by hand does not match a preset written as 1,5.
void CustomMapDialog::ShowMatchingPreset()
{
    if (filling_)
        return;
    const QStringList entries = Entries();
    // The current preset is kept while it still fits. If two presets have the same entries, the
    // search below would otherwise jump from the chosen one to the first.
    const int current = Presets->currentIndex();
    if (current >= 0 && current < static_cast<int>(presets_.size()) &&
        EntriesOf(presets_[static_cast<std::size_t>(current)].map) == entries)
        return;
    // Stays −1 when no preset fits, which makes the box show its placeholder.
    int matching = -1;
    for (std::size_t i = 0; i < presets_.size() && matching < 0; ++i)
        if (EntriesOf(presets_[i].map) == entries)
            matching = static_cast<int>(i);
    Presets->setCurrentIndex(matching);
}

void CustomMapDialog::Offer(const std::vector<Preset>& presets, const QString& separator)
{
    presets_ = presets;
    separator_ = separator;
    Presets->clear();
    for (const Preset& preset : presets_)
        Presets->addItem(preset.name);
    // With nothing selected, the match is searched from the first preset on.
    Presets->setCurrentIndex(-1);
    ShowMatchingPreset();
}

void CustomMapDialog::Fill(const AffineMap& map)
{
    const QStringList texts = EntriesOf(map);
    // Without this, every setText that changes a box would compare a mixture of old and new
    // entries.
    filling_ = true;
    for (int e = 0; e < 9; ++e)
        MatrixEdits[e]->setText(texts[e]);
    for (int r = 0; r < 3; ++r)
        VectorEdits[r]->setText(texts[9 + r]);
    filling_ = false;
    // The one comparison for the whole map, made once all twelve texts stand.
    ShowMatchingPreset();
}

void CustomMapDialog::accept()
{
    // Every text is read, A row by row, then b, before anything changes; the
    // box being read is kept, so that an error can point at it.
    QLineEdit* reading = nullptr;
    const auto read = [&](QLineEdit* edit) {
        reading = edit;
        const double value = ReadMapEntry(edit->text().toStdString(), separator_.toStdString());
        // Cleared after each successful read, so an error raised by apply_ reaches
        // ShowCommandError with no box to point at, while a bad text in A's second row, first
        // column leaves MatrixEdits[3].
        reading = nullptr;
        return value;
    };
    try {
        AffineMap map;
        for (int e = 0; e < 9; ++e)
            map.A[e] = read(MatrixEdits[e]);
        for (int r = 0; r < 3; ++r)
            map.b[r] = read(VectorEdits[r]);
        // Inside the try, so that a map that fails to apply keeps the dialog open too.
        apply_(map);
    } catch (const std::exception& error) {
        ShowCommandError(this, error, reading, BoxKind::Decimal, separator_);
        return;
    }
    QDialog::accept();
}
