#pragma once

#include "file_command_host.h"
#include "pager_image.h"

#include <QString>

#include <functional>

// The commands of the File menu and the start-up load of default.tbl.
namespace kz {

class FileCommands {
public:
    // `startupDirectory` holds default.tbl, the backups and is where the dialogs start.
    FileCommands(FileCommandHost& host, QString startupDirectory, QString programTitle);

    void Open1Click();
    // Opens `path` as Open opens the file chosen in its dialog: a recent file, a dropped file.
    void openFile(const QString& path);
    // Shows `image` in the editor as Open shows a file's (its firmware label, its timing unit,
    // the loading pass), without a file: the caption and the save target stay as they are.
    void showImage(const TPagerImage& image);
    // Called with the full path of every table file opened or saved.
    void setOnFileUsed(std::function<void(const QString&)> onFileUsed) {
        onFileUsed_ = std::move(onFileUsed);
    }
    void Save1Click();
    void SaveAs1Click();
    void Recallfaxtorysetup1Click();
    // Once, when the main window is first shown: default.tbl replaces the image when it exists;
    // one that exists but cannot be read is reported as Open reports it, and the image stays.
    void loadDefaultTable();

    // The file "&Save" writes: "default.tbl" at start, the name chosen in "Save As ...".
    const QString& saveTarget() const { return saveTarget_; }
    // The table file the working configuration came from, as the production records name an
    // attempt's template: the file last opened, loaded at start-up or saved, by its full path.
    // Empty when the configuration is none of them (the factory setup, or one read from a pager:
    // forgetTemplate()).
    const QString& templateFile() const { return templateFile_; }
    void forgetTemplate() { templateFile_.clear(); }
    // The factory image as it stands now: Restore adjusts it and the changes stay for the run.
    const TPagerImage& factoryImage() const { return factory_; }

    static const QString& defaultSaveQuestion();
    static const QString& restoreQuestion();
    static const QString& openFailure();

private:
    FileDialogSetup dialogSetup() const;
    // Stamps the sum and the version into the working image, writes it to `name` and reports a
    // failure. True when the file was written.
    bool saveTo(const QString& name);
    QString resolve(const QString& name) const;
    // The "File Error" box of a table file that could not be read, with the system's reason.
    void showReadFailure(const QString& reason);

    FileCommandHost& host_;
    QString startupDirectory_;
    QString programTitle_;
    QString saveTarget_;
    QString templateFile_;
    std::function<void(const QString&)> onFileUsed_;
    TPagerImage factory_;
};

} // namespace kz
