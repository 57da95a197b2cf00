/*
 * Derives every printed and stamped form of the program's version from the four-character version
 * string. It also checks at compile time that this string agrees with the release version.
 */
#include "program_identity.h"

#include "program_release.h"

namespace kz {

namespace {
int digit(std::size_t index) {
    // Subtracts '0' from the character: for "V108", index 1 gives 1.
    return kProgramVersion[index] - '0';
}

// "V108" and the release's "1.0.8" are the same version: the image stamps and the package must
// never tell two different ones.
constexpr bool sameVersion(std::string_view stamp, std::string_view release) {
    // Compares digit by digit, so "V108" matches only "1.0.8"; a release version of any other
    // length fails the build.
    return release.size() == 5 && release[0] == stamp[1] && release[1] == '.' &&
           release[2] == stamp[2] && release[3] == '.' && release[4] == stamp[3];
}
static_assert(sameVersion(kProgramVersion, release::kVersion),
              "the program version differs from the project's version");
} // namespace

std::string programTitle() {
    std::string title(kProgramName);
    title += ' ';
    title += kProgramVersion.substr(0, 2);
    title += '.';
    title += kProgramVersion[2];
    title += '.';
    title += kProgramVersion[3];
    return title;
}

std::string identityField() {
    std::string field = "KZ904   V107";
    const std::string head = std::string(kProgramName) + std::string(kProgramVersion);
    // Overwrites only the first nine characters: "KZ904" + "V108" replaces "KZ904   V", which
    // leaves "KZ904V108107".
    field.replace(0, head.size(), head);
    return field;
}

int versionMajor() {
    return digit(1);
}
int versionMinor() {
    return digit(2);
}
int versionPatch() {
    return digit(3);
}

void stampToolVersion(TPagerImage& image) {
    image.stampVersion(versionMajor(), versionMinor(), versionPatch());
}

void stampIdentity(TPagerImage& image) {
    image.setText(PagerField::identity, identityField());
    image.setByte(PagerField::identity + 12, 0); // the field's terminating zero lands on 510
    // The version stamp must come after the zero, because it covers byte 510, where the zero was
    // written.
    stampToolVersion(image);
}

QString programVersionNumber() {
    return QStringLiteral("%1.%2.%3").arg(versionMajor()).arg(versionMinor()).arg(versionPatch());
}

QString versionLine(const QString& program) {
    return program + QLatin1Char(' ') + programVersionNumber();
}

QDate programReleaseDate() {
    // A date string that cannot be parsed yields an invalid QDate.
    return QDate::fromString(
        QString::fromLatin1(release::kDate.data(), static_cast<qsizetype>(release::kDate.size())),
        Qt::ISODate);
}

} // namespace kz
