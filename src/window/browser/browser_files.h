// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <functional>

// In the browser the program sees none of the user's folders: what it
// saves is written in memory and handed to the browser as a download (its
// own dialog or download folder takes it), and what it opens comes from the
// browser's file picker. false where the file could not be written.
bool OfferDownload(const QString& name, const std::function<bool(const QString& path)>& write);

// Asks the browser for a file matching `filter`; `read` gets a copy of it in
// memory under its own name, once the user has chosen one.
void AskForUpload(const QString& filter, std::function<void(const QString& path)> read);
