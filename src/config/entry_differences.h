#pragma once

#include "pager_image.h"

#include <QString>

#include <vector>

// Where two images differ, as a technician reads it: each entry of the editor whose shown value
// differs, by its page and caption, with both values as the editor shows them (and their unit);
// then the bytes no entry shows that differ (the pager's header, serial number, sums and stamps,
// and any byte an entry does not explain), by what they are, never by an internal name.
namespace kz::config {

struct EntryDifference {
    QString page;    // "Channel F1", "Setting", ...; "Pager" for the unit's own bytes
    QString caption; // "F1 CALL #1 Tone 1"
    QString control; // the editor's control that shows it ("edtF1T10"); empty when none does
    QString first;   // the value in the first image, in the editor's notation
    QString second;  // the same in the second image
};

std::vector<EntryDifference> entryDifferences(const TPagerImage& first, const TPagerImage& second);

// The page of the editor that shows the entry `key` ("f1.call1.tone1" is on "Channel F1").
QString pageOfEntry(const QString& key);

// What a field of the memory map that no entry of the editor stands for is to a technician: the
// unit's own bytes, the sums, the stamps, the words the editor derives ("serialSum" is the "Sum
// of the serial number"). Empty for any other field.
QString unitFieldCaption(const QString& field);

} // namespace kz::config
