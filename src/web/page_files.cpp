/*
 * Loads the page's four resources once, when the object is built, into a map from request path to
 * content type and bytes. find() only looks paths up in that map.
 */
#include "page_files.h"

#include <QFile>

namespace kz::web {

PageFiles::PageFiles() {
    const struct {
        const char* path;
        const char* resource;
        const char* contentType;
    } files[] = {
        {"/", ":/web/index.html", "text/html; charset=utf-8"},
        {"/dashboard.css", ":/web/dashboard.css", "text/css; charset=utf-8"},
        {"/dashboard.js", ":/web/dashboard.js", "text/javascript; charset=utf-8"},
        // The program's icon, so that the browser asks for no other.
        {"/favicon.svg", ":/web/kz904.svg", "image/svg+xml"},
    };
    for (const auto& f : files) {
        QFile file(QString::fromLatin1(f.resource));
        // A resource that cannot be opened is left out of the map, so find() returns null for its
        // path.
        if (file.open(QIODevice::ReadOnly))
            files_[QString::fromLatin1(f.path)] = {f.contentType, file.readAll()};
    }
}

const PageFiles::File* PageFiles::find(const QString& path) const {
    const auto found = files_.find(path);
    return found == files_.end() ? nullptr : &found->second;
}

} // namespace kz::web
