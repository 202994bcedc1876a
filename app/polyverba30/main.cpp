// polyverba30: the desktop translator.
//   polyverba30 [--data DIR]
// DIR holds the dictionary data (DATA and data/cols); by default the
// program's own folder.
#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>

#include "app/polyverba30/MainForm.h"
#include "app/polyverba30/MessageHook.h"
#include "app/polyverba30/MsgDlg.h"
#include "app/polyverba30/ProgramInfo.h"
#include "app/polyverba30/TranThread.h"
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
    options.process(app);

    const std::string programFolder = pv::ProgramFolder();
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
        form.CreateOtherWindows();
        form.FormCreate(&hook);
        if (!pv::ProgramEnding()) {
            form.show();
            form.DiscoverFilters();
            if (form.ApplyStoredSettings() && !pv::ProgramEnding()) status = app.exec();
        }
    }
    pv::SetErrorReporter(nullptr);
    return status;
}
