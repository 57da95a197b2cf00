/*
 * Writes, reads back and deletes one fixed-name file in a given folder that holds the raw
 * TPagerImage::kSize bytes of a pager image; keep writes through writeWholeFile, and kept reads
 * through readTableFile and accepts only a file of exactly that size.
 */
#include "recovery_file.h"

#include "table_file.h"
#include "whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kz {

RecoveryFile::RecoveryFile(const QString& folder)
    : path_(QDir(folder).filePath(QString::fromLatin1(kName))) {}

bool RecoveryFile::keep(const TPagerImage& image, QString* reason) const {
    const QByteArray bytes(reinterpret_cast<const char*>(image.data()), TPagerImage::kSize);
    return writeWholeFile(path_, bytes, reason);
}

std::optional<RecoveryFile::Kept> RecoveryFile::kept() const {
    if (!QFileInfo::exists(path_))
        return std::nullopt;
    const auto bytes = readTableFile(path_);
    if (!bytes || bytes->size() != TPagerImage::kSize)
        return std::nullopt;
    // The file's modification time stands for when it was kept; the image is filled in afterwards
    // by copyTableBytes.
    Kept kept{{}, QFileInfo(path_).lastModified()};
    copyTableBytes(*bytes, kept.image);
    return kept;
}

void RecoveryFile::discard() const {
    QFile::remove(path_);
}

} // namespace kz
