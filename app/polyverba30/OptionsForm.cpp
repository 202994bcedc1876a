/*
 * Builds the options dialog in code and mirrors its two sliders into number labels. The fragment
 * slider runs from 5 to 50 and the complexity slider from 2 to 20. Moving the complexity slider
 * sets the engine's complexity immediately, and clicking a layout radio button calls
 * onLayoutChange immediately. The caller fills the dialog with ShowValues and SetVerticalLayout,
 * runs it, and reads the positions back after OK.
 */
#include "app/polyverba30/OptionsForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/polyverba30/Settings.h"

namespace pv {

namespace {

QLabel* Label(const char* name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// Ticks sit under every step and the page step is 1, so a click in the groove moves one step; the
// fragment slider at 5 goes to 6.
QSlider* TrackBar(const char* name, int low, int high, QWidget* parent) {
    auto* bar = new QSlider(Qt::Horizontal, parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setRange(low, high);
    bar->setTickPosition(QSlider::TicksBelow);
    bar->setTickInterval(1);
    bar->setPageStep(1);
    return bar;
}

}  // namespace

TEoptionsForm::TEoptionsForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("EoptionsForm"));
    setWindowTitle(QStringLiteral("Настройка на обкръжението"));

    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));
    pages_->addTab(page, QStringLiteral("Обкръжение"));
    layout->addWidget(pages_);

    auto* grid = new QVBoxLayout(page);
    auto* timeRow = new QHBoxLayout;
    timeRow->addWidget(Label("Label1", QStringLiteral("Макс. брой на активни фрагменти - "), page));
    // Starts empty; the number appears once ShowValues runs or the slider moves.
    timeNumber_ = Label("TimeLabel", QString(), page);
    timeRow->addWidget(timeNumber_);
    timeRow->addStretch();
    grid->addLayout(timeRow);
    timeBar_ = TrackBar("TimeBar", 5, 50, page);
    grid->addWidget(timeBar_);

    auto* complexRow = new QHBoxLayout;
    complexRow->addWidget(Label("Label2", QStringLiteral("Сложност на превода    - "), page));
    complexNumber_ = Label("ComplexLabel", QString(), page);
    complexRow->addWidget(complexNumber_);
    complexRow->addStretch();
    grid->addLayout(complexRow);
    complexBar_ = TrackBar("ComplexBar", 2, 20, page);
    grid->addWidget(complexBar_);

    grid->addWidget(Label("Label3", QStringLiteral("Разположение на текстовете:"), page));
    auto* radios = new QHBoxLayout;
    horiz_ = new QRadioButton(QStringLiteral("Хоризонтално"), page);
    horiz_->setObjectName(QStringLiteral("HorizRadioBtn"));
    vert_ = new QRadioButton(QStringLiteral("Вертикално"), page);
    vert_->setObjectName(QStringLiteral("VertRadioBtn"));
    radios->addWidget(horiz_);
    radios->addWidget(vert_);
    radios->addStretch();
    grid->addLayout(radios);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("Запиши"), this);
    ok->setObjectName(QStringLiteral("OKBtn"));
    // Makes Enter accept the dialog.
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Откажи"), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Connected only after the ranges are set, so building the sliders never runs the handlers.
    connect(timeBar_, &QSlider::valueChanged, this, &TEoptionsForm::TimeBarChange);
    connect(complexBar_, &QSlider::valueChanged, this, &TEoptionsForm::ComplexBarChange);
    // Radio buttons of one parent exclude each other; the layout follows
    // the click at once.
    connect(horiz_, &QRadioButton::clicked, this, [this] {
        if (onLayoutChange) onLayoutChange(false);
    });
    connect(vert_, &QRadioButton::clicked, this, [this] {
        if (onLayoutChange) onLayoutChange(true);
    });
    // Fixed to the layout's natural size, widened to at least 360 pixels.
    setFixedSize(sizeHint().expandedTo(QSize(360, 0)));
}

void TEoptionsForm::ShowValues(int maxPlans, int complexity) {
    pages_->setCurrentIndex(0);
    // setValue clamps to the slider's range and emits valueChanged only when the value changes, so
    // the handlers below are called directly to refresh the labels and the engine even for an
    // unchanged value; 70 is shown as 50.
    timeBar_->setValue(maxPlans);
    complexBar_->setValue(complexity);
    TimeBarChange();
    ComplexBarChange();
}

void TEoptionsForm::SetVerticalLayout(bool vertical) {
    // Both buttons are set explicitly; a programmatic check emits no clicked signal, so
    // onLayoutChange is not called.
    vert_->setChecked(vertical);
    horiz_->setChecked(!vertical);
}

bool TEoptionsForm::VerticalLayout() const { return vert_->isChecked(); }

int TEoptionsForm::TimeBarPosition() const { return timeBar_->value(); }
int TEoptionsForm::ComplexBarPosition() const { return complexBar_->value(); }

void TEoptionsForm::TimeBarChange() { timeNumber_->setNum(timeBar_->value()); }

void TEoptionsForm::ComplexBarChange() {
    complexNumber_->setNum(complexBar_->value());
    // Each move of the slider, and each ShowValues call, sets the engine's complexity immediately,
    // not only on OK.
    ApplyEngineComplexity(complexBar_->value());
}

}  // namespace pv
