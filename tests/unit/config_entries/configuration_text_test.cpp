// Export, import and set of configuration texts, with the real editor typing every value.
#include "builtin_images.h"
#include "configuration_text.h"
#include "cradle_memory.h"
#include "editor_session.h"
#include "entry_catalogue.h"
#include "entry_text.h"
#include "image_corpus.h"
#include "pager_fields.h"
#include "qstring_printer.h"
#include "system_rules.h"
#include "table_file.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <set>

namespace {

using kz::TPagerImage;
using kz::config::EditorSession;
using kz::config::Refusal;

// What the editor holds once `image` went through its loading pass.
TPagerImage loaded(const TPagerImage& image) {
    EditorSession session;
    session.load(image);
    return session.image();
}

// The image of a text, or a failure naming the refusal.
TPagerImage imported(const QByteArray& text) {
    auto result = kz::config::importText(text);
    if (const auto* refusal = std::get_if<Refusal>(&result)) {
        ADD_FAILURE() << refusal->text().toStdString();
        return {};
    }
    return std::get<TPagerImage>(result);
}

Refusal refusalOf(const QByteArray& text) {
    auto result = kz::config::importText(text);
    if (const auto* refusal = std::get_if<Refusal>(&result))
        return *refusal;
    ADD_FAILURE() << "the text was taken";
    return {};
}

QByteArray exported(const TPagerImage& image) {
    return kz::config::exportText(image);
}

// `text` with the value of `key` replaced; the line of the entry in `line`.
QByteArray withValue(const QByteArray& text, const QString& key, const QString& value,
                     int* line = nullptr) {
    QList<QByteArray> lines = text.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].startsWith(key.toUtf8() + ':')) {
            lines[i] = key.toUtf8() + ": " + value.toUtf8();
            if (line)
                *line = i + 1;
            return lines.join('\n');
        }
    }
    ADD_FAILURE() << "no entry " << key.toStdString();
    return text;
}

QString entryValue(const QByteArray& text, const QString& key) {
    const auto parsed = kz::config_text::parseEntryText(text);
    for (const auto& entry : std::get<std::vector<kz::config_text::TextEntry>>(parsed))
        if (entry.key == key)
            return entry.value;
    ADD_FAILURE() << "no entry " << key.toStdString();
    return {};
}

std::vector<std::pair<std::string, TPagerImage>> corpus() {
    return kz::test::imageCorpus();
}

TEST(ConfigurationCatalogue, EveryControlOfTheEditorIsOneEntry) {
    EditorSession session;
    std::set<QString> named;
    for (const auto& entry : kz::config::entryCatalogue()) {
        SCOPED_TRACE(entry.key.toStdString());
        if (entry.kind == kz::config::ControlKind::Choice) {
            EXPECT_NE(session.window().findChild<QRadioButton*>(entry.control + "0"), nullptr);
            for (int i = 0; i < 3; ++i)
                named.insert(entry.control + QString::number(i));
            continue;
        }
        EXPECT_EQ(session.window().findChildren<QWidget*>(entry.control).size(), 1)
            << "one control of that name";
        EXPECT_TRUE(named.insert(entry.control).second) << "named twice";
    }
    for (QWidget* control : session.window().findChildren<QWidget*>()) {
        if (control == &session.focusSink() || control->objectName().isEmpty())
            continue;
        const bool editable =
            qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control) ||
            qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control);
        // A list's own line edit (an editable list) belongs to the list.
        if (editable && !qobject_cast<QComboBox*>(control->parentWidget())) {
            EXPECT_TRUE(named.count(control->objectName()))
                << control->objectName().toStdString() << " has no entry";
        }
    }
}

TEST(ConfigurationText, ImportOfAnExportGivesBackTheSameBytes) {
    for (const auto& [name, image] : corpus()) {
        SCOPED_TRACE(name);
        const TPagerImage shown = loaded(image);
        const QByteArray text = exported(shown);
        const TPagerImage back = imported(text);
        for (int i = 0; i < TPagerImage::kSize; ++i)
            EXPECT_EQ(back.byte(i), shown.byte(i)) << "byte " << i;
        // The same image always gives the same text.
        EXPECT_EQ(exported(shown), text);
    }
}

// A file whose sum matches its bytes, opened: where the loading pass changes bytes (the
// simulator's pager has an Auto channel step), the text still gives a file whose sum matches, the
// image as Save would store it.
TEST(ConfigurationText, AFileWhoseSumMatchesGivesATextWhoseFileMatchesToo) {
    int changedByOpen = 0;
    for (const auto& [name, image] : corpus()) {
        if (!image.imageSumMatches())
            continue;
        SCOPED_TRACE(name);
        TPagerImage saved = loaded(image);
        changedByOpen += saved != image;
        saved.storeImageSum();
        const TPagerImage back = imported(exported(image));
        EXPECT_TRUE(back.imageSumMatches());
        for (int i = 0; i < TPagerImage::kSize; ++i)
            EXPECT_EQ(back.byte(i), saved.byte(i)) << "byte " << i;
    }
    EXPECT_GT(changedByOpen, 0) << "a file the loading pass changes";
}

TEST(ConfigurationText, OneEntryPerLineInTheEditorsOrderWithItsUnit) {
    const QByteArray text = exported(loaded(builtinWorkingImage()));
    const auto parsed = kz::config_text::parseEntryText(text);
    const auto& entries = std::get<std::vector<kz::config_text::TextEntry>>(parsed);
    const auto& catalogue = kz::config::entryCatalogue();
    ASSERT_GT(entries.size(), catalogue.size());
    for (std::size_t i = 0; i < catalogue.size(); ++i)
        EXPECT_EQ(entries[i].key, catalogue[i].key);
    EXPECT_TRUE(text.contains("\nf1.frequency: 1520000  # x 100 Hz\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("\nsetting.delay_time: ")) << text.toStdString();
    EXPECT_TRUE(text.contains("\nraw.firmwareVersion: ")) << text.toStdString();
}

// A value the editor refuses when a user types it is refused with the editor's own message,
// and the line and name of the entry.
TEST(ConfigurationText, ARefusalGivesTheEditorsMessageWithTheLineAndTheEntry) {
    const QByteArray text = exported(loaded(builtinWorkingImage()));
    const struct {
        const char* key;
        const char* value;
        const char* message;
    } cases[] = {
        {"f1.frequency", "200000", "F1 frequency: Please input a number greater than 33MHz"},
        // Typing stops at seven digits: the value would lose its last one.
        {"f1.frequency", "15250000", "F1 frequency: the field does not take \"0\" after"},
        {"setting.delay_time", "200", "Delay Time: Please insert a number between 1 to 127.5"},
        {"setting.tonality_b", "9.5",
         "Tonality B: Please insert a number between 0.150 and 6.000 !"},
        {"system.rf_delay", "300", "RF Delay Time: Please insert a number between 0 to 255"},
        {"system.wb.speaker_off", "2.50",
         "WB_Speaker OFF: You must let WB_NRSSI > WB_Speaker OFF > WB_Speaker ON !"},
        {"setting.carrier_off_delay", "7a", "Carrier OFF Delay: Please insert a numeric!"},
        {"f1.call1.pattern", "ABXD", "F1 CALL #1 alert pattern: Please input A~D or - !"},
        {"f1.call1.priority", "yes", "F1 CALL #1 priority alert: the value is \"on\" or \"off\""},
        {"setting.reminder", "45 Second", "Reminder: the list offers"},
        {"tone_system", "Metric", "Tone System: the value is one of \"Standard\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        int line = 0;
        const Refusal refusal = refusalOf(withValue(text, c.key, c.value, &line));
        EXPECT_EQ(refusal.line, line);
        EXPECT_TRUE(refusal.message.startsWith(QString::fromUtf8(c.message)))
            << refusal.message.toStdString();
        EXPECT_TRUE(refusal.text().startsWith(QStringLiteral("line %1, ").arg(line)));
    }
}

TEST(ConfigurationText, TheTextItselfIsCheckedByName) {
    const QByteArray text = exported(loaded(builtinWorkingImage()));
    const struct {
        const char* what;
        QByteArray text;
        const char* message;
    } cases[] = {
        {"unknown", text + "f3.frequency: 1520000\n", "f3.frequency: no such entry"},
        {"twice", text + "f1.step: Auto\n", "f1.step: given twice (first on line"},
        {"missing", withValue(text, "system.aux_db", "10").replace("system.aux_db: 10\n", ""),
         "system.aux_db: missing"},
        {"raw bytes", withValue(text, "raw.firmwareVersion", "01 02"),
         "raw.firmwareVersion: 3 bytes in hexadecimal are expected"},
        {"not an entry", text + "  nested: 1\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Refusal refusal = refusalOf(c.text);
        EXPECT_TRUE(refusal.message.contains(QString::fromUtf8(c.message)))
            << refusal.message.toStdString();
    }
}

// The values are checked against each other as they stand in the text, not in the order they
// happen to be typed: Speaker ON lowered below the old Speaker OFF is taken with the new one.
TEST(ConfigurationText, ValuesAreCheckedAgainstTheOthersAsTheTextHasThem) {
    QByteArray text = exported(loaded(builtinWorkingImage()));
    text = withValue(text, "system.wb.speaker_on", "0.60");
    text = withValue(text, "system.wb.speaker_off", "0.50");
    const TPagerImage image = imported(text);
    EXPECT_EQ(image.byte(PagerField::wbSpeakerOn), kz::voltageCodeOf(60));
    EXPECT_EQ(image.byte(PagerField::wbSpeakerOff), kz::voltageCodeOf(50));
}

// What the editor derives comes with the value: a tone gets its code, and a Standard tone is
// moved to the nearest tone of the table as it is when typed.
TEST(ConfigurationText, DerivedBytesComeFromTheEditor) {
    const TPagerImage before = loaded(builtinWorkingImage());
    QByteArray text = exported(before);
    text = withValue(text, "f1.call1.tone1", "1000");
    text = withValue(text, "f1.frequency", "1525000");
    const TPagerImage image = imported(text);
    EXPECT_NE(entryValue(exported(image), "f1.call1.tone1"), "");
    EXPECT_NE(image.word16(PagerField::f1CallToneCodes),
              before.word16(PagerField::f1CallToneCodes));
    EXPECT_NE(image.word32(PagerField::f1PllN), before.word32(PagerField::f1PllN));
    // The loaded configuration's sum did not match its bytes, and the text keeps it only while
    // the bytes stay as they were: with new values the sum is made again.
    EXPECT_FALSE(before.imageSumMatches());
    EXPECT_TRUE(image.imageSumMatches());
}

TEST(ConfigurationText, SetChangesTheNamedEntriesOnly) {
    const TPagerImage before = loaded(kz::sim::defaultCradleMemory());
    auto result =
        kz::config::setEntries(before, {"system.rf_delay=40", "serial_number=948GH3d0019999"});
    ASSERT_TRUE(std::holds_alternative<TPagerImage>(result));
    const TPagerImage after = std::get<TPagerImage>(result);
    EXPECT_EQ(after.byte(PagerField::rfDelay), 40);
    EXPECT_EQ(entryValue(exported(after), "serial_number"), "948GH3d0019999");
    EXPECT_TRUE(after.serialSumMatches());
    for (int i = 0; i < TPagerImage::kSize; ++i)
        if (i != PagerField::rfDelay &&
            (i < PagerField::serialBlock ||
             i >= PagerField::serialBlock + PagerField::serialBlockSize)) {
            EXPECT_EQ(after.byte(i), before.byte(i)) << "byte " << i;
        }

    const struct {
        QStringList assignments;
        const char* message;
    } refused[] = {
        {{"system.rf_delay=256"}, "RF Delay Time: Please insert a number between 0 to 255"},
        {{"nothing=1"}, "nothing: no such entry"},
        {{"system.rf_delay"}, "system.rf_delay: an entry is changed with NAME=VALUE"},
        {{"serial_number=948 GH"}, "Serial number: '948 GH' holds a character"},
        // A new serial number is one a label holds, as the serial-number run takes it.
        {{"serial_number=ab"},
         "Serial number: 'ab' is shorter than a label: a serial number "
         "has 11 to 14 characters"},
        {{"serial_number=948GH3d001"}, "Serial number: '948GH3d001' is shorter than a label"},
        {{"serial_number=948GH3d00120010"}, "Serial number: '948GH3d00120010' is longer than 14"},
        // A slip of the fingers gets the entry meant.
        {{"f1.frequncy=1520000"}, "f1.frequncy: no such entry (did you mean f1.frequency?)"},
        {{"f1.call1.tone"}, "f1.call1.tone: an entry is changed with NAME=VALUE"},
        {{"system.rfdelay=4"}, "system.rfdelay: no such entry (did you mean system.rf_delay?)"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.message);
        auto r = kz::config::setEntries(before, c.assignments);
        ASSERT_TRUE(std::holds_alternative<Refusal>(r));
        EXPECT_TRUE(std::get<Refusal>(r).message.startsWith(QString::fromUtf8(c.message)))
            << std::get<Refusal>(r).message.toStdString();
    }
}

// A serial number written as text is a label; a block that holds a shorter number all the same
// is written with the zero byte after it, no label's, and comes back byte for byte.
TEST(ConfigurationText, SerialNumberIsALabelOrTheBlocksOwnBytes) {
    const QByteArray text = exported(loaded(kz::sim::defaultCradleMemory()));
    int line = 0;
    const Refusal refusal = refusalOf(withValue(text, "serial_number", "A98", &line));
    EXPECT_EQ(refusal.line, line);
    EXPECT_TRUE(refusal.message.startsWith("Serial number: 'A98' is shorter than a label"))
        << refusal.message.toStdString();
    EXPECT_EQ(entryValue(exported(imported(withValue(text, "serial_number", "948GH3d0012001"))),
                         "serial_number"),
              "948GH3d0012001");

    TPagerImage shortNumber = loaded(kz::sim::defaultCradleMemory());
    shortNumber.setText(PagerField::serialNumber, std::string("A98") + std::string(11, '\0'));
    shortNumber.storeSerialSum();
    const QByteArray written = exported(shortNumber);
    EXPECT_EQ(entryValue(written, "serial_number"), QStringLiteral("A98") + QChar(0));
    const TPagerImage back = imported(written);
    for (int i = PagerField::serialBlock; i < PagerField::serialBlock + PagerField::serialBlockSize;
         ++i)
        EXPECT_EQ(back.byte(i), shortNumber.byte(i)) << "byte " << i;
}

TEST(ConfigurationText, AnUnknownNameInATextGetsTheNearestNames) {
    const QByteArray text = exported(loaded(builtinWorkingImage()));
    QByteArray misspelt = text;
    misspelt.replace("\nf2.frequency:", "\nf2.frequenzy:");
    EXPECT_EQ(refusalOf(misspelt).message,
              "f2.frequenzy: no such entry (did you mean f2.frequency?)");
    misspelt = text;
    misspelt.replace("\nraw.headerReserved:", "\nraw.headerReservd:");
    EXPECT_EQ(refusalOf(misspelt).message,
              "raw.headerReservd: no such entry (did you mean raw.headerReserved?)");
}

} // namespace
