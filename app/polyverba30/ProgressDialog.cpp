/*
 * Builds a fixed-size, always-on-top progress dialog by hand: a percentage bar and one button
 * whose clicks are passed on as the CancelClicked signal, so whoever runs the job decides what
 * cancelling does. The job's owner feeds percentages through SetProgress and reads the last one
 * back with Progress.
 */
#include "app/polyverba30/ProgressDialog.h"

#include <QGuiApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

namespace pv {

TdlgProgress::TdlgProgress(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("dlgProgress"));
    setWindowTitle(QStringLiteral("Progress"));
    setFixedSize(343, 60);

    gauge_ = new QProgressBar(this);
    gauge_->setObjectName(QStringLiteral("Gauge1"));
    gauge_->setGeometry(7, 4, 329, 20);
    gauge_->setRange(0, 100);
    gauge_->setFormat(QStringLiteral("%p%"));
    gauge_->setAlignment(Qt::AlignCenter);
    gauge_->setValue(0);

    cancel_ = new QPushButton(QStringLiteral("Прекъсни"), this);
    cancel_->setObjectName(QStringLiteral("btnCancel"));
    cancel_->setGeometry(134, 30, 75, 25);
    connect(cancel_, &QPushButton::clicked, this, &TdlgProgress::CancelClicked);
}

void TdlgProgress::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs after the base class has shown the dialog, so rect() already has the fixed size; with
    // no primary screen the dialog stays where the window system put it.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TdlgProgress::SetProgress(int percent) {
    // Out-of-range values are clamped: 130 shows 100% and -5 shows 0%. repaint draws at once
    // rather than waiting for the event loop.
    gauge_->setValue(percent < 0 ? 0 : percent > 100 ? 100 : percent);
    gauge_->repaint();
}

int TdlgProgress::Progress() const { return gauge_->value(); }

}  // namespace pv
