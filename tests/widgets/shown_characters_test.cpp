// Every character the windows show is in a font the Debian package depends on, as fontconfig
// reads the fonts: a character in none of them is a missing-glyph box on a desktop that has only
// what the package brings.
#include "program_windows.h"
#include "started_window.h"
#include "window_texts.h"

#include <QFileInfo>
#include <QProcess>

#include <map>
#include <utility>
#include <vector>

namespace {

// The characters of fonts, as ranges of code points.
class CharacterSet {
public:
    // fontconfig's form: "20-7e a0-17f 2026 ff1a" (hexadecimal, single points or ranges).
    void add(const QString& fontconfigCharset) {
        for (const QString& part : fontconfigCharset.split(u' ', Qt::SkipEmptyParts)) {
            const QStringList ends = part.split(u'-');
            bool firstOk = false;
            bool lastOk = false;
            const uint first = ends.front().toUInt(&firstOk, 16);
            const uint last = ends.back().toUInt(&lastOk, 16);
            if (firstOk && lastOk)
                ranges_.emplace_back(first, last);
        }
    }
    bool contains(char32_t point) const {
        for (const auto& [first, last] : ranges_)
            if (point >= first && point <= last)
                return true;
        return false;
    }
    bool empty() const { return ranges_.empty(); }

private:
    std::vector<std::pair<uint, uint>> ranges_;
};

// Runs a program; its standard output, or nothing when it failed.
QString outputOf(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The font files an installed Debian package holds.
QStringList fontFilesOf(const QString& package) {
    QStringList fonts;
    for (const QString& path : outputOf(QStringLiteral("dpkg"), {QStringLiteral("-L"), package})
                                   .split(u'\n', Qt::SkipEmptyParts)) {
        const QString suffix = QFileInfo(path).suffix().toLower();
        if ((suffix == u"ttf" || suffix == u"otf" || suffix == u"ttc") && QFileInfo(path).isFile())
            fonts << path;
    }
    return fonts;
}

using ShownCharactersTest = ProgramWindowsTest;

TEST_F(ShownCharactersTest, EveryCharacterIsInAFontThePackageDependsOn) {
    const QStringList packages =
        QString::fromLatin1(KZ904_FONT_PACKAGES).split(u',', Qt::SkipEmptyParts);
    ASSERT_FALSE(packages.isEmpty());
    CharacterSet fonts;
    for (const QString& package : packages) {
        const QStringList files = fontFilesOf(package);
        ASSERT_FALSE(files.isEmpty())
            << package.toStdString() << " is not installed (scripts/test installs it)";
        for (const QString& file : files)
            fonts.add(outputOf(QStringLiteral("fc-query"),
                               {QStringLiteral("--format=%{charset} "), file}));
    }
    ASSERT_FALSE(fonts.empty()) << "fc-query (fontconfig) read no font";

    ASSERT_TRUE(showAndStartUp(*form));
    form->createHiddenWindows();
    QStringList texts = shownTexts(*form);
    for (QWidget* window : otherWindows())
        texts << shownTexts(*window);

    std::map<char32_t, QString> missing; // each character once, with a text that shows it
    bool sawFullWidthColon = false;
    for (const QString& text : texts)
        for (const char32_t point : text.toUcs4()) {
            sawFullWidthColon = sawFullWidthColon || point == 0xFF1A;
            if (point >= 0x20 && !fonts.contains(point))
                missing.emplace(point, text);
        }
    EXPECT_TRUE(sawFullWidthColon) << "the texts of the windows were not all read";
    for (const auto& [point, text] : missing)
        ADD_FAILURE() << QStringLiteral("U+%1 in \"%2\" is in no font of %3")
                             .arg(static_cast<uint>(point), 4, 16, QLatin1Char('0'))
                             .arg(text, packages.join(QStringLiteral(", ")))
                             .toStdString();
}

} // namespace
