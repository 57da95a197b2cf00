// The yardstick of the start-up benchmark: a Qt Widgets program that builds the same widget load
// as KZ904's main window and its hidden windows (counted class by class on the real window: 137
// edit fields, 80 lists with their items, 171 check boxes, 200 labels, 24 group boxes, the tab
// pages, menus, status bar, two tone grids, the memos and five hidden dialogs) with no logic
// behind them. It maps its main window under the same title, so the benchmark waits for both
// programs the same way. It builds everything at once, as a plain program would; KZ904 builds its
// Advance page when the access code first opens it, and its dialogs when first needed.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include <array>

namespace {

// The main window's controls, spread over its pages as the editor spreads them.
struct Load {
    int edits, lists, checks, labels, groups, frames;
};
constexpr std::array<Load, 6> kPages{{
    {26, 18, 72, 40, 3, 12}, // Channel F1
    {26, 18, 72, 40, 3, 12}, // Channel F2
    {8, 20, 26, 40, 8, 10},  // Setting
    {16, 1, 0, 34, 1, 2},    // System
    {0, 0, 0, 0, 0, 0},      // hidden page
    {60, 20, 2, 36, 8, 12},  // Advance (hidden until the access code)
}};

QWidget* buildPage(const Load& load) {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    int row = 0;
    auto place = [&](QWidget* w) {
        grid->addWidget(w, row / 8, row % 8);
        ++row;
    };
    for (int i = 0; i < load.groups; ++i) {
        auto* group = new QGroupBox(QStringLiteral("Group %1").arg(i));
        new QVBoxLayout(group);
        place(group);
    }
    for (int i = 0; i < load.frames; ++i) {
        auto* frame = new QFrame;
        frame->setFrameShape(QFrame::Panel);
        place(frame);
    }
    for (int i = 0; i < load.labels; ++i)
        place(new QLabel(QStringLiteral("Label %1").arg(i)));
    for (int i = 0; i < load.edits; ++i)
        place(new QLineEdit(QStringLiteral("1285.8")));
    for (int i = 0; i < load.lists; ++i) {
        auto* list = new QComboBox;
        list->addItems({"Standard", "Single", "Group", "Priority", "FIXED", "STD"});
        place(list);
    }
    for (int i = 0; i < load.checks; ++i)
        place(new QCheckBox(QStringLiteral("SW")));
    return page;
}

QTableWidget* toneGrid(int rows, int columns, QWidget* parent) {
    auto* grid = new QTableWidget(rows, columns, parent);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            grid->setItem(r, c, new QTableWidgetItem(QStringLiteral("%1.0").arg(300 + r * c)));
    return grid;
}

QDialog* hiddenDialog(QWidget* parent, const QString& title) {
    auto* dialog = new QDialog(parent);
    dialog->setWindowTitle(title);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(new QLabel(title));
    layout->addWidget(new QPushButton(QStringLiteral("OK")));
    layout->addWidget(new QPushButton(QStringLiteral("Cancel")));
    return dialog;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("KZ904 V1.0.8"));
    for (const char* name : {"&File", "&Pager", "&Advance", "&About"}) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromLatin1(name));
        for (int i = 0; i < 5; ++i)
            menu->addAction(QStringLiteral("Item %1").arg(i));
    }

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    auto* top = new QGroupBox(QStringLiteral("Serial Setting"));
    auto* topLayout = new QGridLayout(top);
    topLayout->addWidget(new QComboBox, 0, 0);
    topLayout->addWidget(new QLineEdit, 0, 1);
    for (int i = 0; i < 3; ++i)
        topLayout->addWidget(new QRadioButton(QStringLiteral("System %1").arg(i)), 0, 2 + i);
    layout->addWidget(top);
    auto* tabs = new QTabWidget;
    for (const Load& load : kPages)
        tabs->addTab(buildPage(load), QStringLiteral("Page"));
    tabs->setTabVisible(4, false);
    tabs->setTabVisible(5, false);
    layout->addWidget(tabs);
    auto* bench = new QGroupBox(QStringLiteral("Vibrator Test"));
    auto* benchLayout = new QHBoxLayout(bench);
    for (int i = 0; i < 4; ++i)
        benchLayout->addWidget(new QPushButton(QStringLiteral("ON")));
    layout->addWidget(bench);
    window.setCentralWidget(central);
    for (int width : {250, 400, 50}) {
        auto* panel = new QLabel;
        panel->setFixedWidth(width);
        window.statusBar()->addWidget(panel);
    }

    // The hidden windows: progress, splash, about, help, access, and the two tone tables.
    auto* progress = hiddenDialog(&window, QStringLiteral("Progress"));
    progress->layout()->addWidget(new QProgressBar);
    hiddenDialog(&window, QStringLiteral("Splash"));
    auto* about = hiddenDialog(&window, QStringLiteral("About"));
    about->layout()->addWidget(new QPlainTextEdit(QStringLiteral("TQ615")));
    auto* help = hiddenDialog(&window, QStringLiteral("Help"));
    help->layout()->addWidget(new QTextEdit(QStringLiteral("RESET FUNCTION HELP")));
    help->layout()->addWidget(new QPlainTextEdit);
    help->layout()->addWidget(new QPlainTextEdit);
    hiddenDialog(&window, QStringLiteral("Password"))->layout()->addWidget(new QLineEdit);
    auto* standard = hiddenDialog(&window, QStringLiteral("Standard"));
    standard->layout()->addWidget(toneGrid(11, 15, standard));
    auto* plectron = hiddenDialog(&window, QStringLiteral("Plectron"));
    plectron->layout()->addWidget(toneGrid(6, 10, plectron));

    window.resize(800, 640);
    window.show();
    return app.exec();
}
