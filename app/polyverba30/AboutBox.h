// The about dialog and the splash window shown while the data loads.
#pragma once

#include <QDialog>
#include <QLabel>

namespace pv {

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
    // The version line in the interface language.
    void ShowFor(int interfaceLanguage);

private:
    QLabel* version_;
};

// A link that is underlined while the mouse is over it.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    LinkLabel(const QString& text, QWidget* parent);

signals:
    void clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void SetUnderline(bool on);
};

class TSplashForm : public QWidget {
    Q_OBJECT
public:
    TSplashForm();
};

// The program's picture, drawn at the size asked.
QPixmap ProgramPicture(int size);

}  // namespace pv
