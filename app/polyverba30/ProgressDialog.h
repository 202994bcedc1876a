// The progress dialog of the window's jobs: a gauge of 0..100 percent and
// the Cancel button "Прекъсни".
#pragma once

#include <QDialog>

class QProgressBar;
class QPushButton;

namespace pv {

class TdlgProgress : public QDialog {
    Q_OBJECT
public:
    explicit TdlgProgress(QWidget* parent = nullptr);

    void SetProgress(int percent);
    int Progress() const;
    QPushButton* CancelButton() const { return cancel_; }

signals:
    void CancelClicked();

protected:
    // Centred on the screen, not over the window.
    void showEvent(QShowEvent* event) override;
    // Closing the dialog by its title bar does not cancel and does not hide
    // it while a job runs.
    void reject() override {}

private:
    QProgressBar* gauge_;
    QPushButton* cancel_;
};

}  // namespace pv
