#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSplitter>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include "app/polyverba30/ApplyTranslations.h"
#include "app/polyverba30/JobFlags.h"
#include "app/polyverba30/MessageHook.h"
#include "app/polyverba30/OptionsForm.h"
#include "app/polyverba30/PaneLayout.h"
#include "app/polyverba30/ProgramInfo.h"
#include "app/polyverba30/ProgressDialog.h"
#include "app/polyverba30/tests/MainFormFixture.h"
#include "engine/EngineSettings.h"
#include "platform/registry/RegistryFile.h"
#include "textutil/TranslateInterface.h"

namespace pv::testing {
namespace {

TEST(PaneLayoutTest, Figures) {
    // Right-aligned, three pixels from the edge, one pixel apart.
    const ToolButtonLefts at420 = LayoutToolButtons(420, 23);
    EXPECT_EQ(at420.translate, 394);
    EXPECT_EQ(at420.save, 370);
    EXPECT_EQ(at420.load, 346);

    const PaneArrangement above = ArrangePanes(false, 420, 200);
    EXPECT_FALSE(above.sideBySide);
    EXPECT_EQ(above.input.height, 80);
    EXPECT_EQ(above.input.width, 420);
    EXPECT_EQ(above.splitter.height, 4);
    EXPECT_EQ(ArrangePanes(false, 420, 201).input.height, 80);  // truncated

    const PaneArrangement beside = ArrangePanes(true, 565, 200);
    EXPECT_TRUE(beside.sideBySide);
    EXPECT_EQ(beside.input.width, 282);
    EXPECT_EQ(beside.input.height, 200);
    EXPECT_EQ(beside.splitter.width, 3);
}

// The window's own controls follow the figures.
TEST_F(MainFormTest, ToolButtonsAndPanesFollowTheWindow) {
    ShowAt(420, 260);
    const int width = form->width();
    EXPECT_EQ(form->BtnTranslate()->geometry().right(), width - 3 - 1);
    EXPECT_EQ(form->BtnSave()->x() + 23 + 1, form->BtnTranslate()->x());
    EXPECT_EQ(form->BtnLoad()->x() + 23 + 1, form->BtnSave()->x());
    EXPECT_EQ(form->BtnTranslate()->size(), QSize(23, 22));
    // The lists make room for the buttons in both languages' captions.
    form->DiscoverFilters();
    for (int language : {1, 2}) {
        LoadTranslations(PV_PROGRAM_DIR "/data/interface.dat");
        ApplyTranslations(language);
        form->LayoutToolButtons();
        EXPECT_LT(form->LangCombo()->geometry().right(), form->BtnLoad()->x()) << language;
    }

    const int clientHeight = form->centralWidget()->height();
    form->ArrangePanes(false);
    QApplication::processEvents();
    EXPECT_EQ(form->Splitter()->orientation(), Qt::Vertical);
    EXPECT_EQ(form->Input()->height(), (clientHeight - 40) / 2);
    EXPECT_EQ(form->Splitter()->handleWidth(), 4);
    EXPECT_EQ(form->OutPut()->geometry().bottom(), form->Splitter()->height() - 1);

    form->ArrangePanes(true);
    QApplication::processEvents();
    EXPECT_EQ(form->Splitter()->orientation(), Qt::Horizontal);
    EXPECT_EQ(form->Input()->width(), form->centralWidget()->width() / 2);
    EXPECT_EQ(form->Splitter()->handleWidth(), 3);
}

// The component keys: the window's name, a point and the component's name,
// whatever widgets hold the component; menus and their items belong to the
// window too, and dialogs are windows of their own.
TEST_F(MainFormTest, ComponentKeysFollowTheWindowThatOwnsThem) {
    const struct {
        const char* name;
        const char* key;
    } cases[] = {
        {"btnTranslate", "MainForm.btnTranslate"}, {"Label1", "MainForm.Label1"},
        {"Extras1", "MainForm.Extras1"},           {"Options1", "MainForm.Options1"},
        {"PopWordForms", "MainForm.PopWordForms"}, {"Close1", "MainForm.Close1"},
    };
    for (const auto& c : cases) {
        QObject* object = form->findChild<QObject*>(QString::fromLatin1(c.name));
        ASSERT_NE(object, nullptr) << c.name;
        EXPECT_EQ(ComponentKey(object), QString::fromLatin1(c.key));
    }
    EXPECT_EQ(ComponentKey(form.get()), QStringLiteral("MainForm"));
    EXPECT_EQ(ComponentKey(form->OptionsForm()), QStringLiteral("EoptionsForm"));
    EXPECT_EQ(ComponentKey(form->OptionsForm()->VertRadioBtn()),
              QStringLiteral("EoptionsForm.VertRadioBtn"));
    QObject unnamed(form->BtnLoad());
    EXPECT_EQ(ComponentKey(&unnamed), QStringLiteral("MainForm."));
}

// Every control that takes a text has one in both languages of the file we
// ship, and applying a language puts each into its place.
TEST_F(MainFormTest, ShippedInterfaceTextsCoverEveryControl) {
    LoadTranslations(PV_PROGRAM_DIR "/data/interface.dat");
    QObjectList objects{form.get()};
    for (QObject* child : form->findChildren<QObject*>()) objects << child;
    for (QObject* object : objects) {
        // Menus of the menu bar have captions; pop-up menus do not.
        const auto* menu = qobject_cast<QMenu*>(object);
        const bool takesText =
            qobject_cast<QAction*>(object) || (menu && !menu->title().isEmpty()) ||
            qobject_cast<QAbstractButton*>(object) || qobject_cast<QDialog*>(object) ||
            object == form.get() ||
            (qobject_cast<QLabel*>(object) && !static_cast<QLabel*>(object)->text().isEmpty());
        // Qt's own parts (the scroll buttons of a tab bar, the menu bar's
        // overflow button) are not ours to name.
        if (!takesText || object->objectName().isEmpty() ||
            qobject_cast<QTabBar*>(object->parent()) ||
            object->objectName().startsWith(QLatin1String("qt_")))
            continue;
        if (auto* action = qobject_cast<QAction*>(object);
            action && (action->isSeparator() || action->menu()))
            continue;
        const QByteArray key = ComponentKey(object).toLatin1();
        EXPECT_NE(FindInterfaceText(key.constData(), 1), nullptr) << key.constData();
        EXPECT_NE(FindInterfaceText(key.constData(), 2), nullptr) << key.constData();
    }

    ApplyTranslations(1);
    EXPECT_EQ(CurrentInterfaceLanguage, 1);
    auto* extras = form->findChild<QMenu*>(QStringLiteral("Extras1"));
    EXPECT_EQ(extras->title(), QStringLiteral("Extras"));
    EXPECT_EQ(form->BtnTranslate()->toolTip(), QStringLiteral("Translate"));
    EXPECT_TRUE(form->BtnTranslate()->text().isEmpty());  // a tool button takes the hint only
    ApplyTranslations(2);
    EXPECT_EQ(extras->title(), QStringLiteral("Екстри"));
    EXPECT_EQ(form->BtnTranslate()->toolTip(), QStringLiteral("Преведи"));
    EXPECT_EQ(form->OptionsForm()->windowTitle(), QStringLiteral("Настройка на обкръжението"));
    EXPECT_EQ(form->LangCombo()->itemText(0),
              QStringLiteral("Англ / Eng"));  // lists keep their items
    // A language without rows leaves the texts as they are.
    ApplyTranslations(5);
    EXPECT_EQ(extras->title(), QStringLiteral("Екстри"));
    CurrentInterfaceLanguage = 2;
}

TEST_F(MainFormTest, InterfaceSwitchRefreshesAndSaves) {
    LoadTranslations(PV_PROGRAM_DIR "/data/interface.dat");
    ApplyTranslations(2);
    form->RefreshCaptions();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Ardenix Polyverba 3.0:107"));
    EXPECT_TRUE(form->TrayHint().startsWith(QStringLiteral("Polyverba 3.0 - Щракнете")));
    form->WebSiteClick();
    form->NewsClick();
    form->ContentsClick();
    form->InterfaceClick();
    EXPECT_EQ(CurrentInterfaceLanguage, 1);
    EXPECT_EQ(form->TrayHint(),
              QStringLiteral("Polyverba 3.0 - Click the right mouse button,\rand then left-click "
                             "the window you want translated"));
    form->WebSiteClick();
    form->NewsClick();
    form->ContentsClick();
    ASSERT_EQ(opened.size(), 6u);
    EXPECT_TRUE(opened[0].endsWith(QStringLiteral("?lang=bg")));
    EXPECT_TRUE(opened[1].endsWith(QStringLiteral("news.asp?current=1&lang=bg")));
    EXPECT_TRUE(opened[2].endsWith(QStringLiteral("help/bg/index.html")));
    EXPECT_TRUE(opened[3].endsWith(QStringLiteral("?lang=en")));
    EXPECT_TRUE(opened[4].endsWith(QStringLiteral("news.asp?current=1&lang=en")));
    EXPECT_TRUE(opened[5].endsWith(QStringLiteral("help/en/index.html")));
    AppSettings stored;
    EXPECT_EQ(LoadSettings(settingsPath, stored), SettingsLoad::Read);
    EXPECT_EQ(stored.interfaceLanguage, 1);
    form->InterfaceClick();
    EXPECT_EQ(CurrentInterfaceLanguage, 2);
}

// The options dialog: track bars clamp what is stored, the complexity goes
// to the engine while the slider moves, and OK stores the positions.
TEST_F(MainFormTest, OptionsDialogHandsItsValuesOn) {
    form->Settings().maxPlans = 3;
    TEoptionsForm* options = form->OptionsForm();
    QTimer::singleShot(0, options, [options] {
        EXPECT_EQ(options->TimeBarPosition(), 5);
        EXPECT_EQ(options->TimeLabel()->text(), QStringLiteral("5"));
        options->ComplexBar()->setValue(20);
        EXPECT_EQ(Complexity, 20);
        options->HorizRadioBtn()->click();
        options->accept();
    });
    form->OptionsClick();
    EXPECT_EQ(form->Settings().maxPlans, 5);
    EXPECT_EQ(form->Settings().complexity, 20);
    EXPECT_EQ(MaxPlans, 5);
    EXPECT_FALSE(form->Settings().verticalLayout);
    EXPECT_FALSE(form->VerticalLayout());
    AppSettings stored;
    EXPECT_EQ(LoadSettings(settingsPath, stored), SettingsLoad::Read);
    EXPECT_EQ(stored.maxPlans, 5);
    EXPECT_FALSE(stored.verticalLayout);

    // Cancel keeps the stored settings, but the engine keeps the complexity
    // it was handed and the panes stay arranged.
    QTimer::singleShot(0, options, [options] {
        options->ComplexBar()->setValue(2);
        options->VertRadioBtn()->click();
        options->reject();
    });
    form->OptionsClick();
    EXPECT_EQ(Complexity, 2);
    EXPECT_TRUE(form->VerticalLayout());
    EXPECT_EQ(form->Settings().complexity, 20);
    ApplyEngineSettings(AppSettings());
}

TEST_F(MainFormTest, PostedMessagesReachTheHook) {
    MessageHook hook;
    hook.SetHook(
        [this](QObject* object, QEvent* event) { return form->HandleEvent(object, event); });
    ShowAt(565, 243);
    WordRequest = false;
    QCoreApplication::postEvent(qApp, new PostedMessageEvent({kWordRequestMessage, 0, 0}));
    QApplication::processEvents();
    EXPECT_TRUE(WordRequest);
    EXPECT_TRUE(form->isVisible());

    PageTranslationBusy = true;
    QCoreApplication::postEvent(qApp, new PostedMessageEvent({kPageRequestMessage, 7, 0}));
    QApplication::processEvents();
    EXPECT_TRUE(form->isVisible());
    PageTranslationBusy = false;
    QCoreApplication::postEvent(qApp, new PostedMessageEvent({kPageRequestMessage, 7, 0}));
    QApplication::processEvents();
    EXPECT_FALSE(form->isVisible());
    WordRequest = false;
}

// The panes' pop-up menu takes its shortcuts before the window's menu
// while a pane has the focus; clipboard commands act on panes only.
TEST_F(MainFormTest, PaneShortcutsAndClipboard) {
    ShowAt(565, 243);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    auto* popupWordForms = form->findChild<QAction*>(QStringLiteral("PopWordForms"));
    auto* menuWordForms = form->findChild<QAction*>(QStringLiteral("WordForms1"));
    QSignalSpy popup(popupWordForms, &QAction::triggered);
    QSignalSpy menu(menuWordForms, &QAction::triggered);

    form->Input()->setFocus();
    QTest::keyClick(form->Input(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(popup.count(), 1);
    EXPECT_EQ(menu.count(), 0);
    form->LangCombo()->setFocus();
    QTest::keyClick(form->LangCombo(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(popup.count(), 1);
    EXPECT_EQ(menu.count(), 1);

    form->Input()->setPlainText(QStringLiteral("copy me"));
    form->Input()->setFocus();
    form->Input()->selectAll();
    form->CopyClick();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("copy me"));
    form->LangCombo()->setFocus();
    form->PasteClick();
    form->CutClick();
    EXPECT_EQ(form->Input()->toPlainText(), QStringLiteral("copy me"));
    EXPECT_EQ(form->OutPut()->toPlainText(), QString());
    form->OutPut()->setFocus();
    form->PasteClick();
    EXPECT_EQ(form->OutPut()->toPlainText(), QStringLiteral("copy me"));
}

TEST_F(MainFormTest, MinimizeToTrayToggleIsSaved) {
    EXPECT_TRUE(form->MinimizeToTrayAction()->isChecked());
    form->MinimizeToTrayAction()->trigger();
    EXPECT_FALSE(form->Settings().minimizeToTray);
    AppSettings stored;
    LoadSettings(settingsPath, stored);
    EXPECT_FALSE(stored.minimizeToTray);
}

// A settings file that cannot be written: each change says so, and the
// settings in memory keep the change.
TEST_F(MainFormTest, UnwritableSettingsAreReported) {
    form = std::make_unique<TMainForm>(PV_PROGRAM_DIR "/", EngineFixtureFolder(),
                                       "/proc/none/Polyverba3.0.reg");
    form->CreateOtherWindows();
    form->MinimizeToTrayAction()->trigger();
    EXPECT_FALSE(form->Settings().minimizeToTray);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0],
              u"Неможе да бъде отворен регистрационни ключ \"Software\\Ardenix\\Polyverba3.0\". "
              u"Зареждане на стандартни настройки.");
    EXPECT_EQ(messages[1], u"Failed to set data for 'Program Name'");
}

// A double click on the tray icon brings the window back from the tray,
// with the progress dialog of a running job above it.
TEST_F(MainFormTest, TrayDoubleClickRestores) {
    ShowAt(565, 243);
    form->showMinimized();
    form->hide();
    form->ProgressDialog()->show();
    form->TrayDoubleClick();
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->isMinimized());
    EXPECT_TRUE(form->ProgressDialog()->isVisible());
    form->ProgressDialog()->hide();
}

}  // namespace
}  // namespace pv::testing
