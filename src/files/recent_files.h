#pragma once

#include <QString>
#include <QStringList>

class QSettings;

// The table files last opened or saved, newest first, kept in the program's settings so that
// the File menu lists them in the next run too.
namespace kz {

class RecentFiles {
public:
    static constexpr int kMaximum = 5;

    explicit RecentFiles(QSettings& settings) : settings_(settings) {}

    QStringList list() const;
    // `path` becomes the newest entry (by its full path); the oldest beyond five goes.
    void add(const QString& path);
    void remove(const QString& path);

private:
    QSettings& settings_;
};

} // namespace kz
