#include "ui/qt/QtDesktop.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ui/Desktop.h"
#include "ui/qt/Appearance.h"
#include "ui/qt/QtPlatform.h"

namespace ardo::qtui {
namespace {

// While the application starts: Qt's last warning (why the platform failed), and a fatal
// message ends the process with one line instead of an abort.
std::string& StartWarning() {
    static std::string warning;
    return warning;
}

void StartMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    const std::string text = message.section(QChar('\n'), 0, 0).toStdString();
    if (type == QtWarningMsg || type == QtCriticalMsg) {
        std::fprintf(stderr, "%s\n", text.c_str());
        if (StartWarning().empty())
            StartWarning() = text;
        return;
    }
    if (type != QtFatalMsg) {
        std::fprintf(stderr, "%s\n", text.c_str());
        return;
    }
    const std::string& why = StartWarning().empty() ? text : StartWarning();
    std::fprintf(stderr, "%s: the Qt desktop cannot start (%s); %s\n", ui::kProgramName,
                 why.c_str(), kHeadlessHint);
    std::fflush(stderr);
    std::_Exit(2);
}

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/ardo-exam/icons/%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

}  // namespace

int RunQtDesktop(int& argc, char** argv, const QtOptions& options,
                 const std::function<ui::Desktop&(ui::Platform&)>& build,
                 const std::function<void()>& start) {
    QtMessageHandler previous = qInstallMessageHandler(StartMessages);
    QApplication app(argc, argv);
    qInstallMessageHandler(previous);
    // Windows close when the program says so, never by themselves.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(ProgramIcon());

    QtPlatform platform(options);
    // Message boxes take the windows' font at the run's scale.
    QApplication::setFont(WindowFont(platform.Scale()));
    ui::Desktop& desktop = build(platform);
    platform.Attach(desktop);
    start();
    platform.Refresh();
    const int exitCode = platform.Run();
    platform.Shutdown();
    return exitCode;
}

}  // namespace ardo::qtui
