/*
 * Builds the translator window in code: menus, a tool panel whose controls are placed by hand, the
 * Input and OutPut panes in a splitter, a pop-up menu for the panes and a tray icon. The central
 * widget has no layout, so resizeEvent and the tool panel's event filter reposition the panel, the
 * splitter and the row of controls. ArrangePanes switches between side-by-side and stacked panes.
 * Every widget and action gets an object name, which ApplyTranslations turns into its text key. A
 * timer calls PollWord every 300 ms, and the destructor stops the worker threads before the window
 * goes.
 */
#include "app/polyverba30/MainForm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QSplitter>
#include <QSystemTrayIcon>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "app/polyverba30/AboutBox.h"
#include "app/polyverba30/JobFlags.h"
#include "app/polyverba30/OptionsForm.h"
#include "app/polyverba30/PaneLayout.h"
#include "app/polyverba30/ProgramInfo.h"
#include "app/polyverba30/ProgressDialog.h"
#include "app/polyverba30/TranThread.h"
#include "engine/EngineSettings.h"
#include "integrations/DesktopSeams.h"
#include "integrations/HttpService.h"
#include "integrations/LanguageList.h"
#include "textutil/TranslateInterface.h"

namespace pv {

namespace {

// The buttons are centred in the panel, (29 − 22) / 2 = 3 pixels from its top.
constexpr int kToolPanelHeight = 29;
constexpr int kToolButtonWidth = 23;
constexpr int kToolButtonHeight = 22;

// The flags of the "Interface in English" item, 22 pixels wide: 0 the
// English flag (offered while the interface is Bulgarian), 1 the Bulgarian.
QIcon FlagImage(int index) {
    // Each image is painted on a 22 by 14 pixmap; image 0 draws its thick and thin diagonals
    // before the cross so the cross covers them, image 1 is three bands inside a one-pixel border.
    QPixmap flag(22, 14);
    QPainter p(&flag);
    if (index == 0) {
        p.fillRect(flag.rect(), QColor(0x01, 0x21, 0x69));
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::white, 4));
        p.drawLine(0, 0, 22, 14);
        p.drawLine(0, 14, 22, 0);
        p.setPen(QPen(QColor(0xc8, 0x10, 0x2e), 1.5));
        p.drawLine(0, 0, 22, 14);
        p.drawLine(0, 14, 22, 0);
        p.fillRect(QRect(0, 5, 22, 4), Qt::white);
        p.fillRect(QRect(9, 0, 4, 14), Qt::white);
        p.fillRect(QRect(0, 6, 22, 2), QColor(0xc8, 0x10, 0x2e));
        p.fillRect(QRect(10, 0, 2, 14), QColor(0xc8, 0x10, 0x2e));
    } else {
        p.fillRect(QRect(0, 0, 22, 5), Qt::white);
        p.fillRect(QRect(0, 5, 22, 5), QColor(0x00, 0x96, 0x6e));
        p.fillRect(QRect(0, 10, 22, 4), QColor(0xd6, 0x26, 0x12));
        p.setPen(QColor(0xb0, 0xb0, 0xb0));
        p.drawRect(flag.rect().adjusted(0, 0, -1, -1));
    }
    return QIcon(flag);
}

QToolButton* ToolButton(const char* name, const QString& hint, QStyle::StandardPixmap icon,
                        QWidget* parent) {
    // Created at 23 by 22 with a 16-pixel icon from the parent's style; LayoutToolButtons only
    // moves it afterwards, so this size stays.
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setIconSize(QSize(16, 16));
    button->resize(kToolButtonWidth, kToolButtonHeight);
    return button;
}

QLabel* PanelLabel(const char* name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

}  // namespace

TMainForm::TMainForm(std::string programFolder, std::string dataFolder, std::string settingsPath)
    : programFolder_(std::move(programFolder)),
      dataFolder_(std::move(dataFolder)),
      settingsPath_(std::move(settingsPath)),
      windowLanguage_(LanguageFromListIndex(kDefaultLanguageIndex)) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowIcon(QIcon(ProgramPicture(64)));
    // Started detached, so the window does not wait for the opener to exit.
    openAddress = [](const QString& address) {
        QProcess::startDetached(QStringLiteral("xdg-open"), {address});
    };
    // The order matters: BuildPanes needs the central widget made by BuildToolPanel, and
    // RefreshCaptions below needs the tray icon and the interface action.
    BuildMenus();
    BuildToolPanel();
    BuildPanes();
    BuildTray();
    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(300);
    connect(timer1_, &QTimer::timeout, this, [] { PollWord(); });
    timer1_->start();

    setMinimumSize(420, 150);
    resize(565, 243);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(565 / 2, 243 / 2));
    // settings_ is still default-constructed here, so the first arrangement and the tray check
    // mark come from its defaults.
    ArrangePanes(settings_.verticalLayout);
    RefreshCaptions();
}

TMainForm::~TMainForm() {
    // The workers may not outlive the window they report to; a run stops
    // after its current unit.
    for (TranThread* thread : findChildren<TranThread*>()) {
        // Each worker is asked to stop and is waited for before the next one; the loader thread
        // and the HTTP service follow.
        thread->Job()->terminate = true;
        thread->wait();
    }
    if (initThread_) initThread_->wait();
    if (server_) server_->Stop();
}

QAction* TMainForm::MenuAction(QMenu* menu, const char* name, const QString& text,
                               const QKeySequence& shortcut, void (TMainForm::*handler)()) {
    // The action's parent is the menu, so its key reaches the window's name through the menu; an
    // empty sequence leaves the action without a shortcut.
    auto* action = new QAction(text, menu);
    action->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this, handler);
    menu->addAction(action);
    return action;
}

void TMainForm::BuildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    auto* extras = new QMenu(QStringLiteral("Extras"), this);
    extras->setObjectName(QStringLiteral("Extras1"));
    MenuAction(extras, "Options1", QStringLiteral("Options"), {}, &TMainForm::OptionsClick);
    MenuAction(extras, "Dictionary1", QStringLiteral("Dictionary"),
               QKeySequence(QStringLiteral("Ctrl+D")), &TMainForm::DictionaryClick);
    MenuAction(extras, "WordForms1", QStringLiteral("Word Forms"),
               QKeySequence(QStringLiteral("Ctrl+W")), &TMainForm::WordFormsClick);
    // Kept so that its check mark, first taken from the settings, can be read and changed later.
    minimizeToTray_ = MenuAction(extras, "MinimizetotrayMI", QStringLiteral("Minimize to tray"), {},
                                 &TMainForm::MinimizetotrayMIClick);
    minimizeToTray_->setCheckable(true);
    minimizeToTray_->setChecked(settings_.minimizeToTray);
    bar->addMenu(extras);

    auto* text = new QMenu(QStringLiteral("Text"), this);
    text->setObjectName(QStringLiteral("Text1"));
    MenuAction(text, "Copy1", QStringLiteral("Copy"), QKeySequence(QStringLiteral("Ctrl+C")),
               &TMainForm::CopyClick);
    MenuAction(text, "Paste1", QStringLiteral("Paste"), QKeySequence(QStringLiteral("Ctrl+V")),
               &TMainForm::PasteClick);
    MenuAction(text, "Cut1", QStringLiteral("Cut"), QKeySequence(QStringLiteral("Ctrl+X")),
               &TMainForm::CutClick);
    MenuAction(text, "Read1", QStringLiteral("Read"), QKeySequence(QStringLiteral("Ctrl+R")),
               &TMainForm::ReadClick);
    text->addSeparator();
    MenuAction(text, "Load1", QStringLiteral("Load"), QKeySequence(QStringLiteral("Ctrl+O")),
               &TMainForm::LoadClick);
    MenuAction(text, "Save1", QStringLiteral("Save"), QKeySequence(QStringLiteral("Ctrl+S")),
               &TMainForm::SaveClick);
    text->addSeparator();
    MenuAction(text, "Translate1", QStringLiteral("Translate"),
               QKeySequence(QStringLiteral("Ctrl+T")), &TMainForm::btnTranslateClick);
    bar->addMenu(text);

    // Web Site and the interface item sit directly on the menu bar as actions without a menu; the
    // window is their parent, so their keys are MainForm.WebSite1 and MainForm.InterfaceMI.
    auto* webSite = new QAction(QStringLiteral("Web Site"), this);
    webSite->setObjectName(QStringLiteral("WebSite1"));
    connect(webSite, &QAction::triggered, this, &TMainForm::WebSiteClick);
    bar->addAction(webSite);

    auto* help = new QMenu(QStringLiteral("Help"), this);
    help->setObjectName(QStringLiteral("Help1"));
    MenuAction(help, "Contents1", QStringLiteral("Contents"), {}, &TMainForm::ContentsClick);
    MenuAction(help, "News1", QStringLiteral("News"), {}, &TMainForm::NewsClick);
    MenuAction(help, "About1", QStringLiteral("About this product"), {}, &TMainForm::AboutClick);
    bar->addMenu(help);

    interfaceAction_ = new QAction(QStringLiteral("Interface in English"), this);
    interfaceAction_->setObjectName(QStringLiteral("InterfaceMI"));
    interfaceAction_->setIconVisibleInMenu(true);
    connect(interfaceAction_, &QAction::triggered, this, &TMainForm::InterfaceClick);
    bar->addAction(interfaceAction_);

    // The panes' pop-up menu; its shortcuts go first while a pane has the
    // focus (see eventFilter).
    editPopup_ = new QMenu(this);
    editPopup_->setObjectName(QStringLiteral("EditPopup"));
    MenuAction(editPopup_, "PopCopy", QStringLiteral("Copy"),
               QKeySequence(QStringLiteral("Ctrl+C")), &TMainForm::CopyClick);
    MenuAction(editPopup_, "PopPaste", QStringLiteral("Paste"),
               QKeySequence(QStringLiteral("Ctrl+V")), &TMainForm::PasteClick);
    MenuAction(editPopup_, "PopCut", QStringLiteral("Cut"), QKeySequence(QStringLiteral("Ctrl+X")),
               &TMainForm::CutClick);
    MenuAction(editPopup_, "PopRead", QStringLiteral("Read"),
               QKeySequence(QStringLiteral("Ctrl+R")), &TMainForm::ReadClick);
    MenuAction(editPopup_, "PopDictionary", QStringLiteral("Dictionary"),
               QKeySequence(QStringLiteral("Ctrl+D")), &TMainForm::DictionaryClick);
    MenuAction(editPopup_, "PopWordForms", QStringLiteral("Word Forms"),
               QKeySequence(QStringLiteral("Ctrl+W")), &TMainForm::WordFormsClick);
    // Their shortcuts are handled by the panes, not by the window.
    for (QAction* action : editPopup_->actions()) action->setShortcutContext(Qt::WidgetShortcut);
}

void TMainForm::BuildToolPanel() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(central);

    // The panel's children have no layout; LayoutToolButtons places them each time the panel is
    // resized, through eventFilter.
    toolPanel_ = new QFrame(central);
    toolPanel_->setObjectName(QStringLiteral("ToolPanel"));
    toolPanel_->setFixedHeight(kToolPanelHeight);
    filterLabel_ = PanelLabel("Label1", QStringLiteral("Filter:"), toolPanel_);
    filterList_ = new QComboBox(toolPanel_);
    filterList_->setObjectName(QStringLiteral("FilterList"));
    filterList_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    langLabel_ = PanelLabel("Label2", QStringLiteral("Translate to:"), toolPanel_);
    langCombo_ = new QComboBox(toolPanel_);
    langCombo_->setObjectName(QStringLiteral("LangCombo"));
    // The order of the entries is the list index that LanguageFromListIndex maps to a language.
    langCombo_->addItems({QStringLiteral("Англ / Eng"), QStringLiteral("Бълг / Bulg"),
                          QStringLiteral("Фре / Fre"), QStringLiteral("Исп / Spa"),
                          QStringLiteral("Нем / Ger"), QStringLiteral("Ита / Ita"),
                          QStringLiteral("Тур / Tur")});
    langCombo_->setCurrentIndex(kDefaultLanguageIndex);
    // Connected after the first index is set, so that setting does not run the handler;
    // windowLanguage_ already holds that language.
    connect(langCombo_, &QComboBox::currentIndexChanged, this,
            [this](int index) { windowLanguage_ = LanguageFromListIndex(index); });

    btnLoad_ =
        ToolButton("btnLoad", QStringLiteral("Load File"), QStyle::SP_DialogOpenButton, toolPanel_);
    btnSave_ =
        ToolButton("btnSave", QStringLiteral("Save File"), QStyle::SP_DialogSaveButton, toolPanel_);
    btnTranslate_ =
        ToolButton("btnTranslate", QStringLiteral("Translate"), QStyle::SP_MediaPlay, toolPanel_);
    connect(btnLoad_, &QToolButton::clicked, this, &TMainForm::LoadClick);
    connect(btnSave_, &QToolButton::clicked, this, &TMainForm::SaveClick);
    connect(btnTranslate_, &QToolButton::clicked, this, &TMainForm::btnTranslateClick);
    toolPanel_->installEventFilter(this);
}

void TMainForm::BuildPanes() {
    splitter_ = new QSplitter(centralWidget());
    splitter_->setObjectName(QStringLiteral("Splitter1"));
    splitter_->setChildrenCollapsible(false);
    QFont font(QStringLiteral("Arial"), 8);
    // Input is made first, so it is splitter index 0, which the stretch factors and ArrangePanes
    // rely on.
    for (const char* name : {"Input", "OutPut"}) {
        auto* pane = new QTextEdit(splitter_);
        pane->setObjectName(QString::fromLatin1(name));
        pane->setAcceptRichText(true);
        pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        pane->document()->setDefaultFont(font);
        pane->setFont(font);
        pane->setContextMenuPolicy(Qt::CustomContextMenu);
        // The request point is in viewport coordinates, so it is mapped through the viewport to
        // global coordinates.
        connect(pane, &QTextEdit::customContextMenuRequested, this, [this, pane](const QPoint& at) {
            editPopup_->popup(pane->viewport()->mapToGlobal(at));
        });
        // Filtered so that the pop-up menu's shortcuts are caught before the pane handles the key.
        pane->installEventFilter(this);
        splitter_->addWidget(pane);
        (std::string(name) == "Input" ? input_ : output_) = pane;
    }
    // Input keeps its size when the window is resized; OutPut takes the rest.
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
}

void TMainForm::BuildTray() {
    tray_ = new QSystemTrayIcon(QIcon(ProgramPicture(64)), this);
    tray_->setObjectName(QStringLiteral("TrayIcon1"));
    trayPopup_ = new QMenu(this);
    trayPopup_->setObjectName(QStringLiteral("TrayPopup"));
    MenuAction(trayPopup_, "TranslateInWord1", QStringLiteral("Translate in Word"), {},
               &TMainForm::TranslateInWordClick);
    MenuAction(trayPopup_, "TranslateInterface1", QStringLiteral("Translate Interface"), {},
               &TMainForm::TranslateInterfaceClick);
    trayPopup_->addSeparator();
    MenuAction(trayPopup_, "Close1", QStringLiteral("Close"), {}, &TMainForm::TrayCloseClick);
    tray_->setContextMenu(trayPopup_);
    connect(tray_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::DoubleClick) TrayDoubleClick();
            });
    // Without a system tray the icon is kept but never shown, and changeEvent then does not hide
    // the window on minimise.
    if (QSystemTrayIcon::isSystemTrayAvailable()) tray_->show();
}

void TMainForm::LayoutToolButtons() {
    const int width = this->width();
    // Button positions come from the window width and the Translate button's width; the rest of
    // the row fits around them.
    const ToolButtonLefts lefts = pv::LayoutToolButtons(width, btnTranslate_->width());
    const int top = (kToolPanelHeight - kToolButtonHeight) / 2;
    btnTranslate_->move(lefts.translate, top);
    btnSave_->move(lefts.save, top);
    btnLoad_->move(lefts.load, top);
    // The labels and lists from the left at their natural widths; where the
    // window is too narrow for them beside the buttons, the lists give up
    // the room (the filter list first), down to a minimum.
    QWidget* const row[] = {filterLabel_, filterList_, langLabel_, langCombo_};
    int widths[4];
    // Fixed gaps: 6 pixels on the left, 4 after each label and 12 after the filter list, and the
    // row must end 4 pixels before the Load button.
    int needed = 6 + 4 + 12 + 4;
    for (int i = 0; i < 4; ++i) needed += widths[i] = row[i]->sizeHint().width();
    // Example: hints of 40, 120, 70 and 100 give needed = 356. With Load at 300, excess = 356 −
    // 296 = 60, all taken from the filter list (120 → 60), which can give up to 120 − 48 = 72. An
    // excess of 100 takes 72 from it and 28 from the language list. A negative excess takes
    // nothing, and anything beyond both minimums leaves the row overlapping the buttons.
    int excess = needed - (lefts.load - 4);
    for (int i : {1, 3}) {
        const int give = std::clamp(excess, 0, std::max(0, widths[i] - 48));
        widths[i] -= give;
        excess -= give;
    }
    int x = 6;
    for (int i = 0; i < 4; ++i) {
        // Heights are capped at 25 and centred in the 29-pixel panel.
        const int height = std::min(row[i]->sizeHint().height(), kToolPanelHeight - 4);
        row[i]->setGeometry(x, (kToolPanelHeight - height) / 2, widths[i], height);
        x += widths[i] + (i % 2 == 0 ? 4 : 12);
    }
}

void TMainForm::ArrangePanes(bool vertical) {
    // W and H are the client area below the menu bar.
    layout()->activate();
    QWidget* client = centralWidget();
    const int width = client->width();
    const int height = client->height();
    const PaneArrangement arrangement = pv::ArrangePanes(vertical, width, height);
    toolPanel_->setGeometry(0, 0, client->width(), kToolPanelHeight);
    // Side by side the tool panel stands out with its bevels; one above the
    // other it has none.
    toolPanel_->setFrameStyle(vertical ? QFrame::Panel | QFrame::Raised : QFrame::NoFrame);
    toolPanel_->setLineWidth(vertical ? 1 : 0);
    // Side by side means a horizontal splitter; the handle then takes the splitter rectangle's
    // width, and its height otherwise.
    splitter_->setOrientation(vertical ? Qt::Horizontal : Qt::Vertical);
    splitter_->setHandleWidth(vertical ? arrangement.splitter.width : arrangement.splitter.height);
    splitter_->setGeometry(0, kToolPanelHeight, client->width(),
                           std::max(0, client->height() - kToolPanelHeight));
    const int inputSize = vertical ? arrangement.input.width : arrangement.input.height;
    const int total = vertical ? splitter_->width() : splitter_->height();
    // Input gets its computed extent and OutPut the rest less the handle, at least 1; a 565-wide
    // splitter with an input of 280 and a 5-pixel handle gives OutPut 280.
    splitter_->setSizes({inputSize, std::max(1, total - inputSize - splitter_->handleWidth())});
    verticalLayout_ = vertical;
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    QWidget* client = centralWidget();
    // Repeats the placement from ArrangePanes on every resize, because the central widget has no
    // layout; the stretch factors decide which pane takes the change, and the height clamps at 0
    // when the client is shorter than the panel.
    toolPanel_->setGeometry(0, 0, client->width(), kToolPanelHeight);
    splitter_->setGeometry(0, kToolPanelHeight, client->width(),
                           std::max(0, client->height() - kToolPanelHeight));
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    // Does not return, so the resize still reaches the panel.
    if (watched == toolPanel_ && event->type() == QEvent::Resize) LayoutToolButtons();
    if ((watched == input_ || watched == output_) &&
        (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Built from the key together with its modifiers, to compare with each action's shortcut.
        const QKeySequence pressed(key->keyCombination());
        for (QAction* action : editPopup_->actions()) {
            if (action->shortcut().isEmpty() || action->shortcut() != pressed) continue;
            // Taken from the window's shortcuts, then run as the pane's own.
            event->accept();
            if (event->type() == QEvent::KeyPress) action->trigger();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

QString TMainForm::TrayHint() const {
    // Language 2 gets the Cyrillic text and every other value gets the English; lines are split by
    // '\r', which RefreshCaptions turns into '\n' for the tool tip.
    if (CurrentInterfaceLanguage == 2)
        return QStringLiteral(
            "Polyverba 3.0 - Щракнете с десен бутон,\rи след това щракнете с ляв бутон прозореца,\r"
            "който да бъде преведен");
    return QStringLiteral(
        "Polyverba 3.0 - Click the right mouse button,\rand then left-click the window you want "
        "translated");
}

void TMainForm::RefreshCaptions() {
    setWindowTitle(QString::fromLatin1(kProgramName) + QLatin1Char(' ') +
                   QString::fromLatin1(kVersion));
    // Interface language 1 shows image 1; every other value shows image 0.
    interfaceAction_->setIcon(FlagImage(CurrentInterfaceLanguage == 1 ? 1 : 0));
    tray_->setToolTip(TrayHint().replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

void TMainForm::changeEvent(QEvent* event) {
    // The base handler runs first; the hide below is deferred by a zero-length timer, so it runs
    // only after this handler has returned.
    QMainWindow::changeEvent(event);
    // Minimised to the tray: off the task bar until the tray icon brings it
    // back. Without a tray to come back from, it stays an ordinary window.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && settings_.minimizeToTray &&
        QSystemTrayIcon::isSystemTrayAvailable())
        QTimer::singleShot(0, this, &QWidget::hide);
}

}  // namespace pv
