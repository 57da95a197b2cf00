#include "application.h"
#include "command_line.h"
#include "main_window.h"
#include "program_icon.h"
#include "program_identity.h"
#include "qt_message_service.h"
#include "single_instance.h"
#include "start_options.h"
#include "termination_signals.h"

#include <QCommandLineParser>
#include <QTextStream>
#include <QTimer>

namespace {

QString secondStartText(kz::SingleInstance::Answer answer) {
    switch (answer) {
    case kz::SingleInstance::Answer::BroughtToFront:
        return QStringLiteral("KZ904 runs already; its window was brought to the front.");
    case kz::SingleInstance::Answer::Closing:
        return QStringLiteral("KZ904 runs already and is closing; start it again once it has "
                              "ended.");
    case kz::SingleInstance::Answer::None:
        break;
    }
    return QStringLiteral("KZ904 runs already; it was asked to come to the front.");
}

} // namespace

int main(int argc, char* argv[]) {
    // --help and --version are answered on the console before anything else starts: they need
    // no display, and a running copy of the program does not swallow them.
    kz::answerConsoleRequests(argc, argv);

    kz::Application app(argc, argv);
    const QString title = QString::fromStdString(kz::programTitle());
    QApplication::setApplicationName(title);
    QApplication::setApplicationVersion(kz::programVersionNumber());
    // The desktop entry this program is installed with: its name and icon in the task bar.
    QGuiApplication::setDesktopFileName(QStringLiteral("kz904"));
    QApplication::setWindowIcon(kz::programWindowIcon());

    QCommandLineParser parser;
    const kz::ProgramOptions programOptions = kz::addProgramOptions(parser);
    parser.process(app);

    // A logout or a kill closes the window as its close button would, from before a second start
    // can learn that this copy runs.
    kz::TerminationSignals endOnRequest;

    // One copy per user: a second start brings the running copy to the front and ends, and
    // says so on its terminal; a user who started it from one would otherwise see nothing.
    kz::SingleInstance guard(title);
    if (guard.anotherCopyIsRunning()) {
        QTextStream(stderr) << "kz904: " << secondStartText(guard.answerOfTheRunningCopy(5000))
                            << Qt::endl;
        return 0;
    }

    const kz::StartOptions options = kz::startOptionsFrom(parser, programOptions);
    if (!options.folderError.isEmpty()) {
        QTextStream(stderr) << "kz904: " << options.folderError << Qt::endl;
        return 1;
    }

    kz::QtMessageService messageBoxes;
    kz::installMessageService(&messageBoxes);

    TForm1 form1(options);
    messageBoxes.setParent(&form1);
    messageBoxes.setParentChooser([&form1] { return form1.messageBoxParent(); });
    guard.setBringToFront([&form1] { return form1.bringToFront(); });
    // The first request closes the window as its close button would (what is in progress ends
    // and is recorded first); another one stops the station's pagers at once.
    QObject::connect(&endOnRequest, &kz::TerminationSignals::requested, &form1, [&](int count) {
        if (count == 1)
            form1.close();
        else
            form1.closeAtOnce(kz::TerminationSignals::againReason());
    });
    if (endOnRequest.count() > 0)
        QTimer::singleShot(0, &form1, &QWidget::close);
    // The start-up search runs in the event loop once the window is on the screen. A request to
    // end that came while the window was being built has closed it already.
    form1.show();
    const int result = form1.isVisible() ? app.exec() : 0;
    kz::installMessageService(nullptr);
    return result;
}
