// The translator window: tool panel, the Input and OutPut panes, menus,
// the tray icon, and the handlers of its commands.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "app/polyverba30/Settings.h"
#include "filters/FilterHost.h"

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QSplitter;
class QSystemTrayIcon;
class QTextEdit;
class QTimer;
class QToolButton;

namespace pv {

class HttpService;
class InitTrThread;
class MessageHook;
class TAboutBox;
class TEoptionsForm;
class TdlgProgress;
class TranThread;
struct FilterJob;

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    // The window with its controls; nothing is started yet. `settingsPath`
    // is the registry file, `programFolder` and `dataFolder` end with a
    // separator.
    TMainForm(std::string programFolder, std::string dataFolder, std::string settingsPath);
    ~TMainForm() override;

    // FormCreate: settings, splash, the data loading thread, the hook, the
    // HTTP service on `servicePort` (0: any free port), speech.
    void FormCreate(MessageHook* hook, int servicePort);
    // Creates the options, progress and about windows.
    void CreateOtherWindows();
    // Fills the filter list from the plug-ins of the program folder.
    void DiscoverFilters();
    // The stored layout and interface language applied to the windows.
    // False when the interface texts could not be loaded (reported).
    bool ApplyStoredSettings();

    void RefreshCaptions();
    // The application-wide hook; true when the event was handled.
    bool HandleEvent(QObject* object, QEvent* event);
    // Arranges the panes: side by side when `vertical`.
    void ArrangePanes(bool vertical);
    void LayoutToolButtons();

    // Commands.
    void btnTranslateClick();
    void Cancel();
    void LoadClick();
    void SaveClick();
    bool LoadFile(const QString& path);
    bool SaveFile(const QString& path);
    void CopyClick();
    void PasteClick();
    void CutClick();
    void ReadClick();
    void DictionaryClick();
    void WordFormsClick();
    void OptionsClick();
    void MinimizetotrayMIClick();
    void InterfaceClick();
    void ContentsClick();
    void WebSiteClick();
    void NewsClick();
    void AboutClick();
    void TrayDoubleClick();
    void TrayCloseClick();
    void TranslateInWordClick();
    void TranslateInterfaceClick();

    // How help and web addresses are opened (xdg-open); tests replace it.
    std::function<void(const QString& address)> openAddress;

    // For the tests and the start-up.
    QTextEdit* Input() const { return input_; }
    QTextEdit* OutPut() const { return output_; }
    QComboBox* FilterList() const { return filterList_; }
    QComboBox* LangCombo() const { return langCombo_; }
    QToolButton* BtnTranslate() const { return btnTranslate_; }
    QToolButton* BtnSave() const { return btnSave_; }
    QToolButton* BtnLoad() const { return btnLoad_; }
    QSplitter* Splitter() const { return splitter_; }
    TdlgProgress* ProgressDialog() const { return progress_; }
    TEoptionsForm* OptionsForm() const { return options_; }
    QAction* MinimizeToTrayAction() const { return minimizeToTray_; }
    const AppSettings& Settings() const { return settings_; }
    AppSettings& Settings() { return settings_; }
    bool SaveSettingsNow();
    QString TrayHint() const;
    bool VerticalLayout() const { return verticalLayout_; }

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void BuildToolPanel();
    void BuildPanes();
    void BuildTray();
    QAction* MenuAction(QMenu* menu, const char* name, const QString& text,
                        const QKeySequence& shortcut, void (TMainForm::*handler)());
    QTextEdit* FocusedPane() const;
    void WaitForJob(const std::shared_ptr<FilterJob>& job);

    std::string programFolder_;
    std::string dataFolder_;
    std::string settingsPath_;
    AppSettings settings_;
    FilterHost filters_;

    QFrame* toolPanel_ = nullptr;
    QLabel* filterLabel_ = nullptr;
    QLabel* langLabel_ = nullptr;
    QComboBox* filterList_ = nullptr;
    QComboBox* langCombo_ = nullptr;
    QToolButton* btnLoad_ = nullptr;
    QToolButton* btnSave_ = nullptr;
    QToolButton* btnTranslate_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QTextEdit* input_ = nullptr;
    QTextEdit* output_ = nullptr;
    QMenu* editPopup_ = nullptr;
    QAction* minimizeToTray_ = nullptr;
    QAction* interfaceAction_ = nullptr;
    QSystemTrayIcon* tray_ = nullptr;
    QMenu* trayPopup_ = nullptr;
    QTimer* timer1_ = nullptr;

    TEoptionsForm* options_ = nullptr;
    TdlgProgress* progress_ = nullptr;
    TAboutBox* about_ = nullptr;

    std::unique_ptr<HttpService> server_;
    InitTrThread* initThread_ = nullptr;
    QPointer<TranThread> tranThread_;
    std::shared_ptr<FilterJob> job_;
    std::atomic<int32_t> windowLanguage_;
    bool pickMode_ = false;
    bool verticalLayout_ = true;
    bool translating_ = false;
    bool speechAvailable_ = false;
};

}  // namespace pv
