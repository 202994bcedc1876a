// The options dialog: the number of active fragments, the translation
// complexity and the arrangement of the panes.
#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QRadioButton;
class QSlider;
class QTabWidget;

namespace pv {

class TEoptionsForm : public QDialog {
    Q_OBJECT
public:
    explicit TEoptionsForm(QWidget* parent = nullptr);

    // Called at once when a layout radio button is clicked: true for side
    // by side.
    std::function<void(bool verticalLayout)> onLayoutChange;

    // FormShow: the track bars take the values (clamped to their ranges)
    // and the complexity shown goes to the engine.
    void ShowValues(int maxPlans, int complexity);
    void SetVerticalLayout(bool vertical);
    bool VerticalLayout() const;

    int TimeBarPosition() const;
    int ComplexBarPosition() const;
    QSlider* TimeBar() const { return timeBar_; }
    QSlider* ComplexBar() const { return complexBar_; }
    QLabel* TimeLabel() const { return timeNumber_; }
    QLabel* ComplexLabel() const { return complexNumber_; }
    QRadioButton* HorizRadioBtn() const { return horiz_; }
    QRadioButton* VertRadioBtn() const { return vert_; }

private:
    void TimeBarChange();
    void ComplexBarChange();

    QTabWidget* pages_;
    QSlider* timeBar_;
    QSlider* complexBar_;
    QLabel* timeNumber_;
    QLabel* complexNumber_;
    QRadioButton* horiz_;
    QRadioButton* vert_;
};

}  // namespace pv
