#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include "app/polyverba30/JobFlags.h"
#include "app/polyverba30/ProgressDialog.h"
#include "app/polyverba30/RichText.h"
#include "app/polyverba30/tests/MainFormFixture.h"
#include "engine/EngineSettings.h"
#include "filters/FilterHost.h"
#include "textutil/TextConvert.h"

namespace pv::testing {
namespace {

class TranslateActionTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        form->DiscoverFilters();
        ASSERT_EQ(form->FilterList()->count(), 2);
        ShowAt(565, 243);
    }
    void SelectFilter(const char* name) {
        const int index = form->FilterList()->findText(QString::fromLatin1(name));
        ASSERT_GE(index, 0) << name;
        form->FilterList()->setCurrentIndex(index);
    }
};

// Typed text goes through the selected plug-in and the engine into OutPut;
// Ctrl+T is the same action.
TEST_F(TranslateActionTest, TranslatesInputIntoOutput) {
    EXPECT_EQ(form->FilterList()->currentText(),
              QStringLiteral("Subtitles (.sub)"));  // the last one found
    form->Input()->setPlainText(QStringLiteral("book\nnew book"));
    form->LangCombo()->setCurrentIndex(1);
    form->btnTranslateClick();
    // The fixture's dictionary has no feminine form of "new"; the plug-in
    // ends its last unit with a line break.
    EXPECT_EQ(form->OutPut()->toPlainText(), QStringLiteral("Книга\nНов книга\n"));
    EXPECT_TRUE(form->BtnTranslate()->isEnabled());
    EXPECT_FALSE(form->ProgressDialog()->isVisible());
    EXPECT_FALSE(FilterRunActive);
    EXPECT_TRUE(messages.empty());

    form->OutPut()->clear();
    form->Input()->setPlainText(QStringLiteral("book"));
    // The offscreen platform gives no window the focus back after the
    // progress dialog; a window system does.
    QApplication::setActiveWindow(form.get());
    form->Input()->setFocus();
    QTest::keyClick(form->Input(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(form->OutPut()->toPlainText(), QStringLiteral("Книга\n"));
}

TEST_F(TranslateActionTest, SubtitleDocumentKeepsItsFrame) {
    SelectFilter("Subtitles (.srt)");
    form->Input()->setPlainText(QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\nbook\n"));
    form->btnTranslateClick();
    EXPECT_EQ(form->OutPut()->toPlainText(),
              QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\nКнига\n\n"));
}

TEST_F(TranslateActionTest, NoFilterChangesNothing) {
    form->FilterList()->setCurrentIndex(-1);
    form->Input()->setPlainText(QStringLiteral("book"));
    form->OutPut()->setPlainText(QStringLiteral("before"));
    form->btnTranslateClick();
    EXPECT_EQ(form->OutPut()->toPlainText(), QStringLiteral("before"));
    EXPECT_TRUE(form->BtnTranslate()->isEnabled());
    EXPECT_TRUE(messages.empty());
}

// A run started while the button is disabled does nothing.
TEST_F(TranslateActionTest, DisabledButtonRefusesTheAction) {
    form->Input()->setPlainText(QStringLiteral("book"));
    form->BtnTranslate()->setEnabled(false);
    form->btnTranslateClick();
    EXPECT_EQ(form->OutPut()->toPlainText(), QString());
}

// A plug-in that can be listed but not bound for a run: the loading message
// names the library, and nothing runs.
TEST_F(TranslateActionTest, UnboundFilterIsReported) {
    const std::string library = PV_FIXTURE_DIR "/infoonly.so";
    std::filesystem::create_directories(folder / "Filter");
    std::filesystem::copy_file(library, folder / "Filter" / "infoonly.so");
    form = std::make_unique<TMainForm>(folder.string() + "/", EngineFixtureFolder(), settingsPath);
    form->CreateOtherWindows();
    form->DiscoverFilters();
    ASSERT_EQ(form->FilterList()->count(), 1);
    form->Input()->setPlainText(QStringLiteral("book"));
    form->btnTranslateClick();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], u"Грешка при зареждане на филтър [" + Utf8Decode(folder.string()) +
                               u"/Filter/infoonly.so].");
    EXPECT_TRUE(form->BtnTranslate()->isEnabled());

    // No plug-ins at all: the message at discovery, an empty list.
    messages.clear();
    std::filesystem::remove_all(folder / "Filter");
    form->DiscoverFilters();
    EXPECT_EQ(form->FilterList()->count(), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], NoFiltersMessage(2));
}

// A run whose plug-in fails at its start or at its end empties OutPut and
// says so.
TEST_F(TranslateActionTest, FailingRunsAreReported) {
    form = std::make_unique<TMainForm>(PV_FIXTURE_DIR "/failing/", EngineFixtureFolder(),
                                       settingsPath);
    form->CreateOtherWindows();
    form->DiscoverFilters();
    ASSERT_EQ(form->FilterList()->count(), 1);
    const struct {
        const char* input;
        const char16_t* message;
    } cases[] = {
        {"start", u"Възникна грешка при стартиране на филтър []."},
        {"book", u"Възникна грешка при затваряне на филтър []."},
    };
    for (const auto& c : cases) {
        messages.clear();
        form->OutPut()->setPlainText(QStringLiteral("before"));
        form->Input()->setPlainText(QString::fromLatin1(c.input));
        form->btnTranslateClick();
        QApplication::processEvents();
        EXPECT_EQ(form->OutPut()->toPlainText(), QString()) << c.input;
        ASSERT_EQ(messages.size(), 1u) << c.input;
        EXPECT_EQ(messages[0], c.message);
        EXPECT_TRUE(form->BtnTranslate()->isEnabled());
    }
}

// Cancel during a long run: the window stops waiting at once and can
// translate again; the run stops after its current unit, so OutPut shows
// the document with the units translated so far and the rest as it was
// (or nothing, when the run had not reached its end by then).
TEST_F(TranslateActionTest, CancelStopsALongRun) {
    QString longText;
    for (int i = 0; i < 200000; ++i) longText += QStringLiteral("new book\n");
    form->Input()->setPlainText(longText);
    QElapsedTimer clock;
    QTimer::singleShot(700, form->ProgressDialog(), [this, &clock] {
        EXPECT_TRUE(form->ProgressDialog()->isVisible());
        EXPECT_FALSE(form->BtnTranslate()->isEnabled());
        EXPECT_TRUE(FilterRunActive);
        clock.start();
        form->ProgressDialog()->CancelButton()->click();
        EXPECT_TRUE(form->BtnTranslate()->isEnabled());
    });
    form->btnTranslateClick();
    ASSERT_TRUE(clock.isValid()) << "the run ended before it could be cancelled";
    // The wait ends at its next pass; the rest is showing the long result.
    EXPECT_LT(clock.elapsed(), 5000);
    const QString partial = form->OutPut()->toPlainText();
    if (!partial.isEmpty()) {
        EXPECT_TRUE(partial.startsWith(QStringLiteral("Нов книга\n")))
            << partial.left(40).toStdString();
        EXPECT_TRUE(partial.endsWith(QStringLiteral("new book\n")))
            << partial.right(40).toStdString();
    }
    EXPECT_FALSE(form->ProgressDialog()->isVisible());
    EXPECT_TRUE(AbortRequested);

    form->Input()->setPlainText(QStringLiteral("book"));
    form->btnTranslateClick();
    EXPECT_EQ(form->OutPut()->toPlainText(), QStringLiteral("Книга\n"));
}

// Load reads RTF with its formatting, or plain text; Save writes RTF
// whatever the name.
TEST_F(TranslateActionTest, LoadAndSave) {
    const QString rtfPath = QString::fromStdString((folder / "in.rtf").string());
    QFile rtf(rtfPath);
    ASSERT_TRUE(rtf.open(QIODevice::WriteOnly));
    rtf.write("{\\rtf1\\ansi{\\b book}\\par new}");
    rtf.close();
    ASSERT_TRUE(form->LoadFile(rtfPath));
    EXPECT_EQ(form->Input()->toPlainText(), QStringLiteral("book\nnew"));
    EXPECT_EQ(form->Input()->document()->begin().begin().fragment().charFormat().fontWeight(),
              QFont::Bold);

    const QString textPath = QString::fromStdString((folder / "in.txt").string());
    QFile text(textPath);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("\xea\xed\xe8\xe3\xe0\r\nnew");
    text.close();
    ASSERT_TRUE(form->LoadFile(textPath));
    EXPECT_EQ(form->Input()->toPlainText(), QStringLiteral("книга\nnew"));
    EXPECT_FALSE(form->LoadFile(QString::fromStdString((folder / "missing").string())));
    EXPECT_EQ(messages.size(), 1u);

    form->OutPut()->setPlainText(QStringLiteral("Книга"));
    const QString savePath = QString::fromStdString((folder / "out.txt").string());
    ASSERT_TRUE(form->SaveFile(savePath));
    QFile saved(savePath);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    QTextDocument back;
    ASSERT_TRUE(ReadRtf(saved.readAll(), back));
    EXPECT_EQ(back.toPlainText(), QStringLiteral("Книга"));
}

}  // namespace
}  // namespace pv::testing
