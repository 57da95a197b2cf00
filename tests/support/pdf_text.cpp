#include "pdf_text.h"

#include <QProcess>
#include <QStandardPaths>

std::optional<QString> pdfText(const QString& path, QString* whyNot) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (program.isEmpty()) {
        *whyNot = QStringLiteral("pdftotext is not installed (Debian: poppler-utils)");
        return std::nullopt;
    }
    QProcess process;
    process.start(program,
                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        *whyNot = QStringLiteral("pdftotext failed on %1: %2")
                      .arg(path, QString::fromLocal8Bit(process.readAllStandardError()));
        return std::nullopt;
    }
    return QString::fromUtf8(process.readAllStandardOutput())
        .normalized(QString::NormalizationForm_KC)
        .simplified();
}
