#pragma once

#include "pager_image.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace kz {

// The configuration a closed window had not saved, kept in the working folder as a table file
// until a later start offers it back (or the user opens it as any table file).
class RecoveryFile {
public:
    static constexpr const char* kName = "kz904-unsaved.tbl";

    explicit RecoveryFile(const QString& folder);

    QString path() const { return path_; }
    // Keeps `image`, whole or not at all; false with the system's reason when it cannot.
    bool keep(const TPagerImage& image, QString* reason = nullptr) const;

    struct Kept {
        TPagerImage image;
        QDateTime keptAt; // when it was kept (the file's time), local time
    };
    // What is kept, or nothing: no file, or one that is no 512-byte table file.
    std::optional<Kept> kept() const;
    // Removes what is kept.
    void discard() const;

private:
    QString path_;
};

} // namespace kz
