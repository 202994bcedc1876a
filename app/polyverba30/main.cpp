// polyverba30: the desktop translator.
//   polyverba30 [--data DIR] [--port N]
// DIR holds the dictionary data (DATA and data/cols); by default the
// program's own folder. N is the HTTP service's port (4357; 0: any free
// port, for running beside another service).
#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>

#include "app/polyverba30/MainForm.h"
#include "app/polyverba30/MessageHook.h"
#include "app/polyverba30/MsgDlg.h"
#include "app/polyverba30/ProgramInfo.h"
#include "app/polyverba30/TranThread.h"
#include "integrations/HttpService.h"
#include "platform/instance/SingleInstance.h"
#include "textutil/ErrorReporter.h"

int main(int argc, char** argv) {
    // One instance per login; a second start ends at once and silently.
    pv::SingleInstance instance(pv::InstanceLockPath(pv::kInstanceLockName));
    if (instance.OtherRunning()) return 0;

    QApplication app(argc, argv);
    // The program ends when its window is closed or from the tray, not when
    // the last visible window goes (the window may be in the tray, or hidden
    // for a page translation, when a message box closes).
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationName(QStringLiteral("polyverba30"));
    QApplication::setDesktopFileName(QStringLiteral("org.polyverba.Polyverba30"));
    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Polyverba, the desktop translator"));
    options.addHelpOption();
    const QCommandLineOption data(
        QStringLiteral("data"), QStringLiteral("The folder that holds the dictionary data (DATA)."),
        QStringLiteral("DIR"));
    options.addOption(data);
    const QCommandLineOption port(
        QStringLiteral("port"),
        QStringLiteral("The HTTP service's port (default 4357; 0: any free port)."),
        QStringLiteral("N"), QString::number(pv::kServicePort));
    options.addOption(port);
    options.process(app);

    bool portValid = false;
    const int servicePort = options.value(port).toInt(&portValid);
    if (!portValid || servicePort < 0 || servicePort > 65535) {
        std::fprintf(stderr, "polyverba30: --port wants a number from 0 to 65535\n");
        return 2;
    }

    const std::string programFolder = pv::ExecutableFolder();
    std::string dataFolder =
        options.isSet(data) ? options.value(data).toStdString() : programFolder;
    if (!dataFolder.empty() && dataFolder.back() != '/') dataFolder += '/';

    pv::DesktopErrorReporter reporter;
    pv::SetErrorReporter(&reporter);

    // The application window that other programs post their requests to.
    pv::MessageHook hook;
    hook.OpenApplicationWindow(pv::kApplicationTitle);

    int status = 1;
    {
        pv::TMainForm form(programFolder, dataFolder, pv::SettingsPath());
        form.FormCreate(&hook, servicePort);
        form.CreateOtherWindows();
        if (!pv::ProgramEnding()) {
            form.show();
            form.DiscoverFilters();
            if (form.ApplyStoredSettings() && !pv::ProgramEnding()) status = app.exec();
        }
    }
    pv::SetErrorReporter(nullptr);
    return status;
}
