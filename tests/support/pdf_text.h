#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The text of a PDF file as poppler's pdftotext reads it (Debian: poppler-utils), with the
// typographic ligatures a layout puts in ("ﬁ", "ﬀ") written out and every run of white space one
// blank, so that a test can look for the values it expects. Nothing, with the reason in
// `whyNot`, when pdftotext is not installed or cannot read the file.
std::optional<QString> pdfText(const QString& path, QString* whyNot);

// The same, page by page.
std::optional<QStringList> pdfPages(const QString& path, QString* whyNot);
