// The name a socket's port keeps across a replug of its USB adapter.
#include "stable_port_name.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(StablePortName, ByIdThenByPathThenTheDevice) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QDir dir(root.path());
    ASSERT_TRUE(dir.mkpath("dev") && dir.mkpath("serial/by-id") && dir.mkpath("serial/by-path"));
    // Three device files; ttyS0 gets no link at all.
    for (const char* device : {"dev/ttyUSB0", "dev/ttyUSB1", "dev/ttyS0"}) {
        QFile file(dir.filePath(device));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString byId = dir.filePath("serial/by-id/usb-FTDI_FT232R_A1B2C3-if00-port0");
    const QString byPath = dir.filePath("serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0");
    const QString onlyByPath = dir.filePath("serial/by-path/pci-0000:00:14.0-usb-0:3:1.0-port0");
    // ttyUSB0 is named both by id and by path, while ttyUSB1 is named only by path.
    ASSERT_TRUE(QFile::link(dir.filePath("dev/ttyUSB0"), byId));
    ASSERT_TRUE(QFile::link(dir.filePath("dev/ttyUSB0"), byPath));
    ASSERT_TRUE(QFile::link(dir.filePath("dev/ttyUSB1"), onlyByPath));
    const QString serial = dir.filePath("serial");

    // When both names exist, the by-id link is chosen over the by-path one.
    EXPECT_EQ(kz::stablePortName(dir.filePath("dev/ttyUSB0"), serial), byId);
    EXPECT_EQ(kz::stablePortName(dir.filePath("dev/ttyUSB1"), serial), onlyByPath);
    // A device with no link, a device that does not exist, and a serial directory that does not
    // exist all give back the device path itself.
    EXPECT_EQ(kz::stablePortName(dir.filePath("dev/ttyS0"), serial), dir.filePath("dev/ttyS0"));
    EXPECT_EQ(kz::stablePortName(dir.filePath("dev/gone"), serial), dir.filePath("dev/gone"));
    EXPECT_EQ(kz::stablePortName(dir.filePath("dev/ttyUSB0"), dir.filePath("none")),
              dir.filePath("dev/ttyUSB0"));
}

} // namespace
