#include "ui/qt/QtDesktop.h"

#include <QApplication>
#include <QFont>

#include "ui/Desktop.h"
#include "ui/qt/QtPlatform.h"

namespace ardo::qtui {

int RunQtDesktop(int& argc, char** argv, const QtOptions& options,
                 const std::function<ui::Desktop&(ui::Platform&)>& build,
                 const std::function<void()>& start) {
    QApplication app(argc, argv);
    // Windows close when the program says so, never by themselves.
    QApplication::setQuitOnLastWindowClosed(false);
    // The layouts in twips are made for a small sans-serif face of 8 points at 96 dots per
    // inch (11 pixels); Arial's metric twin is close to it where Arial itself is missing.
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    QApplication::setFont(font);

    QtPlatform platform(options);
    ui::Desktop& desktop = build(platform);
    platform.Attach(desktop);
    start();
    platform.Refresh();
    const int exitCode = platform.Run();
    platform.Shutdown();
    return exitCode;
}

}  // namespace ardo::qtui
