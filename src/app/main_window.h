#pragma once

#include "pager_image.h"
#include "start_options.h"

#include <QMainWindow>

#include <array>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTimer;
class QSettings;
class QDragEnterEvent;
class QDropEvent;
class TAboutBox;
class TForm3;
class TForm4;
class TfrmHelp;
class TPasswordDlg;
namespace kz {
class ConfigurationEditor;
class FileCommands;
class FileHost;
class MainWindowLink;
class StationWindow;
class RecentFiles;
class EditMenu;
class UnsavedWork;
} // namespace kz

// The main window: the frame around the configuration editor. It holds the working image for
// the whole run, the menus, the tabs, the status bar, the serial port with its pager operations
// and bench strip, and the file commands. It builds no control of an editor page: it hands the
// empty pages to the configuration editor, which owns them.
//
// Controls are found by their names (objectName), as the user finds them by their captions.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(kz::StartOptions options = {}, QWidget* parent = nullptr);
    ~TForm1() override;

    // The area under the menu bar: the pages, the rows above and below them and the status bar.
    static constexpr int kClientWidth = 825;
    static constexpr int kClientHeight = 655;

    // --- shared values ---------------------------------------------------------------------
    kz::TPagerImage& image() { return image_; }
    const kz::TPagerImage& image() const { return image_; }
    kz::ConfigurationEditor& editor() { return *editor_; }
    const QString& startupDirectory() const { return startupDirectory_; }
    const QString& programTitle() const { return programTitle_; }

    // The window's caption as the file commands set it ("KZ904 V1.0.8  [fleet.tbl]"); the title
    // shows it with " *" while the configuration differs from that file.
    void setCaption(const QString& caption);
    const QString& caption() const { return caption_; }
    void showCaption();
    kz::UnsavedWork& unsavedWork() const { return *unsavedWork_; }

    // Second panel of the status bar.
    void setStatus(const QString& text);
    QString status() const;

    // Disables or enables all input of the main window (menus and every control) while a pager
    // operation runs.
    void setMainWindowEnabled(bool enabled);
    bool isMainWindowEnabled() const;

    // Runs the loading pass: every control shows the working image.
    void loadImageIntoEditor();

    // A second copy of the program asked this one to come to the front; false when the window
    // is on its way out and stays so.
    bool bringToFront();
    // The window a message box shows over: the station's while the operator works in it (a box
    // over this window would bring it up over the station), this window otherwise.
    QWidget* messageBoxParent();
    // The production station's window, once it was opened.
    kz::StationWindow* stationWindow() const { return stationWindow_.get(); }
    // A second request of the system to end: the station's pagers in progress are cut short and
    // recorded as interrupted, then the window closes.
    void closeAtOnce(const QString& reason);

    // Whether the first show's start-up (port list, search for the programmer behind the splash,
    // default.tbl) has run. It runs once the window is on the screen, after its first frame.
    bool startUpDone() const { return startUpDone_; }

    // The windows hidden at start-up (progress, splash, about box, help, access dialog and the
    // tone tables) are created once and kept to the end. The window's first frame does not
    // show them: they are made right after it, or when one is asked for before.
    void createHiddenWindows();
    TForm4* progressWindow();
    TForm3* splashWindow();
    TAboutBox* aboutBox();
    TfrmHelp* helpWindow();
    TPasswordDlg* passwordDialog();
    // Serial port, pager operations and bench strip.
    kz::MainWindowLink& pagerLink() const { return *link_; }
    kz::FileCommands& fileCommands() { return *fileCommands_; }
    kz::FileHost& fileHost() { return *fileHost_; }

    // Shows or hides a page of PageControl1 (the Advance page is hidden until access is given).
    void setPageShown(QWidget* page, bool shown);
    bool isPageShown(QWidget* page) const;

    kz::EditMenu& editMenu() const { return *editMenu_; }
    // Shows the control of that name on its page (a page the user may see), with the focus.
    void showControl(const QString& name);
    // File: the recent table files, newest first.
    QStringList recentFiles() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // A table file dropped on the window opens as Open opens it.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The link and the file host show what the operations and file commands report in the
    // frame's own controls.
    friend class kz::MainWindowLink;
    friend class kz::FileHost;

    void buildWidgets();
    QWidget* buildTopRow();
    QWidget* buildBenchStrip();
    void buildDebugPage();
    void buildMenus();
    // The recent files' entries of the File menu, after a file was opened or saved.
    void showRecentFiles();
    void buildStatusBar();
    void buildEditor();
    void tightenLayouts();
    void placeOnDesktop();

    void FormCreate();
    void FormShow();
    void PageControl1Change();
    void Close1Click();
    void About2Click();
    void Advance2Click();
    // Pager, "Production station...": the station window, made once and shown again.
    void ProductionStation1Click();
    // Pager, "Differences of the last Verify...": what a failed Verify found, in a dialog.
    void VerifyDifferences1Click();
    void closeWhenIdle();
    // A pager operation of the window, or a pager of the station, is in progress.
    bool busy() const;
    void showSerialNumber();

    kz::StartOptions options_;
    kz::TPagerImage image_;
    std::unique_ptr<kz::ConfigurationEditor> editor_;
    QString startupDirectory_;
    QString programTitle_;
    QString caption_;
    bool shownOnce_ = false;
    bool startUpDone_ = false;
    QTimer* closeWaiter_ = nullptr; // a close asked for while a pager operation runs
    bool closeRequested_ = false;

    TForm4* form4_ = nullptr;
    TForm3* form3_ = nullptr;
    TAboutBox* aboutBox_ = nullptr;
    TfrmHelp* frmHelp_ = nullptr;
    TPasswordDlg* passwordDlg_ = nullptr;
    // The supervisor's access dialog over the station's window, made at its first use.
    TPasswordDlg* stationAccessDlg_ = nullptr;
    kz::MainWindowLink* link_ = nullptr;
    std::unique_ptr<kz::FileHost> fileHost_;
    std::unique_ptr<kz::FileCommands> fileCommands_;
    // A top-level window of its own, over no other window (a child window would be kept above
    // the main window by the window manager); ends with the main window.
    std::unique_ptr<kz::StationWindow> stationWindow_;
    kz::EditMenu* editMenu_ = nullptr;       // owned as a child
    kz::UnsavedWork* unsavedWork_ = nullptr; // owned as a child
    std::unique_ptr<QSettings> settings_;
    std::unique_ptr<kz::RecentFiles> recentFiles_;

    // --- the frame's controls (objectName = member name) ----------------------------------
    QLineEdit* edtNull = nullptr;
    QComboBox* cboPort = nullptr;
    QLabel* lblVersion = nullptr;
    QLineEdit* edtSerialNo = nullptr;
    QWidget* toneSystemHolder_ = nullptr; // the editor's "Tone System" group goes here
    QTabWidget* PageControl1 = nullptr;
    QWidget* tabChannelF1 = nullptr;
    QWidget* tabChannelF2 = nullptr;
    QWidget* tabSetting = nullptr;
    QWidget* tabSystem = nullptr;
    QWidget* TabSheet5 = nullptr; // DEBUG, never shown
    QWidget* tabAdvance = nullptr;
    QPushButton* btnVibratorOn = nullptr;
    QPushButton* btnVibratorOFF = nullptr;
    QPushButton* btnAlertTestOn = nullptr;
    QPushButton* btnAlertTestOFF = nullptr;
    QComboBox* cboChannel = nullptr;
    QComboBox* cboCall = nullptr;
    QPlainTextEdit* memSend = nullptr;
    QPlainTextEdit* memRec = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    std::array<QLabel*, 3> statusPanels{};

    // --- menu items ------------------------------------------------------------------------
    QAction* Open1 = nullptr;
    QAction* Save1 = nullptr;
    QAction* SaveAs1 = nullptr;
    QAction* ExportReport1 = nullptr;
    QAction* Recallfaxtorysetup1 = nullptr;
    QAction* Close1 = nullptr;
    std::array<QAction*, 5> RecentFile{}; // "&1 fleet.tbl" ...; hidden when unused
    QAction* Write1 = nullptr;
    QAction* Read1 = nullptr;
    QAction* Verify1 = nullptr;
    QAction* Advance2 = nullptr;
    QAction* ProductionStation1 = nullptr;
    QAction* VerifyDifferences1 = nullptr;
    QAction* ShowDifferences1 = nullptr; // the same from the status bar, after a failed Verify
    QAction* About2 = nullptr;
};
