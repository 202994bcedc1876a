/*
 * Draws the program's picture in code and builds two windows around it: a fixed-size about dialog
 * and a frameless, always-on-top splash. The dialog stacks the picture, the name, a version line,
 * a web link and an OK button. The version line stays empty until ShowFor fills it. LinkLabel
 * emits clicked on a left-button release inside itself and is underlined while hovered. On that
 * click the dialog opens the site for the interface language current at that moment.
 */
#include "app/polyverba30/AboutBox.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

#include "app/polyverba30/ProgramInfo.h"
#include "textutil/TranslateInterface.h"

namespace pv {

// Layers a rounded square, a lower-right circle and a bold letter on a transparent pixmap, all
// scaled from size; at 64 the corner radius is 11.52 and the font is 64*6/10 = 38 pixels by
// integer division.
QPixmap ProgramPicture(int size) {
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x1f, 0x5f, 0xa8));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(0, 0, size, size), size * 0.18, size * 0.18);
    p.setBrush(QColor(0xf2, 0xb1, 0x34));
    p.drawEllipse(QRectF(size * 0.52, size * 0.52, size * 0.36, size * 0.36));
    QFont font;
    font.setBold(true);
    font.setPixelSize(size * 6 / 10);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(size * 0.08, 0, size * 0.7, size * 0.85), Qt::AlignCenter,
               QStringLiteral("P"));
    return picture;
}

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    // These object names become translation keys such as AboutBox.ProductName through
    // ComponentKey.
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    auto* layout = new QVBoxLayout(this);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("ProgramIcon"));
    picture->setPixmap(ProgramPicture(64));
    picture->setAlignment(Qt::AlignCenter);
    layout->addWidget(picture);
    auto* name = new QLabel(QString::fromLatin1(kProgramName), this);
    name->setObjectName(QStringLiteral("ProductName"));
    QFont big = name->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    name->setFont(big);
    name->setAlignment(Qt::AlignCenter);
    layout->addWidget(name);
    version_ = new QLabel(this);
    version_->setObjectName(QStringLiteral("Version"));
    version_->setAlignment(Qt::AlignCenter);
    layout->addWidget(version_);
    // The shown text is the address for language 1, cut before its first '?'.
    auto* link = new LinkLabel(QString::fromStdString(WebSiteAddress(1)).section('?', 0, 0), this);
    link->setObjectName(QStringLiteral("WebLink"));
    link->setAlignment(Qt::AlignCenter);
    connect(link, &LinkLabel::clicked, this, [] {
        QDesktopServices::openUrl(
            QUrl(QString::fromStdString(WebSiteAddress(CurrentInterfaceLanguage))));
    });
    layout->addWidget(link);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignCenter);
    // Fixed at 320 wide and the layout's hinted height, so it cannot be resized.
    setFixedSize(320, sizeHint().height());
}

void TAboutBox::ShowFor(int interfaceLanguage) {
    // Language 1 gets the English prefix; any other value gets the Cyrillic one.
    version_->setText(
        (interfaceLanguage == 1 ? QStringLiteral("Version ") : QStringLiteral("Версия ")) +
        QString::fromLatin1(kVersion));
}

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setCursor(Qt::PointingHandCursor);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 0xcc));
    setPalette(palette);
}

void LinkLabel::SetUnderline(bool on) {
    QFont f = font();
    f.setUnderline(on);
    setFont(f);
}

void LinkLabel::enterEvent(QEnterEvent*) { SetUnderline(true); }
void LinkLabel::leaveEvent(QEvent*) { SetUnderline(false); }
// Only a left-button release inside the label counts, so pressing and then dragging out cancels
// the click.
void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

TSplashForm::TSplashForm()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("SplashForm"));
    QPixmap picture(360, 180);
    picture.fill(QColor(0xf4, 0xf6, 0xfa));
    {
        // The painter is scoped so that painting ends before the pixmap is handed to the label
        // below.
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        // The 64-pixel picture at y 58 is centred in the 180-pixel height, (180 − 64) / 2 = 58;
        // the text column at 104 starts 16 pixels to its right.
        p.drawPixmap(24, 58, ProgramPicture(64));
        QFont font;
        font.setBold(true);
        font.setPixelSize(26);
        p.setFont(font);
        p.setPen(QColor(0x1f, 0x3f, 0x78));
        p.drawText(QRect(104, 56, 250, 36), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromLatin1(kProgramName));
        font.setBold(false);
        font.setPixelSize(14);
        p.setFont(font);
        p.drawText(QRect(104, 92, 250, 24), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromLatin1(kVersion));
        p.setPen(QColor(0x1f, 0x3f, 0x78));
        // Shrunk by one pixel so that the outline's right and bottom edges fall inside the pixmap.
        p.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    }
    auto* label = new QLabel(this);
    label->setPixmap(picture);
    label->resize(picture.size());
    setFixedSize(picture.size());
    // Centred on the primary screen's full geometry; with no primary screen it stays where Qt puts
    // it.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

}  // namespace pv
