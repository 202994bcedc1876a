// The translate action, Cancel, and the pane commands of the translator
// window.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include "app/polyverba30/DictionaryDialogs.h"
#include "app/polyverba30/EventWait.h"
#include "app/polyverba30/JobFlags.h"
#include "app/polyverba30/MainForm.h"
#include "app/polyverba30/MsgDlg.h"
#include "app/polyverba30/ProgressDialog.h"
#include "app/polyverba30/RichText.h"
#include "app/polyverba30/TranThread.h"
#include "filters/LineBreaks.h"
#include "integrations/DesktopSeams.h"
#include "integrations/LanguageList.h"
#include "textutil/TranslateInterface.h"

namespace pv {

namespace {

// A filter of the file dialogs, written as "caption|patterns|caption|...".
QString NameFilters(const QString& pairs) {
    // Splits into alternating caption and pattern entries; the loop needs both halves of a pair,
    // so a trailing caption with no patterns is dropped.
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        // Each ';'-separated pattern is offered as given and in lower case, and *.* becomes *, so
        // "Text files [*.txt]|*.TXT" yields "Text files [*.txt] (*.TXT *.txt)".
        for (const QString& pattern : parts[i + 1].split(QLatin1Char(';')))
            patterns << (pattern == QLatin1String("*.*")
                             ? QStringLiteral("*")
                             : pattern + QLatin1Char(' ') + pattern.toLower());
        filters << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')');
    }
    // Qt's setNameFilter takes several filters separated by ";;".
    return filters.join(QStringLiteral(";;"));
}

}  // namespace

void TMainForm::btnTranslateClick() {
    // Also refused while the action is still finishing a cancelled run.
    if (!btnTranslate_->isEnabled() || translating_) return;
    // The language is stored before any check, so the HTTP service set up in FormCreate reports it
    // even when the run below never starts.
    const int32_t language = LanguageFromListIndex(langCombo_->currentIndex());
    windowLanguage_ = language;
    // Without a selected filter nothing runs and the button stays usable.
    if (filterList_->currentIndex() < 0) {
        btnTranslate_->setEnabled(true);
        return;
    }
    filters_.Select(filterList_->currentIndex());
    // A failed bind reports the path it tried and leaves translating_ false, so another click can
    // try again.
    if (!filters_.Bind()) {
        TMsgDlg::Show(BindingFailedMessage(filters_.BoundPath()), MsgKind::Error, kMsgOk, this);
        return;
    }
    translating_ = true;
    // The job is shared with the worker thread and takes ownership of the bound filter through
    // job->filter.
    auto job = std::make_shared<FilterJob>();
    job->filter = filters_.TakeBound();
    // The editor's text has LF line ends; the filter gets CRLF, and its output is turned back into
    // LF once the run ends.
    job->input = ToCrLf(input_->toPlainText().toStdU16String());
    job->language = language;
    btnTranslate_->setEnabled(false);

    progress_->SetProgress(0);
    progress_->show();
    FilterRunActive = true;
    job_ = job;
    // The thread object deletes itself when its run finishes, so tranThread_ is not deleted here.
    tranThread_ = new TranThread(job, this);
    connect(tranThread_, &QThread::finished, tranThread_, &QObject::deleteLater);
    tranThread_->start(QThread::LowestPriority);

    // Blocks here while still pumping events, so the progress dialog's Cancel and the rest of the
    // window stay responsive; a second translate click is refused by translating_.
    WaitForJob(job);

    // After a cancel, whatever output the job holds at that moment is shown.
    output_->setPlainText(QString::fromStdU16String(CrLfToLf(job->Output())));
    progress_->hide();
    // The library goes when the thread lets the job go too.
    job_.reset();
    btnTranslate_->setEnabled(true);
    translating_ = false;
}

void TMainForm::WaitForJob(const std::shared_ptr<FilterJob>& job) {
    // Ends when this run is over or cancelled; a cancelled run finishing in
    // the background does not end the wait of a later one.
    int counter = 0;
    // done is set on the job by the worker and terminate by Cancel or the close paths; either ends
    // the loop. With 200 ms per pass the bar is refreshed on passes 0, 3, 6 and so on, about every
    // 600 ms.
    do {
        if (counter % 3 == 0) progress_->SetProgress(job->progress);
        ProcessEventsFor(200);
        ++counter;
    } while (!job->done && !job->terminate);
}

void TMainForm::Cancel() {
    // Cancel only raises flags and does not join the worker; the terminate flag ends the wait in
    // WaitForJob once its current event pass returns.
    AbortRequested = true;
    if (job_) job_->terminate = true;
    PageRunActive = false;
    FilterRunActive = false;
    btnTranslate_->setEnabled(true);
}

void TMainForm::LoadClick() {
    // Interface language 1 selects the English captions; every other value gets the Bulgarian
    // ones.
    const bool english = CurrentInterfaceLanguage == 1;
    QFileDialog dialog(this, english ? QStringLiteral("Choose a file to open")
                                     : QStringLiteral("Укажете файл за зареждане"));
    dialog.setNameFilter(NameFilters(
        english ? QStringLiteral(
                      "Text files [*.txt]|*.TXT|RichText files [*.rtf]|*.RTF|All files [*.*]|*.*")
                : QStringLiteral("Текстови файлове [*.txt]|*.TXT|RichText файлове "
                                 "[*.rtf]|*.RTF|Всички файлове [*.*]|*.*")));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::ReadOnly, false);
    // Cancelling the dialog or choosing nothing loads nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    LoadFile(dialog.selectedFiles().first());
}

bool TMainForm::LoadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowStandardMessage(
            (QStringLiteral("Cannot open ") + path + QStringLiteral(": ") + file.errorString())
                .toStdU16String(),
            MsgKind::Error, this);
        return false;
    }
    const QByteArray bytes = file.readAll();
    // RTF is tried first; when ReadRtf reports failure the same bytes are decoded as plain text
    // instead. A successful open always returns true.
    if (!ReadRtf(bytes, *input_->document())) input_->setPlainText(DecodePlainText(bytes));
    return true;
}

void TMainForm::SaveClick() {
    const bool english = CurrentInterfaceLanguage == 1;
    QFileDialog dialog(
        this, english ? QStringLiteral("Specify a filename to save the text to")
                      : QStringLiteral("Укажете името на файла в който искате да запишете"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(NameFilters(
        english
            ? QStringLiteral("Text files [RichText files [*.rtf]|*.RTF|All files [*.*]|*.*")
            : QStringLiteral(
                  "Текстови файлове [RichText файлове [*.rtf]|*.RTF|Всички файлове [*.*]|*.*")));
    // A name typed without an extension gets .rtf, matching the RTF that SaveFile writes.
    dialog.setDefaultSuffix(QStringLiteral("rtf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    SaveFile(dialog.selectedFiles().first());
}

bool TMainForm::SaveFile(const QString& path) {
    QFile file(path);
    // Open, write and flush are checked in this order and the first failure short-circuits the
    // rest; the message then quotes QFile's error string. Truncate drops any longer old content.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(WriteRtf(*output_->document())) < 0 || !file.flush()) {
        ShowStandardMessage(
            (QStringLiteral("Cannot write ") + path + QStringLiteral(": ") + file.errorString())
                .toStdU16String(),
            MsgKind::Error, this);
        return false;
    }
    return true;
}

QTextEdit* TMainForm::FocusedPane() const {
    QWidget* focused = QApplication::focusWidget();
    // Null unless one of the two panes has keyboard focus, so copy, paste, cut and read do nothing
    // when focus is elsewhere, such as on the language combo.
    return focused == input_ || focused == output_ ? static_cast<QTextEdit*>(focused) : nullptr;
}

void TMainForm::CopyClick() {
    if (QTextEdit* pane = FocusedPane()) pane->copy();
}

void TMainForm::PasteClick() {
    if (QTextEdit* pane = FocusedPane()) pane->paste();
}

void TMainForm::CutClick() {
    if (QTextEdit* pane = FocusedPane()) pane->cut();
}

void TMainForm::ReadClick() {
    // The whole pane is read aloud, not only its selection.
    if (QTextEdit* pane = FocusedPane()) ReadAloud(pane->toPlainText().toStdU16String());
}

void TMainForm::DictionaryClick() {
    // With no pane focused, the input pane's selection is used; an empty selection passes an empty
    // string.
    QTextEdit* pane = FocusedPane() ? FocusedPane() : input_;
    ShowDictionaryDialog(this, pane->textCursor().selectedText().toStdU16String());
}

void TMainForm::WordFormsClick() {
    QTextEdit* pane = FocusedPane() ? FocusedPane() : input_;
    ShowWordFormsDialog(this, pane->textCursor().selectedText().toStdU16String());
}

}  // namespace pv
