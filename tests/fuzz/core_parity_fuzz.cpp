// Entries given to the configuration core and typed into the window's editor pages, one after
// another, as an import or a `set` gives them: both refuse the same entry with the same words,
// and until then store the same bytes. The input picks the image (the first byte) and then, for
// each entry, its place in the catalogue (two bytes), the length of its value (one byte) and the
// value's characters (each byte taken as a printable character).
#include "fuzz_support.h"

#include "builtin_images.h"
#include "core_entries.h"
#include "core_session.h"
#include "cradle_memory.h"
#include "editor_session.h"
#include "entry_catalogue.h"
#include "entry_controls.h"

#include <QApplication>

#include <cstdio>

namespace {

kz::TPagerImage imageOf(std::uint8_t pick) {
    switch (pick % 3) {
    case 0:
        return builtinWorkingImage();
    case 1:
        return builtinFactoryImage();
    default:
        return kz::sim::defaultCradleMemory();
    }
}

} // namespace

// The window's pages need a QApplication; it is made before the first input and kept to the end.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static int argc = 1;
    static char name[] = "fuzz_core_parity";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
    kz::config::EditorSession warmUp;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const kz::TPagerImage image = imageOf(data[0]);
    kz::config::EditorSession pages;
    pages.load(image);
    kz::core::CoreSession core;
    core.load(image);
    FUZZ_CHECK(core.image() == pages.image(), "a loaded image is the same in both");
    const auto& catalogue = kz::config::entryCatalogue();
    std::size_t at = 1;
    while (at + 3 <= size) {
        const std::size_t index = (std::size_t{data[at]} << 8 | data[at + 1]) % catalogue.size();
        const std::size_t length = std::min<std::size_t>(data[at + 2] % 12, size - at - 3);
        // Printable characters only: a configuration text holds no others.
        QString value;
        for (std::size_t i = 0; i < length; ++i)
            value += QChar(u' ' + data[at + 3 + i] % 95);
        at += 3 + length;
        const kz::config::EntryDef& entry = catalogue[index];
        const auto coreRefusal = kz::core::applyEntry(core, entry, value);
        const auto pagesRefusal = kz::config::applyEntry(pages, entry, value);
        if (coreRefusal != pagesRefusal)
            std::fprintf(stderr, "%s=%s: core \"%s\", pages \"%s\"\n", qPrintable(entry.key),
                         qPrintable(value), qPrintable(coreRefusal.value_or("taken")),
                         qPrintable(pagesRefusal.value_or("taken")));
        FUZZ_CHECK(coreRefusal == pagesRefusal, "both refuse the same entries alike");
        FUZZ_CHECK(core.image() == pages.image(), "both store the same bytes");
        if (coreRefusal)
            return 0; // a refusal ends an import
        FUZZ_CHECK(kz::core::readEntry(core, entry) == kz::config::readEntry(pages, entry),
                   "a taken value is shown alike");
    }
    return 0;
}
