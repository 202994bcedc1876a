// Start-up, the message hook, shutdown and the menu commands of the
// translator window.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QMouseEvent>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolButton>

#include "app/polyverba30/AboutBox.h"
#include "app/polyverba30/ApplyTranslations.h"
#include "app/polyverba30/EventWait.h"
#include "app/polyverba30/JobFlags.h"
#include "app/polyverba30/MainForm.h"
#include "app/polyverba30/MessageHook.h"
#include "app/polyverba30/MsgDlg.h"
#include "app/polyverba30/OptionsForm.h"
#include "app/polyverba30/ProgramInfo.h"
#include "app/polyverba30/ProgressDialog.h"
#include "app/polyverba30/TranThread.h"
#include "engine/EngineSettings.h"
#include "integrations/DesktopSeams.h"
#include "integrations/HttpService.h"
#include "integrations/LanguageList.h"
#include "textutil/TextConvert.h"
#include "textutil/TranslateInterface.h"

namespace pv {

void TMainForm::FormCreate(MessageHook* hook, int servicePort) {
    // A settings store that cannot be written is reported with two boxes, but start-up goes on
    // with whatever settings_ holds.
    if (LoadSettings(settingsPath_, settings_) == SettingsLoad::Unwritable) {
        TMsgDlg::Show(SettingsKeyMessage(), MsgKind::Information);
        ShowStandardMessage(SettingsWriteMessage(), MsgKind::Error);
    }
    ApplyEngineSettings(settings_);
    minimizeToTray_->setChecked(settings_.minimizeToTray);

    TSplashForm splash;
    splash.show();
    // Lets the splash paint before the slower work starts.
    QApplication::processEvents();

    btnLoad_->setVisible(true);
    // Data loading runs on its own thread while the loop below keeps the window alive; closeEvent
    // waits for this thread.
    initThread_ = new InitTrThread(dataFolder_, this);
    initThread_->start(QThread::LowPriority);
    // The splash stays for about 2.2 seconds while the data loads.
    for (int i = 0; i < 11 && !ProgramEnding(); ++i) ProcessEventsFor(200);

    windowLanguage_ = LanguageFromListIndex(langCombo_->currentIndex());
    LayoutToolButtons();
    // From here on HandleEvent sees every application event; until now MessageHook swallowed
    // posted messages unhandled.
    hook->SetHook([this](QObject* object, QEvent* event) { return HandleEvent(object, event); });
    splash.hide();
    AddWordButton();
    // The service reads windowLanguage_ through this lambda on each call, so it follows the
    // language set at the latest translate click; if the port cannot be taken the service is
    // dropped and the program runs without it.
    server_ = std::make_unique<HttpService>([this] { return windowLanguage_.load(); });
    if (!server_->Start(servicePort)) server_.reset();
    // Set before RefreshCaptions, so the captions are refreshed with the stored interface language
    // in place.
    CurrentInterfaceLanguage = settings_.interfaceLanguage;
    RefreshCaptions();
    speechAvailable_ = InitSpeech();
}

void TMainForm::CreateOtherWindows() {
    options_ = new TEoptionsForm(this);
    // Clicking a layout radio button rearranges the panes at once, before the dialog is accepted.
    options_->onLayoutChange = [this](bool vertical) { ArrangePanes(vertical); };
    progress_ = new TdlgProgress(this);
    // The progress dialog's Cancel button drives Cancel, which ends the wait in btnTranslateClick.
    connect(progress_, &TdlgProgress::CancelClicked, this, &TMainForm::Cancel);
    about_ = new TAboutBox(this);
}

void TMainForm::DiscoverFilters() {
    filterList_->clear();
    // When discovery fails the list stays empty, so btnTranslateClick returns early on its
    // negative current index.
    if (!filters_.Discover(programFolder_)) {
        ShowStandardMessage(NoFiltersMessage(CurrentInterfaceLanguage), MsgKind::Error, this);
        return;
    }
    for (const FilterInfo& info : filters_.Filters())
        filterList_->addItem(QString::fromStdU16String(info.name));
    filterList_->setCurrentIndex(filters_.Selected());
    LayoutToolButtons();
}

bool TMainForm::ApplyStoredSettings() {
    options_->SetVerticalLayout(settings_.verticalLayout);
    ArrangePanes(settings_.verticalLayout);
    // A failed load of the interface texts is reported and returns false before any translation is
    // applied, leaving the captions as they were.
    try {
        LoadTranslations(programFolder_ + "data/interface.dat");
    } catch (const InterfaceTextError& e) {
        ShowStandardMessage(Utf8Decode(e.what()), MsgKind::Error, this);
        return false;
    }
    ApplyTranslations(settings_.interfaceLanguage);
    RefreshCaptions();
    LayoutToolButtons();
    return true;
}

bool TMainForm::HandleEvent(QObject*, QEvent* event) {
    // A word request only sets WordRequest and is consumed; a page request hides the window and
    // starts the page translation unless one is busy. Returning false still lets MessageHook
    // swallow the event.
    if (event->type() == PostedMessageEvent::EventType()) {
        const uint32_t message = static_cast<PostedMessageEvent*>(event)->message.message;
        if (message == kWordRequestMessage) {
            WordRequest = true;
            return true;
        }
        if (message == kPageRequestMessage && !PageTranslationBusy) {
            hide();
            StartPageTranslation();
        }
        return false;
    }
    // In pick mode the next left-button release anywhere in the application ends the pick at its
    // global screen position, and is consumed so the widget under it does not act on it.
    if (pickMode_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        pickMode_ = false;
        const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        EndInterfacePick(at.x(), at.y());
        return true;
    }
    return false;
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // Abort flags are raised before the wait on the init thread; a running translation job only
    // gets its terminate flag, and quit follows without waiting for it.
    AbortRequested = true;
    EngineStop = true;
    if (initThread_) initThread_->wait();
    if (job_) job_->terminate = true;
    event->accept();
    QApplication::quit();
}

bool TMainForm::SaveSettingsNow() {
    // On failure two boxes explain it and false is returned; the callers in this file ignore the
    // result.
    if (SaveSettings(settingsPath_, settings_, CurrentInterfaceLanguage)) return true;
    TMsgDlg::Show(SettingsKeyMessage(), MsgKind::Information, kMsgOk, this);
    ShowStandardMessage(SettingsWriteMessage(), MsgKind::Error, this);
    return false;
}

void TMainForm::OptionsClick() {
    // ShowValues already pushes the shown complexity to the engine; after OK the stored settings
    // are applied again as a whole.
    options_->ShowValues(settings_.maxPlans, settings_.complexity);
    if (options_->exec() != QDialog::Accepted) return;
    settings_.maxPlans = options_->TimeBarPosition();
    settings_.complexity = options_->ComplexBarPosition();
    ApplyEngineSettings(settings_);
    settings_.verticalLayout = options_->VerticalLayout();
    // The tray option is read from the menu item, not from the dialog.
    settings_.minimizeToTray = minimizeToTray_->isChecked();
    SaveSettingsNow();
}

void TMainForm::MinimizetotrayMIClick() {
    settings_.minimizeToTray = minimizeToTray_->isChecked();
    SaveSettingsNow();
}

void TMainForm::InterfaceClick() {
    // Toggles between 1 and 2; any value other than 1 switches to 1.
    ApplyTranslations(CurrentInterfaceLanguage == 1 ? 2 : 1);
    RefreshCaptions();
    LayoutToolButtons();
    SaveSettingsNow();
}

void TMainForm::ContentsClick() {
    openAddress(QString::fromStdString(HelpFile(programFolder_, CurrentInterfaceLanguage)));
}

void TMainForm::WebSiteClick() {
    openAddress(QString::fromStdString(WebSiteAddress(CurrentInterfaceLanguage)));
}

void TMainForm::NewsClick() {
    openAddress(QString::fromStdString(NewsAddress(CurrentInterfaceLanguage)));
}

void TMainForm::AboutClick() {
    about_->ShowFor(CurrentInterfaceLanguage);
    about_->exec();
}

void TMainForm::TrayDoubleClick() {
    showNormal();
    raise();
    activateWindow();
    // If a translation is running, its progress dialog is brought up together with the window.
    if (progress_ && progress_->isVisible()) {
        progress_->show();
        progress_->raise();
    }
}

void TMainForm::TrayCloseClick() {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    AbortRequested = true;
    EngineStop = true;
    if (job_) job_->terminate = true;
    QApplication::quit();
}

void TMainForm::TranslateInWordClick() { WordRequest = true; }

void TMainForm::TranslateInterfaceClick() {
    pickMode_ = true;
    StartInterfacePick();
}

}  // namespace pv
