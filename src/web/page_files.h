#pragma once

#include <QByteArray>
#include <QString>

#include <map>

// The dashboard's page, its style and its script, built into the program (Qt resources, from the
// web/ folder): plain files, with no build step, and nothing a browser would fetch from anywhere
// else.
namespace kz::web {

class PageFiles {
public:
    struct File {
        QByteArray contentType;
        QByteArray bytes;
    };

    PageFiles();
    // The file served at `path` ("/", "/dashboard.css", "/dashboard.js", "/favicon.svg"); null
    // for another path.
    const File* find(const QString& path) const;

private:
    std::map<QString, File> files_;
};

} // namespace kz::web
