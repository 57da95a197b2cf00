#pragma once

#include <QString>

#include <vector>

// The pages of the report: which entries of the image listing each one shows, found by the
// offset they start at, in the order a reader meets them on the editor's page, and what each row
// is called there.
namespace kz::report {

// A row whose value is a sum says whether the stored sum is right.
enum class SumKind { None, Image, Serial };

struct PageRow {
    int offset;
    // The row's label. "%1" stands for the entry's own label ("F1 CALL #2 Tone 1"), which tells
    // the entries of one field apart.
    QString label;
    SumKind sum = SumKind::None;
};

struct ReportPage {
    QString heading;
    std::vector<PageRow> rows;
};

// Channel F1, Channel F2, Setting, System, Advance Setting, Identity and sums.
const std::vector<ReportPage>& reportPages();

} // namespace kz::report
