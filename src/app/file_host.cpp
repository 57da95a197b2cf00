#include "file_host.h"

#include "configuration_editor.h"
#include "main_window.h"
#include "main_window_link.h"
#include "pager_operations.h"

#include <QFileDialog>
#include <QLabel>
#include <QRegularExpression>

namespace kz {

TPagerImage& FileHost::workingImage() {
    return form_.image();
}

void FileHost::runLoadingPass() {
    // A table file's configuration (Open, default.tbl, a restore) is shown as in an editor just
    // started, whatever was edited, read or written before: no channel step, band or switch
    // mode of an earlier image, and no serial prefix of the pager that was in the cradle last.
    // Otherwise the same file would give other bytes after another pager than after start-up,
    // and other bytes than kz904-cli write stores from it.
    form_.pagerLink().operations().setSerialPrefixFlag(false);
    form_.editor().state() = EditorState{};
    form_.loadImageIntoEditor();
}

QString FileHost::caption() const {
    return form_.caption();
}

void FileHost::setCaption(const QString& caption) {
    form_.setCaption(caption);
}

void FileHost::showFirmwareLabel(const QString& text) {
    form_.lblVersion->setText(text);
    form_.lblVersion->setVisible(true);
}

void FileHost::hideFirmwareLabel() {
    form_.lblVersion->setVisible(false);
}

void FileHost::showTimingUnit(TimingUnit unit) {
    form_.editor().showTimingUnit(unit);
}

bool FileHost::oneChannelChecked() const {
    return form_.editor().oneChannelChecked();
}

void FileHost::setChannelSteps(int f1Hz, int f2Hz) {
    form_.editor().setChannelSteps(f1Hz, f2Hz);
}

void FileHost::resetModeMemory(bool oneChannel) {
    form_.editor().resetModeMemory(oneChannel);
}

namespace {

enum class DialogKind { Open, Save, Export };

// The extension a name filter's first pattern gives ("pdf" of "PDF report (*.pdf)").
QString suffixOfFilter(const QString& filter) {
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

std::optional<QString> runDialog(QWidget* parent, const FileDialogSetup& setup, DialogKind kind) {
    const bool open = kind == DialogKind::Open;
    QFileDialog dialog(parent);
    dialog.setObjectName(open                         ? QStringLiteral("OpenDialog1")
                         : kind == DialogKind::Export ? QStringLiteral("ExportDialog1")
                                                      : QStringLiteral("SaveDialog1"));
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // An existing table file is kept as its .BAK backup, so no overwrite question is needed; an
    // exported report has no backup.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, kind != DialogKind::Export);
    dialog.setDirectory(setup.initialFolder);
    dialog.setNameFilter(setup.nameFilter);
    dialog.setDefaultSuffix(setup.defaultSuffix);
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& filter) {
                         if (const QString suffix = suffixOfFilter(filter); !suffix.isEmpty())
                             dialog.setDefaultSuffix(suffix);
                     });
    if (!setup.caption.isEmpty())
        dialog.setWindowTitle(setup.caption);
    dialog.selectFile(setup.suggestedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

std::optional<QString> FileHost::chooseFileToOpen(const FileDialogSetup& setup) {
    if (chooseFile)
        return chooseFile(setup, false);
    return runDialog(&form_, setup, DialogKind::Open);
}

std::optional<QString> FileHost::chooseFileToSave(const FileDialogSetup& setup) {
    if (chooseFile)
        return chooseFile(setup, true);
    return runDialog(&form_, setup, DialogKind::Save);
}

std::optional<QString> FileHost::chooseFileToExport(const FileDialogSetup& setup) {
    if (chooseFile)
        return chooseFile(setup, true);
    return runDialog(&form_, setup, DialogKind::Export);
}

} // namespace kz
