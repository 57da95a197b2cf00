#pragma once

#include "pager_image.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <variant>

// A configuration as text (kz904-cli export, import and set): one entry per control of the
// editor with the value it shows, in the editor's order, then the bytes no control covers.
//
// Import types every entry into the configuration core as a user types it into the editor, and
// takes what the core stores, derived bytes included; the first refusal, in the editor's order,
// names the entry and its line.
namespace kz::config {

// Why a text or an entry was refused. `line` is 0 when the refusal is about the whole text (a
// missing entry) or an entry given on the command line.
struct Refusal {
    int line = 0;
    QString message;

    // "line 14, F1 frequency: Please input a number greater than 33MHz"
    QString text() const;
};

// Each call works in an editor of its own, built for it: what an earlier call left in an editor
// (its own state, what its controls hold) never changes a result.

// The text of `image` as the editor shows it after the loading pass.
QByteArray exportText(const TPagerImage& image);

// The image a text describes, or the first refusal.
std::variant<TPagerImage, Refusal> importText(const QByteArray& text);

// `image` with the entries `NAME=VALUE` changed, each typed into the editor in the editor's
// order after `image` went through the loading pass, or the first refusal.
std::variant<TPagerImage, Refusal> setEntries(const TPagerImage& image,
                                              const QStringList& assignments);

} // namespace kz::config
