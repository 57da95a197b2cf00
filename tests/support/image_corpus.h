#pragma once

// Images the tests know: what the program starts with, the simulator's pager with and without a
// programmed serial number, single-channel, low-band and two-band pagers, stored values the
// editor would refuse when typed, and the table files the tests hold (the seeds of the
// table-file fuzz target, opened as Open does: a short file changes the first bytes only, a long
// one gives its first 512). KZ904_TABLE_FILES names their folder.
#include "builtin_images.h"
#include "cradle_memory.h"
#include "pager_fields.h"
#include "pager_image.h"
#include "system_rules.h"
#include "table_file.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kz::test {

// Stores a frequency of seven digits ("1620000" is 162.0000 MHz) into a channel's digits.
inline void setFrequencyDigits(TPagerImage& image, int channel, const char* digits) {
    const int first = channel == 0 ? PagerField::f1FreqDigits : PagerField::f2FreqDigits;
    for (int i = 0; i < 7; ++i)
        image.setByte(first + i, static_cast<std::uint8_t>(digits[i] - '0'));
}

inline std::vector<std::pair<std::string, TPagerImage>> imageCorpus() {
    std::vector<std::pair<std::string, TPagerImage>> images;
    images.emplace_back("built-in", builtinWorkingImage());
    images.emplace_back("factory", builtinFactoryImage());
    TPagerImage cradle = sim::defaultCradleMemory();
    images.emplace_back("simulator", cradle);
    TPagerImage programmed = cradle;
    sim::setFirmware(programmed, 3, 0, 7);
    sim::setSerialNumber(programmed, QStringLiteral("948GH3d0013042"));
    programmed.setByte(PagerField::rfDelay, 50);
    programmed.setByte(PagerField::toneSystem, PagerValue::toneSystemPlectron);
    programmed.storeImageSum();
    images.emplace_back("programmed, Plectron", programmed);
    TPagerImage single = cradle;
    sim::setFirmware(single, 5, 1, 0);
    sim::setSerialNumber(single, QStringLiteral("A1"));
    single.storeImageSum();
    images.emplace_back("single-channel, short serial number", single);
    // Stored voltages the editor would refuse when typed: RSSI above its range and above
    // Speaker OFF.
    TPagerImage disordered = cradle;
    disordered.setByte(PagerField::wbRssi, voltageCodeOf(134));
    disordered.setByte(PagerField::wbSpeakerOff, voltageCodeOf(69));
    images.emplace_back("voltages out of their order", disordered);
    // Both channels in the 33..51 MHz band, and the two channels in different bands.
    TPagerImage low = cradle;
    setFrequencyDigits(low, 0, "0400000");
    setFrequencyDigits(low, 1, "0450000");
    images.emplace_back("low band", low);
    TPagerImage twoBands = cradle;
    setFrequencyDigits(twoBands, 0, "1620000");
    setFrequencyDigits(twoBands, 1, "4500000");
    images.emplace_back("two bands", twoBands);
    const QDir seeds(QStringLiteral(KZ904_TABLE_FILES));
    for (const QString& name : seeds.entryList(QDir::Files, QDir::Name)) {
        QFile file(seeds.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        TPagerImage image = builtinWorkingImage();
        copyTableBytes(file.readAll(), image);
        images.emplace_back("table file " + name.toStdString(), image);
    }
    EXPECT_GE(seeds.entryList(QDir::Files).size(), 5);
    return images;
}

} // namespace kz::test
